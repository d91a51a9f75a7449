#include "game/tutorial/tutorial.h"

namespace game {

tutorial* tutorial::Instance = nullptr;

void tutorial::Awake() { Instance = this; }

void tutorial::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool tutorialRunning() { return tutorial::Instance && tutorial::Instance->isTutorial; }

}  // namespace game
