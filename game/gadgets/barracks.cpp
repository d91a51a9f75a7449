/*
 * Waits until its tower is placed, then starts one of two repeating timers: Spawn refills a single
 * unit slot at the nearest waypoint, while Heal polls the wave number and acts when it has grown.
 * The tower and waypoint lists are static, filled by the first barracks to start and emptied when
 * the scene unloads. A healing barracks adds itself to the tower list at placement, and OnDestroy
 * removes it again.
 */
#include "game/gadgets/barracks.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/waveGenerator.h"
#include "game/gadgets/blockade.h"
#include "game/placement/RangeVisualizer.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

// The lists hold Refs, whose objects may be gone by the time they are read, so each reader tests
// an entry before using it.
std::vector<engine::Ref<engine::GameObject>> barracks::allTowers;
std::vector<engine::Ref<engine::GameObject>> barracks::allWaypoints;
bool barracks::staticCachesInitialized = false;

namespace {

// Granted for each unit spawned and for each heal that reaches at least one blockade.
constexpr int kXpPerAct = 25;
// Seconds between looks at the wave number, not between heals.
constexpr double kHealPeriod = 2.0;

// A second battle played in the same session finds its own towers and path.
class barracksCacheReset final : public engine::System {
 public:
  ~barracksCacheReset() override { barracks::ResetStaticCaches(); }
  void sceneUnloaded() override { barracks::ResetStaticCaches(); }
};

void addBarracksXp() {
  savingTowerXp* xp = savingTowerXp::Instance;
  if (!xp) return;
  auto kind = xp->towersXp.find("Barracks");
  // Saturating, so a very large total stops at the limit instead of wrapping. A missing "Barracks"
  // entry is left missing.
  if (kind != xp->towersXp.end()) kind->second = engine::saturatingAdd(kind->second, kXpPerAct);
}

float squaredDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

void barracks::RegisterTower(engine::GameObject* tower) {
  if (!tower) return;
  for (const auto& t : allTowers) {
    // A tower found by the tag scan may register again at placement; a blockade listed twice would
    // be healed twice in one pass.
    if (t.get() == tower) return;
  }
  allTowers.emplace_back(tower);
}

void barracks::UnregisterTower(engine::GameObject* tower) {
  std::erase_if(allTowers, [tower](const engine::Ref<engine::GameObject>& t) { return t.get() == tower; });
}

void barracks::RefreshTowerCache() {
  allTowers.clear();
  for (engine::GameObject* go : engine::findObjectsWithTag("tower")) allTowers.emplace_back(go);
}

void barracks::ResetStaticCaches() {
  allTowers.clear();
  allWaypoints.clear();
  staticCachesInitialized = false;
}

void barracks::Start() {
  // Called for its effect alone: the system has to exist for its unload hook to empty the caches.
  engine::world().system<barracksCacheReset>();
  towerBehaviour = gameObject()->getComponent<TowerBehaviour>();
  WaveGenerator = waveGenerator::Instance;
  if (auto* shown = gameObject()->getComponent<RangeVisualizer>()) shown->range = healRange;
  // Distances are compared squared to spare the root: a range of 3 is kept as 9, so a blockade 2
  // away on two axes (8) is inside.
  if (healRange > 0.0f) healRangeSquared = healRange * healRange;
  // Only the first barracks scans the scene; towers that come later enter the list through
  // RegisterTower.
  if (!staticCachesInitialized) {
    RefreshTowerCache();
    allWaypoints.clear();
    for (engine::GameObject* go : engine::findObjectsWithTag("wayPoint")) allWaypoints.emplace_back(go);
    staticCachesInitialized = true;
  }
}

void barracks::Update() {
  if (!isPlaced && towerBehaviour && towerBehaviour->isPlaced) {
    // Set before the step so that it runs once, however many frames follow.
    isPlaced = true;
    placementStep();
  }
  if (const std::uint64_t version = transform()->worldVersion(); version != seenVersion_) {
    seenVersion_ = version;
    // A move only marks the cached position stale; readPosition fetches it when it is next needed.
    positionDirty = true;
  }
}

void barracks::readPosition() {
  if (!positionDirty) return;
  cachedPosition = transform()->position();
  positionDirty = false;
}

void barracks::placementStep() {
  // The mode is settled here once: changing `healRange` later does not swap the timers.
  if (healRange <= 0.0f) {
    readPosition();
    float best = std::numeric_limits<float>::infinity();
    for (const auto& point : allWaypoints) {
      const engine::GameObject* p = point.get();
      if (!p) continue;
      const float d = squaredDistance(p->transform()->position(), cachedPosition);
      // Being strict, this leaves a tie with the earlier waypoint. With no waypoints
      // `nearestPoint` stays empty and Spawn does nothing.
      if (d < best) {
        best = d;
        nearestPoint = point;
      }
    }
    // The first call has no delay, so the nearest point must be found before this.
    invokeRepeating("Spawn", 0.0, spawnInterval, [this] { Spawn(); });
    return;
  }
  // Starting from the current wave delays the first heal: placed in wave 3, the barracks heals
  // when the number reaches 4.
  curWave = WaveGenerator ? WaveGenerator->wave : 0;
  invokeRepeating("Heal", 0.0, kHealPeriod, [this] { Heal(); });
  RegisterTower(gameObject());
}

void barracks::Spawn() {
  // A lost unit is replaced at the next tick, not at once: with the default interval, one lost at
  // 310 s returns at 600 s.
  if (spawnedUnit) return;
  engine::GameObject* point = nearestPoint.get();
  if (!point) return;
  engine::GameObject* u = engine::instantiate(unit, point->transform()->position(), engine::kQuatIdentity);
  if (!u) return;
  spawnedUnit = u;
  // No player places this unit, so it is marked as placed here.
  if (auto* behaviour = u->getComponent<TowerBehaviour>()) behaviour->isPlaced = true;
  if (!spawnAnimation.empty()) engine::instantiate(spawnAnimation, u->transform());
  addBarracksXp();
}

void barracks::Heal() {
  const int wave = WaveGenerator ? WaveGenerator->wave : 0;
  // A jump of several waves between two polls still gives one heal.
  if (wave <= curWave) return;
  curWave = wave;
  // Forces a fresh read, in case the barracks moved after its last Update.
  positionDirty = true;
  readPosition();
  cachedBlockades.clear();
  for (const auto& t : allTowers) {
    engine::GameObject* go = t.get();
    if (!go || go == gameObject() || go->isDestroyed()) continue;
    if (squaredDistance(go->transform()->position(), cachedPosition) > healRangeSquared) continue;
    auto* b = go->getComponent<blockade>();
    if (!b) continue;
    cachedBlockades.emplace_back(b);
    if (std::none_of(unitsInRange.begin(), unitsInRange.end(), [go](const auto& u) { return u.get() == go; })) {
      unitsInRange.emplace_back(go);
    }
  }
  // Walks backwards so that an erase does not shift entries still to be visited.
  for (auto i = unitsInRange.size(); i-- > 0;) {
    const engine::GameObject* go = unitsInRange[i].get();
    if (!go || squaredDistance(go->transform()->position(), cachedPosition) > healRangeSquared) {
      unitsInRange.erase(unitsInRange.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (const auto& ref : cachedBlockades) {
    blockade* b = ref.get();
    if (!b) continue;
    // No cap: a blockade healed often stands above its full health.
    b->curHealth += healPerWave;
    if (b->slider) b->slider->setValue(b->curHealth);
  }
  // One grant per heal, whether it reached one blockade or ten.
  if (!cachedBlockades.empty()) addBarracksXp();
}

void barracks::OnDestroy() {
  if (engine::GameObject* u = spawnedUnit.get()) engine::destroy(u);
  UnregisterTower(gameObject());
  cancelInvoke();
}

void barracks::dumpFields(engine::Json& out) const {
  // Objects that are gone are written as 0.
  auto id = [](const auto* o) { return o ? o->instanceId() : 0; };
  out["isPlaced"] = isPlaced;
  out["curWave"] = curWave;
  out["spawnedUnit"] = id(spawnedUnit.get());
  out["nearestPoint"] = id(nearestPoint.get());
  out["healRange"] = healRange;
  engine::Json blockades = engine::Json::array();
  for (const auto& b : cachedBlockades) blockades.push_back(b.get() ? b->gameObject()->instanceId() : 0);
  out["cachedBlockades"] = std::move(blockades);
  engine::Json towers = engine::Json::array();
  for (const auto& t : allTowers) towers.push_back(id(t.get()));
  out["allTowers"] = std::move(towers);
  out["staticCachesInitialized"] = staticCachesInitialized;
}

}  // namespace game
