/*
 * Lays a route of way points by hand and releases enemies into the running wave. The two jobs are
 * independent: layRoute fills a registry of its own, while spawnEnemy reads its spawn points from
 * the wave generator's shared instance, so a generator has to exist before an enemy is released.
 */
#include "support/enemyHelpers.h"

#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/waveGenerator.h"
#include "game/enemies/wayPointsFinder.h"

namespace testsupport {

game::wayPointsFinder* layRoute(int count, float spacing, engine::Vec3 start) {
  engine::GameObject* holder = engine::GameObject::create("Way Points");
  auto* route = holder->addComponent<game::wayPointsFinder>();
  route->setEnabled(false);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* marker = engine::GameObject::create("Marker " + std::to_string(i), holder->transform());
    marker->setTag("wayPoint");
    // With a spacing of 2 and a start at the origin, three markers stand at x = 0, 2 and 4.
    marker->transform()->setPosition(start + engine::Vec3(spacing * static_cast<float>(i), 0.0f, 0.0f));
    route->wayPoints.push_back(marker->transform());
  }
  route->reversedWayPoints.assign(route->wayPoints.rbegin(), route->wayPoints.rend());
  return route;
}

engine::GameObject* spawnEnemy(std::string_view templateName, bool farEnd) {
  game::waveGenerator* waves = game::waveGenerator::Instance;
  if (!waves) return nullptr;
  engine::Transform* at = farEnd ? waves->spawnPoint2 : waves->spawnPoint;
  // A generator whose spawn point is not set releases at the origin.
  const engine::Vec3 position = at ? at->position() : engine::Vec3(0.0f);
  engine::GameObject* enemy = engine::instantiate(templateName, position, engine::kQuatIdentity);
  if (!enemy) return nullptr;
  if (farEnd) {
    if (auto* walk = enemy->getComponent<game::EnemyMovement>()) walk->ReSetup = true;
  }
  waves->spawnedEnemies.emplace_back(enemy);
  return enemy;
}

}  // namespace testsupport
