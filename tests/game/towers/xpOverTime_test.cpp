/*
 * Checks how much tower XP an earner pays into the profile, and when, for plain and modified runs.
 * An xpOverTime component is given an amount and a source, time is run, and the total is read from
 * savingTowerXp under that source. The run's kind comes from Prefs, so it is set before the earner
 * is created.
 */
#include "game/towers/xpOverTime.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "game/progression/savingTowerXp.h"
#include "support/towerFixture.h"

namespace {

class XpOverTimeTest : public towertest::TowerTest {
 protected:
  game::xpOverTime* earner(int xpPerSecond, const char* source = "Soldier") {
    auto* x = engine::GameObject::create("Earner")->addComponent<game::xpOverTime>();
    x->xpPerSecond = xpPerSecond;
    x->source = source;
    return x;
  }
  int soldierXp() const { return game::savingTowerXp::Instance->towersXp.at("Soldier"); }
};

TEST_F(XpOverTimeTest, PaysByRunKindOnItsOwnTimer) {
  struct Case {
    const char* what;
    const char* modifier;
    int xpPerSecond;
    double seconds;
    int xp;
  };
  // The first payment comes after half a period: a 20 s timer pays at 10 s and 30 s, so 2 a time
  // makes 4 by 30.1 s, and a 10 s timer pays at 5, 15 and 25 s. Plain runs pay 2 for a setting of
  // 5 and still 1 for 0.
  const Case cases[]{
      {"plain run, 1: nothing before 10 s", nullptr, 1, 9.9, 0},
      {"plain run, 1: 1 at 10 s", nullptr, 1, 10.1, 1},
      {"plain run, 1: 1 every 20 s", nullptr, 1, 30.1, 2},
      {"plain run, 5: 2 every 20 s", nullptr, 5, 30.1, 4},
      {"plain run, 0: still 1", nullptr, 0, 10.1, 1},
      {"hardcore, 5: 5 at 5 s", "hardcore", 5, 5.1, 5},
      {"inflation, 5: 5 every 10 s", "inflation", 5, 15.1, 10},
      {"two-sided, 1: 1 every 10 s", "doubleSided", 1, 25.1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    // All three are cleared so that a case runs with its own modifier alone.
    for (const char* key : {"hardcore", "inflation", "doubleSided"}) engine::Prefs::setInt(key, 0);
    if (c.modifier) engine::Prefs::setInt(c.modifier, 1);
    earner(c.xpPerSecond);
    runSeconds(c.seconds);
    EXPECT_EQ(soldierXp(), c.xp);
  }
}

TEST_F(XpOverTimeTest, AKindTheProfileDoesNotListEarnsNothing) {
  earner(5, "Nowhere");
  runSeconds(21.0);
  // Not even an empty entry may be added for an unknown source.
  EXPECT_EQ(game::savingTowerXp::Instance->towersXp.count("Nowhere"), 0u);
}

}  // namespace
