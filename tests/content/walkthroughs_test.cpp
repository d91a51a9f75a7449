// The menu screens' walkthroughs in the real main menu: each shows its first step when its screen
// opens, with the control it explains lifted above the dim, walks to its end through its Next
// buttons and stays silent afterwards.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "game/tutorial/screenTutorial.h"
#include "support/menuScreenFixture.h"

using engine::Prefs;

namespace {

class WalkthroughsTest : public testsupport::MenuScreenTest {
 protected:
  // The menu with a profile record holding `wins`, past its coming up.
  void openMenuWithWins(int wins) {
    ASSERT_TRUE(engine::Files::write(dataDir() + "/savedStats.json",
                                     engine::cat("{\"wins\":", wins, ",\"loses\":0,\"maxWave\":0,\"totalWaves\":0,"
                                                 "\"gamesPlayed\":0,\"maxMoney\":0,\"totalMoney\":0,\"enemyKills\":0,"
                                                 "\"bossKills\":0,\"towersPlaced\":0,\"vandixEarned\":0,\"towersSold\":0}")));
    openMenu();
    // The profile screen wakes for half a second and the black screen fades as long.
    runSeconds(1.0);
  }
  static game::screenTutorial* walkthrough(const std::string& name) {
    engine::GameObject* go = engine::findObjectByName(name + " Walkthrough", true);
    return go ? go->getComponent<game::screenTutorial>() : nullptr;
  }
  static engine::GameObject* step(game::screenTutorial* walk, int i) {
    return walk->parts[static_cast<std::size_t>(i)];
  }
};

TEST_F(WalkthroughsTest, EachScreenWalksThroughItsStepsOnceWithTheExplainedControlAboveTheDim) {
  struct Case {
    const char* opener;  // the button that opens the screen; none for the menu's own
    const char* name;
    const char* firstLift;
    const char* home;  // the lifted control's parent
    int steps;
    // Only the menu's own walkthrough needs a win; without one it stays out of the others' way.
    int wins;
  };
  const Case cases[] = {
      {"Heroes Button", "Heroes", "Hero 1", "Heroes Screen Panel", 3, 0},
      {"Enhancements Button", "Enhancements", "Enhancement A1", "Enhancements Screen Panel", 3, 0},
      {"Profile Button", "Leveling", "Player Card", "Profile Panel", 4, 0},
      {nullptr, "Leveling Pop-up", "Profile Button", "Menu Canvas", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::deleteAll();
    openMenuWithWins(c.wins);
    if (c.opener) tap(c.opener);
    game::screenTutorial* walk = walkthrough(c.name);
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(static_cast<int>(walk->parts.size()), c.steps);
    EXPECT_EQ(walk->curPart, 0);
    EXPECT_TRUE(step(walk, 0)->activeInHierarchy());
    EXPECT_EQ(Prefs::getInt(c.name), 0) << "seeded";
    engine::GameObject* lifted = engine::findObjectByName(c.firstLift, true);
    ASSERT_NE(lifted, nullptr);
    // Last under the dim: drawn over it and over the step's text.
    EXPECT_EQ(lifted->transform()->parent(), step(walk, 0)->transform());
    EXPECT_EQ(lifted->transform()->siblingIndex(), step(walk, 0)->transform()->childCount() - 1);

    for (int i = 0; i < c.steps; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(walk->curPart, i);
      EXPECT_TRUE(step(walk, i)->activeInHierarchy());
      tap("Walkthrough Next Button");
      runSeconds(0.3);
      EXPECT_FALSE(step(walk, i)->activeSelf());
    }
    EXPECT_TRUE(walk->isCompleted);
    EXPECT_EQ(Prefs::getInt(c.name), 1);
    ASSERT_NE(lifted->transform()->parent(), nullptr);
    EXPECT_EQ(lifted->transform()->parent()->gameObject()->name(), c.home) << "put back";

    // A later menu and screen show nothing.
    openMenuWithWins(c.wins);
    if (c.opener) tap(c.opener);
    for (engine::GameObject* part : walkthrough(c.name)->parts) EXPECT_FALSE(part->activeInHierarchy());
  }
}

TEST_F(WalkthroughsTest, TheLevelingPopUpWaitsForAProfileWithAWin) {
  for (int wins : {0, 1}) {
    SCOPED_TRACE(wins);
    Prefs::deleteAll();
    openMenuWithWins(wins);
    EXPECT_EQ(walkthrough("Leveling Pop-up")->parts[0]->activeInHierarchy(), wins == 1);
  }
}

}  // namespace
