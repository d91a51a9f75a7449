// The records of the run save's three files and of the hero and statistics files of the profile,
// member for member as they are stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/record.h"

namespace game {

// stats takes these two classes by reference only, so naming them is enough here, and
// savingSystem.h can include this header without a cycle.
class savingSystem;
class levels;

// --- the run save: "/savedLevel.json", "/savedTowers.json", "/savedData.json" --------------------

// One map block: its template and where it rests.
struct level {
  std::string name;
  engine::Vec3 position{0.0f};
  // Saves leave this empty and the restore does not read it; a block is rebuilt from its name and
  // position alone.
  std::vector<engine::ObjectRef> blocks;

  // Each call pairs a stored key with its member. The visitor gets a mutable reference, so one
  // list can serve reading as well as writing. The keys are what existing files hold: renaming a
  // member in code is harmless as long as its quoted key stays.
  template <class V>
  void fields(V& v) {
    v("name", name);
    v("position", position);
    v("blocks", blocks);
  }
};

struct blocks {
  std::vector<level> _blocks;
  bool firstTowerPlaced = false;

  template <class V>
  void fields(V& v) {
    v("_blocks", _blocks);
    v("firstTowerPlaced", firstTowerPlaced);
  }
};

// One placed tower. The six price members are filled only in inflation runs.
struct tower {
  std::string name;
  engine::Vec3 position{0.0f};
  // The three levels are copied from the tower's acting component and stay 0 for a tower that has
  // none.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  // The save system neither fills nor reads this; a tower is made again from its name.
  engine::ObjectRef prefab;
  int cost = 0;
  // The only price number the restore puts back on the blueprint.
  int placedAmmount = 0;
  int savedCost = 0;
  int updatePriceStep = 0;
  int initialCost = 0;
  // The key by which the restore asks the shop for the tower's blueprint.
  std::string towerField;

  template <class V>
  void fields(V& v) {
    v("name", name);
    v("position", position);
    v("curDmg", curDmg);
    v("curRng", curRng);
    v("curSpd", curSpd);
    v("prefab", prefab);
    v("cost", cost);
    v("placedAmmount", placedAmmount);
    v("savedCost", savedCost);
    v("updatePriceStep", updatePriceStep);
    v("initialCost", initialCost);
    v("towerField", towerField);
  }
};

struct towers {
  std::vector<tower> _towers;

  template <class V>
  void fields(V& v) {
    v("_towers", _towers);
  }
};

// The run's state.
struct Data {
  using composition = std::array<std::int32_t, 10>;

  int wave = 0;
  int money = 0;
  int temperature = 0;
  int radSupLvl = 0;
  // Holds the laboratory's radDecAmount, in spite of the different name; saving and restoring both
  // make that crossing.
  int radDecLvl = 0;
  int catSupLvl = 0;
  int RP = 0;
  int curBoss = 0;
  int curMiniBoss = 0;
  int maxWaveLevel = 0;
  float hp = 0.0f;
  float cataclysm = 0.0f;
  float radioactivity = 0.0f;
  engine::Vec3 basePos{0.0f};
  std::vector<std::string> unlockedTowers;
  // Restored into both the map builder and the wave generator, which each keep a copy.
  bool isDoubleSided = false;
  bool hot = false;
  bool cold = false;
  // This flag and cataPlaced are read off the shop's cross images, not off the placed towers.
  bool wcPlaced = false;
  bool cataPlaced = false;
  std::vector<std::int32_t> bossSequence;
  std::vector<std::int32_t> miniBossSequence;
  composition waveSize{};
  composition savedWaveSize{};
  composition backupWaveSize{};

  template <class V>
  void fields(V& v) {
    v("wave", wave);
    v("money", money);
    v("temperature", temperature);
    v("radSupLvl", radSupLvl);
    v("radDecLvl", radDecLvl);
    v("catSupLvl", catSupLvl);
    v("RP", RP);
    v("curBoss", curBoss);
    v("curMiniBoss", curMiniBoss);
    v("maxWaveLevel", maxWaveLevel);
    v("hp", hp);
    v("cataclysm", cataclysm);
    v("radioactivity", radioactivity);
    v("basePos", basePos);
    v("unlockedTowers", unlockedTowers);
    v("isDoubleSided", isDoubleSided);
    v("hot", hot);
    v("cold", cold);
    v("wcPlaced", wcPlaced);
    v("cataPlaced", cataPlaced);
    v("bossSequence", bossSequence);
    v("miniBossSequence", miniBossSequence);
    v("waveSize", waveSize);
    v("savedWaveSize", savedWaveSize);
    v("backupWaveSize", backupWaveSize);
  }
};

// --- the profile: "/savedHero.json", "/savedHeroAmount.json", "/savedStats.json" -----------------

inline constexpr int kHeroes = 9;
using heroList = std::array<int, kHeroes>;

// The save system builds this as Hero{heroLevels}, so it has to stay constructible from the one
// array in braces; the same goes for HeroAmount.
struct Hero {
  heroList heroLevels{};

  template <class V>
  void fields(V& v) {
    v("heroLevels", heroLevels);
  }
};

struct HeroAmount {
  heroList heroAmount{};

  template <class V>
  void fields(V& v) {
    v("heroAmount", heroAmount);
  }
};

// The twelve lifetime statistics.
struct stats {
  // The order of these members matters to from(), which fills them by position.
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

  // The save system's counters, and back.
  static stats of(const savingSystem& save);
  void loadToSavingSystem(savingSystem& save) const;
  // The profile screen's copy, and back.
  static stats of(const levels& screen);
  void loadToStats(levels& screen) const;

  // Any holder of the twelve counters under their own names.
  template <class T>
  static stats from(const T& s) {
    // The values land in declaration order. All twelve are ints, so two swapped entries would
    // still compile and would quietly trade, say, wins for loses.
    return {s.wins,       s.loses,      s.maxWave,   s.totalWaves,   s.gamesPlayed,  s.maxMoney,
            s.totalMoney, s.enemyKills, s.bossKills, s.towersPlaced, s.vandixEarned, s.towersSold};
  }
  template <class T>
  void copyTo(T& s) const {
    // Goes by name, so order is free here, but T must have all twelve members under exactly these
    // names.
    s.wins = wins;
    s.loses = loses;
    s.maxWave = maxWave;
    s.totalWaves = totalWaves;
    s.gamesPlayed = gamesPlayed;
    s.maxMoney = maxMoney;
    s.totalMoney = totalMoney;
    s.enemyKills = enemyKills;
    s.bossKills = bossKills;
    s.towersPlaced = towersPlaced;
    s.vandixEarned = vandixEarned;
    s.towersSold = towersSold;
  }

  template <class V>
  void fields(V& v) {
    // A new counter needs a line here as well as in from() and copyTo(). The save system's debug
    // dump also takes its counter names from this list.
    v("wins", wins);
    v("loses", loses);
    v("maxWave", maxWave);
    v("totalWaves", totalWaves);
    v("gamesPlayed", gamesPlayed);
    v("maxMoney", maxMoney);
    v("totalMoney", totalMoney);
    v("enemyKills", enemyKills);
    v("bossKills", bossKills);
    v("towersPlaced", towersPlaced);
    v("vandixEarned", vandixEarned);
    v("towersSold", towersSold);
  }
};

}  // namespace game
