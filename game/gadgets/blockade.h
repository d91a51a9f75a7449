// The blockade tower; so far its stat levels.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class blockade : public engine::Component {
 public:
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  float dps = 1.0f;
  float range = 1.0f;
  // Widens the blocked stretch of path.
  void IncreaseRange(float by) { range += by; }
};

}  // namespace game
