// The energetic charger: gives the gun towers around it a chance to fire charged shots, which
// break shields or pierce physical immunity.
#pragma once

#include <array>
#include <set>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Collider;
}

namespace game {

class RangeVisualizer;
class ShootingSystem;
class TowerBehaviour;

// Lives as long as its tower. Idle until placed; then it searches its range every 0.2 s.
class energeticCharger : public engine::Component {
 public:
  float range = 3.0f;
  // Which of the two charge chances it hands out.
  bool shieldCharge = false;
  bool abilityCharge = false;
  // The chance handed out, in percent.
  int chanceToApply = 15;
  float radiusMultiplier = 1.0f;
  TowerBehaviour* TB = nullptr;
  RangeVisualizer* rangeVisualizer = nullptr;
  engine::Vec3 normalizedPosition{0.0f};
  // The search keeps at most this many colliders, terrain included: a crowded spot leaves towers
  // out.
  std::array<engine::Collider*, 32> overlapResults{};
  std::set<ShootingSystem*> affectedTowers;
  int towerLayerMask = -1;
  float updateInterval = 0.2f;
  float nextUpdateTime = 0.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

 private:
  // Fills `overlapResults`; returns how many it found.
  int search();
};

}  // namespace game
