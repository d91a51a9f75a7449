// Loading stored files: a preferences file with many keys must load in time linear in its size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace {

// Keys in no sorted order, a third each of whole numbers, reals and texts, as the game writes them.
std::string preferencesText(int keys) {
  std::string text = "{\n";
  for (int i = 0; i < keys; ++i) {
    const int k = static_cast<int>((static_cast<long long>(i) * 7919) % keys);
    text += "\t\"key" + std::to_string(k) + "\": ";
    if (i % 3 == 0) text += std::to_string(i);
    if (i % 3 == 1) text += std::to_string(i) + ".25";
    if (i % 3 == 2) text += "\"/A" + std::to_string(i) + "/B10\"";
    text += i + 1 < keys ? ",\n" : "\n";
  }
  return text + "}";
}

void BM_LoadPreferences(benchmark::State& state) {
  engine::Log::setEcho(false);
  const std::string dir = "/tmp/bastion-bench-prefs-" + std::to_string(::getpid());
  engine::Files::setDataDirectory(dir);
  const std::string path = dir + "/prefs.json";
  const std::string text = preferencesText(static_cast<int>(state.range(0)));
  engine::Files::write(path, text);
  for (auto _ : state) {
    engine::Prefs::load(path);
    benchmark::DoNotOptimize(engine::Prefs::getInt("key0"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  if (!engine::Prefs::hasKey("key1")) state.SkipWithError("the file did not load");
  engine::Prefs::load("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadPreferences)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
