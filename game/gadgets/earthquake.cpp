/*
 * Runs a repeating quake around a placed tower. Update takes isPlaced as a start signal, clears it
 * and launches cycle, which lifts and slams the base, runs EarthquakeEffect every second for the
 * duration, releases the blocks, pauses and raises isPlaced again. With a duration of 0 there is
 * no cycle, just an endless tick. EarthquakeEffect records the blocks it shakes in affectedBlocks,
 * and DisableShaking relies on that list to stop them.
 */
#include "game/gadgets/earthquake.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/shield.h"
#include "game/environment/shaking.h"
#include "game/placement/RangeVisualizer.h"
#include "game/progression/enhancementCodes.h"
#include "game/towers/TowerBehaviour.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {

constexpr double kBaseMove = 1.0;
constexpr double kPause = 2.0;
constexpr double kTick = 1.0;
constexpr double kContinuousTick = 2.0;

bool within(const engine::GameObject& go, engine::Vec3 centre, float range) {
  return glm::distance(go.transform()->position(), centre) <= range;
}

bool listed(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* go) {
  return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.get() == go; });
}

}  // namespace

void earthquake::Start() {
  rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  towerBehaviourScript = gameObject()->getComponent<TowerBehaviour>();
  if (towerBehaviourScript) towerBehaviourScript->Earthquake = this;
  if (ownsEnhancement("/A2")) duration *= 1.1f;
  if (ownsEnhancement("/A4")) DPS *= 1.1f;
  // The second code counts only together with the first, raising the chance from 3 to 10.
  if (ownsEnhancement("/A6")) stripChance_ = ownsEnhancement("/A8") ? 10 : 3;
}

void earthquake::Update() {
  if (rangeVisualizer && rangeVisualizer->range != range) {
    rangeVisualizer->range = range;
    rangeVisualizer->UpdateRangeMesh();
  }
  if (!isPlaced) return;
  // Cleared at once, or the next frame would start a second cycle beside this one.
  isPlaced = false;
  if (duration != 0.0f) {
    startRoutine(cycle());
    return;
  }
  continuous_ = true;
  invokeRepeating("EarthquakeEffect", 0.0, kContinuousTick, [this] { EarthquakeEffect(); });
}

engine::Routine earthquake::moveBase(float height) {
  engine::Transform* base = earthquakeBaseObj ? earthquakeBaseObj->transform() : nullptr;
  const float from = base ? base->localPosition().y : height;
  double t = 0.0;
  while (t < kBaseMove) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime();
    if (!base) continue;
    // Capped at 1 so that a long last frame ends exactly on the height. Going from 0 to 2, half a
    // second gives a k of 0.5 and a height of 1.
    const float k = static_cast<float>(std::min(t / kBaseMove, 1.0));
    engine::Vec3 at = base->localPosition();
    at.y = from + (height - from) * k;
    base->setLocalPosition(at);
  }
}

void earthquake::moveBaseTo(float height) {
  // Two moves at once would both write the height, so the old one is stopped; the new one starts
  // from wherever the base stands.
  if (baseMove_) stopRoutine(baseMove_);
  baseMove_ = startRoutine(moveBase(height));
}

// The base's moves run beside the cycle's waits: it slams while the ground already shakes.
engine::Routine earthquake::cycle() {
  moveBaseTo(baseUpPos);
  co_await engine::wait(kBaseMove);
  moveBaseTo(baseDownPos);
  if (readSetting("ParticlesEnabled") == 1) {
    if (!shockWaveObj.empty() && earthquakeBaseObj) {
      engine::instantiate(shockWaveObj, earthquakeBaseObj->transform()->position(), transform()->rotation());
    }
    if (hitParticlesObj) hitParticlesObj->setActive(true);
  }
  invokeRepeating("EarthquakeEffect", 0.0, kTick, [this] { EarthquakeEffect(); });
  co_await engine::wait(duration);
  cancelInvoke("EarthquakeEffect");
  DisableShaking();
  moveBaseTo(baseNormalPos);
  if (hitParticlesObj) hitParticlesObj->setActive(false);
  // The base's one-second return fits inside this pause. With the default duration of 2 a cycle
  // takes about 1 + 2 + 2 = 5 seconds.
  co_await engine::wait(kPause);
  isPlaced = true;
}

void earthquake::EarthquakeEffect() {
  if (stutter || stutterCold) return;
  const engine::Vec3 centre = transform()->position();
  for (const char* tag : {"path", "ground", "border", "nearPath"}) {
    for (engine::GameObject* block : engine::world().findObjectsWithTag(tag)) {
      if (!within(*block, centre, range)) continue;
      // Shaking for good, a block needs one loop, not one more every tick.
      if (continuous_ && listed(affectedBlocks, block)) continue;
      // In a timed cycle a block is listed again on each tick that shakes it, so DisableShaking
      // stops it as many times as it was started.
      affectedBlocks.emplace_back(block);
      if (auto* shake = block->getComponent<shaking>()) shake->startShake();
    }
  }
  if (audioPlayer::Instance) audioPlayer::Instance->playEarthquake(true);
  enemiesInRadius.clear();
  for (engine::GameObject* enemy : engine::world().findObjectsWithTag("Enemy")) {
    if (enemy->isDestroyed() || !within(*enemy, centre, range)) continue;
    enemiesInRadius.emplace_back(enemy);
    // The full DPS lands on each tick, with no time factor, so the tick period sets the damage per
    // second.
    if (auto* health = enemy->getComponent<EnemyHealth>()) health->takeDamage(DPS, "Earthquake", "weather", 0.0f);
    if (slowingPercent > 0.0f) {
      if (auto* movement = enemy->getComponent<EnemyMovement>()) movement->Slow(slowingPercent);
    }
    // A chance of 0 leaves before the roll, because a roll of 0 would pass the comparison.
    if (stripChance_ == 0 || engine::Random::range(0, 101) > stripChance_) continue;
    shield* dome = enemy->getComponentInChildren<shield>();
    if (!dome) continue;
    // The shield component and the direct child objects named Shield are destroyed separately.
    engine::destroy(dome);
    for (engine::Transform* child : enemy->transform()->children()) {
      if (child->gameObject()->name() == "Shield") engine::destroy(child->gameObject());
    }
  }
}

void earthquake::beforeDestroy() {
  // Stopped first, so that no later tick shakes blocks already released.
  cancelInvoke("EarthquakeEffect");
  DisableShaking();
}

void earthquake::DisableShaking() {
  engine::log("disabling shaking...");
  for (const auto& block : affectedBlocks) {
    engine::GameObject* go = block.get();
    if (!go || go->isDestroyed()) continue;
    if (auto* shake = go->getComponent<shaking>()) shake->stopShake();
  }
  // Emptied so that the next cycle does not stop these blocks again, and so that continuous mode
  // may shake them anew.
  affectedBlocks.clear();
  if (audioPlayer::Instance) audioPlayer::Instance->playEarthquake(false);
}

void earthquake::dumpFields(engine::Json& out) const {
  out["range"] = range;
  out["DPS"] = DPS;
  out["slowingPercent"] = slowingPercent;
  out["duration"] = duration;
  out["isPlaced"] = isPlaced;
  out["isBuyed"] = isBuyed;
  out["affectedBlocks"] = affectedBlocks.size();
  auto ids = engine::Json::array();
  for (const auto& e : enemiesInRadius) {
    if (const engine::GameObject* go = e.get()) ids.push_back(go->instanceId());
  }
  out["enemiesInRadius"] = ids;
  out["stutter"] = stutter;
  out["stutterCold"] = stutterCold;
  out["levels"] = engine::Json::array({curDmg, curRng, curSpd});
  if (earthquakeBaseObj) out["baseHeight"] = earthquakeBaseObj->transform()->localPosition().y;
}

}  // namespace game
