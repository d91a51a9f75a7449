/*
 * Drives the battle wave by wave. StartSpawning launches the spawner routines, which fill
 * `spawnedEnemies` over time; Update looks at that list each frame and calls clearWave once the
 * spawners are done and the enemies are gone. clearWave raises the wave number, pays out, lets
 * adjustWaveSize build the next composition and, under auto-wave, starts it. `waveSize` is what
 * the spawners read, `savedWaveSize` the growth without the extras of a single wave, and
 * `backupWaveSize` the last composition built, which a special wave does not touch.
 */
#include "game/enemies/waveGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/TowerPlacement.h"
#include "game/progression/savingSystem.h"
#include "game/roguelike/rogueManager.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/towers/towerDisabler.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/Settings.h"
#include "game/ui/settingKeys.h"

namespace game {

waveGenerator* waveGenerator::Instance = nullptr;

// Seconds a spawner waits before a release, by level: level 2 draws between 3 and 5.5.
const std::array<float, waveGenerator::kLevels> waveGenerator::kPauseMin{0.0f, 0.5f, 3.0f, 1.8f, 5.0f,
                                                                        2.0f, 2.0f, 1.5f, 2.5f, 2.5f};
const std::array<float, waveGenerator::kLevels> waveGenerator::kPauseMax{0.5f, 1.0f, 5.5f, 2.5f, 8.5f,
                                                                        4.0f, 4.5f, 10.5f, 6.0f, 7.0f};

namespace {

constexpr int kSequenceLength = 100;
constexpr int kBossWaves = 50;
constexpr int kGrowthStop = 50;
constexpr float kHpGrowth = 0.01f;
constexpr int kBonusFromWave = 7;
constexpr int kPayout = 100;
constexpr int kRichPayout = 150;
constexpr float kWaveHeal = 5.0f;
constexpr double kBossDelay = 5.0;

using C = waveComposition;

bool continuedRun() { return levelGenerator::Instance && levelGenerator::Instance->isLoadedLevel; }

bool gameEnded() { return Base::gameIsEnded; }

bool baseReady() { return Base::Instance && Base::Instance->isGenerated; }

int baseKind() { return Base::Instance ? Base::Instance->baseIndex : 0; }

engine::Json composition(const waveComposition& c) { return engine::Json(std::vector<int>(c.begin(), c.end())); }

}  // namespace

// Position in a composition is the enemy level and the number is how many come, with levels left
// out at 0: C{0, 0, 0, 10} is ten enemies of level 3. StartSpawning picks one of these on every
// tenth wave.
waveGenerator::waveGenerator()
    : under30{C{30}, C{0, 20}, C{0, 1}, C{0, 0, 10}},
      under70{C{100}, C{0, 80}, C{0, 0, 30}, C{0, 0, 0, 50}, C{0, 0, 0, 0, 40}, C{0, 20, 0, 30}, C{0, 0, 1},
              C{5, 10, 15, 20, 25}},
      above70{C{100, 100},
              C{10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
              C{0, 0, 0, 0, 30, 50},
              C{0, 0, 0, 0, 0, 0, 0, 50},
              C{0, 0, 0, 0, 0, 0, 50},
              C{0, 0, 0, 0, 0, 20, 50},
              C{0, 0, 0, 0, 0, 0, 0, 0, 50, 50},
              C{0, 0, 0, 100},
              C{0, 0, 100},
              C{0, 0, 0, 50, 50},
              C{0, 0, 0, 0, 0, 0, 0, 50, 0, 50},
              C{0, 0, 0, 0, 0, 30, 0, 0, 50},
              C{19, 18, 17, 16, 15, 14, 13, 12, 11, 10},
              C{0, 0, 0, 0, 1},
              C{0, 0, 0, 0, 0, 30, 30},
              C{0, 0, 0, 0, 0, 30, 30, 30}} {}

void waveGenerator::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void waveGenerator::OnDestroy() {
  // Cleared only while it still points here, so a generator that has already taken over is not
  // lost.
  if (Instance == this) Instance = nullptr;
}

void waveGenerator::Start() {
  // A continued run's save overwrites these after this start.
  waveSize[0] = 5;
  savedWaveSize[0] = 5;
  if (lab) lab->gameObject()->setActive(false);
  // The map builder starts first and has read the run's sides by now.
  doubleSided = levelGenerator::Instance && levelGenerator::Instance->doubleSided;
  if (arrowsObj) arrowsObj->setActive(true);
  // A continued run draws no boss order here. While an order is empty, spawnBoss picks at random.
  if (continuedRun()) return;
  // Over the whole lists: every boss and mini boss the battle holds can come.
  const int bossCount = static_cast<int>(bosses.size());
  const int miniCount = static_cast<int>(miniBosses.size());
  for (int i = 0; i < kSequenceLength; ++i) bossSequence.push_back(engine::Random::range(0, bossCount));
  for (int i = 0; i < kSequenceLength; ++i) miniBossSequence.push_back(engine::Random::range(0, miniCount));
}

void waveGenerator::Update() {
  const bool on = nextWaveButtonOn();
  if (!waveRunning && !on && !tutorialRunning() && !gameEnded() && baseReady()) {
    setNextWaveButton(true);
  } else if (waveRunning && on) {
    setNextWaveButton(false);
  }

  if (!positionPlaced) placeSecondSpawnPoint();

  // Tested before the clear below, so the win for a wave number raised in this frame is declared
  // in the next one. `won` lets it happen once, and a run that goes on past it is not stopped
  // again.
  if (wave > kWinningWave && !won) {
    won = true;
    postponeAutoWaves = true;
    if (Base::Instance) Base::Instance->win();
  }

  // An empty list would also pass the test for defeated enemies, so without the first condition a
  // wave would clear before its first enemy came.
  if (!spawnedEnemies.empty() && AllEnemiesDefeated()) clearWave();

  if (!tutorialRunning() && !gameEnded() && baseReady() && engine::world().input().getKeyDown(engine::Key::ret)) {
    returnKey();
  }
}

void waveGenerator::returnKey() {
  // The confirm button shows only while a tower in hand has its spot: the key places it. A tower
  // in hand without a spot makes the key do nothing.
  if (confirmPlacementBtn && confirmPlacementBtn->gameObject()->activeInHierarchy()) {
    confirmPlacementBtn->scriptClick();
    // Ends here so that one press cannot both place a tower and start a wave.
    return;
  }
  if (TowerPlacement::Instance && TowerPlacement::Instance->isPlacing) return;
  if (nextWaveButtonOn()) StartSpawningOnKey();
}

void waveGenerator::clearWave() {
  spawnedEnemies.clear();
  setNextWaveButton(true);
  wave = engine::saturatingAdd(wave, 1);
  if (waveText) waveText->setText(std::to_string(wave));
  if (tutorialPartOpen(3)) tutorial::Instance->nextStep(3);
  if (savingSystem* save = savingSystem::Instance) save->maxWave = std::max(save->maxWave, wave);

  const int kind = baseKind();
  const int payout = (kind == 3 || kind == 8) ? kRichPayout : kPayout;
  // The costs come off the payout: 100 with costs of 30 and 20 pays 50, and costs above the payout
  // take money away. The sum is done in 64 bits and held at the limits of the money type.
  playerStats::money = engine::saturatingAdd(playerStats::money,
                                             std::int64_t{payout} - reflectorCosts - tempCosts);
  if ((kind == 6 || kind == 8) && Base::Instance) {
    Base& base = *Base::Instance;
    base.currentHealth = std::min(base.currentHealth + kWaveHeal, base.maxHealth);
    base.showHealth();
  }

  // Comes after the payout and the heal because it ends by saving the run. It also reads the wave
  // number raised above, so it builds the wave about to be played.
  adjustWaveSize();

  const bool autoWave = readSetting("AutoWave") == 1;
  const bool started = autoWave && !gameEnded() && StartSpawning();
  // A start that did not happen leaves the button to the player, so the run can never be left
  // with no way to start its next wave.
  if (!started) waveRunning = false;
}

bool waveGenerator::AllEnemiesDefeated() const {
  // Counting the list against the planned size is not enough: enemies born of dying ones join
  // it, so a splitting wave would reach the count long before its spawners are done.
  if (spawnersRunning_ > 0) return false;
  return std::none_of(spawnedEnemies.begin(), spawnedEnemies.end(),
                      [](const engine::Ref<engine::GameObject>& e) { return static_cast<bool>(e); });
}

// Builds the composition of the coming wave in two passes. The first grows the lasting counts,
// opens new levels and turns growth past a level's limit into hit points. The second starts again
// from `savedWaveSize` and adds the extras for cataclysm, debuff 11 and chance. The result goes to
// `backupWaveSize` before the save.
void waveGenerator::adjustWaveSize() {
  if (enviroment::Instance) enviroment::Instance->adjustEnviroment();
  if (lab) lab->updateStats();

  // A special wave has overwritten `waveSize`, so growth resumes from the last composition built
  // here.
  waveSize = backupWaveSize;
  // Level 0 gains one enemy a wave while its count is at most 50. Past that the count stands still
  // and its hit point multiplier rises by 0.01 a wave.
  if (waveSize[0] <= kGrowthStop) {
    ++waveSize[0];
    ++savedWaveSize[0];
  } else {
    enemyHpMultipliers[0] += kHpGrowth;
  }
  if (wave == 5) {
    maxWaveLevel = 1;
    ++waveSize[1];
    ++savedWaveSize[1];
  }
  for (int L = 1; L < kLevels; ++L) {
    const auto l = static_cast<std::size_t>(L);
    // Wave 10 x L opens level L + 1 with one enemy, and from then on level L gains one a wave. At
    // wave 20 level 3 opens and levels 1 and 2 grow. The limit of 8 keeps L + 1 at 9, the last
    // level there is.
    if (L <= 8 && wave == 10 * L) {
      maxWaveLevel = L + 1;
      ++waveSize[l + 1];
      ++savedWaveSize[l + 1];
    }
    if (wave >= 10 * L) {
      ++waveSize[l];
      ++savedWaveSize[l];
    }
    // A full level stays at its limit and its enemies get tougher instead, by 0.01 for each wave
    // that would have passed it.
    if (waveSize[l] > maxWaveSize[l]) {
      waveSize[l] = maxWaveSize[l];
      savedWaveSize[l] = maxWaveSize[l];
      enemyHpMultipliers[l] += kHpGrowth;
    }
  }
  // The extras below go on a copy of the lasting counts, not on the counts themselves.
  waveSize = savedWaveSize;

  const float cataclysm = enviroment::Instance ? enviroment::Instance->cataclysm : 0.0f;
  const bool debuff11 = debuffs::isDrawn(11);
  // Level 0 gets neither extra. With a cataclysm of 2.7 and debuff 11 drawn, each level from 1 to
  // `maxWaveLevel` gets 2 + 2 more enemies.
  for (int L = 1; L <= std::min(maxWaveLevel, kLevels - 1); ++L) {
    auto& count = waveSize[static_cast<std::size_t>(L)];
    if (cataclysm >= 1.0f) count = engine::saturatingAdd(count, static_cast<int>(std::floor(cataclysm)));
    if (debuff11) count = engine::saturatingAdd(count, 2);
  }
  if (wave >= kBonusFromWave) {
    // The upper bound is left out of the draw: the newest level never gets this bonus, and with
    // `maxWaveLevel` 1 it goes to level 0. The bonus itself is 1 to 8 enemies.
    const int level = std::clamp(engine::Random::range(0, maxWaveLevel), 0, kLevels - 1);
    const int bonus = engine::Random::range(1, 9);
    auto& count = waveSize[static_cast<std::size_t>(level)];
    count = engine::saturatingAdd(count, bonus);
  }

  const bool tutorialDone = readSetting("tutorial") == 1;
  if (rogueManager::isCardWave(wave, tutorialDone) && rogueManager::Instance) rogueManager::Instance->drawCards(false);
  if (debuffs::isDrawn(10)) towerDisabler::disableOneAtRandom();
  backupWaveSize = waveSize;
  // A continued run is saved only at its 4 s mark.
  if (!continuedRun() && savingSystem::Instance) savingSystem::Instance->Save();
}

bool waveGenerator::winPending() const { return wave > kWinningWave && !won; }

// Returns false, with nothing changed, when the wave may not start; clearWave relies on that to
// hand the start back to the player.
bool waveGenerator::StartSpawning() {
  // Between the clear of the winning wave and the win, which the next frame declares, nothing
  // may slip in ahead of the win screen: neither auto-wave nor a key pressed on the clearing frame.
  if (postponeAutoWaves || winPending()) return false;
  if (generateBtn && !generateBtn->interactable()) return false;
  if (arrowsObj && arrowsObj->activeSelf()) arrowsObj->setActive(false);
  if (arrowsObj2 && arrowsObj2->activeSelf()) arrowsObj2->setActive(false);
  if (spawnAnimation && readSetting("EffectsEnabled") == 1) spawnAnimation->setActive(true);
  // Set before the timer starts. The first release may be seconds away, and the timer would
  // otherwise take the effect down before it.
  stillSpawning = true;
  startRoutine(timerToDisableAnimation());
  if (wave % 10 == 0) {
    // Waves 10 and 20 draw from the first table, 30 to 70 from the second, 80 and later from the
    // third. Waves 50 and 100 draw as well, but SpawnWave sends a boss there and uses none of
    // these counts.
    const std::vector<waveComposition>& table = wave <= 20 ? under30 : wave <= 70 ? under70 : above70;
    if (!table.empty()) {
      specialWave = table[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(table.size())))];
      waveSize = specialWave;
    }
  }
  SpawnWave();
  firstSpawn = true;
  return true;
}

void waveGenerator::StartSpawningOnKey() {
  StartSpawning();
  // Hidden even if the start was refused; Update shows it again while no wave runs and the game is
  // ready for one.
  setNextWaveButton(false);
  if (Settings::Instance) Settings::Instance->leftBottomPanelAnimation(true);
}

void waveGenerator::continueGame() {
  postponeAutoWaves = false;
  // Under auto-wave the clear that came while the win screen was up started nothing.
  if (readSetting("AutoWave") == 1 && !waveRunning && !gameEnded()) StartSpawning();
}

int waveGenerator::amountOfEnemiesInWave() const {
  // Summed in 64 bits and then held to the range of int, since single counts can already be at
  // their limit.
  return static_cast<int>(std::clamp<std::int64_t>(std::accumulate(waveSize.begin(), waveSize.end(), std::int64_t{0}),
                                                   0, std::numeric_limits<int>::max()));
}

void waveGenerator::SpawnWave() {
  waveRunning = true;
  // Tested before the multiples of 50, which include the multiples of 100. Wave 50 and wave 150
  // bring a mini boss, wave 100 and wave 200 a boss.
  if (wave % 100 == 0) {
    startRoutine(spawnBoss(false));
  } else if (wave % kBossWaves == 0) {
    startRoutine(spawnBoss(true));
  } else {
    startRoutine(spawnLvl(0));
    for (int level = 1; level < kLevels; ++level) {
      if (waveSize[static_cast<std::size_t>(level)] > 0) startRoutine(spawnLvl(level));
    }
  }
}

void waveGenerator::release(const std::string& templateName, bool farEnd) {
  engine::Transform* at = farEnd ? spawnPoint2 : spawnPoint;
  const engine::Vec3 position = at ? at->position() : engine::Vec3(0.0f);
  engine::GameObject* enemy = engine::instantiate(templateName, position, engine::kQuatIdentity);
  // An enemy that could not be made (the instantiation has logged why) counts as released and
  // gone, so its wave can still clear.
  if (!enemy) {
    // The empty entry also makes the list non-empty, which Update needs before it looks for a
    // cleared wave.
    spawnedEnemies.emplace_back();
    return;
  }
  if (farEnd) {
    // EnemyMovement reads this flag in its start step, where it swaps in the reversed route, so it
    // is set right after creation.
    if (auto* walk = enemy->getComponent<EnemyMovement>()) walk->ReSetup = true;
  }
  spawnedEnemies.emplace_back(enemy);
}

// Counts a spawner as running for as long as its routine's frame lives. The destructor gives the
// share back on every way out, be it the end of the loop, a break or an early return, so
// AllEnemiesDefeated cannot wait for a spawner that has ended.
waveGenerator::spawnerShare::spawnerShare(waveGenerator& owner) : owner_(owner) { ++owner_.spawnersRunning_; }

waveGenerator::spawnerShare::~spawnerShare() { --owner_.spawnersRunning_; }

engine::Routine waveGenerator::spawnLvl(int level) {
  const spawnerShare share(*this);
  const auto l = static_cast<std::size_t>(level);
  // The share is the wave's count at its start; the clear builds the next wave's over it.
  const std::int32_t count = waveSize[l];
  const std::int32_t ownWave = wave;
  for (int released = 0; released < count; ++released) {
    // `waveDelayMultiplier` is added to the pause in seconds, not multiplied with it. The pause
    // comes before the release, so the first enemy is delayed too.
    co_await engine::wait(engine::Random::range(kPauseMin[l], kPauseMax[l]) + waveDelayMultiplier);
    // The wave may have moved on during the wait; its leftovers must not join the next one.
    if (wave != ownWave) break;
    // Set again for each release, because another level's spawner that finished in the meantime
    // has cleared the flag they share.
    stillSpawning = true;
    release(enemies[l], false);
    // The count holds for each end, so a count of 5 releases 10 enemies on a double-sided map.
    if (doubleSided) release(enemies[l], true);
  }
  stillSpawning = false;
}

engine::Routine waveGenerator::spawnBoss(bool miniBoss) {
  const spawnerShare share(*this);
  if (audioPlayer::Instance) audioPlayer::Instance->playBoss();
  co_await engine::wait(kBossDelay);
  const std::vector<std::string>& templates = miniBoss ? miniBosses : bosses;
  if (templates.empty()) {
    engine::logError(miniBoss ? "The wave generator has no mini boss templates" : "The wave generator has no boss templates");
    co_return;
  }
  const std::vector<std::int32_t>& sequence = miniBoss ? miniBossSequence : bossSequence;
  // Held at 0 or above, since it is used as a position in the boss order below. With 103 and an
  // order of 100 entries, entry 3 is taken.
  const std::int32_t killed = std::max(0, miniBoss ? curMiniBoss : curBoss);
  const int count = static_cast<int>(templates.size());
  // A run that outlives its drawn order meets it again from the top.
  int index = sequence.empty() ? engine::Random::range(0, count)
                               : sequence[static_cast<std::size_t>(killed) % sequence.size()];
  if (index < 0 || index >= count) {
    engine::logError(engine::cat("Boss order entry ", index, " names no ", miniBoss ? "mini boss" : "boss",
                                 "; the first one comes instead"));
    index = 0;
  }
  // On a double-sided map the boss comes from either end with equal chance, and only one is
  // released.
  release(templates[static_cast<std::size_t>(index)], doubleSided && engine::Random::range(0, 2) == 1);
  // Released: without this the spawn effect would stay up through the whole boss fight.
  stillSpawning = false;
}

// Takes the spawn effect down once spawning has paused. It looks twice, half a second apart,
// because one level's spawner can clear the flag just before another sets it. The effect stays up
// for at least 1.5 s.
engine::Routine waveGenerator::timerToDisableAnimation() {
  for (;;) {
    co_await engine::wait(1.0);
    if (stillSpawning) continue;
    co_await engine::wait(0.5);
    if (stillSpawning) continue;
    if (spawnAnimation) spawnAnimation->setActive(false);
    co_return;
  }
}

// Looks at the button's own switch, so a button inside a hidden panel still counts as on. Without
// a button the answer is false, and the return key then starts no wave.
bool waveGenerator::nextWaveButtonOn() const { return nextWaveButton && nextWaveButton->gameObject()->activeSelf(); }

void waveGenerator::setNextWaveButton(bool on) {
  if (nextWaveButton) nextWaveButton->gameObject()->setActive(on);
}

void waveGenerator::placeSecondSpawnPoint() {
  if (!doubleSided) {
    positionPlaced = true;
    return;
  }
  const levelGenerator* map = levelGenerator::Instance;
  const wayPointsFinder* route = wayPointsFinder::Instance;
  // Leaves `positionPlaced` false, so Update tries again on the next frame until the map is
  // finished. Two way points are needed, as the arrows take their direction from the last two.
  if (!map || !map->isEnd || !route || route->wayPoints.size() < 2 || !spawnPoint2) return;
  const engine::Vec3 last = route->wayPoints.back()->position();
  spawnPoint2->setPosition(last);
  if (arrowsObj2) {
    arrowsObj2->setActive(true);
    engine::Transform* arrows = arrowsObj2->transform();
    arrows->setPosition(last);
    // Along the path into the map: towards the marker before the last.
    const engine::Vec3 previous = route->wayPoints[route->wayPoints.size() - 2]->position();
    const float dx = previous.x - last.x;
    const float dz = previous.z - last.z;
    // With the previous way point straight along +x the angle is 90, and 90 + 270 makes a full
    // turn, so the arrows need no turn about y in that direction.
    arrows->setEulerAngles({-90.0f, glm::degrees(std::atan2(dx, dz)) + 270.0f, 0.0f});
  }
  positionPlaced = true;
}

void waveGenerator::dumpFields(engine::Json& out) const {
  out["wave"] = wave;
  out["tempCosts"] = tempCosts;
  out["reflectorCosts"] = reflectorCosts;
  out["waveRunning"] = waveRunning;
  out["waveSize"] = composition(waveSize);
  out["savedWaveSize"] = composition(savedWaveSize);
  out["backupWaveSize"] = composition(backupWaveSize);
  out["maxWaveLevel"] = maxWaveLevel;
  out["curBoss"] = curBoss;
  out["curMiniBoss"] = curMiniBoss;
  out["spawnedEnemies"] = spawnedEnemies.size();
}

}  // namespace game
