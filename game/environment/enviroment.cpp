/*
 * Keeps a battle's temperature, cataclysm and radioactivity and raises the warnings they call for.
 * Start takes the planet from levelGenerator, draws the opening values and saves the step sizes;
 * each adjustEnviroment call then moves the values, clamps them, opens panels and ends in
 * coreCheck. The order inside that call matters, since later steps read what earlier ones wrote.
 * enviroStabilizer switches the step sizes between zero and the saved ones, and setDS mutes
 * warnings.
 */
#include "game/environment/enviroment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/record.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/laboratory.h"
#include "game/generation/levelGenerator.h"
#include "game/run/debuffs.h"
#include "game/ui/CameraControl.h"
#include "game/ui/audioPlayer.h"

namespace game {

enviroment* enviroment::Instance = nullptr;

namespace {

audioPlayer* sounds() { return audioPlayer::Instance; }

struct Band {
  std::int32_t low, high;
};

// Both limits are inclusive. kNone stands for an open end; negating the largest int32 is still in
// range, so -kNone cannot overflow.
Band bandOf(PlanetLook planet) {
  constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
  switch (planet) {
    case PlanetLook::lunar:
      return {-10, 10};
    case PlanetLook::ember:
      return {0, kNone};
    case PlanetLook::hydro:
      return {-kNone, 0};
    case PlanetLook::none:
      break;
  }
  return {-kNone, kNone};
}

}  // namespace

// A step that would leave the band from inside is dropped, not shortened: on lunar, 9 with a step
// of 3 stays 9. From outside, the value moves towards the band whatever the step's sign: 14
// becomes 12 with a step of 2 or -2, and -14 becomes -12.
std::int32_t temperatureAfterStep(PlanetLook planet, std::int32_t temperature, std::int32_t step) {
  if (planet == PlanetLook::none) return temperature;
  const Band band = bandOf(planet);
  const std::int32_t next = temperature + step;
  if (next > band.high) {
    // Pushed above the band by a tower or an enemy, it comes back down by the step's size.
    if (temperature > band.high) return step > 0 ? temperature - step : next;
    return temperature;
  }
  if (next < band.low) {
    if (temperature < band.low) return step > 0 ? next : temperature - step;
    return temperature;
  }
  return next;
}

void enviroment::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void enviroment::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

PlanetLook enviroment::planet() const { return planetOf(lunar, ember, hydro); }

void enviroment::Start() {
  // The flags must be copied first, because planet() reads them to choose the temperature bounds.
  if (levelGenerator* map = levelGenerator::Instance) {
    lunar = map->lunar;
    ember = map->ember;
    hydro = map->hydro;
  }
  switch (planet()) {
    case PlanetLook::lunar:
      tempMin = -5;
      tempMax = 5;
      break;
    case PlanetLook::ember:
      tempMin = 5;
      tempMax = 20;
      break;
    case PlanetLook::hydro:
      // Drawn downward: -5 to -19.
      tempMin = -5;
      tempMax = -20;
      break;
    case PlanetLook::none:
      break;
  }
  temperature = engine::Random::range(tempMin, tempMax);
  cataclysm = 0.0f;
  radioactivity = static_cast<float>(engine::Random::range(radioMin, radioMax));
  // The debuff is drawn before this start: its doubling is what the stabiliser restores.
  if (debuffs::isDrawn(12)) {
    cataclysmFluct *= 2.0f;
    radioFluct *= 2.0f;
  }
  temperatureFluctTemp = temperatureFluct;
  radioFluctTemp = radioFluct;
  cataclysmFluctTemp = cataclysmFluct;
  if (waveGenerator::Instance) lab = waveGenerator::Instance->lab;
  radiationLoopAndCross();
}

void enviroment::radiationLoopAndCross() {
  // Exactly 30 still counts as not radiating: the cross stays active up to there.
  const bool radiating = radioactivity > 30.0f;
  if (sounds()) sounds()->playRad(radiating);
  if (coreShopCross) coreShopCross->setActive(!radiating);
}

void enviroment::openPanel(engine::GameObject* panel) {
  if (!panel) return;
  panel->setActive(true);
  // Escape closes the panel opened last.
  if (CameraControl::Instance) CameraControl::Instance->asignOpenedWindow(panel);
}

void enviroment::warn(engine::GameObject* panel, bool warningSound) {
  if (sounds()) {
    if (warningSound) {
      sounds()->playWarning();
    } else {
      sounds()->playNotfication();
    }
  }
  openPanel(panel);
}

void enviroment::adjustEnviroment() {
  // 1. The wave-size bonus lasts one step: the last one's comes off first.
  radioFluct -= tempRadPlus;
  const int enemies = waveGenerator::Instance ? waveGenerator::Instance->amountOfEnemiesInWave() : 0;
  // Only a wave of more than 20 enemies adds a bonus: 60 enemies give f = 3 and 0.3 on radioFluct,
  // 20 give f = 1 and nothing.
  const float f = static_cast<float>(enemies) / 20.0f;
  if (f > 1.0f) {
    tempRadPlus = f * 0.1f;
    radioFluct += tempRadPlus;
  } else {
    tempRadPlus = 0.0f;
  }

  // 2. Temperature. The planet leans its step: the ice world colder, the desert warmer.
  const std::int32_t d = engine::Random::range(-temperatureFluct, temperatureFluct);
  std::int32_t step = d;
  if (hydro) step = d - 1;
  if (ember) step = d + 1;
  temperature = temperatureAfterStep(planet(), temperature, step);

  // 3. Cataclysm; each even level it reaches speeds up the radioactivity.
  const float c = cataclysm + engine::Random::range(0.0f, cataclysmFluct);
  cataclysm = c;
  // radioCatacRelation is the next level to reach. One call moves it up once at most, and the
  // raised radioFluct already counts in the draw below.
  if (c >= static_cast<float>(radioCatacRelation)) {
    radioCatacRelation += 2;
    radioFluct += 1.0f;
  }

  // 4. Radioactivity.
  radioactivity += engine::Random::range(0.0f, radioFluct);

  // 5. Clamp.
  temperature = std::clamp(temperature, -30, 30);
  cataclysm = std::clamp(cataclysm, 0.0f, 10.0f);
  radioactivity = std::clamp(radioactivity, 0.0f, 100.0f);

  // 6. A cataclysm on a whole level (every step once it sits at 10).
  if (cataclysm > 0.0f && std::floor(cataclysm) == cataclysm && !dsCata) warn(cataclysmDisclaimer, true);

  // 7. The radiation panels, once each; the last shown is the window Escape closes.
  if (radioactivity >= 28.0f && !radOneShowed) {
    radOneShowed = true;
    warn(radiactivityDisclaimerFirst, true);
  }
  if (radioactivity >= 58.0f && !radTwoShowed) {
    radTwoShowed = true;
    warn(radiactivityDisclaimerSecond, true);
  }
  if (radioactivity >= 85.0f && !radThreeShowed) {
    radThreeShowed = true;
    warn(radiactivityDisclaimerThird, true);
  }

  // 8. The temperature panels, shown on entering a grade and again after a mild spell.
  if (!dsTemp) {
    // Entering a grade clears the other flag on the same side, so 15, 22, 18 opens first, second
    // and first again. A value from -10 to 10 clears all four.
    if (temperature >= 11 && temperature <= 20 && !highTempOne) {
      warn(highTempDisclaimerFirst, false);
      highTempOne = true;
      highTempTwo = false;
    } else if (temperature >= 21 && !highTempTwo) {
      warn(highTempDisclaimerSecond, false);
      highTempTwo = true;
      highTempOne = false;
    } else if (temperature >= -20 && temperature <= -11 && !lowTempOne) {
      warn(lowTempDisclaimerFirst, false);
      lowTempOne = true;
      lowTempTwo = false;
    } else if (temperature <= -21 && !lowTempTwo) {
      warn(lowTempDisclaimerSecond, false);
      lowTempTwo = true;
      lowTempOne = false;
    } else if (temperature >= -10 && temperature <= 10) {
      highTempOne = highTempTwo = lowTempOne = lowTempTwo = false;
    }
  }

  // 9. to 12.
  radiationLoopAndCross();
  if (lab) {
    lab->addRP(2);
    lab->radioSupSubscription();
  }
  coreCheck();
}

// warningShowed belongs to strengthCore and its limit of 60, warningShowedStrong to core and its
// limit of 40. With both at 1, dsCore off and radioactivity at 35, the first call warns for
// strengthCore and the next for core. dsCore drops the panel but not the sound, and leaves the
// flag unset.
void enviroment::coreCheck() {
  audioPlayer* hub = sounds();
  if (strengthCore >= 1 && radioactivity <= 60.0f && !warningShowed) {
    if (hub) hub->playCoreWarning(true);
    if (!dsCore) {
      warningShowed = true;
      openPanel(coreLowRadDisclaimer);
    }
  } else if (core >= 1) {
    // Tested inside the branch, so that a core above the limit does not fall through to the part
    // that silences the warning.
    if (radioactivity <= 40.0f && !warningShowedStrong) {
      if (hub) hub->playCoreWarning(true);
      if (!dsCore) {
        warningShowedStrong = true;
        openPanel(coreLowRadDisclaimer);
      }
    }
  } else if (strengthCore <= 0 && hub && hub->warningCore && hub->warningCore->isPlaying()) {
    // Reached only with core below 1; clearing both flags lets a later core warn again.
    hub->playCoreWarning(false);
    warningShowed = false;
    warningShowedStrong = false;
  }
}

void enviroment::enviroStabilizer() {
  stopped = !stopped;
  if (stopped) {
    temperatureFluct = 0;
    cataclysmFluct = 0.0f;
    radioFluct = 0.0f;
  } else {
    temperatureFluct = temperatureFluctTemp;
    cataclysmFluct = cataclysmFluctTemp;
    radioFluct = radioFluctTemp;
  }
}

// Only 5 and 1 are singled out; every other number mutes the cataclysm warning. Nothing here sets
// a flag back to false.
void enviroment::setDS(int dis) {
  if (dis == 5) {
    dsCore = true;
  } else if (dis == 1) {
    dsTemp = true;
  } else {
    dsCata = true;
  }
}

void enviroment::dumpFields(engine::Json& out) const {
  out["temperature"] = temperature;
  out["cataclysm"] = engine::floatForJson(cataclysm);
  out["radioactivity"] = engine::floatForJson(radioactivity);
  out["temperatureFluct"] = temperatureFluct;
  out["cataclysmFluct"] = engine::floatForJson(cataclysmFluct);
  out["radioFluct"] = engine::floatForJson(radioFluct);
  out["radioCatacRelation"] = radioCatacRelation;
  out["stopped"] = stopped;
  out["tempRadPlus"] = engine::floatForJson(tempRadPlus);
  out["radOneShowed"] = radOneShowed;
  out["radTwoShowed"] = radTwoShowed;
  out["radThreeShowed"] = radThreeShowed;
  out["highTempOne"] = highTempOne;
  out["highTempTwo"] = highTempTwo;
  out["lowTempOne"] = lowTempOne;
  out["lowTempTwo"] = lowTempTwo;
  out["dsTemp"] = dsTemp;
  out["dsCata"] = dsCata;
  out["dsCore"] = dsCore;
  out["core"] = core;
  out["strengthCore"] = strengthCore;
  out["warningShowed"] = warningShowed;
  out["warningShowedStrong"] = warningShowedStrong;
}

}  // namespace game
