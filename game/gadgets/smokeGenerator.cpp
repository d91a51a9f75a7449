/*
 * Splits the smoke's work between a one-second timer and the frame update. UpdateTarget rebuilds
 * the list of enemies in the cloud and rolls for a stop or a turn back, while Update slows
 * whatever that list holds. An enemy that walks in or out between two ticks is therefore noticed
 * only at the next one.
 */
#include "game/gadgets/smokeGenerator.h"

#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyMovement.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/RangeVisualizer.h"
#include "game/progression/enhancementCodes.h"
#include "game/towers/TowerBehaviour.h"
#include "game/ui/settingKeys.h"

namespace game {

void smokeGenerator::Awake() {
  rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  if (rangeVisualizer) rangeVisualizer->range = range;
  enemiesInRadius.reserve(32);
}

void smokeGenerator::Start() {
  TB = gameObject()->getComponent<TowerBehaviour>();
  enabledParticles = readSetting("ParticlesEnabled") != 0;
  if (particles) particles->setActive(enabledParticles);
  if (ownsEnhancement("/D1")) slowRatio *= 1.3f;
  if (ownsEnhancement("/D6")) {
    chanceToStop *= 1.5f;
    chanceToReverse *= 1.5f;
  }
  // Water thins the smoke.
  if (const levelGenerator* map = levelGenerator::Instance; map && map->hydro) {
    // Both factors can apply: with /D6 on a hydro map a chance of 20 goes to 30 and then to 15.
    chanceToStop *= 0.5f;
    chanceToReverse *= 0.5f;
  }
  invokeRepeating("UpdateTarget", 0.0, 1.0, [this] { UpdateTarget(); });
}

void smokeGenerator::UpdateTarget() {
  if (!TB || !TB->isPlaced) return;
  enemiesInRadius.clear();
  // The buffer is reused, so only its first `found` entries belong to this query.
  const int found = engine::Physics::overlapSphere(transform()->position(), range, std::span<engine::Collider*>(hits_),
                                                   enemyLayer);
  for (int i = 0; i < found; ++i) {
    auto* enemy = hits_[static_cast<std::size_t>(i)]->gameObject()->getComponent<EnemyMovement>();
    if (!enemy) continue;
    enemiesInRadius.emplace_back(enemy);
    // One roll decides both outcomes. With a stop chance of 20 and a reverse chance of 30, a roll
    // up to 20 stops, one above 20 and up to 30 turns back, and a higher one does nothing. The
    // tests against zero keep a roll of exactly 0 from triggering a chance of 0.
    chance = engine::Random::range(0.0f, 100.0f);
    if (chanceToStop > 0.0f && chance <= chanceToStop) {
      enemy->stop(stopDuration);
    } else if (chanceToReverse > 0.0f && chance <= chanceToReverse) {
      enemy->Reverse();
    }
  }
}

void smokeGenerator::Update() {
  if (slowRatio <= 0.0f) return;
  for (const auto& enemy : enemiesInRadius) {
    // An enemy can die between two ticks, so each reference is tested before use.
    if (enemy) enemy->Slow(slowRatio);
  }
}

void smokeGenerator::dumpFields(engine::Json& out) const {
  out["range"] = range;
  out["slowRatio"] = slowRatio;
  out["chanceToStop"] = chanceToStop;
  out["stopDuration"] = stopDuration;
  out["chanceToReverse"] = chanceToReverse;
  out["chance"] = chance;
  int count = 0;
  for (const auto& enemy : enemiesInRadius) count += enemy ? 1 : 0;
  out["enemiesInRadius"] = count;
}

}  // namespace game
