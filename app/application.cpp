#include "app/application.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "app/scenarioScript.h"
#include "engine/backend/backend.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace app {
namespace {

std::string firstSceneName(const Options& o) {
  if (!o.scene.empty()) {
    for (const auto& s : engine::Scenes::all()) {
      if (s.name == o.scene) return s.name;
    }
    engine::logError(engine::cat("Scene '", o.scene, "' does not exist; starting at the main menu"));
  }
  for (const auto& s : engine::Scenes::all()) {
    if (s.buildIndex == 0) return s.name;
  }
  return {};
}

}  // namespace

int run(const Options& o, engine::Backend& backend) {
  if (o.platform == "android") engine::Platform::setCurrent(engine::PlatformKind::android);
  if (o.platform == "pc") engine::Platform::setCurrent(engine::PlatformKind::pc);

  engine::Files::setDataDirectory(o.dataDir.empty() ? engine::Files::defaultDataDirectory() : o.dataDir);
  engine::Prefs::load(engine::Files::persistentDataPath() + "/prefs.json");
  for (const auto& [k, v] : o.prefInts) engine::Prefs::setInt(k, v);
  for (const auto& [k, v] : o.prefFloats) engine::Prefs::setFloat(k, v);
  for (const auto& [k, v] : o.prefStrings) engine::Prefs::setString(k, v);

  // Without --seed every session differs; with it, a seed and a script replay a run exactly.
  engine::Random::seed(o.seed ? *o.seed : std::random_device{}());

  ScenarioRunner runner({});
  if (!o.scriptFile.empty()) {
    const auto text = engine::Files::read(o.scriptFile);
    if (!text) {
      std::fprintf(stderr, "bastion: cannot read script '%s'\n", o.scriptFile.c_str());
      return 2;
    }
    ScriptParse parsed = parseScript(*text);
    for (const std::string& e : parsed.errors) std::fprintf(stderr, "bastion: %s: %s\n", o.scriptFile.c_str(), e.c_str());
    if (!parsed.errors.empty()) return 2;
    runner = ScenarioRunner(std::move(parsed.actions));
  }

  engine::World world;
  world.setSceneLoadedCallback([](const std::string&) { engine::Prefs::save(); });
  if (o.timeScale) world.time().timeScale = *o.timeScale;

  const std::string scene = firstSceneName(o);
  if (scene.empty()) {
    engine::logError("No scene with build index 0 is registered");
    return 1;
  }
  world.loadSceneNow(scene);

  const std::int64_t frameLimit =
      (o.seconds && backend.isHeadless()) ? static_cast<std::int64_t>(std::llround(*o.seconds * 60.0)) : -1;
  std::int64_t frames = 0;
  for (;;) {
    if (frameLimit >= 0 && frames >= frameLimit) break;
    if (o.seconds && !backend.isHeadless() && world.time().unscaledTime >= *o.seconds) break;
    if (engine::Platform::quitRequested()) break;
    runner.beforeFrame(world, world.time().unscaledTime);
    if (!backend.pollEvents(world.input())) break;
    world.frame(backend.frameDelta());
    backend.present(world);
    ++frames;
  }

  int code = 0;
  if (!o.screenshotFile.empty() && !backend.screenshot(o.screenshotFile)) {
    engine::logError(engine::cat("Could not write the screenshot '", o.screenshotFile, "'"));
    code = 1;
  }
  engine::Prefs::save();
  if (!o.dumpFile.empty() && !writeDump(world, o.dumpFile)) code = 1;
  return code;
}

}  // namespace app
