// A small battle for tower tests: bare guns built by hand with only the parts a test needs, and
// enemies that the tower queries see (a collider on the enemy layer), standing where a test
// puts them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "support/enemyFixture.h"

namespace game {
class EnemyAbilities;
class EnemyMovement;
}  // namespace game

namespace towertest {

// The template values of a hand-built gun.
struct Rig {
  float range = 5.0f;
  float fireRate = 0.6f;
  float damage = 1.0f;
  bool placed = true;
  std::function<void(game::ShootingSystem&)> gun = {};
  std::function<void(game::Targeting&)> aim = {};
};

// A hand-built enemy: where it stands, its health and the parts beyond it.
struct Foe {
  engine::Vec3 at{0.0f};
  float maxHealth = 1.0e6f;
  // -1: no movement component; else the way points it has passed.
  int point = -1;
  std::function<void(game::EnemyAbilities&)> abilities = {};
};

// Records the game time of every physics step in which an enemy lost health.
class HitLog : public engine::Component {
 public:
  game::EnemyHealth* enemy = nullptr;
  std::vector<float> times;
  void FixedUpdate() override;

 private:
  float last_ = -1.0f;
};

class TowerTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override;

  // A gun tower at `at`: TowerBehaviour, ShootingSystem and Targeting, started.
  game::ShootingSystem* gun(const engine::Vec3& at, const Rig& rig = {});
  game::EnemyHealth* foe(const Foe& f);
  // Starts recording `enemy`'s hits; the log runs after every gun made before it.
  HitLog* logHits(game::EnemyHealth* enemy);
  // A wall on the obstacle layer between two points on the ground.
  engine::GameObject* wall(const engine::Vec3& at, const engine::Vec3& size);
};

}  // namespace towertest
