#include "app/application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "app/scenarioScript.h"
#include "engine/backend/backend.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/advertisements.h"
#include "engine/net/https.h"
#include "engine/platform/gameService.h"
#include "engine/platform/store.h"

namespace app {
namespace {

std::string firstSceneName() {
  for (const auto& s : engine::Scenes::all()) {
    if (s.buildIndex == 0) return s.name;
  }
  return {};
}

std::string knownScenes() {
  std::vector<const engine::SceneInfo*> scenes;
  for (const auto& s : engine::Scenes::all()) scenes.push_back(&s);
  std::stable_sort(scenes.begin(), scenes.end(),
                   [](const auto* a, const auto* b) { return a->buildIndex < b->buildIndex; });
  std::string list;
  for (const auto* s : scenes) list += (list.empty() ? "\"" : ", \"") + s->name + "\"";
  return list;
}

}  // namespace

int run(const Options& o, engine::Backend& backend) {
  // The scene and the script are checked before anything touches the data folder.
  if (!o.scene.empty() && !engine::Scenes::find(o.scene)) {
    std::fprintf(stderr, "bastion: unknown scene '%s'; the scenes are %s\n", o.scene.c_str(), knownScenes().c_str());
    return 2;
  }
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

  if (o.platform == "android") engine::Platform::setCurrent(engine::PlatformKind::android);
  if (o.platform == "pc") engine::Platform::setCurrent(engine::PlatformKind::pc);
  if (!o.fakeAds.empty()) {
    using Mode = engine::FakeAdService::Mode;
    const Mode mode = o.fakeAds == "earned" ? Mode::earned : o.fakeAds == "early" ? Mode::early : Mode::fail;
    engine::Ads::setService(std::make_unique<engine::FakeAdService>(mode));
  }
  // The desktop has no phone game service: a phone run on it reports to a stand-in that keeps
  // what it was told (the dump shows it).
  if (engine::Platform::isAndroid()) engine::GameServices::setService(std::make_unique<engine::RecordingGameService>());
  if (o.store == "sandbox") engine::Stores::setStore(std::make_unique<engine::SandboxStore>());

  engine::Files::setDataDirectory(o.dataDir.empty() ? engine::Files::defaultDataDirectory() : o.dataDir);
  // Two games on one folder would overwrite each other's saves: the second one leaves at once.
  if (engine::Files::lockDataDirectory() == engine::DataLock::heldElsewhere) {
    std::fprintf(stderr, "bastion: another game is already running on the data folder '%s'; close it first\n",
                 engine::Files::persistentDataPath().c_str());
    return 1;
  }
  engine::Prefs::load(engine::Files::persistentDataPath() + "/prefs.json");
  for (const auto& [k, v] : o.prefInts) engine::Prefs::setInt(k, v);
  for (const auto& [k, v] : o.prefFloats) engine::Prefs::setFloat(k, v);
  for (const auto& [k, v] : o.prefStrings) engine::Prefs::setString(k, v);

  // Without --seed every session differs; with it, a seed and a script replay a run exactly.
  engine::Random::seed(o.seed ? *o.seed : std::random_device{}());

  engine::World world;
  world.setSceneLoadedCallback([](const std::string&) { engine::Prefs::save(); });
  if (o.timeScale) world.time().timeScale = *o.timeScale;

  const std::string scene = o.scene.empty() ? firstSceneName() : o.scene;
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
    if (runner.failed()) break;
    if (!backend.pollEvents(world.input())) break;
    world.frame(backend.frameDelta());
    // A headless run waits for its outside requests, so a script sees the same replies at the
    // same frames every time; the window never waits.
    if (backend.isHeadless()) engine::Http::client().waitForAll();
    backend.present(world);
    ++frames;
  }

  int code = runner.failed() ? 1 : 0;
  if (!o.screenshotFile.empty() && !backend.screenshot(o.screenshotFile)) {
    engine::logError(engine::cat("Could not write the screenshot '", o.screenshotFile, "'"));
    code = 1;
  }
  // A headless run's end is the application's end too: what the game keeps on quit is written
  // before the preferences.
  world.applicationQuit();
  engine::Prefs::save();
  if (!o.dumpFile.empty() && !writeDump(world, o.dumpFile)) code = 1;
  return code;
}

}  // namespace app
