/*
 * Spends hero copies, materials and keys, and records what they buy. Unlocking, upgrading and
 * converting check the index and the price first, then change the save system's lists through a
 * reference and write both files with saveHeroLevels, so a refusal leaves the lists as they were.
 * Keys, materials, the unlocked digits and the chosen hero live in Prefs instead. A loot-box spin
 * has two steps: takeSpin pays the key and draws a hero, and grant adds the copy.
 */
#include "game/progression/heroCollection.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "game/progression/achievementsReady.h"
#include "game/progression/savingSystem.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/notification.h"

namespace game {

namespace {

constexpr const char* kUnlocked = "unlockedHeroes";
constexpr const char* kKeys = "heroKeys";

audioPlayer* sound() { return audioPlayer::Instance; }

}  // namespace

int heroTier(int heroIndex) { return heroIndex / 3; }

int copiesNeeded(int level) {
  if (level <= 0) return 1;
  // Shifting 1 by 31 would leave the int range, so the doubling stops here; level 3 still gives 1
  // << 3 = 8.
  if (level >= 31) return std::numeric_limits<int>::max();
  return 1 << level;
}

// Each level up to 95 moves one roll in a hundred from tier 0 to tier 2, while tier 1 keeps three.
// At level 10, rolls 0 to 85 give tier 0, 86 to 88 tier 1 and 89 to 99 tier 2.
int lootTier(int roll, int xpLevel) {
  // A damaged level must not push the odds past certainty either way.
  const int level = std::clamp(xpLevel, 0, 95);
  if (roll <= 95 - level) return 0;
  if (roll <= 98 - level) return 1;
  return 2;
}

int drawLootHero(int xpLevel) {
  const int tier = lootTier(engine::Random::range(0, 100), xpLevel);
  return tier * 3 + engine::Random::range(0, 3);
}

bool heroUnlocked(int heroIndex) {
  if (heroIndex < 0 || heroIndex >= kHeroes) return false;
  return engine::Prefs::getString(kUnlocked).find(static_cast<char>('0' + heroIndex)) != std::string::npos;
}

void heroCollection::refuse(const std::vector<std::string>* notice) {
  if (sound()) sound()->playNotEnough();
  if (notice && notification::Instance) notification::Instance->show(*notice);
}

bool heroCollection::unlock(int heroIndex) {
  if (!valid(heroIndex) || heroUnlocked(heroIndex)) return false;
  int& copies = save_.heroAmount[heroIndex];
  if (copies < 1) {
    refuse();
    return false;
  }
  copies = engine::saturatingAdd(copies, -1);
  int& level = save_.heroLevels[heroIndex];
  level = engine::saturatingAdd(level, 1);
  // The first test turns away a hero whose digit is already present, so no digit is appended
  // twice.
  engine::Prefs::setString(kUnlocked, engine::Prefs::getString(kUnlocked) + static_cast<char>('0' + heroIndex));
  saveHeroLevels();
  if (sound()) sound()->playMoney();
  int unlocked = 0;
  for (int i = 0; i < kHeroes; ++i) unlocked += heroUnlocked(i) ? 1 : 0;
  if (unlocked == kHeroes) {
    engine::log(engine::cat("All heroes unlocked: ", unlocked));
    markAchievementReady("o");
  }
  return true;
}

bool heroCollection::upgrade(int heroIndex) {
  // The level-up buttons show only for an unlocked hero.
  if (!valid(heroIndex) || !heroUnlocked(heroIndex)) return false;
  int& copies = save_.heroAmount[heroIndex];
  int& level = save_.heroLevels[heroIndex];
  const int needed = copiesNeeded(level);
  if (copies < needed) {
    refuse();
    return false;
  }
  // The test above keeps this from going below zero: 7 copies at level 2 pay 4 and leave 3.
  copies = engine::saturatingAdd(copies, -static_cast<std::int64_t>(needed));
  level = engine::saturatingAdd(level, 1);
  saveHeroLevels();
  if (sound()) sound()->playPlacing();
  return true;
}

bool heroCollection::convert(int indexFrom) {
  // The last hero has nothing to become.
  if (!valid(indexFrom) || indexFrom + 1 >= kHeroes) {
    engine::logError(engine::cat("Hero ", indexFrom, " has no next hero to convert into; nothing converted"));
    return false;
  }
  int& copies = save_.heroAmount[indexFrom];
  if (copies < 10) {
    refuse(&notEnoughHeroes);
    return false;
  }
  // Ten copies become one of the next hero: 23 copies of hero 2 leave 13, and hero 3 gains 1.
  copies = engine::saturatingAdd(copies, -10);
  save_.heroAmount[indexFrom + 1] = engine::saturatingAdd(save_.heroAmount[indexFrom + 1], 1);
  saveHeroLevels();
  if (sound()) sound()->playMoney();
  return true;
}

void heroCollection::select(int heroIndex) {
  if (!valid(heroIndex)) return;
  if (sound()) sound()->playPlane();
  // Stored one higher than the index, so hero 0 is saved as 1 and a stored 0 matches no hero.
  engine::Prefs::setInt("hero", heroIndex + 1);
}

bool heroCollection::craftKeys(int amount, const keyPrices& prices) {
  const materialPrice* price = amount == 1 ? &prices.one : amount == 5 ? &prices.five : amount == 10 ? &prices.ten : nullptr;
  if (!price) return false;
  static constexpr std::array<const char*, 3> kMaterials{"lunarium", "emberstone", "hydrolith"};
  // All three materials are checked before the first is spent, so a shortage of the last cannot
  // leave the others already paid.
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    if (engine::Prefs::getInt(kMaterials[i]) < (*price)[i]) {
      refuse(&notEnoughMaterials);
      return false;
    }
  }
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    engine::Prefs::setInt(kMaterials[i], engine::saturatingAdd(engine::Prefs::getInt(kMaterials[i]), -static_cast<std::int64_t>((*price)[i])));
  }
  addKey(amount);
  if (sound()) sound()->playMoney();
  return true;
}

void heroCollection::addKey(int keys) { engine::Prefs::setInt(kKeys, engine::saturatingAdd(engine::Prefs::getInt(kKeys), keys)); }

int heroCollection::changeMode(int mode) {
  if (engine::Prefs::getInt(kKeys) >= mode) {
    if (sound()) sound()->playToggle();
    return mode == 5 || mode == 10 ? mode : 1;
  }
  refuse();
  return 1;
}

std::vector<int> heroCollection::spin(int mode) {
  std::vector<int> won;
  // Keys for the whole batch are required up front, so takeSpin does not run out partway.
  if (mode < 1 || engine::Prefs::getInt(kKeys) < mode) {
    refuse();
    return won;
  }
  if (sound()) sound()->playSpin();
  for (int i = 0; i < mode; ++i) {
    const int hero = takeSpin();
    grant(hero);
    if (sound()) sound()->playCaseWin();
    won.push_back(hero);
  }
  return won;
}

int heroCollection::takeSpin() {
  if (engine::Prefs::getInt(kKeys) < 1) return -1;
  // The key goes before the draw, so the caller owes the player the returned hero until grant
  // runs.
  addKey(-1);
  return drawLootHero(engine::Prefs::getInt("xpLevel"));
}

void heroCollection::grant(int heroIndex) {
  // Also drops the -1 that takeSpin returns without a key.
  if (!valid(heroIndex)) return;
  save_.heroAmount[heroIndex] = engine::saturatingAdd(save_.heroAmount[heroIndex], 1);
  saveHeroLevels();
}

void heroCollection::saveHeroLevels() {
  save_.saveHero();
  save_.saveHeroAmount();
}

}  // namespace game
