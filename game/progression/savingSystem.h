// The save system of a scene. So far it holds the battle's copy of the lifetime statistics,
// which the battle's parts raise as things happen; the run save and the profile files join it.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives for one scene; the counters are the profile's, loaded into and saved from this copy.
class savingSystem : public engine::Component {
 public:
  static savingSystem* Instance;

  // Set while a continued run restores its map: path pieces and way points leave their own
  // start-up to the restore.
  bool load = false;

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
  void OnDestroy() override;

  // Writes the run save; called at the battle's ready step.
  void Save();
};

}  // namespace game
