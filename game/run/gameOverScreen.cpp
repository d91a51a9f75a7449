/*
 * Runs the choices on the screen that follows a defeat. Each time the object is enabled, it reads
 * the "vandix" preference into the text and settles which revive button shows. Leaving goes to the
 * main menu, with or without the run save. Paying goes through Respawn, which refills the base,
 * hides this screen and can set the waves going again, while the advertisement path hands over to
 * AdsManager.
 */
#include "game/run/gameOverScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/enemies/waveGenerator.h"
#include "game/platform/AdsManager.h"
#include "game/platform/PlatformManager.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/notification.h"
#include "game/ui/sceneRouting.h"
#include "game/ui/settingKeys.h"

namespace game {

gameOverScreen* gameOverScreen::Instance = nullptr;

namespace {

constexpr double kRefusalSeconds = 0.4;
const engine::Vec4 kRefused{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void gameOverScreen::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

// Clears the pointer only while it is still this object's, so a newer screen that has already
// registered keeps its place.
void gameOverScreen::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void gameOverScreen::Start() {
  if (!engine::Prefs::hasKey("vandix")) engine::Prefs::setInt("vandix", 0);
}

void gameOverScreen::OnEnable() {
  if (vandixText) vandixText->setText(std::to_string(engine::Prefs::getInt("vandix")));
  showRevivalButton();
}

// With a PlatformManager present the buttons stay as they are; otherwise exactly one of the two is
// switched on.
void gameOverScreen::showRevivalButton() {
  // The platform flags chose the revival at the battle's start.
  if (PlatformManager::Instance) return;
  const bool phone = engine::Platform::isAndroid();
  if (respawnVandixButton) respawnVandixButton->setActive(!phone);
  if (respawnAdButton) respawnAdButton->setActive(phone);
}

void gameOverScreen::exit(bool dontDelete) {
  if (!dontDelete) {
    if (savingSystem::Instance) {
      savingSystem::Instance->deleteSave();
    } else {
      engine::logError("The battle has no save system; the saved run is left as it is");
    }
  }
  // The time scale belongs to the engine, not to the scene, so a sped-up or stopped battle would
  // carry its speed into the menu.
  engine::Time::setTimeScale(1.0f);
  engine::world().loadScene(scenes::kMainMenuIndex);
}

void gameOverScreen::respawnWithMoney() {
  const int vandix = engine::Prefs::getInt("vandix");
  // A balance equal to the price is enough: at a price of 100, 99 is refused and 100 leaves 0.
  if (vandix < respawnPrice) {
    if (vandixText) {
      vandixText->setColor(kRefused);
      engine::ui::Text* text = vandixText;
      invoke("vandixWhite", kRefusalSeconds, [text] { text->setColor(kWhite); });
    }
    if (audioPlayer::Instance) audioPlayer::Instance->playWarning();
    if (notification::Instance) notification::Instance->show(notEnoughCredits);
    return;
  }
  engine::Prefs::setInt("vandix", vandix - respawnPrice);
  Respawn();
}

void gameOverScreen::respawnWithAd() {
  if (AdsManager::Instance) {
    AdsManager::Instance->respawnForAd();
  } else {
    engine::logError("The battle has no advertisement wrapper; the run stays lost");
  }
}

void gameOverScreen::Respawn() {
  Base::gameIsEnded = false;
  // The scene's reference comes first, then the running base; with neither, the screen still
  // closes but no health is refilled.
  Base* base = baseScript ? baseScript : Base::Instance;
  if (base) {
    base->currentHealth = base->maxHealth;
    base->showHealth();
  }
  gameObject()->setActive(false);
  if (base) base->isGameOver = false;
  // With any other value no wave is started here.
  if (readSetting("AutoWave") == 1) {
    if (waveGenerator* waves = waveGenerator::Instance) {
      if (waves->nextWaveButton) waves->nextWaveButton->gameObject()->setActive(true);
      waves->StartSpawning();
    }
  }
}

void gameOverScreen::dumpFields(engine::Json& out) const {
  out["respawnPrice"] = respawnPrice;
  out["shown"] = gameObject()->activeInHierarchy();
}

}  // namespace game
