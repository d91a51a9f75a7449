/*
 * Hands charge chances to the guns around a placed tower. Update repeats a sphere search at a
 * fixed interval and writes the chance into the guns it finds, so towers built later are picked up
 * too. OnDestroy searches once more and resets the chances to 0. Both go through search, which
 * shares one fixed buffer.
 */
#include "game/gadgets/energeticCharger.h"

#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/placement/RangeVisualizer.h"
#include "game/progression/enhancementCodes.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

void energeticCharger::Start() {
  TB = gameObject()->getComponent<TowerBehaviour>();
  if (ownsEnhancement("/D5")) range *= 1.2f;
  rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  if (rangeVisualizer) {
    // The bonus is already in the range here, so a range of 3 is shown and searched as 3.6.
    rangeVisualizer->range = range;
    rangeVisualizer->UpdateRangeMesh();
  }
  const engine::Vec3 at = transform()->position();
  normalizedPosition = {at.x, 0.9f, at.z};
  nextUpdateTime = engine::Time::time();
}

int energeticCharger::search() {
  overlapResults.fill(nullptr);
  return engine::Physics::overlapSphere(transform()->position(), range, std::span<engine::Collider*>(overlapResults),
                                        static_cast<engine::LayerMask>(towerLayerMask));
}

void energeticCharger::Update() {
  if (!TB || !TB->isPlaced || engine::Time::time() < nextUpdateTime) return;
  // Counted from now, not from the time that was due, so a long frame brings no burst of searches
  // to catch up.
  nextUpdateTime = engine::Time::time() + updateInterval;
  const int found = search();
  affectedTowers.clear();
  for (int i = 0; i < found; ++i) {
    engine::GameObject* go = overlapResults[static_cast<std::size_t>(i)]->gameObject();
    if (go->tag() != "tower") continue;
    auto* gun = go->getComponent<ShootingSystem>();
    if (!gun) continue;
    // The chance is set, not added: with two chargers in reach a gun keeps the value of whichever
    // searched last.
    if (shieldCharge) gun->chanceToBeChargedShield = chanceToApply;
    if (abilityCharge) gun->chanceToBeChargedAbility = chanceToApply;
    affectedTowers.insert(gun);
  }
}

// Every gun in reach loses both chances, even one another charger also covers, until that
// charger's next search hands them back.
void energeticCharger::OnDestroy() {
  // Searches anew because affectedTowers holds plain pointers from the last search, and a gun may
  // have been destroyed since.
  const int found = search();
  for (int i = 0; i < found; ++i) {
    engine::GameObject* go = overlapResults[static_cast<std::size_t>(i)]->gameObject();
    if (go->tag() != "tower") continue;
    if (auto* gun = go->getComponent<ShootingSystem>()) {
      gun->chanceToBeChargedShield = 0;
      gun->chanceToBeChargedAbility = 0;
    }
  }
  affectedTowers.clear();
}

void energeticCharger::dumpFields(engine::Json& out) const {
  out["range"] = range;
  out["chanceToApply"] = chanceToApply;
  out["affectedTowers"] = affectedTowers.size();
}

}  // namespace game
