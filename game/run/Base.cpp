/*
 * Carries the player's base from setup through hits to the end of a battle. Start settles the
 * kind, the health and the look; enemies entering the trigger then go through OnTriggerEnter to
 * takeDamage, which lowers the health, shows the bar for a moment and calls gameOver once nothing
 * is left. A win does not end the battle here, so a defeat can still follow it, and loggedWaves
 * keeps the waves from being counted twice. Both endings raise the statistics first and call
 * endOfRunFiles afterwards, so the saves include them.
 */
#include "game/run/Base.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/waveGenerator.h"
#include "game/progression/achievementsReady.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/debuffs.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/floatingNumbers.h"
#include "game/ui/settingKeys.h"

namespace game {

Base* Base::Instance = nullptr;
bool Base::gameIsEnded = false;

namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr double kShownSeconds = 2.0;
constexpr double kContinuedReady = 2.5;
constexpr float kNumberDrop = 0.5f;
constexpr float kNumbersUpToSpeed = 2.0f;
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// Without a wave generator the battle counts as being in wave 1, which makes a defeat worth 0 XP.
int currentWave() { return waveGenerator::Instance ? waveGenerator::Instance->wave : 1; }

bool modifier(const char* key) { return engine::Prefs::getInt(key) == 1; }

void addToPref(const char* key, int amount) {
  engine::Prefs::setInt(key, engine::saturatingAdd(engine::Prefs::getInt(key), amount));
}

// A draw 0..99 that is at most `threshold`.
bool rollAtMost(int threshold) { return engine::Random::range(0, 100) <= threshold; }

}  // namespace

// Walks the text field by field. "5/x/2/1" gives 5, 0, 2, 1 with `valid` false: a bad field loses
// its own amount and the later ones are still read.
runRewards runRewards::parse(std::string_view text) {
  runRewards r;
  // A run the level selector did not set up (the tutorial's) has no rewards.
  if (text.empty()) return r;
  std::size_t start = 0;
  for (std::size_t i = 0; i < r.amounts.size(); ++i) {
    // `start` passes the end once the last field had no '/' after it, so "5/3" stops here at the
    // third amount and leaves the remaining two at 0.
    if (start > text.size()) {
      r.valid = false;
      break;
    }
    // With no further '/', find returns npos, and the minimum turns that into the end of the text.
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string_view field = text.substr(start, end - start);
    int value = 0;
    const auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the whole field: "12a" parses as 12 but leaves "a" over, so it is
    // refused, as are an empty field and a value too large for an int.
    if (error == std::errc() && rest == field.data() + field.size()) {
      r.amounts[i] = value;
    } else {
      r.valid = false;
    }
    start = end + 1;
  }
  // After exactly four fields `start` is one past the size. "1/2/3/4/" has size 8 and leaves
  // `start` at 8, so the extra separator makes it invalid, though the four amounts stay.
  if (start <= text.size()) r.valid = false;
  return r;
}

void Base::Awake() {
  Instance = this;
  // Being static, the flag outlives the component; without this reset a defeat would carry over
  // into the next battle and block its win.
  gameIsEnded = false;
  engine::world().registerManager(this);
}

void Base::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Base::Start() {
  loggedWaves = 0;
  MainCamera = engine::findObjectByName("Main Camera");

  int kind = engine::Prefs::getInt("base");
  if (!engine::Prefs::hasKey("loadedBase")) engine::Prefs::setInt("loadedBase", 0);
  if (loadedLevel) kind = engine::Prefs::getInt("loadedBase");
  if (kind < 0 || kind >= kKinds) {
    engine::logError(engine::cat("Base kind ", kind, " does not exist; the battle uses base kind 0"));
    kind = 0;
  }
  // Stored after the range check, so a new run that fell back to kind 0 is also continued as kind
  // 0.
  if (!loadedLevel) engine::Prefs::setInt("loadedBase", kind);
  baseIndex = kind;

  if (kind == 5 || kind == 8) maxHealth = 150.0f;
  if (kind == 7) maxHealth = 20.0f;
  // Added on top of the kind's own maximum: kind 7 gets 20 + 50 = 70. It must come before the
  // health is filled from `maxHealth` below.
  if (ownsEnhancement("/B10")) maxHealth += 50.0f;
  if (!isLoadedLevel) currentHealth = maxHealth;
  if (slider) {
    slider->setMaxValue(maxHealth);
    slider->setValue(currentHealth);
  }

  if (savingSystem::Instance) savingSystem::Instance->Base = gameObject();
  if (isLoadedLevel) invoke("baseReady", kContinuedReady, [this] { isGenerated = true; });

  Fader(true);
  if (!engine::Prefs::hasKey("base")) engine::Prefs::setInt("base", 0);

  const auto k = static_cast<std::size_t>(kind);
  if (meshFilter && k < models.size() && models[k]) meshFilter->setSharedMesh(models[k]);
  if (meshRenderer && k < materials.size() && materials[k]) meshRenderer->setSharedMaterial(materials[k]);
  if (soldierProtector) soldierProtector->setActive(kind == 4);

  // Counted at the start of a battle, continued ones included, and held in memory until
  // endOfRunFiles; win() uses it for the average of waves per game.
  if (savingSystem* save = savingSystem::Instance) save->gamesPlayed = engine::saturatingAdd(save->gamesPlayed, 1);
}

void Base::Update() {
  if (!MainCamera) return;
  const engine::Quat facing = MainCamera->transform()->rotation();
  // Taking over the camera's rotation each frame keeps the bar and the icon turned to the screen.
  if (slider) slider->transform()->setRotation(facing);
  if (icon) icon->transform()->setRotation(facing);
}

void Base::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* enemy = other.gameObject();
  // Killed in this same step by a tower: it never reached the base.
  if (!enemy->compareTag("Enemy") || enemy->isDestroyed()) return;
  const auto* walk = enemy->getComponent<EnemyMovement>();
  const auto* health = enemy->getComponent<EnemyHealth>();
  const bool boss = (walk && walk->isBoss) || (health && health->isBoss);
  // Kind 7 lets some ordinary enemies in without harm: draws 0 to 50 out of 0 to 99 hurt, 51 in
  // 100. Bosses hurt it regardless, and the enemy is destroyed either way.
  if (baseIndex != 7 || boss || rollAtMost(50)) takeDamage(walk ? walk->damage : 0.0f);
  engine::destroy(enemy);
}

void Base::takeDamage(float damage) {
  if (_emergency) return;
  // "/B7" ignores a hit on draws 0 to 5, 6 in 100; "/B8" widens that to 0 to 10, 11 in 100, and
  // does nothing without "/B7".
  if (ownsEnhancement("/B7") && rollAtMost(ownsEnhancement("/B8") ? 10 : 5)) return;
  if (audioPlayer::Instance) audioPlayer::Instance->playDamage();
  currentHealth -= damage;
  showHealth();
  if (readSetting("damageNumbers") == 1 && engine::Time::timeScale() <= kNumbersUpToSpeed &&
      !damageNumber.empty()) {
    floatingNumbers::show(damageNumber, transform()->position() - engine::Vec3(0.0f, kNumberDrop, 0.0f), damage);
  }
  // A new hit restarts the display time; otherwise the earlier routine would fade the bar out too
  // soon.
  if (display_) stopRoutine(display_);
  display_ = startRoutine(healthDisplay());
  if (currentHealth <= 0.0f) gameOver(false);
}

engine::Routine Base::healthDisplay() {
  Fader(false);
  // The wait starts together with the fade-in, so about one of the two seconds is spent at full
  // visibility.
  co_await engine::wait(kShownSeconds);
  Fader(true);
  display_ = {};
}

void Base::Fader(bool state) {
  if (!fadingCanvasGroup) return;
  // The running fade must end first, or two tweens would set the same alpha in opposite
  // directions.
  fade_.kill();
  healthBar* bar = fadingCanvasGroup;
  fade_ = engine::tween::fade(
      bar, [bar] { return bar->alpha(); }, [bar](float a) { bar->setAlpha(a); }, state ? 0.0f : 1.0f, kFadeSeconds);
}

void Base::showHealth() {
  if (slider) slider->setValue(currentHealth);
}

void Base::gameOver(bool emergency) {
  if (isGameOver) return;
  // The tutorial's lessons go on with the base immune; the tutorial ends the run once they are
  // through.
  if (tutorialRunning()) {
    _emergency = true;
    currentHealth = maxHealth;
    showHealth();
    tutorial::Instance->emergencyTutotrial();
    return;
  }
  // Set before the rest, so further hits on a base already below zero cannot count a second
  // defeat.
  isGameOver = true;
  if (emergency && emergencyText) emergencyText->setActive(true);
  if (audioPlayer::Instance) audioPlayer::Instance->playDefeat();
  const int wave = currentWave();
  savingSystem* save = savingSystem::Instance;
  if (save) {
    save->loses = engine::saturatingAdd(save->loses, 1);
    // Adds what the win has not counted yet: won at wave 100 and lost at 130 adds 30; without a
    // win `loggedWaves` is 0 and all 130 count.
    save->totalWaves = engine::saturatingAdd(save->totalWaves, std::int64_t{wave} - loggedWaves);
  }
  // The statistics go with the tower XP: no save of the run follows a defeat.
  endOfRunFiles();
  if (save && save->loses >= 1000) markAchievementReady("k");
  if (gameLoseScreen) gameLoseScreen->setActive(true);
  gameIsEnded = true;
  const int m = 1 + (modifier("hardcore") ? 1 : 0) + (modifier("inflation") ? 1 : 0) + (modifier("doubleSided") ? 1 : 0);
  // Pays the waves before the current one, times 1 to 4: wave 30 with two modifiers gives 29 * 3 =
  // 87. The 64-bit product is clamped before it is narrowed to int.
  addToPref("xp", static_cast<int>(std::clamp<std::int64_t>((std::int64_t{wave} - 1) * m, 0, kIntMax)));
}

void Base::win() {
  if (gameIsEnded || isWon) return;
  isWon = true;
  if (winScreen) winScreen->setActive(true);
  // The level selector marks the run's level point completed when it next opens.
  if (!tutorialRunning()) engine::Prefs::setInt("win", 1);

  const int wave = currentWave();
  savingSystem* save = savingSystem::Instance;
  if (save) {
    save->wins = engine::saturatingAdd(save->wins, 1);
    save->totalWaves = engine::saturatingAdd(save->totalWaves, wave);
    if (save->wins >= 100) markAchievementReady("h");
  }
  loggedWaves = wave;

  // Ends as 1 plus the number of active modifiers, like the factor in gameOver, while marking the
  // letters on the way.
  int m = 1;
  if (modifier("hardcore")) {
    if (debuffs::Instance) debuffs::Instance->saveDebuff();
    markAchievementReady("b");
    m = 2;
  }
  if (modifier("inflation")) {
    m += 1;
    markAchievementReady("c");
  }
  if (modifier("doubleSided")) {
    markAchievementReady("d");
    // `m` is 3 here only with both other modifiers on, so the else branch means all three and
    // earns the extra letter.
    if (m < 3) {
      m += 1;
    } else {
      markAchievementReady("e");
      m = 4;
    }
  }
  // A win at wave 100 pays 199 XP, or 398 with one modifier.
  addToPref("xp", static_cast<int>(std::clamp<std::int64_t>(std::int64_t{m} * (std::int64_t{wave} + 99), 0, kIntMax)));

  const std::string rewardsText = engine::Prefs::getString("rewards");
  const runRewards rewards = runRewards::parse(rewardsText);
  if (!rewards.valid) {
    engine::logError(engine::cat("Run rewards \"", rewardsText,
                                 "\" are not four whole numbers joined by '/'; an unreadable amount pays nothing"));
  }
  addToPref("lunarium", rewards.amounts[0]);
  addToPref("emberstone", rewards.amounts[1]);
  addToPref("hydrolith", rewards.amounts[2]);

  if (engine::Prefs::getInt("firstWin") == 0) engine::Prefs::setInt("firstWin", 1);
  markAchievementReady("a");
  if (towersPlaced >= 20) markAchievementReady("i");
  if (save && save->gamesPlayed > 9) {
    if (save->totalWaves / save->gamesPlayed >= 100) markAchievementReady("j");
    // Compared after this win was added, so 5 wins and 6 losses before the battle fulfil it.
    if (save->wins == save->loses) markAchievementReady("n");
  }

  if (audioPlayer::Instance) audioPlayer::Instance->playVictory();
  addToPref("vandix", rewards.amounts[3]);
  endOfRunFiles();
}

void Base::endOfRunFiles() {
  if (savingTowerXp::Instance) savingTowerXp::Instance->save();
  if (savingSystem::Instance) savingSystem::Instance->saveStats();
}

void Base::dumpFields(engine::Json& out) const {
  out["currentHealth"] = currentHealth;
  out["maxHealth"] = maxHealth;
  out["baseKind"] = baseIndex;
  out["isGenerated"] = isGenerated;
  out["gameIsEnded"] = gameIsEnded;
  out["towersPlaced"] = towersPlaced;
  out["towerRangeEnabled"] = towerRangeEnabled;
  out["levelRangeEnabled"] = levelRangeEnabled;
}

}  // namespace game
