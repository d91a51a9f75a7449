#include "game/progression/savingSystem.h"

namespace game {

savingSystem* savingSystem::Instance = nullptr;

void savingSystem::Awake() { Instance = this; }

void savingSystem::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void savingSystem::Save() {}

}  // namespace game
