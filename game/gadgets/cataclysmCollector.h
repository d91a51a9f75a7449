// The cataclysm collector tower; so far its stat levels and the flags of its weakness on enemies
// and of its boost to the guns.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower. `Instance` is the collector placed last.
class cataclysmCollector : public engine::Component {
 public:
  static cataclysmCollector* Instance;

  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  // Seconds the weakness lasts; seconds between two weaknesses, and the countdown.
  float duration = 5.0f;
  float timerStartValue = 60.0f;
  float timer = 60.0f;

  // The enemies' weakness is running: they take more damage and walk and hit more weakly.
  bool activeDamage = false;
  // The guns' boost is running: they hit harder and fire faster, more so the higher the cataclysm.
  bool activeBoost = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
