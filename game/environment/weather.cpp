/*
 * Switches rain, storm, wind and sandstorm, keeping particles, light, fog and sound in step with
 * the state flags. A storm is rain plus a routine that drops bolts at random impact points; that
 * routine is not cancelled but polls `isStorm` between bolts.
 */
#include "game/environment/weather.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/record.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/renderScene.h"
#include "game/generation/levelGenerator.h"
#include "game/run/debuffs.h"
#include "game/shop/Shop.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/settingKeys.h"

namespace game {

weather* weather::Instance = nullptr;

namespace {
audioPlayer* sounds() { return audioPlayer::Instance; }
}  // namespace

void weather::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void weather::OnDestroy() {
  // An instance that has already been replaced must not clear its successor's pointer.
  if (Instance == this) Instance = nullptr;
}

void weather::Start() {
  // The base light is fixed before any switch runs: the map builder's storm and debuff 6's rain
  // both tint it from here.
  const bool hydro = currentPlanetLook() == PlanetLook::hydro;
  colorTemp = hydro ? 6800.0f : 6500.0f;
  intensity = hydro ? 0.6f : 1.0f;
  if (debuffs::isDrawn(6)) {
    storm(true);
    if (Shop::Instance) Shop::Instance->weatherImage(false);
  }
}

void weather::showParticles(engine::GameObject* particles, bool enable) {
  if (!particles) return;
  if (enable) {
    // The setting is consulted only for switching on, so particles already showing can still be
    // hidden after the player turns them off.
    if (readSetting("ParticlesEnabled") == 1) particles->setActive(true);
  } else if (particles->activeSelf()) {
    particles->setActive(false);
  }
}

void weather::storm(bool enable) {
  // Ending a storm ends the rain as well, even rain that was switched on by itself.
  Rain(enable);
  isStorm = enable;
  // Every running loop ends at its next check.
  if (enable) startRoutine(lightningLoop());
}

void weather::Rain(bool enable) {
  showParticles(rain, enable);
  if (_light) {
    // Worked out from the base values, not the light's current ones, so repeated calls do not add
    // up: a base of 6500 at 1.0 becomes 7600 at 0.5, and hydro's 6800 at 0.6 becomes 7900 at 0.3.
    _light->colorTemperature = enable ? colorTemp + 1100.0f : colorTemp;
    _light->intensity = enable ? intensity * 0.5f : intensity;
  }
  isRain = enable;
  // One source carries rain and wind: switching either off silences both.
  if (sounds()) sounds()->playRain(enable);
}

void weather::Wind(bool enable) {
  showParticles(wind, enable);
  isWind = enable;
  if (sounds()) sounds()->playWind(enable);
}

void weather::Sandstorm(bool enable) {
  engine::RenderScene::current().settings().fog = enable;
  showParticles(sandstorm, enable);
  isSandstorm = enable;
  // A sandstorm has no sound of its own here and borrows the wind's.
  if (sounds()) sounds()->playWind(enable);
}

engine::Routine weather::lightningLoop() {
  ++loops_;
  // The body runs before the first test, so a storm opens with a bolt at once. After storm(false)
  // a loop sleeps out its wait before it ends, and `loops_` counts it until then.
  do {
    const int count = static_cast<int>(lightningImpactPoints.size());
    if (count == 0) {
      if (!reportedNoPoints_) {
        reportedNoPoints_ = true;
        engine::logError("The weather has no lightning impact points; the storm drops no bolts");
      }
    } else {
      // The draw excludes its upper bound, so the list's last point is never struck.
      const int index = engine::Random::range(0, count - 1);
      lastImpactIndex_ = index;
      if (sounds()) sounds()->playLightning();
      // Held as a Ref because the bolt may be gone after the half-second wait; the second test
      // then skips the destroy.
      const engine::Ref<engine::GameObject> bolt(engine::instantiate(
          lightning, lightningImpactPoints[static_cast<std::size_t>(index)], engine::kQuatIdentity));
      if (bolt) ++strikes_;
      co_await engine::wait(0.5);
      if (bolt) engine::destroy(bolt.get());
    }
    // Whole seconds from 2 to 13, as the upper bound is excluded; with the bolt's 0.5 s, a loop's
    // strikes are 2.5 to 13.5 s apart. An empty point list waits here too, which keeps the loop
    // from spinning.
    co_await engine::wait(static_cast<double>(engine::Random::range(2, 14)));
  } while (isStorm);
  --loops_;
}

void weather::dumpFields(engine::Json& out) const {
  out["isRain"] = isRain;
  out["isStorm"] = isStorm;
  out["isWind"] = isWind;
  out["isSandstorm"] = isSandstorm;
  out["colorTemp"] = engine::floatForJson(colorTemp);
  out["intensity"] = engine::floatForJson(intensity);
  out["lightKelvin"] = engine::floatForJson(_light ? _light->colorTemperature : 0.0f);
  out["lightIntensity"] = engine::floatForJson(_light ? _light->intensity : 0.0f);
  out["loops"] = loops_;
  out["strikes"] = strikes_;
  out["lastImpactIndex"] = lastImpactIndex_;
  out["impactPoints"] = lightningImpactPoints.size();
}

}  // namespace game
