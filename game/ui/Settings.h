// The settings screen: it seeds the twenty settings keys, shows them in its widgets, writes back
// what the player changes, sets the sound sources' volumes and the engine's quality level, and
// brings up the first-run questions once the tutorial is done.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Dropdown;
class OnOffSelectable;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// One per menu or battle scene; every widget and source is optional and checked before use.
class Settings : public engine::Component {
 public:
  static Settings* Instance;

  engine::Camera* mainCamera = nullptr;
  engine::ui::Text* gameVersionText = nullptr;
  engine::ui::Dropdown* qualityDropdown = nullptr;
  engine::ui::OnOffSelectable* effectsToggle = nullptr;
  engine::ui::OnOffSelectable* particlesToggle = nullptr;
  engine::ui::OnOffSelectable* glowingPartsToggle = nullptr;
  engine::ui::OnOffSelectable* damageNumbersToggle = nullptr;
  engine::ui::OnOffSelectable* optimizeSpeedToggle = nullptr;
  engine::ui::OnOffSelectable* yellowRangeToggle = nullptr;
  engine::ui::Slider* MusicSlider = nullptr;
  engine::ui::Slider* sfxSlider = nullptr;
  engine::ui::Slider* uiSlider = nullptr;
  engine::AudioSource* MusicSource = nullptr;
  engine::AudioSource* sfxSource = nullptr;
  engine::AudioSource* uiSource = nullptr;
  engine::AudioSource* weatherSource = nullptr;
  engine::AudioSource* laserSource = nullptr;
  engine::AudioSource* radSource = nullptr;
  engine::AudioSource* earthSource = nullptr;
  engine::AudioSource* shipSource = nullptr;
  engine::AudioSource* flameSource = nullptr;
  engine::AudioSource* warningSource = nullptr;
  engine::ui::OnOffSelectable* streamerMode = nullptr;
  engine::ui::OnOffSelectable* cameraPanToggle = nullptr;
  engine::ui::OnOffSelectable* autoWaveToggle = nullptr;
  engine::ui::Dropdown* placementDropdown = nullptr;
  engine::ui::Dropdown* languageDropdown = nullptr;
  engine::ui::Dropdown* speedDropdown = nullptr;
  engine::ui::Dropdown* shopDropdown = nullptr;
  engine::ui::Dropdown* movingDropdown = nullptr;
  engine::Transform* leftBottomPanel = nullptr;
  engine::Transform* leftBottomPanelEnd = nullptr;
  engine::Transform* leftBottomPanelStart = nullptr;
  engine::ui::Button* startSpawningBtn = nullptr;
  engine::GameObject* disableTutorialBtn = nullptr;
  engine::GameObject* preferencesScreen = nullptr;
  engine::Vec3 camStartPos{14.1f, 14.1f, 8.18f};

  // Shown with the time it waits before the screen hides itself again.
  static constexpr double kStartSeconds = 0.5;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // --- the widgets' operations -----------------------------------------------------------------
  void AutoWaveToggle(bool enabled);
  void CameraPanToggle(bool cameraPanAllowed);
  void OptimizeSpeedToggle(bool on);
  void YellowToggle(bool on);
  void EffectsToggle(bool on);
  void damageNumbersEnabler(bool on);
  void enableGlowingParts(bool on);
  void StreamerModeToggle(bool on);
  void movingSystem(int index);
  void disableTutorial();
  void leftBottomPanelAnimation(bool hide);
  void placementDropdownManager(int index);
  void ParticlesToggle(bool on);
  void setShopDropdown(int index);
  void SetQuality(int qualityIndex);
  void SetLanguage(int languageIndex);
  void SetSpeed(int speedIndex);
  void returnCamera();

  // The version text for a language index: Slovak, Czech and Russian wordings, English otherwise.
  static std::string versionText(int language);
  // The quality names for a language index; empty for English, which keeps the authored names.
  static const std::vector<std::string>& qualityNames(int language);

 private:
  engine::Routine startSteps();
  void showLanguage();
  void storeVolumes();
  void lockAutoWave();

  // The quality dropdown's names as the scene authored them, for English.
  std::vector<std::string> authoredQualityNames_;
};

// Stores 1 or 0 in a settings key.
void storeSettingFlag(const char* key, bool on);
// The tower placement controller, when one exists, takes the scheme: 0 point-and-click, else
// drag-and-drop.
void applyPlacementScheme(int placement);

}  // namespace game
