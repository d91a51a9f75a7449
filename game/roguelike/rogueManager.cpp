#include "game/roguelike/rogueManager.h"

namespace game {

rogueManager* rogueManager::Instance = nullptr;

void rogueManager::Awake() { Instance = this; }

void rogueManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void rogueManager::drawCards(int /*kind*/) {}

}  // namespace game
