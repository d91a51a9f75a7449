#include "game/towers/enemyHits.h"

#include <algorithm>
#include <span>

#include "engine/core/gameObject.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyHealth.h"

namespace game {

namespace {
// More colliders than a blast can reach on the battle grid.
constexpr std::size_t kBlastBuffer = 128;
}  // namespace

void hitEnemiesAround(const engine::Vec3& centre, float radius, std::vector<engine::Collider*>& buffer,
                      const std::function<void(EnemyHealth&)>& hit) {
  buffer.resize(kBlastBuffer);
  const int found = engine::Physics::overlapSphere(centre, radius, std::span<engine::Collider*>(buffer));
  // The enemies are gathered first: a hit may kill and split an enemy, and an enemy with two
  // colliders in reach must still take the blast only once. The list's room is borrowed from the
  // last blast and given back.
  static std::vector<EnemyHealth*> room;
  std::vector<EnemyHealth*> enemies = std::move(room);
  enemies.clear();
  for (int i = 0; i < found; ++i) {
    engine::GameObject* go = buffer[static_cast<std::size_t>(i)]->gameObject();
    if (!go->compareTag("Enemy")) continue;
    EnemyHealth* health = go->getComponentInParent<EnemyHealth>();
    if (!health || std::find(enemies.begin(), enemies.end(), health) != enemies.end()) continue;
    enemies.push_back(health);
  }
  for (EnemyHealth* enemy : enemies) hit(*enemy);
  room = std::move(enemies);
}

}  // namespace game
