// The hero collection of the main menu: copies and levels of the nine heroes kept in the save
// system's hero lists, hero keys crafted from the three materials, the loot box that turns keys
// into copies, and the hero chosen for the next battle.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/progression/saveRecords.h"

namespace game {

class savingSystem;

// The three materials in the order of a price: lunarium, emberstone, hydrolith.
using materialPrice = std::array<int, 3>;

// What 1, 5 and 10 keys cost.
struct keyPrices {
  materialPrice one{};
  materialPrice five{};
  materialPrice ten{};
};

// Heroes 0..2 are tier 0, 3..5 tier 1, 6..8 tier 2; the tier colours a loot-box result.
int heroTier(int heroIndex);
// Copies the next level costs: 1 to unlock, then 2, 4, 8, ...; a level past the int range
// costs the most an int holds, and a damaged negative level costs what unlocking does.
int copiesNeeded(int level);
// The tier a roll of 0..99 gives at profile level `xpLevel`.
int lootTier(int roll, int xpLevel);
// One loot-box draw: a roll, its tier, then one of the tier's three heroes.
int drawLootHero(int xpLevel);
// "unlockedHeroes" holds the hero's digit.
bool heroUnlocked(int heroIndex);

// Every operation works on the hero lists of `save` and keeps both hero files current.
class heroCollection {
 public:
  explicit heroCollection(savingSystem& save) : save_(save) {}

  // Each returns whether it went through; a refusal plays the not-enough sound.
  bool unlock(int heroIndex);
  bool upgrade(int heroIndex);
  bool convert(int indexFrom);
  // The chosen hero as the battle's hero button reads it.
  void select(int heroIndex);
  bool craftKeys(int amount, const keyPrices& prices);
  void addKey(int keys);

  // The batch size a mode button asks for, or 1 when the keys fall short.
  int changeMode(int mode);
  // A batch of `mode` spins, one key each; the heroes won in order, none when the keys fall short.
  std::vector<int> spin(int mode);
  // One spin of a batch: spends a key and draws the hero it wins; -1 without a key.
  int takeSpin();
  // The copy a spin won, stored at once.
  void grant(int heroIndex);

  void saveHeroLevels();

  // The notices of a refusal, by language.
  std::vector<std::string> notEnoughHeroes{"Not enough heroes to convert", "Nie je dostatok hrdinov pre konverziu",
                                           "Není dostatek hrdinů pro konverzi", "Недостаточно героев для конвертации"};
  std::vector<std::string> notEnoughMaterials{"Not enough materials", "Nie je dostatok materialov",
                                              "Není dostatek materialů", "Недостаточно материалов"};

 private:
  bool valid(int heroIndex) const { return heroIndex >= 0 && heroIndex < kHeroes; }
  void refuse(const std::vector<std::string>* notice = nullptr);

  savingSystem& save_;
};

}  // namespace game
