/*
 * Creates a tower and marks it as placed in one call, with no frame run in between, so its first
 * frame already sees the tower layer and the placed flag.
 */
#include "support/towerHelpers.h"

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "game/towers/TowerBehaviour.h"

namespace testsupport {

engine::GameObject* placeTower(std::string_view templateName, const engine::Vec3& position) {
  engine::GameObject* tower = engine::instantiate(templateName, position, engine::kQuatIdentity);
  if (!tower) return nullptr;
  tower->setLayer(engine::Layers::nameToLayer("tower"));
  if (auto* behaviour = tower->getComponent<game::TowerBehaviour>()) {
    behaviour->isPlaced = true;
    // Each unit of a trench carries its own placed flag, which the parent's does not set.
    for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
      if (auto* u = unit->getComponent<game::TowerBehaviour>()) u->isPlaced = true;
    }
  }
  return tower;
}

}  // namespace testsupport
