#include "game/towers/towerDisabler.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/gadgets/trainingBase.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

void towerDisabler::Start() { findParts(); }

void towerDisabler::findParts() {
  if (found_) return;
  found_ = true;
  tar = gameObject()->getComponent<Targeting>();
  shot = gameObject()->getComponent<ShootingSystem>();
  smoke = gameObject()->getComponent<smokeGenerator>();
  train = gameObject()->getComponent<trainingBase>();
}

void towerDisabler::disableTower(bool disable) {
  // The wave cycle may reach a tower placed this very frame, before its start step.
  findParts();
  isDisabled = disable;
  if (tar) tar->setEnabled(!disable);
  if (shot) shot->setEnabled(!disable);
  // Only their per-frame steps stop: the smoke's rolls and the boosting tick run on.
  if (smoke) smoke->setEnabled(!disable);
  if (train) train->setEnabled(!disable);
  // A trench's guns sit on its units.
  const auto* tower = gameObject()->getComponent<TowerBehaviour>();
  if (!tower || !tower->isTrench) return;
  for (engine::GameObject* unit : tower->trenchUnitsObjects) {
    if (!unit) continue;
    if (auto* aim = unit->getComponent<Targeting>()) aim->setEnabled(!disable);
    if (auto* gun = unit->getComponent<ShootingSystem>()) gun->setEnabled(!disable);
  }
}

void towerDisabler::disableOneAtRandom() {
  engine::World* world = engine::World::current();
  if (!world) return;
  std::vector<towerDisabler*> towers = world->findObjectsOfType<towerDisabler>();
  for (towerDisabler* t : towers) {
    if (t->isDisabled) t->disableTower(false);
  }
  // The tower in hand is no tower of the map: disabled there, it would be placed disabled.
  std::erase_if(towers, [](const towerDisabler* t) {
    const auto* tower = t->gameObject()->getComponent<TowerBehaviour>();
    return !tower || !tower->placedOnMap();
  });
  if (towers.empty()) return;
  towers[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(towers.size())))]->disableTower(true);
}

void towerDisabler::dumpFields(engine::Json& out) const { out["isDisabled"] = isDisabled; }

}  // namespace game
