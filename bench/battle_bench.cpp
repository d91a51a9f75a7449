// What a frame of the real game costs headless: the main menu, an idle battle (its map, the base
// and three towers) and a late battle (80 towers firing at 400 walking enemies with damage
// numbers, health bars, burning and particles on). Counters: the fixed steps' share of a frame,
// how many times real time the frame runs (1/60 s over its cost), and the heap allocations of a
// steady frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "engine/core/world.h"
#include "support/allocationCounter.h"
#include "support/battleScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs the counted frames and reports the counters every benchmark here shares.
void measureFrames(benchmark::State& state, engine::World& world, benchsupport::FixedStepClock* clock) {
  if (clock) clock->reset();
  const std::uint64_t before = benchsupport::allocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.frame(kFrame);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocsPerFrame"] = static_cast<double>(benchsupport::allocationCount() - before) / frames;
  if (clock) state.counters["fixedStepUs"] = clock->seconds() * 1e6 / frames;
  state.counters["xRealTime"] = frames * kFrame / wall;
}

void BM_MainMenuFrame(benchmark::State& state) {
  benchsupport::prepareBattleSettings();
  engine::World world;
  world.loadSceneNow("Main Menu");
  for (int i = 0; i < 120; ++i) world.frame(kFrame);
  measureFrames(state, world, nullptr);
}
BENCHMARK(BM_MainMenuFrame)->Iterations(12000)->Unit(benchmark::kMicrosecond);

void BM_IdleBattleFrame(benchmark::State& state) {
  benchsupport::prepareBattleSettings();
  engine::World world;
  benchsupport::openBattle(world, 7);
  benchsupport::placeTowersBesidePath(3);
  benchsupport::FixedStepClock clock(world);
  for (int i = 0; i < 120; ++i) world.frame(kFrame);
  measureFrames(state, world, &clock);
}
BENCHMARK(BM_IdleBattleFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_LateBattleFrame(benchmark::State& state) {
  benchsupport::prepareBattleSettings();
  engine::World world;
  benchsupport::openBattle(world, 7);
  benchsupport::placeTowersBesidePath(static_cast<int>(state.range(0)));
  benchsupport::walkEnemies(static_cast<int>(state.range(1)));
  benchsupport::FixedStepClock clock(world);
  // Settled: every tower aims, the first shots and burns are on, the pools have grown.
  for (int i = 0; i < 120; ++i) world.frame(kFrame);
  measureFrames(state, world, &clock);
  state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_LateBattleFrame)->Args({80, 400})->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
