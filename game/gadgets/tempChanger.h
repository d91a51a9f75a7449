// The temperature tower: while it stands placed it shifts the battle's temperature.
#pragma once

#include "engine/core/component.h"

namespace game {

class TowerBehaviour;

// Lives as long as its tower. Its change is made when the tower is first placed and taken back
// by its removers' `Sell`; a moved tower makes it again where it is put down.
class tempChanger : public engine::Component {
 public:
  // The shift of the temperature; the laboratory's matching upgrade doubles it.
  int temperatureChange = -3;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // Takes the change back.
  void Sell();
  // A tower rebuilt by a continued run: the saved temperature already holds its change, so it
  // only takes on the laboratory's doubling, for its sale to take back.
  void restored();
  // The change stands now.
  bool applied() const { return applied_; }

 private:
  void doubleByLaboratory();
  TowerBehaviour* TB_ = nullptr;
  bool applied_ = false;
  // Taken back and not yet lifted off its spot.
  bool takenBack_ = false;
  bool doubled_ = false;
  bool xpGiven_ = false;
};

}  // namespace game
