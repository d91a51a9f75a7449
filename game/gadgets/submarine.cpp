/*
 * Takes abilities from enemies in reach and restores them from the saved copies the enemies carry.
 * Every half second UpdateEnemies compares the enemies in the world with its own list: those
 * inside are stripped, those listed but now outside get everything back. The destroy method does
 * the same giving back for all that are still listed. The variant flags must not change while
 * enemies are listed, since giveBack picks what to restore by them.
 */
#include "game/gadgets/submarine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyHealth.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

void submarine::Awake() {
  towerBehaviour = gameObject()->getComponent<TowerBehaviour>();
  enemiesInRadius.reserve(32);
}

void submarine::Start() {
  if (!towerBehaviour || !towerBehaviour->isPlaced) return;
  invokeRepeating("UpdateEnemies", 0.0, 0.5, [this] { UpdateEnemies(); });
}

// Runs at every tick an enemy stays inside, so an ability switched on again in the meantime goes
// off at the next tick. It only clears, which makes repeating it harmless.
void submarine::strip(engine::GameObject& enemy) const {
  auto* abilities = enemy.getComponent<EnemyAbilities>();
  if (atomic) {
    if (!abilities) return;
    abilities->heat = false;
    abilities->explosion = false;
    abilities->physical = false;
    abilities->weather = false;
    return;
  }
  if (!energetic) return;
  if (abilities) {
    if (abilities->shieldObj) abilities->shieldObj->setActive(false);
    abilities->shield = false;
  }
  if (auto* health = enemy.getComponent<EnemyHealth>()) health->regeneration = false;
}

void submarine::giveBack(engine::GameObject& enemy) const {
  auto* abilities = enemy.getComponent<EnemyAbilities>();
  if (atomic) {
    if (!abilities) return;
    // The saved fields are the source because the live ones were already cleared by strip.
    abilities->heat = abilities->savedHeat;
    abilities->explosion = abilities->savedExplosion;
    abilities->physical = abilities->savedPhysical;
    abilities->weather = abilities->savedWeather;
    return;
  }
  if (!energetic) return;
  if (abilities) {
    if (abilities->shieldObj) abilities->shieldObj->setActive(true);
    abilities->shield = abilities->savedShield;
  }
  if (auto* health = enemy.getComponent<EnemyHealth>()) health->regeneration = health->savedRegeneration;
}

void submarine::UpdateEnemies() {
  // Dead references go first, so the list does not grow with enemies that died inside the reach.
  std::erase_if(enemiesInRadius, [](const auto& e) { return !e; });
  const engine::Vec3 centre = transform()->position();
  for (engine::GameObject* enemy : engine::world().findObjectsWithTag("Enemy")) {
    if (enemy->isDestroyed()) continue;
    const auto at = std::find(enemiesInRadius.begin(), enemiesInRadius.end(), enemy);
    if (glm::distance(enemy->transform()->position(), centre) <= range) {
      // Listed once while it stays, so one step out gives everything back.
      if (at == enemiesInRadius.end()) enemiesInRadius.emplace_back(enemy);
      strip(*enemy);
    } else if (at != enemiesInRadius.end()) {
      // The iterator is not used after this erase, nor after the emplace_back above, as either may
      // invalidate it.
      enemiesInRadius.erase(at);
      giveBack(*enemy);
    }
  }
}

void submarine::destroy() {
  for (const auto& enemy : enemiesInRadius) {
    if (enemy) giveBack(*enemy);
  }
  // With the list empty, a second call gives nothing back.
  enemiesInRadius.clear();
}

void submarine::dumpFields(engine::Json& out) const {
  out["atomic"] = atomic;
  out["energetic"] = energetic;
  out["range"] = range;
  int count = 0;
  for (const auto& enemy : enemiesInRadius) count += enemy ? 1 : 0;
  out["enemiesInRadius"] = count;
}

}  // namespace game
