// Costs of a new battle's first frames: planning the path (all of it happens in one frame) and
// building the whole battlefield, from the scene load to the ground blocks at 2.5 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/generation/levelPlanner.h"

namespace {

// One plan per iteration on a fresh planner, over a run of seeds: the search's cost varies a lot
// from one seed to the next, two-sided plans most.
void BM_planField(benchmark::State& state) {
  engine::Log::setEcho(false);
  const bool twoSided = state.range(0) == 1;
  engine::World world;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    engine::Random::seed(seed++);
    auto* planner = engine::GameObject::create("Planner")->addComponent<game::levelPlanner>();
    benchmark::DoNotOptimize(twoSided ? planner->planField(30, 50) : planner->planField(10, 30));
    state.PauseTiming();
    engine::destroy(planner->gameObject());
    world.frame(0.0);
    engine::Log::clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_planField)->Arg(0)->Arg(1);

// The battle scene from its load until every ground block stands (2.6 s of frames).
void BM_buildBattlefield(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::Files::setDataDirectory("/tmp/bastion-bench");
  engine::Prefs::setInt("selectedPlanet", static_cast<int>(state.range(0)));
  engine::World world;
  for (auto _ : state) {
    engine::Random::seed(7);
    world.loadSceneNow("SampleScene");
    for (int i = 0; i < 156; ++i) world.frame(1.0 / 60.0);
    engine::Log::clear();
  }
}
BENCHMARK(BM_buildBattlefield)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
