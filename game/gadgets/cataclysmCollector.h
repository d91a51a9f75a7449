// The cataclysm collector tower; so far only the flag of its weakness on enemies.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower. `Instance` is the collector placed last.
class cataclysmCollector : public engine::Component {
 public:
  static cataclysmCollector* Instance;

  // The enemies' weakness is running: they take more damage and walk and hit more weakly.
  bool activeDamage = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
