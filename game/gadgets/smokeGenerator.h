// The smoke generator: its cloud slows the enemies inside every frame, and once a second each of
// them may be stopped for a moment or turned back.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class EnemyMovement;
class RangeVisualizer;
class TowerBehaviour;

// Lives as long as its tower. Rolls only while placed.
class smokeGenerator : public engine::Component {
 public:
  float range = 2.0f;
  // Fraction of speed the smoke takes.
  float slowRatio = 0.1f;
  // Percent chances and the stop's seconds. The stop is tested first, so a turn back needs a
  // higher chance than the stop's.
  float chanceToStop = 0.0f;
  float stopDuration = 0.0f;
  float chanceToReverse = 0.0f;
  // The last roll, 0..100.
  float chance = 0.0f;
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  TowerBehaviour* TB = nullptr;
  RangeVisualizer* rangeVisualizer = nullptr;
  engine::GameObject* particles = nullptr;
  bool enabledParticles = false;
  engine::LayerMask enemyLayer = engine::LayerMask{1} << 10;
  std::vector<engine::Ref<EnemyMovement>> enemiesInRadius;

  void Awake() override;
  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  void UpdateTarget();

 private:
  std::array<engine::Collider*, 64> hits_{};
};

}  // namespace game
