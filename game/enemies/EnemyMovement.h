// An enemy's walk along the path's way points on every physics step, the slows, stops and
// reversals towers put on it, and its speed and damage to the base as wind, temperature and the
// cataclysm collector set them once a second.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

class EnemyAbilities;
class EnemyHealth;
class cataclysmCollector;
class enviroment;
class weather;

// Lives as long as its enemy.
class EnemyMovement : public engine::Component {
 public:
  // Units per second; x 1.5 at start under debuff 7.
  float startSpeed = 5.0f;
  // Distance at which a way point counts as reached.
  float pointDetectArea = 0.4f;
  // The fixed height of every enemy.
  float groundCoordinates = 0.6f;
  // Speed of the next physics step.
  float speed = 0.0f;
  // Damage done to the base on contact.
  float damage = 1.0f;
  engine::Transform* target = nullptr;
  std::int32_t wayPointIndex = 0;
  // The path in order, or reversed for an enemy of the far spawn point.
  std::vector<engine::Transform*> wayPoints;
  // Way points passed: the "first" and "last" target modes compare it.
  std::int32_t point = 0;
  EnemyHealth* enemyHp = nullptr;
  float environmentUpdateTimer = 0.0f;
  // `damage` after the enhancement multiplier: the base of every environment damage rule.
  float savedDamage = 0.0f;
  // Walking back (smoke tower) until `reverseToPos`.
  bool isReversed = false;
  bool isStarted = false;
  bool isStopped = false;
  bool isBoss = false;
  // Set by the spawner for an enemy of the far spawn point: it walks the reversed route.
  bool ReSetup = false;
  bool ember = false;
  bool hydro = false;
  EnemyAbilities* abilities = nullptr;
  std::int32_t reverseToPos = 0;
  bool hasAbilities = false;
  // Enhancement multiplier of `damage`.
  float damageMult = 1.0f;
  bool hasDebuff7 = false;
  float pointDetectAreaSqr = 0.0f;
  // As found at the enemy's start: a collector placed later is never seen.
  engine::Ref<weather> weatherInstance;
  engine::Ref<enviroment> enviromentInstance;
  engine::Ref<cataclysmCollector> cataclysmInstance;
  bool lastWindState = false;
  float lastTemperature = 0.0f;
  bool lastCataclysmState = false;
  float lastCataclysm = 0.0f;
  float windSpeedMult = 0.9f;
  float baseSpeedWithWind = 0.0f;
  float baseSpeedNoWind = 0.0f;
  // What the environment computation last produced; every physics step returns to it.
  float environmentSpeed = 0.0f;

  void Start() override;
  void FixedUpdate() override;
  void dumpFields(engine::Json& out) const override;

  // For this physics step only: `slowPercentage` is a fraction, 1 stops (halved on a hydro map).
  void Slow(float slowPercentage);
  // Walks back 8 way points, then forward again.
  void Reverse();
  // Held for `duration` seconds.
  void stop(float duration);
  // The reversed route from its first way point.
  void reSetup();
  void NextTarget();
  void PreviousTarget();
  // Once a second: the environment's inputs, and the speed and damage they give when they moved.
  void UpdateSpeedAndDamage();

  // An enemy born where `parent` stands (a lower form, a minion) walks on along the same route
  // from the same way point; `keepPoint` also carries over the way points passed. Call it before
  // the new enemy starts.
  void followRoute(const EnemyMovement& parent, bool keepPoint);

 private:
  bool immune() const;
  // The speed and damage rules of the planet for the stored inputs.
  void computeEnvironment();
  void aimAt(std::int32_t index);
  engine::Routine hold(float duration);

  // A follower's way point index, kept through the start's route set-up; -1 for none.
  std::int32_t inheritedIndex_ = -1;
};

}  // namespace game
