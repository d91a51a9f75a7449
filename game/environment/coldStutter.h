// The cold stutter of a tower in the frost: while the temperature is in its freezing band the
// tower's aim and its special action stop for a few seconds at random moments.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class Targeting;
class TowerBehaviour;
class blockade;
class earthquake;
class nanobot;

// Lives as long as its tower (a trench carries one on each unit).
class coldStutter : public engine::Component {
 public:
  // Siblings found at start; each may be absent.
  TowerBehaviour* towerBehaviour = nullptr;
  Targeting* targeting = nullptr;
  earthquake* Earthquake = nullptr;
  nanobot* Nanobot = nullptr;
  blockade* Blockade = nullptr;
  // The tower's `isPlaced`, copied until it is first set.
  bool isPlaced = false;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // true starts one more freeze loop; false stops every loop and thaws the tower at once.
  void stutter(bool enable);
  // Sets the cold-stutter flag of each sibling that exists.
  void stutterExecuter(bool enable);

  int loops() const { return loops_; }
  bool frozen() const { return frozen_; }

 private:
  engine::Routine freezeLoop();
  int loops_ = 0;
  bool frozen_ = false;
};

}  // namespace game
