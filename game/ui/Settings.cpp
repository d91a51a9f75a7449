/*
 * Ties the settings screen's controls to the stored preferences and to the battle objects they
 * affect. At the start it fills the controls from the keys without firing their listeners, waits
 * briefly and hides the screen. After that each operation stores its key first and then, where a
 * running object needs it, passes the change on at once. Update handles what is followed
 * continuously: the sliders drive the audio sources and the auto wave toggle is held off during
 * the tutorial.
 */
#include "game/ui/Settings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/weather.h"
#include "game/placement/TowerPlacement.h"
#include "game/shop/Shop.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/CameraControl.h"
#include "game/ui/ScrollAndPinch.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"
#include "game/ui/settingKeys.h"

namespace game {

Settings* Settings::Instance = nullptr;

namespace {

// The top of the volume sliders; dividing by it turns a slider value into a volume from 0 to 1.
constexpr int kMaxVolume = 10;
// This and the next three limits are the highest valid index, itself included.
constexpr int kMaxQuality = 2;
constexpr int kMaxPlacement = 1;
constexpr int kMaxShop = 2;
constexpr int kMaxMoving = 2;
// The stored speed of the dropdown's first item: index 0 is stored as 2.
constexpr int kLowestSpeed = 2;

// Set silently, since a notified toggle would run its operation; the auto wave one would even
// press the start button. Only a stored 1 counts as on.
void setToggle(engine::ui::OnOffSelectable* toggle, const char* key) {
  if (toggle) toggle->setIsOnWithoutNotify(readSetting(key) == 1);
}

void setDropdown(engine::ui::Dropdown* dropdown, int index) {
  if (dropdown) dropdown->setValueWithoutNotify(index);
}

void setVolume(engine::AudioSource* source, float volume) {
  if (source) source->setVolume(volume);
}

float sliderValue(const engine::ui::Slider* slider) { return slider ? slider->value() : 0.0f; }

// Only the whole part is stored: the volume follows the slider exactly while the screen is open,
// and the stored step at the next start.
void storeVolume(const engine::ui::Slider* slider, const char* key) {
  if (!slider) return;
  const float v = slider->value();
  // Clamped before the cast, because converting a float outside int's range is undefined; a value
  // that is not finite stores 0. The cast cuts the fraction, so 7.9 is stored as 7.
  const int whole = std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(kMaxVolume))) : 0;
  engine::Prefs::setInt(key, whole);
}

}  // namespace

void storeSettingFlag(const char* key, bool on) { engine::Prefs::setInt(key, on ? 1 : 0); }

// Keeps the two schemes exclusive: 0 is PointClick and any other value DragDrop. In a scene
// without tower placement nothing is applied.
void applyPlacementScheme(int placement) {
  TowerPlacement* placing = TowerPlacement::Instance;
  if (!placing) return;
  placing->PointClick = placement == 0;
  placing->DragDrop = placement != 0;
}

void Settings::Awake() { Instance = this; }

void Settings::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Settings::Start() {
  if (qualityDropdown) {
    for (const auto& item : qualityDropdown->items()) authoredQualityNames_.push_back(item.name);
  }
  startRoutine(startSteps());
}

engine::Routine Settings::startSteps() {
  // Must come before the reads below, which fill the controls from these keys.
  for (const settingKey& k : settingsKeys()) seedSetting(k.key);
  // The button is offered only until the tutorial key becomes 1.
  if (disableTutorialBtn) disableTutorialBtn->setActive(readSetting("tutorial") != 1);
  setToggle(cameraPanToggle, "CameraPanAllowed");
  setToggle(effectsToggle, "EffectsEnabled");
  setToggle(particlesToggle, "ParticlesEnabled");
  setToggle(glowingPartsToggle, "GlowingPartsEnabled");
  setToggle(damageNumbersToggle, "damageNumbers");
  setToggle(autoWaveToggle, "AutoWave");
  setToggle(streamerMode, "streamer");
  setToggle(optimizeSpeedToggle, "optimizeSpeed");
  setToggle(yellowRangeToggle, "yellowRange");

  const int quality = readSettingIn("QualityIndex", 0, kMaxQuality);
  // Applied by hand, because the dropdown is set silently further down and so changes nothing
  // itself.
  engine::Quality::setLevel(quality);
  setDropdown(languageDropdown, readSettingIn("language", 0, kLanguageCount - 1));
  // A speed the dropdown has no item for shows its nearest item; the key keeps its value.
  if (speedDropdown) {
    // With four items last is 3 and the speeds run from 2 to 5: a stored 3 shows item 1 and a
    // stored 9 shows item 3. An empty dropdown counts as having one item, so the range never turns
    // round.
    const int last = std::max(0, static_cast<int>(speedDropdown->items().size()) - 1);
    setDropdown(speedDropdown, readSettingIn("Speedup", kLowestSpeed, kLowestSpeed + last) - kLowestSpeed);
  }
  setDropdown(qualityDropdown, quality);
  if (placementDropdown) {
    const int placement = readSettingIn("placement", 0, kMaxPlacement);
    setDropdown(placementDropdown, placement);
    // On Android the scheme is 0 whatever is stored, while the dropdown still shows the stored
    // choice.
    applyPlacementScheme(engine::Platform::isAndroid() ? 0 : placement);
  }
  setDropdown(shopDropdown, readSettingIn("shop", 0, kMaxShop));
  setDropdown(movingDropdown, readSettingIn("moving", 0, kMaxMoving));
  if (MusicSlider) MusicSlider->setValueWithoutNotify(static_cast<float>(readSettingIn("MusicVolume", 0, kMaxVolume)));
  if (sfxSlider) sfxSlider->setValueWithoutNotify(static_cast<float>(readSettingIn("SFXVolume", 0, kMaxVolume)));
  if (uiSlider) uiSlider->setValueWithoutNotify(static_cast<float>(readSettingIn("UIVolume", 0, kMaxVolume)));

  co_await engine::wait(kStartSeconds);
  // Offered after the wait, and only when the tutorial is done with and the preferences key is
  // still 0.
  if (readSetting("preferences") == 0 && readSetting("tutorial") == 1 && preferencesScreen) {
    preferencesScreen->setActive(true);
  }
  gameObject()->setActive(false);
}

// Read again whenever the screen is enabled, so it picks up a language changed while it was
// closed.
void Settings::OnEnable() { showLanguage(); }

std::string Settings::versionText(int language) {
  const std::string version = engine::Platform::version();
  switch (language) {
    case 1: return engine::cat("Verzia hry: ", version);
    case 2: return engine::cat("Verze hry: ", version);
    case 3: return engine::cat("Версия игры: ", version);
    default: return engine::cat("Game Version: ", version);
  }
}

// An empty list tells showLanguage to keep the names the dropdown was authored with. The lists are
// static, so the returned reference stays valid.
const std::vector<std::string>& Settings::qualityNames(int language) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> slovak{"Nízke", "Stredné", "Vysoké"};
  static const std::vector<std::string> czech{"Nízké", "Střední", "Vysoké"};
  static const std::vector<std::string> russian{"Низкие", "Средние", "Высокие"};
  switch (language) {
    case 1: return slovak;
    case 2: return czech;
    case 3: return russian;
    default: return none;
  }
}

void Settings::showLanguage() {
  const int language = readSetting("language");
  if (gameVersionText) gameVersionText->setText(versionText(language));
  if (!qualityDropdown) return;
  const std::vector<std::string>& translated = qualityNames(language);
  const std::vector<std::string>& names = translated.empty() ? authoredQualityNames_ : translated;
  auto& items = qualityDropdown->items();
  // Stops at the shorter list, so items beyond the known names keep their text.
  for (std::size_t i = 0; i < items.size() && i < names.size(); ++i) items[i].name = names[i];
  // The items were renamed in place, so the caption of the chosen one has to be refreshed as well.
  qualityDropdown->refreshShownValue();
}

void Settings::Update() {
  storeVolumes();
  lockAutoWave();
}

void Settings::storeVolumes() {
  storeVolume(MusicSlider, "MusicVolume");
  storeVolume(sfxSlider, "SFXVolume");
  storeVolume(uiSlider, "UIVolume");
  // A slider at 5 gives 0.5. A missing slider reads as 0, which silences its sources.
  const float music = sliderValue(MusicSlider) / kMaxVolume;
  const float effects = sliderValue(sfxSlider) / kMaxVolume;
  const float interface = sliderValue(uiSlider) / kMaxVolume;
  setVolume(MusicSource, music);
  // The weather, ship and weapon sources have no slider of their own and follow the effects one.
  for (engine::AudioSource* s : {sfxSource, weatherSource, shipSource, flameSource, radSource, laserSource, earthSource}) {
    setVolume(s, effects);
  }
  // The core alarm would drown the battle at the effects' full volume.
  setVolume(warningSource, effects * 0.25f);
  setVolume(uiSource, interface);
}

void Settings::lockAutoWave() {
  if (!autoWaveToggle) return;
  if (tutorialRunning()) {
    // Acts when the toggle is found on during the tutorial: it is locked, the operation runs with
    // false to store the key and bring the panel back, and the toggle is cleared silently so that
    // the operation doesn't run twice.
    if (autoWaveToggle->isOn()) {
      autoWaveToggle->setInteractable(false);
      AutoWaveToggle(false);
      autoWaveToggle->setIsOnWithoutNotify(false);
    }
  } else if (!autoWaveToggle->interactable()) {
    autoWaveToggle->setInteractable(true);
  }
}

// --- operations ----------------------------------------------------------------------------------

void Settings::AutoWaveToggle(bool enabled) {
  // Stored first, because leftBottomPanelAnimation reads the key back; the other way round the
  // panel would go by the old value.
  storeSettingFlag("AutoWave", enabled);
  leftBottomPanelAnimation(enabled);
  // Switching on also presses the start button, so the player needn't do it; switching off presses
  // nothing.
  if (enabled && startSpawningBtn) startSpawningBtn->onClick.invoke();
}

void Settings::CameraPanToggle(bool cameraPanAllowed) {
  storeSettingFlag("CameraPanAllowed", cameraPanAllowed);
  // Both cameras are told. Only the one for the current platform moves anything, so the other's
  // flag does no harm.
  if (ScrollAndPinch::Instance) ScrollAndPinch::Instance->isPanAllowed = cameraPanAllowed;
  if (CameraControl::Instance) CameraControl::Instance->isPanAllowed = cameraPanAllowed;
}

// These five only store their flag; unlike the particles or the streamer mode, nothing that is
// already running is told here.
void Settings::OptimizeSpeedToggle(bool on) { storeSettingFlag("optimizeSpeed", on); }
void Settings::YellowToggle(bool on) { storeSettingFlag("yellowRange", on); }
void Settings::EffectsToggle(bool on) { storeSettingFlag("EffectsEnabled", on); }
void Settings::damageNumbersEnabler(bool on) { storeSettingFlag("damageNumbers", on); }
void Settings::enableGlowingParts(bool on) { storeSettingFlag("GlowingPartsEnabled", on); }

void Settings::StreamerModeToggle(bool on) {
  storeSettingFlag("streamer", on);
  // The music is picked again at once, after the flag has been stored, so the mode doesn't wait
  // for the next track.
  if (audioPlayer::Instance) audioPlayer::Instance->selectMusic();
}

void Settings::movingSystem(int index) {
  engine::Prefs::setInt("moving", index);
  // The camera reads the key back, so it has to be stored by now.
  if (CameraControl::Instance) CameraControl::Instance->updateMovingControls();
}

void Settings::disableTutorial() {
  // The same value startSteps tests, so the button stays hidden at later starts too.
  engine::Prefs::setInt("tutorial", 1);
  if (disableTutorialBtn) disableTutorialBtn->setActive(false);
}

void Settings::leftBottomPanelAnimation(bool hide) {
  if (!leftBottomPanel) return;
  // The panel leaves only if all hold: hiding is asked for, the first spawn flag is set and auto
  // wave is stored as on. Otherwise it goes to its start place, even when called with true.
  const bool away = hide && waveGenerator::Instance && waveGenerator::Instance->firstSpawn &&
                    readSetting("AutoWave") == 1;
  engine::Transform* target = away ? leftBottomPanelEnd : leftBottomPanelStart;
  if (!target) return;
  // An interface panel moves by its anchored position, keeping its height on the screen.
  auto* panel = leftBottomPanel->gameObject()->getComponent<engine::ui::RectTransform>();
  auto* point = target->gameObject()->getComponent<engine::ui::RectTransform>();
  if (panel && point) {
    panel->setAnchoredPosition({point->anchoredPosition().x, panel->anchoredPosition().y});
    return;
  }
  // Without interface rectangles on both objects the world position is used, and again only x
  // changes.
  engine::Vec3 p = leftBottomPanel->position();
  p.x = target->position().x;
  leftBottomPanel->setPosition(p);
}

void Settings::placementDropdownManager(int index) {
  engine::Prefs::setInt("placement", index);
  applyPlacementScheme(index);
}

void Settings::ParticlesToggle(bool on) {
  storeSettingFlag("ParticlesEnabled", on);
  const weather* w = weather::Instance;
  if (!w) return;
  // Particles show only when the toggle is on and that weather is going on, so switching them on
  // in dry weather brings no rain.
  const auto follow = [on](engine::GameObject* particles, bool active) {
    if (particles) particles->setActive(on && active);
  };
  follow(w->rain, w->isRain);
  follow(w->wind, w->isWind);
  follow(w->sandstorm, w->isSandstorm);
}

void Settings::setShopDropdown(int index) {
  engine::Prefs::setInt("shop", index);
  if (Shop::Instance) Shop::Instance->setHideButtonStyle();
}

void Settings::SetQuality(int qualityIndex) {
  engine::Quality::setLevel(qualityIndex);
  engine::Prefs::setInt("QualityIndex", qualityIndex);
}

void Settings::SetLanguage(int languageIndex) {
  engine::Prefs::setInt("language", languageIndex);
  // Rereads the language from the key, so the store above must come first.
  showLanguage();
}

// The reverse of the shift in startSteps: item 0 is stored as 2 and item 3 as 5. The saturating
// sum keeps a huge index from overflowing.
void Settings::SetSpeed(int speedIndex) { engine::Prefs::setInt("Speedup", engine::saturatingAdd(speedIndex, kLowestSpeed)); }

void Settings::returnCamera() {
  if (!mainCamera) return;
  engine::Transform* t = mainCamera->transform();
  t->setPosition(camStartPos);
  // Only the position comes from camStartPos; the angles are fixed here, so a camera turned by the
  // player is set straight as well.
  t->setEulerAngles({46.24f, -90.0f, 0.0f});
}

void Settings::dumpFields(engine::Json& out) const {
  out["shown"] = gameObject()->activeInHierarchy();
  engine::Json toggles = engine::Json::object();
  // Controls that aren't assigned are left out of the dump, so a missing name differs from one
  // that is off.
  const auto toggle = [&toggles](const char* name, const engine::ui::OnOffSelectable* t) {
    if (t) toggles[name] = t->isOn();
  };
  toggle("effectsToggle", effectsToggle);
  toggle("particlesToggle", particlesToggle);
  toggle("glowingPartsToggle", glowingPartsToggle);
  toggle("damageNumbersToggle", damageNumbersToggle);
  toggle("optimizeSpeedToggle", optimizeSpeedToggle);
  toggle("yellowRangeToggle", yellowRangeToggle);
  toggle("streamerMode", streamerMode);
  toggle("cameraPanToggle", cameraPanToggle);
  toggle("autoWaveToggle", autoWaveToggle);
  out["toggles"] = std::move(toggles);
  engine::Json dropdowns = engine::Json::object();
  const auto dropdown = [&dropdowns](const char* name, const engine::ui::Dropdown* d) {
    if (d) dropdowns[name] = d->value();
  };
  dropdown("qualityDropdown", qualityDropdown);
  dropdown("placementDropdown", placementDropdown);
  dropdown("languageDropdown", languageDropdown);
  dropdown("speedDropdown", speedDropdown);
  dropdown("shopDropdown", shopDropdown);
  dropdown("movingDropdown", movingDropdown);
  out["dropdowns"] = std::move(dropdowns);
  engine::Json sliders = engine::Json::object();
  if (MusicSlider) sliders["MusicSlider"] = MusicSlider->value();
  if (sfxSlider) sliders["sfxSlider"] = sfxSlider->value();
  if (uiSlider) sliders["uiSlider"] = uiSlider->value();
  out["sliders"] = std::move(sliders);
  out["version"] = gameVersionText ? gameVersionText->text() : std::string();
}

}  // namespace game
