/*
 * Runs two loops for each tower. A repeating check gathers the enemies that are in range and not
 * behind an obstacle, keeps the current target while it is among them, and otherwise sorts the
 * list by the target mode and takes its head. The per-frame update turns the turret toward that
 * target and passes range changes on to the visualizer. Both loops wait for placement or a target
 * and stop under either stutter flag, which leaves the held target in place. Start must apply its
 * range changes before it stores the baseline range.
 */
#include "game/towers/Targeting.h"

#include <algorithm>
#include <limits>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/record.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/placement/RangeVisualizer.h"
#include "game/progression/enhancementCodes.h"
#include "game/run/debuffs.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

namespace {

float firstKey(engine::GameObject* go) {
  const auto* walk = go->getComponent<EnemyMovement>();
  return walk ? static_cast<float>(walk->point) : 0.0f;
}

// An enemy without a movement component gets the largest float, so the ascending sort puts it
// behind those that have one.
float lastKey(engine::GameObject* go) {
  const auto* walk = go->getComponent<EnemyMovement>();
  return walk ? static_cast<float>(walk->point) : std::numeric_limits<float>::max();
}

// Ranks by maximum health, so damage already dealt does not change the order.
float strongKey(engine::GameObject* go) {
  const auto* health = go->getComponent<EnemyHealth>();
  return health ? health->maxHealth : 0.0f;
}

// Quaternions blended component-wise along the shorter way, then made unit again.
engine::Quat blend(engine::Quat from, engine::Quat to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negative are the same rotation; flipping the sign when the dot product is
  // negative keeps the blend from going the long way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void sortByTargetMode(std::vector<engine::GameObject*>& enemies, const std::string& mode, const engine::Vec3& origin) {
  // Each enemy's key is read once; sorting on (key, place in the query) keeps the ties in query
  // order as a stable sort would, without the buffer one allocates. Descending modes negate.
  struct Keyed {
    float key;
    std::size_t place;
    engine::GameObject* enemy;
  };
  // Shared by all callers and cleared on each call, so its capacity is reused; two calls must not
  // overlap.
  static std::vector<Keyed> keyed;
  keyed.clear();
  const bool last = mode == "last", close = mode == "close", strong = mode == "strong";
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    engine::GameObject* go = enemies[i];
    float key;
    if (last) {
      key = lastKey(go);
    } else if (close) {
      const engine::Vec3 d = go->transform()->position() - origin;
      key = glm::dot(d, d);
    } else if (strong) {
      key = -strongKey(go);
    } else {
      // With walk points 3, 7 and 7 in query order the keys are -3, -7 and -7, so the earlier of
      // the two 7s comes first and the 3 last.
      key = -firstKey(go);
    }
    keyed.push_back({key, i, go});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.place < b.place;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) enemies[i] = keyed[i].enemy;
}

void Targeting::Awake() { rangeVisualizer = gameObject()->getComponent<RangeVisualizer>(); }

void Targeting::Start() {
  // Room for a full check from the start, so a crowd in range never grows the lists.
  hits_.resize(kMaxChecks);
  visible_.reserve(kMaxChecks);
  towerBehaviourScript = gameObject()->getComponent<TowerBehaviour>();
  if (!rangeVisualizer) rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  // The range changes multiply together and must come before savedRange is taken, so the baseline
  // includes them: 15 / 1.5 = 10, and one bonus makes it 11.
  if (debuffs::isDrawn(9)) range /= 1.5f;
  if (!(towerBehaviourScript && towerBehaviourScript->isTrench) && ShootingSystemScript) {
    useLaser = ShootingSystemScript->useLaser;
  }
  invokeRepeating("UpdateTarget", 0.0, kCheckInterval, [this] { UpdateTarget(); });
  // Reads the gun's own flag, not the copy above, because that copy is skipped for a trench.
  if (ownsEnhancement("/A1") && ShootingSystemScript && ShootingSystemScript->useLaser) range *= 1.1f;
  if (ownsEnhancement("/H2") && isWb) range *= 1.1f;
  if (ownsEnhancement("/H3") && isSub) range *= 1.1f;
  savedRange = range;
  if (rangeVisualizer) rangeVisualizer->range = range;
}

const std::vector<engine::GameObject*>& Targeting::GetVisibleEnemies(int maxChecksPerFrame) {
  visible_.clear();
  // The size of this buffer caps how many colliders one query can return. A negative count becomes
  // zero.
  hits_.resize(static_cast<std::size_t>(std::max(0, maxChecksPerFrame)));
  const engine::Vec3 at = transform()->position();
  // The search is centred on the fixed plane height instead of the tower's own, so a tower on high
  // ground looks along the same level as the others.
  const engine::Vec3 centre{at.x, globalHeight, at.z};
  const int found = engine::Physics::overlapSphere(centre, range, std::span<engine::Collider*>(hits_), enemyLayerMask);
  for (int i = 0; i < found; ++i) {
    engine::GameObject* enemy = hits_[static_cast<std::size_t>(i)]->gameObject();
    const engine::Vec3 e = enemy->transform()->position();
    // Height is dropped, so the sight ray runs level. An enemy straight above or below the centre
    // has length near zero; it skips the ray, which would divide by zero, and counts as visible.
    const engine::Vec3 toEnemy{e.x - centre.x, 0.0f, e.z - centre.z};
    const float length = glm::length(toEnemy);
    // The ray is exactly as long as the way to the enemy: a wall behind it never hides it.
    if (length > 1e-5f && engine::Physics::raycast(centre, toEnemy / length, length, obstacleLayers,
                                                   engine::QueryTriggers::ignore)) {
      continue;
    }
    visible_.push_back(enemy);
  }
  return visible_;
}

void Targeting::UpdateTarget() {
  if (!isPlaced && towerBehaviourScript) isPlaced = towerBehaviourScript->isPlaced;
  // Leaving before the query means a frozen tower neither drops nor changes its target.
  if (!isPlaced || stutter || stutterCold) return;
  GetVisibleEnemies(kMaxChecks);
  if (visible_.empty()) {
    target.reset();
    return;
  }
  engine::GameObject* current = target.get();
  // A target still in the list is kept even if another enemy now ranks higher by the mode; the
  // mode matters only when a new target is picked.
  if (!current || std::find(visible_.begin(), visible_.end(), current) == visible_.end()) FindNewTarget(visible_);
}

void Targeting::FindNewTarget(std::vector<engine::GameObject*>& visible) {
  sortByTargetMode(visible, targetMode, transform()->position());
  target = visible.empty() ? nullptr : visible.front();
  if (target && useLaser) {
    targetEnemyHealthScript = target->getComponent<EnemyHealth>();
    targetEnemyMovementScript = target->getComponent<EnemyMovement>();
  }
}

engine::GameObject* Targeting::liveTarget() const {
  engine::GameObject* go = target.get();
  // The reference can still yield an object already marked destroyed, so both are checked.
  return (go && !go->isDestroyed()) ? go : nullptr;
}

void Targeting::Update() {
  if (!isPlaced && towerBehaviourScript) isPlaced = towerBehaviourScript->isPlaced;
  // Stands before the early return, so the indicator follows the range even without a target or
  // while frozen.
  if (rangeVisualizer && rangeVisualizer->range != range) rangeVisualizer->range = range;
  engine::GameObject* aim = liveTarget();
  if (!aim || stutter || stutterCold) return;
  engine::Transform* turning = rotateObj ? rotateObj->transform() : transform();
  const engine::Vec3 toTarget = aim->transform()->position() - turning->position();
  // A direction of almost no length gives no usable look rotation.
  if (glm::dot(toTarget, toTarget) < 1e-10f) return;
  const engine::Quat look = engine::lookRotation(toTarget);
  // The blend factor is ten times the frame time: at 0.02 s the turret covers a fifth of the
  // remaining turn, and from 0.1 s up the clamp makes it land on the target without overshooting.
  const engine::Quat turned = blend(turning->rotation(), look, engine::Time::deltaTime() * 10.0f);
  // Only the yaw is kept, so the turret stays level when the target is higher or lower.
  turning->setEulerAngles({0.0f, engine::eulerFromQuat(turned).y, 0.0f});
}

void Targeting::dumpFields(engine::Json& out) const {
  engine::GameObject* aim = liveTarget();
  // Zero stands for no live target.
  out["target"] = aim ? aim->instanceId() : 0;
  out["targetMode"] = targetMode;
  out["range"] = engine::floatForJson(range);
  out["savedRange"] = engine::floatForJson(savedRange);
}

}  // namespace game
