// What towers cost per frame: forty gun towers of every kind, placed in two rows along a route,
// firing at a full wave of enemies of the real templates that never die.
#include <benchmark/benchmark.h>


#include "content/enemies/enemyTemplates.h"
#include "content/towers/towerTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/towers/TowerBehaviour.h"

namespace {

constexpr float kLength = 40.0f;

// A route running out along +x and back, the towers standing between its two legs.
void layLoop() {
  engine::GameObject* holder = engine::GameObject::create("Way Points");
  auto* route = holder->addComponent<game::wayPointsFinder>();
  route->setEnabled(false);
  for (const engine::Vec3 at : {engine::Vec3(0.0f, -0.08f, -3.0f), engine::Vec3(kLength, -0.08f, -3.0f),
                                engine::Vec3(kLength, -0.08f, 3.0f), engine::Vec3(0.0f, -0.08f, 3.0f)}) {
    engine::GameObject* marker = engine::GameObject::create("Marker", holder->transform());
    marker->transform()->setPosition(at);
    route->wayPoints.push_back(marker->transform());
  }
  route->reversedWayPoints.assign(route->wayPoints.rbegin(), route->wayPoints.rend());
}

void place(const char* name, const engine::Vec3& at) {
  engine::GameObject* tower = engine::instantiate(name, at, engine::kQuatIdentity);
  tower->setLayer(engine::Layers::nameToLayer("tower"));
  auto* t = tower->getComponent<game::TowerBehaviour>();
  t->isPlaced = true;
  for (engine::GameObject* unit : t->trenchUnitsObjects) unit->getComponent<game::TowerBehaviour>()->isPlaced = true;
}

void BM_TowersFiringAtAWave(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::Random::seed(5);
  engine::Prefs::setInt("EffectsEnabled", 1);
  engine::Prefs::setInt("ParticlesEnabled", 1);
  engine::Prefs::setInt("QualityIndex", 2);
  engine::World world;
  layLoop();
  const int towers = static_cast<int>(state.range(0));
  for (int i = 0; i < towers; ++i) {
    const float x = kLength * (static_cast<float>(i / 2) + 0.5f) / static_cast<float>((towers + 1) / 2);
    place(content::towers::kGunTowers[static_cast<std::size_t>(i) % content::towers::kGunTowers.size()],
          {x, 0.0f, i % 2 == 0 ? -1.0f : 1.0f});
  }
  const auto& levels = content::enemies::levelTemplates();
  const int enemies = static_cast<int>(state.range(1));
  for (int i = 0; i < enemies; ++i) {
    const float along = kLength * static_cast<float>(i) / static_cast<float>(enemies);
    engine::GameObject* e = engine::instantiate(levels[static_cast<std::size_t>(i % 10)], {along, 0.0f, -3.0f},
                                                engine::kQuatIdentity);
    e->getComponent<game::EnemyHealth>()->maxHealth = 1e9f;
  }
  // Settled: every tower aims and the first shots are on their way.
  for (int i = 0; i < 60; ++i) world.frame(1.0 / 60.0);
  for (auto _ : state) world.frame(1.0 / 60.0);
  state.counters["towers"] = towers;
  state.counters["enemies"] = enemies;
}

}  // namespace

BENCHMARK(BM_TowersFiringAtAWave)->Args({40, 100})->Args({40, 300})->Unit(benchmark::kMicrosecond);
