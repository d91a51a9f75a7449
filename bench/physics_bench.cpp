// Physics costs on a battlefield-sized scene: rays and sphere overlaps against 2,000 colliders,
// and the contact step with 500 moving bodies.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// 2,000 colliders laid out as a map: blocks 2 units apart on a 50 x 40 grid (the ground), with
// every fourth block carrying a smaller obstacle or marker on top.
void buildField() {
  engine::Random::seed(1);
  int made = 0;
  for (int z = 0; z < 40 && made < 2000; ++z) {
    for (int x = 0; x < 40 && made < 2000; ++x) {
      GameObject* block = GameObject::create("block");
      block->setLayer(6 + (x + z) % 4);
      block->transform()->setPosition({x * 2.0f, 0.0f, z * 2.0f});
      block->addComponent<engine::BoxCollider>()->setSize({2.0f, 1.0f, 2.0f});
      ++made;
      if ((x + z) % 4 == 0 && made < 2000) {
        GameObject* top = GameObject::create("obstacle");
        top->setLayer(13);
        top->transform()->setPosition({x * 2.0f, 1.0f, z * 2.0f});
        top->transform()->setEulerAngles({0.0f, engine::Random::range(0.0f, 90.0f), 0.0f});
        top->addComponent<engine::BoxCollider>()->setSize({0.8f, 1.0f, 0.8f});
        ++made;
      }
    }
  }
  while (made < 2000) {
    GameObject* marker = GameObject::create("marker");
    marker->setLayer(14);
    marker->transform()->setPosition({engine::Random::range(0.0f, 78.0f), 0.2f, engine::Random::range(0.0f, 78.0f)});
    auto* c = marker->addComponent<engine::SphereCollider>();
    c->setRadius(0.3f);
    c->setTrigger(true);
    ++made;
  }
}

struct Field {
  Field() {
    engine::Log::setEcho(false);
    buildField();
    engine::world().system<engine::PhysicsSystem>().sync();
  }
  engine::World world;
};

// A tap on the map: rays from a camera above the field, down at the ground.
void BM_RaycastFromCamera(benchmark::State& state) {
  Field field;
  std::vector<engine::Ray> rays;
  for (int i = 0; i < 256; ++i) {
    const Vec3 eye{engine::Random::range(10.0f, 70.0f), 25.0f, engine::Random::range(-10.0f, 10.0f)};
    const Vec3 at{engine::Random::range(0.0f, 78.0f), 0.0f, engine::Random::range(0.0f, 78.0f)};
    rays.emplace_back(eye, at - eye);
  }
  std::size_t i = 0;
  int hits = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    hits += engine::Physics::raycast(rays[i++ & 255], hit, 100.0f);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["colliders"] = static_cast<double>(engine::world().system<engine::PhysicsSystem>().colliderCount());
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastFromCamera);

// A range fan's ray: flat, 5 units, against the obstacle layer, usually hitting nothing.
void BM_RaycastFanOnObstacles(benchmark::State& state) {
  Field field;
  std::vector<engine::Ray> rays;
  for (int i = 0; i < 256; ++i) {
    const float a = engine::Random::range(0.0f, 6.2831853f);
    rays.emplace_back(Vec3{engine::Random::range(4.0f, 74.0f), 1.0f, engine::Random::range(4.0f, 74.0f)},
                      Vec3{std::sin(a), 0.0f, std::cos(a)});
  }
  std::size_t i = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Physics::raycast(rays[i++ & 255], hit, 5.0f, 1 << 13));
  }
}
BENCHMARK(BM_RaycastFanOnObstacles);

// Targeting: the enemies' layer within a tower's range, into a buffer of 64.
void BM_OverlapSphere(benchmark::State& state) {
  Field field;
  const float radius = static_cast<float>(state.range(0));
  std::vector<Vec3> centres;
  for (int i = 0; i < 256; ++i) {
    centres.push_back({engine::Random::range(0.0f, 78.0f), 0.9f, engine::Random::range(0.0f, 78.0f)});
  }
  std::array<engine::Collider*, 64> buffer{};
  std::size_t i = 0;
  long found = 0;
  for (auto _ : state) found += engine::Physics::overlapSphere(centres[i++ & 255], radius, buffer, 1 << 13);
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Arg(2)->Arg(5);

// 500 enemies walking over the blocks, each touching the blocks under it: move them, then one
// contact step (pairs found, enter and stay sent).
class Walker : public engine::Component {
 public:
  int contacts = 0;
  void OnCollisionStay(engine::Collision&) override { ++contacts; }
};

void BM_ContactStep500Bodies(benchmark::State& state) {
  Field field;
  std::vector<engine::Transform*> bodies;
  std::vector<Vec3> velocity;
  for (int i = 0; i < 500; ++i) {
    GameObject* enemy = GameObject::create("enemy");
    enemy->setLayer(10);
    enemy->transform()->setPosition({engine::Random::range(0.0f, 78.0f), 0.8f, engine::Random::range(0.0f, 78.0f)});
    enemy->addComponent<engine::SphereCollider>()->setRadius(0.5f);
    enemy->addComponent<engine::Body>();
    enemy->addComponent<Walker>();
    bodies.push_back(enemy->transform());
    const float a = engine::Random::range(0.0f, 6.2831853f);
    velocity.push_back(Vec3{std::sin(a), 0.0f, std::cos(a)} * 0.04f);
  }
  auto& physics = engine::world().system<engine::PhysicsSystem>();
  for (auto _ : state) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Vec3 p = bodies[i]->position() + velocity[i];
      if (p.x < 0.0f || p.x > 78.0f) velocity[i].x = -velocity[i].x;
      if (p.z < 0.0f || p.z > 78.0f) velocity[i].z = -velocity[i].z;
      bodies[i]->setPosition(p);
    }
    physics.fixedStep();
  }
  long contacts = 0;
  for (auto* t : bodies) contacts += t->gameObject()->getComponent<Walker>()->contacts;
  state.counters["staysPerBody"] = static_cast<double>(contacts) / static_cast<double>(state.iterations()) / 500.0;
  state.counters["unbinned"] = static_cast<double>(physics.unbinnedCount());
}
BENCHMARK(BM_ContactStep500Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
