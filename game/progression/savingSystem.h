// The save system of a scene: the run save a new battle writes as it goes and a continued battle
// is rebuilt from (map blocks, placed towers, run state), the hero files and the battle's copy of
// the lifetime statistics.
//
// Sections: scene values · state · run save · profile files.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/saveRecords.h"

namespace engine {
class GameObject;
}

namespace game {

class Base;
class laboratory;
class waveGenerator;

// Lives for one scene. The run save lives as long as the run; the hero lists and the counters are
// the profile's, loaded into and saved from this copy.
class savingSystem : public engine::Component {
 public:
  // --- scene values ------------------------------------------------------------------------------
  // This instance lives in the main menu.
  bool mainMenu = false;
  // Every tower template a continued run can re-create, by template name.
  std::vector<std::string> allTowers;
  // Every block template a saved map can hold, by template name.
  std::vector<std::string> blockTemplates;

  static savingSystem* Instance;

  // --- state -------------------------------------------------------------------------------------
  // The map's blocks as the capture found them.
  std::vector<engine::Ref<engine::GameObject>> generatedBlocks;
  // Every tower made in this battle; gone and unplaced ones stay until the next tower save.
  std::vector<engine::Ref<engine::GameObject>> generatedTowers;
  heroList heroLevels{};
  heroList heroAmount{};
  // Set while a continued run restores its map, and for the rest of that battle: path pieces and
  // way points leave their own start-up to the restore.
  bool load = false;
  // Scene value: this battle continues the run save.
  bool levelForLoading = false;
  // The base's object; the base sets it at its start, the continued scene before the restore.
  engine::Ref<engine::GameObject> Base;
  // Scene values.
  engine::GameObject* corruptedSaveScreen = nullptr;
  waveGenerator* WaveGenerator = nullptr;
  laboratory* _lab = nullptr;
  game::Base* __base = nullptr;
  // The corrupted-save screen's button was pressed.
  bool corrupted = false;

  // The lifetime statistics, in the order of the statistics file.
  int wins = 0;
  int loses = 0;
  int maxWave = 0;
  int totalWaves = 0;
  int gamesPlayed = 0;
  int maxMoney = 0;
  int totalMoney = 0;
  int enemyKills = 0;
  int bossKills = 0;
  int towersPlaced = 0;
  int vandixEarned = 0;
  int towersSold = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void dumpFields(engine::Json& out) const override;

  // --- run save ----------------------------------------------------------------------------------
  // Writes the tower XP, the run save and the hero and statistics files; nothing while the
  // tutorial runs or after a restore that failed.
  void Save();
  // Removes the run save's three files; after the corrupted-save screen, back to the main menu.
  void deleteSave();
  // Destroys every weather-control tower, without its teardown hook.
  void deleteWeatherTower();
  // The corrupted-save screen's button.
  void corruptedRestart();
  // Appends the map builder's blocks that still exist to `generatedBlocks`.
  void setup();
  // Rebuilds a continued run from the run save.
  void Load();
  // The restore found the run save unusable and shows the corrupted-save screen.
  bool restoreFailed() const { return restoreFailed_; }

  // --- profile files -----------------------------------------------------------------------------
  void loadHero();
  void saveHero();
  void loadHeroAmount();
  void saveHeroAmount();
  void loadStats();
  void saveStats();

  // The run save's records as a save would write them now.
  struct blocks levelRecord() const;
  struct towers towersRecord();
  Data dataRecord() const;

 private:
  void saveLevel();
  void saveTowers();
  void saveData();
  // Drops the entries of `generatedTowers` that no save keeps: gone, in hand, or an earthquake
  // not bought or a nanobot that never ran.
  void pruneTowers();
  void restoreMap(const struct blocks& saved);
  void restoreData(const Data& saved);
  void restoreTowers(const struct towers& saved);
  void failRestore(const std::string& why);

  bool restoreFailed_ = false;
};

// A scene object's name without the "(Clone)" its copies carry: its template's name.
std::string templateName(const std::string& objectName);

}  // namespace game
