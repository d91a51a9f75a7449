#include "game/run/gameSpeedup.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/run/Base.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/languageText.h"
#include "game/ui/settingKeys.h"

namespace game {

gameSpeedup* gameSpeedup::Instance = nullptr;

namespace {

constexpr double kPauseDelay = 0.5;
constexpr double kPrimeSeconds = 1.0;
constexpr int kLeastSpeedup = 2;

bool frozen() { return engine::Time::timeScale() == 0.0f; }

}  // namespace

float gameSpeedup::speedupFactor() {
  const int factor = readSetting("Speedup");
  if (factor >= kLeastSpeedup) return static_cast<float>(factor);
  logContentErrorOnce(engine::cat("Preference \"Speedup\" holds ", factor, ", not a speed-up; using ", kLeastSpeedup));
  return static_cast<float>(kLeastSpeedup);
}

void gameSpeedup::Awake() {
  if (loadingScreen) loadingScreen->setActive(true);
  if (settingsScreen) settingsScreen->setActive(true);
  Instance = this;
  engine::world().registerManager(this);
}

void gameSpeedup::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void gameSpeedup::Start() {
  // Their components prepare themselves while shown.
  if (labScreen) labScreen->setActive(true);
  if (towerInfoPanel) towerInfoPanel->setActive(true);
  // The settings screen hides itself once its start is through.
  if (settingsScreen) settingsScreen->setActive(true);
  invoke("hidePrimedScreens", kPrimeSeconds, [this] {
    if (labScreen) labScreen->setActive(false);
    if (towerInfoPanel) towerInfoPanel->setActive(false);
  });
}

void gameSpeedup::Update() {
  if (!engine::world().input().getKeyDown(engine::Key::space)) return;
  // Not during the tutorial, and not before the map and the base stand.
  if (tutorialRunning()) return;
  if (!Base::Instance || !Base::Instance->isGenerated) return;
  // Under the pause screen the key would start the game behind it.
  if (frozen()) return;
  Speedup(engine::Time::timeScale() == 1.0f);
}

void gameSpeedup::Speedup(bool activate) {
  isSpeedup = activate;
  setSpeed(activate ? speedupFactor() : 1.0f);
  showSpeedButtons();
}

void gameSpeedup::setSpeed(float scale) {
  if (frozen()) {
    savedSpeed = scale;
    return;
  }
  engine::Time::setTimeScale(scale);
  // Within a pause's last half second the new speed is the one to come back to.
  if (pending_) savedSpeed = scale;
}

void gameSpeedup::showSpeedButtons() {
  if (xSpeedBtn) xSpeedBtn->setActive(!isSpeedup);
  if (normalSpeedBtn) normalSpeedBtn->setActive(isSpeedup);
}

void gameSpeedup::Pause(bool activate) {
  if (activate) {
    // A second request must not take the standstill for the speed to return to.
    if (pending_ || frozen()) return;
    savedSpeed = engine::Time::timeScale();
    pending_ = startRoutine(freeze());
    return;
  }
  // A resume within the half second cancels the standstill still to come.
  if (pending_) {
    stopRoutine(pending_);
    pending_ = {};
  }
  if (frozen()) engine::Time::setTimeScale(savedSpeed > 0.0f ? savedSpeed : 1.0f);
}

engine::Routine gameSpeedup::freeze() {
  co_await engine::wait(kPauseDelay);
  pending_ = {};
  engine::Time::setTimeScale(0.0f);
}

void gameSpeedup::dumpFields(engine::Json& out) const {
  out["isSpeedup"] = isSpeedup;
  out["savedSpeed"] = savedSpeed;
}

}  // namespace game
