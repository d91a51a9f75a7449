/*
 * Walks an enemy over the ground plane from way point to way point and derives its speed and
 * damage from the environment. Start takes the route, fixes the base speed and base damage and
 * stores the first environment inputs. FixedUpdate then moves by `speed`, puts `speed` back to
 * `environmentSpeed` and once a second checks whether the inputs have moved. A slow therefore
 * lasts for one move and has to be renewed before the next. Reverse only sets a flag and an end
 * index; the index itself changes when a way point is reached.
 */
#include "game/enemies/EnemyMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/record.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/environment/enviroment.h"
#include "game/environment/weather.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/enhancementCodes.h"
#include "game/run/debuffs.h"
#include "game/gadgets/cataclysmCollector.h"

namespace game {

namespace {

constexpr float kHeightTolerance = 0.01f;
// Keeps the division by the distance away from zero when the detection area is smaller than this.
constexpr float kArrived = 0.001f;
constexpr float kEnvironmentPeriod = 1.0f;
// Inputs that moved less than this since the last computation leave speed and damage alone.
constexpr float kInputTolerance = 0.1f;
constexpr int kReverseSteps = 8;

}  // namespace

void EnemyMovement::Start() {
  if (const levelGenerator* map = levelGenerator::Instance) {
    ember = map->ember;
    hydro = map->hydro;
  }
  abilities = gameObject()->getComponent<EnemyAbilities>();
  hasAbilities = abilities != nullptr;
  if (debuffs::isDrawn(7)) {
    hasDebuff7 = true;
    // Raised before the base speeds below are taken from it: 5 becomes 7.5, and 6.75 in wind.
    startSpeed *= 1.5f;
  }
  engine::Vec3 at = transform()->position();
  at.y = groundCoordinates;
  transform()->setPosition(at);
  if (const wayPointsFinder* route = wayPointsFinder::Instance) wayPoints = route->wayPoints;
  aimAt(wayPointIndex);
  speed = startSpeed;
  // The two enhancements do not add up: with both, only 0.8 applies, so a damage of 10 becomes 8.
  if (ownsEnhancement("/B9")) {
    damageMult = 0.8f;
  } else if (ownsEnhancement("/B6")) {
    damageMult = 0.9f;
  }
  damage *= damageMult;
  savedDamage = damage;
  enemyHp = gameObject()->getComponent<EnemyHealth>();
  isBoss = enemyHp && enemyHp->isBoss;
  // Replaces the route and sets the index to 0, so a follower's inherited index has to be put back
  // after it. A parent at way point 12 leaves 12 in `inheritedIndex_`, and the follower aims there
  // instead of at the route's start.
  if (ReSetup) reSetup();
  if (inheritedIndex_ >= 0) {
    wayPointIndex = inheritedIndex_;
    aimAt(wayPointIndex);
  }
  weatherInstance = weather::Instance;
  enviromentInstance = enviroment::Instance;
  cataclysmInstance = cataclysmCollector::Instance;
  pointDetectAreaSqr = pointDetectArea * pointDetectArea;
  // computeEnvironment reads these stored inputs, so they are filled before it is called.
  lastWindState = weatherInstance && weatherInstance->isWind;
  lastTemperature = enviromentInstance ? static_cast<float>(enviromentInstance->temperature) : 0.0f;
  lastCataclysmState = cataclysmInstance && cataclysmInstance->activeDamage;
  lastCataclysm = enviromentInstance ? enviromentInstance->cataclysm : 0.0f;
  isStarted = true;
  baseSpeedWithWind = startSpeed * windSpeedMult;
  baseSpeedNoWind = startSpeed;
  computeEnvironment();
}

void EnemyMovement::followRoute(const EnemyMovement& parent, bool keepPoint) {
  ReSetup = parent.ReSetup;
  wayPointIndex = parent.wayPointIndex;
  inheritedIndex_ = parent.wayPointIndex;
  if (keepPoint) point = parent.point;
}

// An index outside the route clears the target, and without a target FixedUpdate does not walk.
void EnemyMovement::aimAt(std::int32_t index) {
  const bool inRoute = index >= 0 && static_cast<std::size_t>(index) < wayPoints.size();
  target = inRoute ? wayPoints[static_cast<std::size_t>(index)] : nullptr;
}

void EnemyMovement::FixedUpdate() {
  // A stop is a slow of 1 renewed on every step, so an immune enemy walks on through it.
  if (!isStarted || isStopped) Slow(1.0f);
  const float dt = engine::Time::deltaTime();
  engine::Transform* self = transform();
  engine::Vec3 at = self->position();
  if (target) {
    const engine::Vec3 goal = target->position();
    const float dx = goal.x - at.x;
    const float dz = goal.z - at.z;
    const float squared = dx * dx + dz * dz;
    // The step that reaches a way point only picks the next target; the walk goes on with the
    // following step. At the last way point NextTarget changes nothing and the enemy stays where
    // it is.
    if (squared < pointDetectAreaSqr) {
      if (isReversed) {
        PreviousTarget();
      } else {
        NextTarget();
      }
    } else if (const float distance = std::sqrt(squared); distance > kArrived) {
      const float step = speed * dt;
      // A step longer than the way left ends on the way point instead of beyond it. With the area
      // of 0.4 this takes a step of at least 0.4.
      if (distance <= step) {
        at.x = goal.x;
        at.z = goal.z;
      } else {
        at.x += dx / distance * step;
        at.z += dz / distance * step;
      }
      at.y = groundCoordinates;
      if (step > 0.0f) {
        // Facing the way it walks, back included.
        self->setPositionAndRotation(at, engine::quatFromEuler({0.0f, glm::degrees(std::atan2(dx, dz)), 0.0f}));
      }
    }
    // Reset after the move, so a Slow called before the next step still counts for that step.
    speed = environmentSpeed;
  }
  if (std::abs(at.y - groundCoordinates) > kHeightTolerance) {
    at.y = groundCoordinates;
    self->setPosition(at);
  }
  environmentUpdateTimer += dt;
  if (environmentUpdateTimer >= kEnvironmentPeriod) {
    UpdateSpeedAndDamage();
    environmentUpdateTimer = 0.0f;
  }
}

bool EnemyMovement::immune() const { return hasAbilities && abilities && abilities->debuffs; }

// Works from `startSpeed`, not from the current speed, so slows do not pile up: the last one
// before the step wins. With 5 and 0.3 the speed is 3.5, on a hydro map 4.25.
void EnemyMovement::Slow(float slowPercentage) {
  if (immune()) return;
  // Water-logged ground halves every slow: even a full stop only halves the pace.
  speed = startSpeed * (1.0f - (hydro ? slowPercentage * 0.5f : slowPercentage));
}

// The current target stays, so the enemy first finishes the way to it and turns there. From index
// 10 the walk back ends at 2, from index 5 at 0.
void EnemyMovement::Reverse() {
  if (immune()) return;
  isReversed = true;
  reverseToPos = std::max(0, wayPointIndex - kReverseSteps);
}

void EnemyMovement::stop(float duration) { startRoutine(hold(duration)); }

engine::Routine EnemyMovement::hold(float duration) {
  isStopped = true;
  co_await engine::wait(duration);
  // The first hold to end frees the enemy, even while a longer one runs.
  isStopped = false;
}

void EnemyMovement::reSetup() {
  wayPoints =
      wayPointsFinder::Instance ? wayPointsFinder::Instance->reversedWayPoints : std::vector<engine::Transform*>{};
  wayPointIndex = 0;
  aimAt(0);
}

void EnemyMovement::NextTarget() {
  // The size is made signed before the subtraction: an empty route gives -1 and returns here,
  // where an unsigned 0 - 1 would wrap to a huge number.
  if (wayPointIndex >= static_cast<std::int32_t>(wayPoints.size()) - 1) return;
  ++wayPointIndex;
  ++point;
  aimAt(wayPointIndex);
}

void EnemyMovement::PreviousTarget() {
  if (reverseToPos < wayPointIndex) {
    --wayPointIndex;
    --point;
    aimAt(wayPointIndex);
    return;
  }
  // Back where the walk back ends: the next way point reached sends it forward again.
  wayPointIndex = reverseToPos;
  point = reverseToPos;
  isReversed = false;
}

void EnemyMovement::UpdateSpeedAndDamage() {
  const bool wind = weatherInstance && weatherInstance->isWind;
  const float temperature = enviromentInstance ? static_cast<float>(enviromentInstance->temperature) : 0.0f;
  const bool collector = cataclysmInstance && cataclysmInstance->activeDamage;
  const float cataclysm = enviromentInstance ? enviromentInstance->cataclysm : 0.0f;
  // Compared with the inputs of the last computation, not of the last check, so a slow drift still
  // adds up: a cataclysm going 1.0, 1.08, 1.16 is computed again at 1.16.
  if (wind == lastWindState && collector == lastCataclysmState &&
      std::abs(temperature - lastTemperature) <= kInputTolerance &&
      std::abs(cataclysm - lastCataclysm) <= kInputTolerance) {
    return;
  }
  lastWindState = wind;
  lastTemperature = temperature;
  lastCataclysmState = collector;
  lastCataclysm = cataclysm;
  computeEnvironment();
}

void EnemyMovement::computeEnvironment() {
  const float a = lastWindState ? baseSpeedWithWind : baseSpeedNoWind;
  const int t = static_cast<int>(lastTemperature);
  float s = a;
  if (hydro) {
    // Warm water slows nothing but softens the blow.
    const float factor = t <= 0 ? 1.0f : t <= 10 ? 0.833333f : t <= 20 ? 0.555556f : 0.454545f;
    // Taken from `savedDamage`, so a repeated computation does not multiply the factor in again.
    // At a temperature of 15 a damage of 9 becomes 5.
    damage = savedDamage * factor;
  } else if (ember) {
    // Cold stiffens desert walkers; the damage stays as it is.
    s = t <= -21 ? a * 0.3f : t <= -11 ? a * 0.5f : t <= -1 ? a * 0.714286f : a;
  } else {
    s = t <= -21 ? a * 0.5f : t <= -11 ? a * 0.714286f : a;
    const float factor = t <= 10 ? 1.0f : t <= 20 ? 0.833333f : 0.555556f;
    damage = savedDamage * factor;
  }
  if (lastCataclysmState) {
    // A cataclysm of 6 gives a divisor of 2, so a speed of 5 drops to 2.5.
    s /= lastCataclysm * 0.1f + 1.4f;
    damage /= lastCataclysm * 0.1f + 1.5f;
  }
  environmentSpeed = s;
  // FixedUpdate has already reset `speed` when it gets here, so without this line the next step
  // would still walk at the old one.
  speed = s;
}

void EnemyMovement::dumpFields(engine::Json& out) const {
  out["wayPointIndex"] = wayPointIndex;
  out["point"] = point;
  out["speed"] = engine::floatForJson(speed);
  out["damage"] = engine::floatForJson(damage);
  out["isReversed"] = isReversed;
}

}  // namespace game
