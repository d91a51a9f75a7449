// The profile level: XP into levels, the forty rewards with their limits, frames and badges bought
// and kept, the stored level state and the statistics shown.
#include "game/progression/levels.h"

#include <gtest/gtest.h>

#include <string>

#include "content/ui/profileScreen.h"
#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "support/worldFixture.h"

namespace {

using engine::Prefs;

class LevelsTest : public testsupport::WorldTest {
 protected:
  // The menu's profile as the scene makes it, started and hidden again by its widget.
  game::levels& menu() {
    // The profile reads its stored values while it starts, so a test sets its Prefs before calling
    // this. The 0.6 s outlast the half second for which the screen shows itself.
    engine::GameObject* canvas = engine::ui::createCanvas("Menu Canvas");
    content::addProfile(canvas->transform());
    runSeconds(0.6);
    return *game::levels::Instance;
  }
};

TEST_F(LevelsTest, XpBecomesSeveralLevelsAtOnceAndAccumulatesAtTheTop) {
  Prefs::setInt("xp", 260);
  game::levels& l = menu();
  // The first two levels cost 250 XP together, so 260 leaves 10 towards the third, which costs
  // 200. Twenty flags are stored, the first two of them set.
  EXPECT_EQ(l.xpLevel, 2);
  EXPECT_EQ(l.xp, 10);
  EXPECT_EQ(Prefs::getString("clearedLevels"), "11" + std::string(18, '0'));
  EXPECT_EQ(l.xpText->text(), "10 / 200");
  EXPECT_EQ(game::portableLevels::Instance->xpLevel, 2);
  EXPECT_FALSE(w().findObjectByName("Profile Screen", true)->activeSelf()) << "shown only for the first 0.5 s";

  l.xpLevel = 19;
  // At level 19 XP is no longer spent: 10 + 50000 + 10 = 50020 stays whole, although it is far
  // above the 4000 shown beside it.
  l.addXp(50000);
  l.addXp(10);
  EXPECT_EQ(l.xpLevel, 19);
  EXPECT_EQ(Prefs::getInt("xp"), 50020) << "the 10 left over, then all of it";
  EXPECT_EQ(l.xpText->text(), "50020 / 4000");
}

TEST_F(LevelsTest, AShortClearedStringLeavesTheRestUnclearedAndAZeroThresholdGivesNothing) {
  Prefs::setString("clearedLevels", "101");
  game::levels& l = menu();
  EXPECT_TRUE(l.clearedLevels[0]);
  EXPECT_FALSE(l.clearedLevels[1]);
  EXPECT_TRUE(l.clearedLevels[2]);
  EXPECT_FALSE(l.clearedLevels[3]);
  EXPECT_EQ(Prefs::getString("clearedLevels"), "101" + std::string(17, '0'));
  // Zero XP already meets a threshold of zero, so a plain comparison would hand out the level for
  // nothing.
  l.levelsToXpValues[0] = 0;
  l.calculateLevels("test");
  EXPECT_EQ(l.xpLevel, 0);
}

TEST_F(LevelsTest, EveryRewardStoresItsLetterAtItsLevelAndGrantsItsPrize) {
  game::levels& l = menu();
  for (const game::levelReward& r : game::rewardTable()) {
    // Two neighbouring numbers share a level because the integer division drops the half: 8 and 9
    // both give 4.
    const int needed = game::rewardNumber(r.letter) / 2;
    // A claim left from an earlier round would refuse the other reward of the same column.
    l.claimedRewards.clear();
    l.xpLevel = needed - 1;
    const std::string letter(1, r.letter);
    if (needed > 0) {
      l.getReward(letter);
      EXPECT_TRUE(l.claimedRewards.empty()) << letter << " is refused below its level";
    }
    if (needed > game::kMaxLevel) continue;  // "T" asks for a level the profile never reaches
    l.xpLevel = needed;
    const char* key = game::rewardKey(r.kind);
    // A null key means that the kind has no counter in Prefs to compare.
    const int before = key ? Prefs::getInt(key) : 0;
    const int earned = l.vandixEarned;
    l.getReward(letter);
    EXPECT_EQ(l.claimedRewards, std::string(1, r.stored)) << letter;
    if (key) {
      EXPECT_EQ(Prefs::getInt(key), before + r.amount) << letter;
    }
    if (r.kind == game::rewardKind::vandix) {
      EXPECT_EQ(l.vandixEarned, earned + r.amount);
    }
    if (r.kind == game::rewardKind::frame) {
      EXPECT_NE(Prefs::getString("unlockedFrames").find(r.item), std::string::npos);
    }
    if (r.kind == game::rewardKind::badge) {
      EXPECT_NE(Prefs::getString("unlockedBadges").find(r.item), std::string::npos);
    }
  }
  EXPECT_NE(engine::Files::read(dataDir() + "/savedStats.json").value_or("").find("\"vandixEarned\":"),
            std::string::npos);
}

TEST_F(LevelsTest, AColumnPaysOnceWhicheverRewardWasTaken) {
  game::levels& l = menu();
  l.xpLevel = 5;
  l.getReward("e");
  EXPECT_EQ(l.claimedRewards, "E");
  // Entries 4 and 24 are the two rewards of one column, twenty apart; taking either one locks
  // both.
  EXPECT_FALSE(l.rewardsButtons[4]->interactable());
  EXPECT_FALSE(l.rewardsButtons[24]->interactable());
  EXPECT_NE(l.levelImg[4]->color(), l.levelImg[3]->color());
  l.getReward("E");
  EXPECT_EQ(l.claimedRewards, "E") << "the column's other reward is refused";
  l.getReward("?");
  l.getReward("");
  EXPECT_EQ(l.claimedRewards, "E");
}

TEST_F(LevelsTest, ABoughtFrameIsWornAndKeptInTheNextMenu) {
  Prefs::setInt("vandix", 1500);
  {
    game::levels& l = menu();
    EXPECT_EQ(l.unlockedFrames, "de") << "every profile owns two frames and a badge";
    EXPECT_EQ(l.unlockedBadges, "d");
    // Frame 1 costs more than the 1500 held, while frame 0 costs 1000 and leaves 500. Index 40
    // names no frame and must add no letter to the list, which is "dea" in the next menu.
    l.buyFrame(1);
    EXPECT_EQ(Prefs::getInt("vandix"), 1500) << "too dear";
    l.buyFrame(0);
    EXPECT_EQ(Prefs::getInt("vandix"), 500);
    l.buyFrame(40);
    l.selectFrame(0);
    EXPECT_TRUE(l.frameObj->activeSelf());
    EXPECT_FALSE(l.buyFrameButtons[0]->activeSelf());
    EXPECT_TRUE(l.selectFrameButtons[0]->activeSelf());
  }
  // The block above ends the reference before its world goes, so what the new menu shows has to
  // come from storage.
  restartWorld();
  game::levels& again = menu();
  EXPECT_EQ(again.unlockedFrames, "dea");
  EXPECT_EQ(again.selectedFrame, 0);
  EXPECT_FALSE(again.buyFrameButtons[0]->activeSelf());
}

TEST_F(LevelsTest, TheStatisticsComeFromTheFileAndAverageZeroWithoutGames) {
  game::levels& l = menu();
  EXPECT_EQ(l.averageWavesText->text(), "0");
  EXPECT_TRUE(engine::Files::exists(dataDir() + "/savedStats.json")) << "the screen creates the file";
  ASSERT_TRUE(engine::Files::write(dataDir() + "/savedStats.json", R"({"wins":2,"totalWaves":7,"gamesPlayed":2})"));
  l.loadStats();
  EXPECT_EQ(l.winsText->text(), "2");
  // 7 waves in 2 games make 3.5, which is shown rounded as 4. A key absent from the file, as for
  // the towers sold, counts as 0.
  EXPECT_EQ(l.averageWavesText->text(), "4");
  EXPECT_EQ(l.towersSoldText->text(), "0");
}

}  // namespace
