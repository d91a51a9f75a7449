/*
 * Brings a real battle to a repeatable state for measuring. Settings come first, then the seeded
 * scene is loaded and its start card clicked, and then towers and enemies are set along the route,
 * which both read from wayPointsFinder::Instance. Apart from that, a clock sums the time spent in
 * fixed steps: a system stamps the start and a component adds what has passed since.
 */
#include "support/battleScene.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "content/enemies/enemyTemplates.h"
#include "content/generation/mapLayout.h"
#include "content/towers/towerTemplates.h"
#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/towers/TowerBehaviour.h"

namespace benchsupport {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Takes the lowest order an int can hold, so as to stamp the time ahead of the other systems'
// fixed steps. It also holds the state that the stopping component and FixedStepClock point to.
class ClockStart final : public engine::System {
 public:
  int order() const override { return std::numeric_limits<int>::min(); }
  void fixedStep() override { state.start = std::chrono::steady_clock::now(); }
  FixedStepClock::State state;
};

class ClockStop final : public engine::Component {
 public:
  // Not owned. It is null until FixedStepClock's constructor sets it, which must happen before the
  // first fixed step.
  FixedStepClock::State* state = nullptr;
  void FixedUpdate() override {
    state->total += std::chrono::duration<double>(std::chrono::steady_clock::now() - state->start).count();
  }
};

// Height is left out, because cells and route markers need not lie at the same level.
float horizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void prepareBattleSettings() {
  engine::Log::setEcho(false);
  // The process id keeps two runs at the same time from sharing stored files.
  const auto dir = std::filesystem::temp_directory_path() / ("bastion-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Files::setDataDirectory(dir.string());
  battlePreferences();
}

// Changes preference values and nothing else, so it also suits a caller that has chosen its own
// data directory.
void battlePreferences() {
  engine::Prefs::setInt("EffectsEnabled", 1);
  engine::Prefs::setInt("ParticlesEnabled", 1);
  engine::Prefs::setInt("damageNumbers", 1);
  engine::Prefs::setInt("QualityIndex", 2);
  // A player past the tutorial: the battle is a plain run.
  engine::Prefs::setInt("tutorial", 1);
  engine::Prefs::setString("firstTimeOnPlanet", "HE");
}

namespace {

// A missing object or a refused click is reported and the run goes on, so a message on stderr
// means the battle may not be in the expected state.
void click(engine::World& world, const char* name) {
  engine::GameObject* go = world.findObjectByName(name);
  auto* target = go ? go->getComponent<engine::ScriptClickable>() : nullptr;
  if (!target || !target->scriptClick()) std::fprintf(stderr, "bench: cannot click '%s'\n", name);
}

void run(engine::World& world, double seconds) {
  // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
  // loses nothing: 0.3 s gives 18 frames.
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world.frame(kFrame);
}

}  // namespace

void openBattle(engine::World& world, unsigned seed) {
  // Seeding comes before the load, so the random choices made while the battle is built repeat
  // from run to run.
  engine::Random::seed(seed);
  world.loadSceneNow("SampleScene");
  run(world, 6.0);
  // The first start card is taken, so the field is in view.
  click(world, "Start Card 1");
  // The pick button is clicked a moment after its card, which gives the interface 18 frames to
  // react.
  run(world, 0.3);
  click(world, "Start Card 1 Pick Button");
  run(world, 1.5);
}

// Returns the towers that were really made, which can be fewer than asked for: none without a
// route or a free cell, and one less for each template that yields no object.
std::vector<engine::GameObject*> placeTowersBesidePath(int count) {
  std::vector<engine::GameObject*> towers;
  const game::wayPointsFinder* route = game::wayPointsFinder::Instance;
  if (!route || route->wayPoints.empty()) {
    std::fprintf(stderr, "bench: the battle has no route\n");
    return towers;
  }
  struct Spot {
    float distance;
    engine::Vec3 at;
  };
  std::vector<Spot> spots;
  const engine::Vec3 end = route->wayPoints.back()->position();
  namespace layout = content::layout;
  for (int y = 0; y < layout::kRows; ++y) {
    for (int x = 0; x < layout::kCols; ++x) {
      const engine::Vec3 cell = layout::cellPosition(x, y);
      float nearest = std::numeric_limits<float>::max();
      for (const engine::Transform* p : route->wayPoints) nearest = std::min(nearest, horizontalDistance(cell, p->position()));
      // Off the path and off the base's block.
      if (nearest < 1.0f || horizontalDistance(cell, end) < 1.5f) continue;
      spots.push_back({nearest, cell});
    }
  }
  // Nearest cells first. The stable sort keeps cells of equal distance in scan order, so the same
  // route gives the same tower places.
  std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
  // The complement of the listed layers: the ray passes through towers, enemies and obstacles and
  // finds the ground, so a second tower on a cell is not stacked on the first.
  const engine::LayerMask mask = ~engine::Layers::getMask({"Ignore Raycast", "obstacle", "enemy", "towerArea", "tower"});
  for (int i = 0; i < count && !spots.empty(); ++i) {
    // With 50 free cells, tower 60 takes cell 10 again, and 60 / 50 = 1 moves it aside by 0.5.
    const std::size_t k = static_cast<std::size_t>(i) % spots.size();
    // More towers than free blocks stand a second time on the nearest, half a block aside.
    const engine::Vec3 cell = spots[k].at + engine::Vec3(0.5f * static_cast<float>(i / spots.size()), 0.0f, 0.0f);
    engine::RaycastHit hit;
    // Used when the ray, which reaches from 30 above the cell to 30 below it, hits nothing.
    float top = 1.0f;
    if (engine::Physics::raycast(cell + engine::Vec3(0.0f, 30.0f, 0.0f), engine::Vec3(0.0f, -1.0f, 0.0f), hit, 60.0f,
                                 mask, engine::QueryTriggers::ignore)) {
      top = hit.point.y;
    }
    const char* kind = content::towers::kGunTowers[static_cast<std::size_t>(i) % content::towers::kGunTowers.size()];
    engine::GameObject* tower = engine::instantiate(kind, {cell.x, top + 0.5f, cell.z}, engine::kQuatIdentity);
    if (!tower) continue;
    tower->setLayer(engine::Layers::nameToLayer("tower"));
    if (auto* behaviour = tower->getComponent<game::TowerBehaviour>()) {
      // No player sets these towers down, so they are marked as placed by hand. Trench units carry
      // a TowerBehaviour of their own and need the same mark.
      behaviour->isPlaced = true;
      for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
        if (auto* u = unit->getComponent<game::TowerBehaviour>()) u->isPlaced = true;
      }
    }
    towers.push_back(tower);
  }
  return towers;
}

std::vector<engine::GameObject*> walkEnemies(int count) {
  std::vector<engine::GameObject*> enemies;
  const game::wayPointsFinder* route = game::wayPointsFinder::Instance;
  if (!route || route->wayPoints.size() < 4) return enemies;
  const auto& points = route->wayPoints;
  // Enemies start in the first six tenths of the route. With 30 points that is indices 0 to 17.
  const int spread = std::max(1, static_cast<int>(points.size() * 6 / 10));
  float remaining = 0.0f;
  for (std::size_t i = static_cast<std::size_t>(spread); i + 1 < points.size(); ++i) {
    remaining += glm::distance(points[i]->position(), points[i + 1]->position());
  }
  // The farthest one still walks for a minute before it reaches the base.
  const float speed = std::min(0.8f, remaining / 60.0f);
  const auto& levels = content::enemies::levelTemplates();
  for (int i = 0; i < count; ++i) {
    // Steps of 7 scatter neighbours along the route: with a spread of 18 the starts are 0, 7, 14,
    // 3, 10 and so on.
    const int k = (i * 7) % spread;
    engine::GameObject* e = engine::instantiate(levels[static_cast<std::size_t>(i) % levels.size()],
                                                points[static_cast<std::size_t>(k)]->position(), engine::kQuatIdentity);
    if (!e) continue;
    if (auto* walk = e->getComponent<game::EnemyMovement>()) {
      // Both indices are set to the starting point, so that they agree with where the enemy was
      // put.
      walk->wayPointIndex = k;
      walk->point = k;
      walk->startSpeed = speed;
    }
    if (auto* health = e->getComponent<game::EnemyHealth>()) {
      // Out of reach of the towers' fire, so the crowd keeps its size during the measuring.
      health->maxHealth = 1e12f;
      // A quarter of them burn, 100 of 400, so continuous damage is part of the load.
      if (i % 4 == 0) {
        health->inFire = true;
        health->fireDmg = 3.0f;
      }
    }
    enemies.push_back(e);
  }
  return enemies;
}

// Keeps a pointer into the world's own system, so the clock must not be used after that world is
// gone.
FixedStepClock::FixedStepClock(engine::World& world) : state_(&world.system<ClockStart>().state) {
  engine::GameObject::create("Fixed Step Clock")->addComponent<ClockStop>()->state = state_;
}

double FixedStepClock::seconds() const { return state_->total; }
// Clears the sum alone; calling it after the warm-up leaves just the steps that follow.
void FixedStepClock::reset() { state_->total = 0.0; }

}  // namespace benchsupport
