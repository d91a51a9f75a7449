// What a wave costs per frame: enemies of the real templates walking a long route, with and
// without continuous damage that gathers into batches and shows its numbers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/enemies/enemyTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/wayPointsFinder.h"

namespace {

// A winding route of 30 markers, two units apart, as the map's path has.
void layRoute() {
  // The objects made here land in the current world, so a World must already be alive when this
  // runs.
  engine::GameObject* holder = engine::GameObject::create("Way Points");
  auto* route = holder->addComponent<game::wayPointsFinder>();
  route->setEnabled(false);
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* marker = engine::GameObject::create("Marker", holder->transform());
    const float x = static_cast<float>(i % 10) * 2.0f;
    const float z = static_cast<float>(i / 10) * 4.0f;
    // Odd rows run backwards, so the route turns at each row's end instead of jumping back to the
    // left. Marker 9 stands at x 18, z 0; marker 10 is in row 1 with x = 0, so it gets 18 - 0 = 18
    // at z 4, straight across from it.
    marker->transform()->setPosition({(i / 10) % 2 == 0 ? x : 18.0f - x, -0.08f, z});
    route->wayPoints.push_back(marker->transform());
  }
  // A copy of the finished list, so it has to come after the loop has added the last marker.
  route->reversedWayPoints.assign(route->wayPoints.rbegin(), route->wayPoints.rend());
}

void BM_WaveFrame(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::Random::seed(3);
  engine::World world;
  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({9.0f, 25.0f, -12.0f});
  cam->transform()->setEulerAngles({60.0f, 0.0f, 0.0f});
  cam->addComponent<engine::Camera>();
  layRoute();
  const auto& levels = content::enemies::levelTemplates();
  const int count = static_cast<int>(state.range(0));
  const bool burning = state.range(1) != 0;
  std::vector<game::EnemyHealth*> enemies;
  for (int i = 0; i < count; ++i) {
    // Cycles through the first ten templates, so the list must hold at least ten names.
    const std::string& name = levels[static_cast<std::size_t>(i % 10)];
    engine::GameObject* e = engine::instantiate(name, engine::kVec3Zero, engine::kQuatIdentity);
    auto* h = e->getComponent<game::EnemyHealth>();
    // Far beyond what fire damage of 3 can wear down, to keep the number of enemies steady while
    // frames are timed.
    h->maxHealth = 1e9f;
    enemies.push_back(h);
  }
  // One untimed frame comes first, so the enemies' start-up work stays out of the measured loop.
  world.frame(1.0 / 60.0);
  if (burning) {
    for (auto* h : enemies) {
      h->inFire = true;
      h->fireDmg = 3.0f;
    }
  }
  for (auto _ : state) world.frame(1.0 / 60.0);
  state.counters["enemies"] = count;
}

}  // namespace

// Each crowd size runs without and with fire; the gap between the two is what the burning costs.
BENCHMARK(BM_WaveFrame)->Args({100, 0})->Args({100, 1})->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMicrosecond);
