// The platform flags: whether this is the desktop or the phone build, and the parts of each scene
// that differ between them (the camera controller, the revival, the menu's buttons, the
// advertisement wrapper). Other components read `Instance->pc` and `Instance->android`.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Button;
}

namespace game {

class AdsManager;
class CameraControl;
class ScrollAndPinch;
class Settings;

// Lives for one scene; every scene has one.
class PlatformManager : public engine::Component {
 public:
  static PlatformManager* Instance;

  // From the build's platform at creation.
  bool pc = false;
  bool android = false;
  engine::Ref<AdsManager> adsManagerScript;

  bool isMainMenu = false;
  engine::Ref<engine::GameObject> levelsDisplay, rouletteButton, achievementsButton;
  std::vector<engine::Ref<engine::GameObject>> buttonIcons;
  std::vector<engine::Ref<engine::ui::Button>> buttons;
  engine::Ref<engine::ui::Button> shopButton;
  engine::Ref<engine::GameObject> SettingsScreen, BlackScreen, shopLockIcon, shopButtonIcon, guidebookButton,
      shopButtonObj;

  bool isLevel = false;
  engine::Ref<engine::GameObject> doubleRewardsByAd, respawnByAd, placeSystemDropdown, movementSystemDropdown,
      respawnAdButton, respawnVandixButton;
  engine::Ref<Settings> settings;
  engine::Ref<ScrollAndPinch> scrollAndPinchScript;
  engine::Ref<CameraControl> cameraMovementScript;

  // The scene's fields are set before the component is added; the flags come from the build.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The creation steps: the advertisement wrapper and the main menu's objects.
  void applyCreation();
  // The start steps of a battle: which camera runs and which revival is offered.
  void applyLevel();
};

}  // namespace game
