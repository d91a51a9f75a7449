// The engine's own costs: an empty frame, and frames that keep thousands of routines alive.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::World world;
  for (auto _ : state) world.frame(1.0 / 60.0);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyFrame);

class Ticker : public engine::Component {
 public:
  engine::Routine tick(double period) {
    for (;;) {
      ++ticks;
      co_await engine::wait(period);
    }
  }
  long ticks = 0;
};

// 10,000 live routines: a quarter resume every frame, the rest wait on longer timers.
void BM_FrameWithRoutines(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  auto* ticker = engine::GameObject::create("tickers")->addComponent<Ticker>();
  for (int i = 0; i < count; ++i) ticker->startRoutine(ticker->tick(i % 4 == 0 ? 0.0 : 0.5 + (i % 7) * 0.1));
  for (auto _ : state) world.frame(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(world.liveRoutineCount());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(10000);

// Starting and stopping routines, as enemies and towers do when they come and go.
void BM_StartStopRoutine(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::World world;
  auto* ticker = engine::GameObject::create("tickers")->addComponent<Ticker>();
  for (auto _ : state) {
    const auto h = ticker->startRoutine(ticker->tick(1.0));
    ticker->stopRoutine(h);
  }
  world.frame(1.0 / 60.0);
}
BENCHMARK(BM_StartStopRoutine);

}  // namespace
