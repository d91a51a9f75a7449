#include "game/generation/pathCreator.h"

#include "engine/core/gameObject.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/savingSystem.h"

namespace game {

void pathCreator::Start() {
  // A continued run's restore rebuilt this piece as it was saved.
  if (savingSystem::Instance && savingSystem::Instance->load) return;
  parent = levelParent();
  for (engine::GameObject* point : pathPoints) {
    if (point) point->setActive(true);
  }
  if (pathPointRemovers) pathPointRemovers->setActive(false);
  if (levelGenerator::Instance) forceStop = levelGenerator::Instance->forceStop;
}

}  // namespace game
