// The hero collection: unlock and level costs, conversion, key crafting, the loot box's batches
// and its odds, and the two hero files kept current after each change.
#include "game/progression/heroCollection.h"

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "content/progression/heroCollection.h"
#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "game/progression/savingSystem.h"
#include "support/worldFixture.h"

namespace {

using engine::Prefs;

// Gives each test a saving component as the store of copies and levels, plus a reader for the JSON
// files that heroCollection writes.
class HeroCollectionTest : public testsupport::WorldTest {
 protected:
  game::savingSystem& save() {
    // Made on first use and then disabled, so it serves as a plain holder of the arrays. The game
    // object owns the component; save_ only points to it.
    if (!save_) {
      save_ = engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
      save_->setEnabled(false);
    }
    return *save_;
  }
  nlohmann::json stored(const char* name) const {
    // A missing file is read as an empty object, so a later lookup gives null and fails its check
    // instead of throwing.
    return nlohmann::json::parse(engine::Files::read(dataDir() + name).value_or("{}"));
  }

  game::savingSystem* save_ = nullptr;
};

TEST(HeroCollectionRules, LootTiersFollowTheRollAndTheProfileLevel) {
  struct Case {
    int roll, xpLevel, tier;
  };
  // At level 0 the middle tier starts at roll 96 and the top one at 99, and each level lowers both
  // by one: level 19 gives 77 and 80. A negative level counts as 0. At level 1000 the limits stop
  // at 1 and 4, so even then the low tier keeps roll 0.
  for (const Case c : {Case{0, 0, 0}, Case{95, 0, 0}, Case{96, 0, 1}, Case{98, 0, 1}, Case{99, 0, 2}, Case{76, 19, 0},
                       Case{77, 19, 1}, Case{79, 19, 1}, Case{80, 19, 2}, Case{99, -5, 2}, Case{0, 1000, 0},
                       Case{1, 1000, 1}, Case{4, 1000, 2}}) {
    SCOPED_TRACE(testing::Message() << "roll " << c.roll << " level " << c.xpLevel);
    EXPECT_EQ(game::lootTier(c.roll, c.xpLevel), c.tier);
  }
  struct Need {
    int level, copies;
  };
  // The need is 2 to the power of the level. Levels below 0 count as 0, and from 31 on, where the
  // power no longer fits an int, the result stays at the largest int.
  for (const Need n : {Need{-3, 1}, Need{0, 1}, Need{1, 2}, Need{2, 4}, Need{3, 8}, Need{30, 1 << 30},
                       Need{31, std::numeric_limits<int>::max()}, Need{1000, std::numeric_limits<int>::max()}}) {
    EXPECT_EQ(game::copiesNeeded(n.level), n.copies) << "level " << n.level;
  }
  EXPECT_EQ(game::heroTier(2), 0);
  EXPECT_EQ(game::heroTier(3), 1);
  EXPECT_EQ(game::heroTier(8), 2);
}

TEST(HeroCollectionRules, DrawsLandOnEveryHeroAndTheTopTierGrowsWithTheLevel) {
  // A fixed seed makes the draws repeatable, so the margins below cannot fail by chance from run
  // to run.
  engine::Random::seed(31);
  for (const int level : {0, 19}) {
    std::array<int, game::kHeroes> seen{};
    for (int i = 0; i < 20000; ++i) ++seen[static_cast<std::size_t>(game::drawLootHero(level))];
    // Heroes 6 to 8 form the top tier. At level 0 only roll 99 of 100 reaches it, about 200 of
    // 20000 draws; at level 19 rolls 80 to 99 do, about 4000.
    const int top = seen[6] + seen[7] + seen[8];
    for (int h = 0; h < game::kHeroes; ++h) EXPECT_GT(seen[static_cast<std::size_t>(h)], 0) << "hero " << h << " level " << level;
    // About 1 % at level 0 and 20 % at level 19.
    EXPECT_NEAR(top, level == 0 ? 200 : 4000, level == 0 ? 100 : 400) << "level " << level;
  }
}

TEST_F(HeroCollectionTest, UnlockAndLevelsCostDoublingCopiesAndTheFilesFollow) {
  game::heroCollection heroes(save());
  EXPECT_FALSE(heroes.unlock(2)) << "no copy yet";
  EXPECT_FALSE(heroes.upgrade(2)) << "a locked hero has no level-up";
  // 15 is the exact sum for the whole climb: 1 for the unlock, then 2, 4 and 8 for three
  // level-ups, leaving 12, 8 and 0. The hero starts at level 1 and ends at 4.
  save().heroAmount[2] = 15;
  EXPECT_TRUE(heroes.unlock(2));
  EXPECT_FALSE(heroes.unlock(2)) << "the digit is never appended twice";
  EXPECT_EQ(Prefs::getString("unlockedHeroes"), "2");
  for (const int expectLeft : {12, 8, 0}) {
    EXPECT_TRUE(heroes.upgrade(2));
    EXPECT_EQ(save().heroAmount[2], expectLeft);
  }
  EXPECT_EQ(save().heroLevels[2], 4);
  EXPECT_FALSE(heroes.upgrade(2)) << "16 needed, none left";
  // The files are read back from disk, so this fails if a change stays in memory only.
  EXPECT_EQ(stored("/savedHero.json")["heroLevels"][2], 4);
  EXPECT_EQ(stored("/savedHeroAmount.json")["heroAmount"][2], 0);
  EXPECT_FALSE(Prefs::getString("achievements_ready").find('o') != std::string::npos);
}

TEST_F(HeroCollectionTest, ConversionTakesTenAndALevelUpPaysFromWhatIsLeft) {
  game::heroCollection heroes(save());
  // The unlock takes 1 of the 12 and the conversion 10, which leaves 1 here and adds 1 copy of the
  // next hero.
  save().heroAmount[0] = 12;
  // Far more than the ten needed, so the refusal below cannot come from a lack of copies.
  save().heroAmount[8] = 40;
  EXPECT_TRUE(heroes.unlock(0));
  EXPECT_TRUE(heroes.convert(0));
  EXPECT_EQ(save().heroAmount[0], 1);
  EXPECT_EQ(save().heroAmount[1], 1);
  EXPECT_FALSE(heroes.upgrade(0)) << "two needed, one left after the conversion";
  EXPECT_FALSE(heroes.convert(0));
  EXPECT_FALSE(heroes.convert(8)) << "the last hero converts into nothing";
  EXPECT_EQ(save().heroAmount[8], 40);
  // Exactly ten is enough. The next hero's count in the file then reads 2, one from each
  // conversion.
  save().heroAmount[0] = 10;
  EXPECT_TRUE(heroes.convert(0));
  EXPECT_EQ(save().heroAmount[0], 0);
  EXPECT_EQ(stored("/savedHeroAmount.json")["heroAmount"][1], 2);
}

TEST_F(HeroCollectionTest, UnlockingTheLastHeroReadiesItsAchievementAndSelectionSetsTheHeroNumber) {
  game::heroCollection heroes(save());
  // Eight of the nine heroes are already unlocked, so the next unlock completes the set.
  Prefs::setString("unlockedHeroes", "01234567");
  save().heroAmount[8] = 1;
  EXPECT_TRUE(heroes.unlock(8));
  EXPECT_EQ(Prefs::getString("achievements_ready"), "o");
  heroes.select(8);
  // The pref holds the index plus one, so index 8 is stored as 9. Index 9 is out of range and must
  // leave the old choice in place.
  EXPECT_EQ(Prefs::getInt("hero"), 9);
  heroes.select(9);
  EXPECT_EQ(Prefs::getInt("hero"), 9) << "no such hero";
}

TEST_F(HeroCollectionTest, KeysAreCraftedOnlyWhenEveryMaterialCovers) {
  game::heroCollection heroes(save());
  const game::keyPrices& prices = content::progression::keyPrices();
  // Ten keys need 320 hydrolith. Both refusals must take nothing: the final amounts account for
  // just the two single keys, each costing 50 lunarium, 40 emberstone and 40 hydrolith, as in 450
  // - 2 * 50 = 350.
  Prefs::setInt("lunarium", 450);
  Prefs::setInt("emberstone", 360);
  Prefs::setInt("hydrolith", 319);
  EXPECT_FALSE(heroes.craftKeys(10, prices)) << "hydrolith one short";
  EXPECT_FALSE(heroes.craftKeys(3, prices)) << "no such offer";
  EXPECT_EQ(Prefs::getInt("heroKeys"), 0);
  EXPECT_TRUE(heroes.craftKeys(1, prices));
  EXPECT_TRUE(heroes.craftKeys(1, prices));
  EXPECT_EQ(Prefs::getInt("heroKeys"), 2);
  EXPECT_EQ(Prefs::getInt("lunarium"), 350);
  EXPECT_EQ(Prefs::getInt("emberstone"), 280);
  EXPECT_EQ(Prefs::getInt("hydrolith"), 239);
}

TEST_F(HeroCollectionTest, ABatchSpendsOneKeyPerSpinAndIsRefusedWhenTheKeysFallShort) {
  engine::Random::seed(5);
  game::heroCollection heroes(save());
  heroes.addKey(9);
  // A mode the keys cannot cover falls back to 1. The spin checks again for itself and refuses the
  // whole batch rather than playing the nine it could pay for.
  EXPECT_EQ(heroes.changeMode(10), 1) << "nine keys cannot start ten";
  EXPECT_TRUE(heroes.spin(10).empty());
  EXPECT_EQ(Prefs::getInt("heroKeys"), 9);
  EXPECT_EQ(heroes.changeMode(5), 5);
  const std::vector<int> won = heroes.spin(5);
  ASSERT_EQ(won.size(), 5u);
  EXPECT_EQ(Prefs::getInt("heroKeys"), 4);
  // Each spin adds one copy, so five spins must add up to five across all heroes, whichever were
  // drawn. The same sum is then taken from the saved file.
  int copies = 0;
  for (const int c : save().heroAmount) copies += c;
  EXPECT_EQ(copies, 5);
  int storedCopies = 0;
  const nlohmann::json amounts = stored("/savedHeroAmount.json")["heroAmount"];
  for (const auto& c : amounts) storedCopies += c.get<int>();
  EXPECT_EQ(storedCopies, 5);
  // Four is the number of keys left, so the batch runs and brings the count to 0.
  EXPECT_EQ(heroes.spin(4).size(), 4u) << "exactly enough";
  EXPECT_EQ(Prefs::getInt("heroKeys"), 0);
}

}  // namespace
