/*
 * Infects enemies near a placed tower by writing three values onto their health component. Start
 * applies the owned boosts, then Update waits for the tower to be placed and starts the one-second
 * effect. Each effect tick lists the enemies in reach, rolls for each of them and pays tower XP
 * for a success. A slower timer lets the glow and the range display follow later changes.
 */
#include "game/gadgets/nanobot.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyHealth.h"
#include "game/placement/RangeVisualizer.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {

constexpr int kInfectionXp = 2;

}  // namespace

void nanobot::Awake() {
  rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  if (rangeVisualizer) rangeVisualizer->range = range;
  enemiesInRadius.reserve(32);
}

// The boosts multiply the current stats, so 0.5 dps becomes 0.6 and a reach of 2.0 becomes 2.4.
// Awake has already copied the old reach to the display, which catches up at the first
// customUpdate.
void nanobot::Start() {
  towerBehaviourScript = gameObject()->getComponent<TowerBehaviour>();
  if (towerBehaviourScript) towerBehaviourScript->Nanobot = this;
  enabledParticles = readSetting("EffectsEnabled") != 0;
  if (glow) glow->setActive(enabledParticles);
  if (ownsEnhancement("/H6")) dps *= 1.2f;
  if (ownsEnhancement("/H7")) range *= 1.2f;
  invokeRepeating("customUpdate", 1.0, 2.0, [this] { customUpdate(); });
}

void nanobot::customUpdate() {
  enabledParticles = readSetting("EffectsEnabled") != 0;
  if (glow) glow->setActive(enabledParticles);
  if (rangeVisualizer && rangeVisualizer->range != range) {
    rangeVisualizer->range = range;
    rangeVisualizer->UpdateRangeMesh();
  }
}

void nanobot::Update() {
  if (isPlaced || !towerBehaviourScript || !towerBehaviourScript->isPlaced) return;
  // One timer for the tower's life: a move that clears and sets `isPlaced` again starts no other.
  isPlaced = true;
  invokeRepeating("nanobotEffect", 0.0, 1.0, [this] { nanobotEffect(); });
}

void nanobot::nanobotEffect() {
  // A paused tick returns before the clear, so the last list stands.
  if (stutter || stutterCold) return;
  running = true;
  enemiesInRadius.clear();
  const engine::Vec3 centre = transform()->position();
  for (engine::GameObject* enemy : engine::world().findObjectsWithTag("Enemy")) {
    if (enemy->isDestroyed() || glm::distance(enemy->transform()->position(), centre) > range) continue;
    enemiesInRadius.emplace_back(enemy);
  }
  for (const auto& enemy : enemiesInRadius) {
    // 0..99 against an inclusive bound: the default 60 takes hold 61 times in 100.
    if (engine::Random::range(0, 100) > chanceToApply) continue;
    // XP comes with each successful roll, also for an enemy already infected. A kind missing from
    // the store is not created.
    if (savingTowerXp* store = savingTowerXp::Instance) {
      auto kind = store->towersXp.find("Nanobot");
      if (kind != store->towersXp.end()) kind->second = engine::saturatingAdd(kind->second, kInfectionXp);
    }
    if (auto* health = enemy->getComponent<EnemyHealth>()) {
      // Set, not added, so repeated infections do not stack. A later change of dps reaches the
      // enemy at its next successful roll.
      health->nanobotDps = dps;
      health->nanobotWeakness = weakness;
      health->nanobotIntake = intake;
    }
  }
}

void nanobot::dumpFields(engine::Json& out) const {
  out["chanceToApply"] = chanceToApply;
  out["dps"] = dps;
  out["range"] = range;
  out["isPlaced"] = isPlaced;
  out["running"] = running;
  out["stutter"] = stutter;
  out["stutterCold"] = stutterCold;
  int count = 0;
  for (const auto& enemy : enemiesInRadius) count += enemy ? 1 : 0;
  out["enemiesInRadius"] = count;
}

}  // namespace game
