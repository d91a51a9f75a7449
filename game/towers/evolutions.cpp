#include "game/towers/evolutions.h"

#include "engine/core/gameObject.h"
#include "game/progression/savingSystem.h"

namespace game {

void evolutions::Start() {
  if (savingSystem::Instance) savingSystem::Instance->generatedTowers.emplace_back(gameObject());
}

}  // namespace game
