// The smoke tower; so far its stat levels.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class smokeGenerator : public engine::Component {
 public:
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  // Fraction of speed the smoke takes; how long it stops an enemy; its reach.
  float slowRatio = 0.1f;
  float stopDuration = 0.0f;
  float range = 3.0f;
};

}  // namespace game
