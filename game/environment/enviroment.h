// The battle's environment values (temperature, cataclysm, radioactivity): their start rolls, their
// drift after every cleared wave with its warning panels and sounds, the core tower warning and
// the stabiliser that freezes the drift.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class laboratory;
enum class PlanetLook;

// Water boils away at exactly this temperature, and holes fill in the rain only below it; the
// per-wave clamp makes it the top of the range.
inline constexpr std::int32_t kBoilingPoint = 30;

// Lives for one battle scene; the run save restores the three values in a continued run.
class enviroment : public engine::Component {
 public:
  static enviroment* Instance;

  std::int32_t temperature = 0;
  // 0..10.
  float cataclysm = 0.0f;
  // 0..100.
  float radioactivity = 0.0f;
  // The step ranges: the temperature's draw reaches from -temperatureFluct to one below
  // +temperatureFluct; the cataclysm and the radioactivity rise by at most their range.
  std::int32_t temperatureFluct = 0;
  float cataclysmFluct = 0.0f;
  float radioFluct = 0.0f;
  // The cataclysm that next raises radioFluct.
  std::int32_t radioCatacRelation = 2;
  // The stabiliser holds the ranges at 0.
  bool stopped = false;
  // The three ranges as the start step left them: what the stabiliser puts back.
  std::int32_t temperatureFluctTemp = 0;
  float radioFluctTemp = 0.0f;
  float cataclysmFluctTemp = 0.0f;
  // Start temperature bounds, first included, second excluded; the planet's replace the scene's.
  std::int32_t tempMin = 0;
  std::int32_t tempMax = 0;
  std::int32_t radioMin = 0;
  std::int32_t radioMax = 0;
  // The warning panels.
  engine::GameObject* radiactivityDisclaimerFirst = nullptr;
  engine::GameObject* radiactivityDisclaimerSecond = nullptr;
  engine::GameObject* radiactivityDisclaimerThird = nullptr;
  engine::GameObject* cataclysmDisclaimer = nullptr;
  engine::GameObject* highTempDisclaimerFirst = nullptr;
  engine::GameObject* highTempDisclaimerSecond = nullptr;
  engine::GameObject* lowTempDisclaimerFirst = nullptr;
  engine::GameObject* lowTempDisclaimerSecond = nullptr;
  engine::GameObject* coreLowRadDisclaimer = nullptr;
  // Over the core tower's shop button: shown while the radiation is too low for it.
  engine::GameObject* coreShopCross = nullptr;
  // Each radiation panel shows once a run.
  bool radOneShowed = false;
  bool radTwoShowed = false;
  bool radThreeShowed = false;
  // The temperature panel shown last; all clear again once the temperature is mild.
  bool highTempOne = false;
  bool highTempTwo = false;
  bool lowTempOne = false;
  bool lowTempTwo = false;
  // Do not show again: the temperature, cataclysm and core panels.
  bool dsTemp = false;
  bool dsCata = false;
  bool dsCore = false;
  laboratory* lab = nullptr;
  // Placed core towers, and those among them that need more radiation; the guns keep them.
  std::int32_t core = 0;
  std::int32_t strengthCore = 0;
  bool warningShowed = false;
  bool warningShowedStrong = false;
  // The map's planet, copied at start.
  bool lunar = false;
  bool ember = false;
  bool hydro = false;
  // What the last step added to radioFluct for the size of the wave it followed.
  float tempRadPlus = 0.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The drift after a cleared wave; the wave cycle calls it before it builds the next wave.
  void adjustEnviroment();
  // Warns when the core towers lack radiation, and ends the warning loop when none stand.
  void coreCheck();
  // The stabiliser: the first call freezes the drift, the next puts the start ranges back.
  void enviroStabilizer();
  // The panels' do-not-show-again: 5 the core panel, 1 the temperature panels, any other the
  // cataclysm panel.
  void setDS(int dis);

 private:
  PlanetLook planet() const;
  void radiationLoopAndCross();
  // Shows the panel and makes it the window Escape closes.
  void openPanel(engine::GameObject* panel);
  // The same with the warning sound, or else the notification sound.
  void warn(engine::GameObject* panel, bool warningSound);
};

// The temperature after a step of `step` degrees from `temperature` on a planet: it moves within
// the planet's band (lunar -10..10, ember 0 and above, hydro 0 and below), stays put at the
// band's edge, and walks back toward the band from beyond it. Without a planet it stays.
std::int32_t temperatureAfterStep(PlanetLook planet, std::int32_t temperature, std::int32_t step);

}  // namespace game
