// The weather-control tower: while it stands placed it keeps weather kinds switched on, or, the
// basic one, switched off.
#pragma once

#include "engine/core/component.h"

namespace game {

class TowerBehaviour;

// Lives as long as its tower. Lightning never removes it. Its weather is set when it is first
// placed (again where a move puts it down) and switched off by its removers' `disable`.
class weatherControl : public engine::Component {
 public:
  bool rain = false;
  bool storm = false;
  bool wind = false;
  bool sandstorm = false;
  // Calms the weather instead, and turns the shop to the special tower on hydro and ember.
  bool basic = false;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // Switches off each weather kind its flags name; a basic tower undoes nothing.
  void disable();

 private:
  TowerBehaviour* TB_ = nullptr;
  bool applied_ = false;
  // Disabled and not yet lifted off its spot.
  bool disabled_ = false;
};

}  // namespace game
