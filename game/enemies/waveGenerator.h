// The battle's wave cycle: the next-wave button, the Return key and auto-wave that start a wave,
// the spawners that release it (special compositions on tens, a boss or mini boss on fifties),
// the clear step with its payout, and the composition of the next wave with its growth.
//
// Sections: scene values · run state · special waves · operations.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class laboratory;

// Ten enemy counts, one per enemy level 0..9 (level 0 the weakest), that make one wave.
using waveComposition = std::array<std::int32_t, 10>;

// Lives for one battle scene; the run save restores the wave, the compositions, the boss order
// and the boss counters in a continued run.
class waveGenerator : public engine::Component {
 public:
  static waveGenerator* Instance;
  static constexpr int kLevels = 10;
  // The wave whose clear wins the run.
  static constexpr int kWinningWave = 100;

  // --- scene values ------------------------------------------------------------------------------
  // Shown while a wave spawns, when effects are on.
  engine::GameObject* spawnAnimation = nullptr;
  // The enemy template of each enemy level.
  std::array<std::string, kLevels> enemies;
  // Cap of the count of each level; a capped level grows in health instead.
  waveComposition maxWaveSize{};
  // At the path's start and at its far end (two-sided maps).
  engine::Transform* spawnPoint = nullptr;
  engine::Transform* spawnPoint2 = nullptr;
  std::vector<std::string> miniBosses;
  std::vector<std::string> bosses;
  engine::ui::Button* confirmPlacementBtn = nullptr;
  // Shown while a wave may be started; its click is StartSpawningOnKey.
  engine::ui::Button* nextWaveButton = nullptr;
  engine::ui::Text* waveText = nullptr;
  laboratory* lab = nullptr;
  // A wave starts only while this is interactable (none: always).
  engine::ui::Button* generateBtn = nullptr;
  // Arrow signs at the path's start and at its far end.
  engine::GameObject* arrowsObj = nullptr;
  engine::GameObject* arrowsObj2 = nullptr;

  // --- run state ---------------------------------------------------------------------------------
  // The wave played next or being played.
  std::int32_t wave = 1;
  // Highest enemy level unlocked so far.
  std::int32_t maxWaveLevel = 0;
  // The next (or running) wave.
  waveComposition waveSize{};
  // Every enemy of the running wave, those born from dying enemies too; a destroyed enemy leaves
  // an empty entry.
  std::vector<engine::Ref<engine::GameObject>> spawnedEnemies;
  // Added to every spawn pause.
  float waveDelayMultiplier = 1.0f;
  // The composition's growth, without the extras of the current wave.
  waveComposition savedWaveSize{};
  // The last composition the clear step built: the next clear grows from it.
  waveComposition backupWaveSize{};
  // A wave has been started in this battle.
  bool firstSpawn = false;
  // Set at the win: no wave starts until the win screen's continue.
  bool postponeAutoWaves = false;
  bool doubleSided = false;
  bool positionPlaced = false;
  // The per-wave upkeep of the reflector and temperature shield towers, kept by those towers.
  std::int32_t reflectorCosts = 0;
  std::int32_t tempCosts = 0;
  // The run's boss order: 100 template indexes each, drawn at a new battle's start.
  std::vector<std::int32_t> bossSequence;
  std::vector<std::int32_t> miniBossSequence;
  // Bosses and mini bosses killed so far in the run; the next boss wave brings the next in order.
  std::int32_t curBoss = 0;
  std::int32_t curMiniBoss = 0;
  // Started and not yet cleared; with auto-wave it stays true from wave to wave.
  bool waveRunning = false;
  // Grows by 0.01 per clear for each capped level.
  std::array<float, kLevels> enemyHpMultipliers{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  // Some spawner is still releasing.
  bool stillSpawning = false;
  // The win has been declared in this run.
  bool won = false;

  // --- special waves -----------------------------------------------------------------------------
  // Waves 10 and 20; 30 to 70; from 80 on (fifties bring bosses instead).
  std::vector<waveComposition> under30;
  std::vector<waveComposition> under70;
  std::vector<waveComposition> above70;
  // The special composition drawn last.
  waveComposition specialWave{1};

  // --- operations --------------------------------------------------------------------------------
  waveGenerator();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The running wave is over: every spawner released its whole share and nothing it or its
  // offspring made is left.
  bool AllEnemiesDefeated() const;
  // Builds the next wave's composition once `wave` is the next wave's number.
  void adjustWaveSize();
  // Starts the next wave; refused (false) while the win is pending or generateBtn is not
  // interactable.
  bool StartSpawning();
  // The next-wave button and the Return key.
  void StartSpawningOnKey();
  // The win screen's continue.
  void continueGame();
  int amountOfEnemiesInWave() const;
  void SpawnWave();

  // The pause bounds of each enemy level's spawner, in seconds before waveDelayMultiplier.
  static const std::array<float, kLevels> kPauseMin;
  static const std::array<float, kLevels> kPauseMax;

 private:
  // Counts a spawner while it lives: from its start until it has released its share, or is
  // stopped with its object.
  class spawnerShare {
   public:
    explicit spawnerShare(waveGenerator& owner);
    ~spawnerShare();
    spawnerShare(const spawnerShare&) = delete;
    spawnerShare& operator=(const spawnerShare&) = delete;

   private:
    waveGenerator& owner_;
  };

  // Wave 100 is cleared and the win not yet declared.
  bool winPending() const;
  void placeSecondSpawnPoint();
  void clearWave();
  void returnKey();
  bool nextWaveButtonOn() const;
  void setNextWaveButton(bool on);
  // An enemy of `templateName` at the path's start, or at its far end walking back.
  void release(const std::string& templateName, bool farEnd);
  engine::Routine spawnLvl(int level);
  engine::Routine spawnBoss(bool miniBoss);
  engine::Routine timerToDisableAnimation();

  // Spawners of the running wave that have not released their whole share.
  int spawnersRunning_ = 0;
};

}  // namespace game
