// What the synthesised sound bank costs: rendering every clip once, as the desktop build does
// at start-up, and a frame that advances a battle's worth of playing voices.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audioClip.h"
#include "engine/audio/audioSource.h"
#include "engine/audio/audioSystem.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

void BM_RenderClip(benchmark::State& state, const char* name) {
  engine::Log::setEcho(false);
  for (auto _ : state) {
    const engine::ClipRef clip = engine::ClipLibrary::buildFresh(name);
    // Keeps the compiler from discarding the rendering because nothing reads the samples.
    benchmark::DoNotOptimize(clip->samples().data());
  }
}

void BM_RenderWholeSoundBank(benchmark::State& state) {
  engine::Log::setEcho(false);
  double seconds = 0.0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the length of one whole bank however many
    // iterations are run.
    seconds = 0.0;
    for (const auto& name : engine::ClipLibrary::names()) {
      const engine::ClipRef clip = engine::ClipLibrary::buildFresh(name);
      benchmark::DoNotOptimize(clip->samples().data());
      seconds += clip->length();
    }
  }
  state.counters["audio seconds"] = seconds;
}

void BM_AdvanceVoices(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::World world;
  // All samples are zero and the twelve sources share this one clip, so no rendering is timed.
  const auto clip = std::make_shared<engine::AudioClip>("shot", std::vector<float>(44100, 0.0f));
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 12; ++i) {
    auto* s = engine::GameObject::create("source")->addComponent<engine::AudioSource>();
    s->setClip(clip);
    // Looping keeps all twelve voices playing however many frames the benchmark runs.
    s->setLoop(true);
    s->play();
    sources.push_back(s);
  }
  int n = 0;
  for (auto _ : state) {
    // Adds a one-shot to each source in turn: passes 0 to 11 visit them all and pass 12 returns to
    // the first.
    sources[static_cast<std::size_t>(n++ % 12)]->playOneShot(clip);
    world.frame(1.0 / 60.0);
  }
}

}  // namespace

BENCHMARK(BM_RenderWholeSoundBank)->Unit(benchmark::kMillisecond);
// The second argument only labels the case in the report; the third is the clip name handed to the
// function.
BENCHMARK_CAPTURE(BM_RenderClip, music_track, "Bastion Patrol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, gunshot, "rifle 1")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvanceVoices);
