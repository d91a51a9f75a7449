#include "game/progression/savingTowerXp.h"

namespace game {

savingTowerXp* savingTowerXp::Instance = nullptr;

void savingTowerXp::Awake() { Instance = this; }

void savingTowerXp::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
