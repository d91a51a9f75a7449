// The nanobot tower; so far its stat levels and whether its effect has run.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class nanobot : public engine::Component {
 public:
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  float dps = 1.0f;
  // Percent chance of the nanobots taking hold.
  float chanceToApply = 20.0f;
  float range = 3.0f;
  // The repeating effect has run at least once: only such nanobot towers are kept in the run save.
  bool running = false;
};

}  // namespace game
