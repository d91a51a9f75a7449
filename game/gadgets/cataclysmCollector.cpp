#include "game/gadgets/cataclysmCollector.h"

namespace game {

cataclysmCollector* cataclysmCollector::Instance = nullptr;

void cataclysmCollector::Awake() { Instance = this; }

void cataclysmCollector::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
