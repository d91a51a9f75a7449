#include "game/platform/PlatformManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "game/platform/AdsManager.h"
#include "game/ui/CameraControl.h"
#include "game/ui/ScrollAndPinch.h"
#include "game/ui/Settings.h"

namespace game {

namespace {

void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->setActive(on);
}

}  // namespace

PlatformManager* PlatformManager::Instance = nullptr;

void PlatformManager::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  pc = engine::Platform::isPc();
  android = engine::Platform::isAndroid();
  applyCreation();
}

void PlatformManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlatformManager::applyCreation() {
  if (adsManagerScript) {
    if (pc) adsManagerScript->setEnabled(false);
    if (android) adsManagerScript->setEnabled(true);
  }
  if (!isMainMenu) return;
  // The settings screen's start seeds the settings and hides it again.
  show(SettingsScreen, true);
  show(BlackScreen, true);
  for (const auto& icon : buttonIcons) show(icon, true);
  for (const auto& button : buttons) {
    if (button) button->setInteractable(true);
  }
  show(levelsDisplay, true);
  show(rouletteButton, true);
  show(achievementsButton, true);
  if (pc) {
    if (engine::Prefs::getInt("xpLevel") <= 3) {
      show(shopLockIcon, true);
      show(shopButtonIcon, false);
      if (shopButton) shopButton->setInteractable(false);
    }
    if (guidebookButton) {
      guidebookButton->setActive(true);
      if (auto* b = guidebookButton->getComponent<engine::ui::Button>()) b->setInteractable(true);
    }
    show(shopButtonObj, false);
  }
  if (android) {
    show(guidebookButton, false);
    show(shopButtonObj, true);
  }
}

void PlatformManager::Start() {
  if (isLevel) applyLevel();
}

void PlatformManager::applyLevel() {
  if (!settings) settings = Settings::Instance;
  if (!scrollAndPinchScript) scrollAndPinchScript = engine::world().findObjectOfType<ScrollAndPinch>(true);
  if (!cameraMovementScript) cameraMovementScript = engine::world().findObjectOfType<CameraControl>(true);
  if (android) {
    if (cameraMovementScript) cameraMovementScript->setEnabled(false);
    if (scrollAndPinchScript) scrollAndPinchScript->setEnabled(true);
    show(doubleRewardsByAd, true);
    show(respawnByAd, true);
    show(placeSystemDropdown, false);
    show(movementSystemDropdown, false);
    if (settings) settings->placementDropdownManager(0);
    show(respawnAdButton, true);
    show(respawnVandixButton, false);
    return;
  }
  if (pc) {
    if (cameraMovementScript) cameraMovementScript->setEnabled(true);
    if (scrollAndPinchScript) scrollAndPinchScript->setEnabled(false);
    show(doubleRewardsByAd, false);
    show(respawnByAd, false);
    show(placeSystemDropdown, true);
    show(movementSystemDropdown, true);
    show(respawnAdButton, false);
    show(respawnVandixButton, true);
  }
}

void PlatformManager::dumpFields(engine::Json& out) const {
  out["pc"] = pc;
  out["android"] = android;
  out["isMainMenu"] = isMainMenu;
  out["isLevel"] = isLevel;
}

}  // namespace game
