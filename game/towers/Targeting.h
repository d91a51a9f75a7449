// The target finder of a gun tower or a trench unit: twice a second it keeps its target while the
// target stays in range and in sight, or picks a new one by its target mode; every frame it
// turns the turret toward the target.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class EnemyHealth;
class EnemyMovement;
class RangeVisualizer;
class ShootingSystem;
class TowerBehaviour;

// Lives as long as its tower. The target mode is not kept in the run save.
class Targeting : public engine::Component {
 public:
  // The enemy aimed at; empty once it is gone or dropped.
  engine::Ref<engine::GameObject> target;
  // The live range; the temperature bands, stat levels and the training base write it.
  float range = 15.0f;
  // "first", "last", "close" or "strong"; anything else picks as "first".
  std::string targetMode = "first";
  bool isWb = false;
  bool isSub = false;
  bool higherCircle = false;
  float radiusMultiplier = 2.2f;
  ShootingSystem* ShootingSystemScript = nullptr;
  // What turns toward the target; the tower itself when none is set.
  engine::GameObject* rotateObj = nullptr;
  // The target's parts, kept for laser guns.
  engine::Ref<EnemyHealth> targetEnemyHealthScript;
  engine::Ref<EnemyMovement> targetEnemyMovementScript;
  // Copied from the tower until it is placed.
  bool isPlaced = false;
  bool useLaser = false;
  bool adjustedRange = false;
  engine::LayerMask enemyLayerMask = engine::LayerMask{1} << 10;
  engine::LayerMask obstacleLayers = engine::LayerMask{1} << 13;
  // The height of the plane in which the tower looks for enemies.
  float globalHeight = 0.9f;
  RangeVisualizer* rangeVisualizer = nullptr;
  TowerBehaviour* towerBehaviourScript = nullptr;
  // Radiation freeze and cold freeze: no re-targeting and no turning while set.
  bool stutter = false;
  bool stutterCold = false;
  // The range without temperature effects.
  float savedRange = 0.0f;

  static constexpr int kMaxChecks = 64;
  static constexpr double kCheckInterval = 0.5;

  void Awake() override;
  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // The 0.5 s check.
  void UpdateTarget();
  // The enemies in range and in sight, in the order the sphere query returned them. The list is
  // the component's own and is rebuilt by the next call.
  const std::vector<engine::GameObject*>& GetVisibleEnemies(int maxChecksPerFrame);
  // Orders `visible` by the target mode and aims at the first.
  void FindNewTarget(std::vector<engine::GameObject*>& visible);

  // The target's object when it is still a live enemy this frame.
  engine::GameObject* liveTarget() const;

 private:
  std::vector<engine::Collider*> hits_;
  std::vector<engine::GameObject*> visible_;
};

// Orders enemies by a target mode, keeping the query order among ties. `origin` is where
// "close" measures from.
void sortByTargetMode(std::vector<engine::GameObject*>& enemies, const std::string& mode, const engine::Vec3& origin);

}  // namespace game
