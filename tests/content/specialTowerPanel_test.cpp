// The battle's selected-tower panel on the towers without a gun of their own: which rows and
// pictures each kind shows, and what one level of each stat does to the tower and its rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/towers/earthquakeTower.h"
#include "content/towers/guardTowers.h"
#include "content/towers/specialTowers.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/run/playerStats.h"
#include "game/towers/Upgrades.h"
#include "game/towers/evolutions.h"
#include "support/towerHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;

// What a tower's acting component holds after the levels: the stats one level of each changes
// and its three level fields.
struct Acting {
  float a, b;
  int dmg, spd, rng;
};

// Pointers to members let one function read two float stats from different component types. A
// tower without the component gives -1 throughout, which then fails the check that each level is
// 1.
template <class C>
Acting actingOf(const GameObject& tower, float C::*a, float C::*b) {
  const C* c = tower.getComponent<C>();
  if (!c) return {-1.0f, -1.0f, -1, -1, -1};
  return {c->*a, c->*b, c->curDmg, c->curSpd, c->curRng};
}

class SpecialTowerPanelTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Prefs::setInt("tutorial", 1);
    engine::Prefs::setString("firstTimeOnPlanet", "HE");
    w().loadSceneNow("SampleScene");
    frames(1);
    // The panel is looked up with the flag for inactive objects, since no tower has been selected
    // yet.
    panel = w().findObjectOfType<game::Upgrades>(true);
    ASSERT_NE(panel, nullptr);
    // Ample for the whole table: five towers at 300 each take 1500.
    game::playerStats::money = 100000;
  }
  // Money is static and outlives the world, so it is cleared to keep the 100000 from reaching
  // later tests.
  void TearDown() override {
    game::playerStats::money = 0;
    WorldTest::TearDown();
  }
  // Reads the number at the front of the row's text and ignores what follows, such as a unit; text
  // that starts with no number reads as 0.
  static float shown(const engine::ui::Text* row) { return std::strtof(row->text().c_str(), nullptr); }

  game::Upgrades* panel = nullptr;
};

TEST_F(SpecialTowerPanelTest, EachKindShowsItsOwnRowsAndEachLevelDoesWhatItsTableSays) {
  enum class Row { damage, speed, range };
  struct Case {
    const char* tower;
    bool speedRow, rangeRow;
    // The pictures of the damage and speed rows, by the panel's icon fields.
    engine::ui::SpriteRef game::Upgrades::*damageIcon;
    engine::ui::SpriteRef game::Upgrades::*speedIcon;
    // What one damage, one speed and one range level add to the rows, in that order.
    Row rows[3];
    // Paired with `rows` by index: step i is added to row i when level i is bought, so two levels
    // may feed the same row.
    float steps[3];
    Acting (*acting)(const GameObject&);
    // The two stats of `acting` before and after the three levels.
    float aAdded, bAdded;
  };
  using U = game::Upgrades;
  // For the collector, the damage and range levels both feed the damage row: 1.0 + 0.2 = 1.2,
  // which is also what its duration gains, while the speed level takes 5 off its timer. Where a
  // kind has one stat to follow, both pointers name it, as with the barricade's 0.1 + 0.05 = 0.15.
  const Case cases[] = {
      {content::towers::kCataclysmCollector, true, false, &U::durationIcon, &U::loadTimeIcon,
       {Row::damage, Row::speed, Row::damage}, {1.0f, -5.0f, 0.2f},
       [](const GameObject& t) {
         return actingOf(t, &game::cataclysmCollector::duration, &game::cataclysmCollector::timerStartValue);
       },
       1.2f, -5.0f},
      {content::towers::kEarthquakeTower, true, true, &U::dmgIcon, &U::spdIcon,
       {Row::damage, Row::damage, Row::range}, {0.1f, 0.1f, 0.1f},
       [](const GameObject& t) { return actingOf(t, &game::earthquake::DPS, &game::earthquake::range); }, 0.2f, 0.1f},
      {content::towers::kNanobotTower, true, true, &U::dmgIcon, &U::chanceIcon,
       {Row::damage, Row::speed, Row::range}, {0.1f, 2.0f, 0.1f},
       [](const GameObject& t) { return actingOf(t, &game::nanobot::dps, &game::nanobot::chanceToApply); }, 0.1f, 2.0f},
      {content::towers::kBarricade, true, true, &U::dmgIcon, &U::spdIcon,
       {Row::damage, Row::damage, Row::range}, {0.1f, 0.05f, 0.1f},
       [](const GameObject& t) { return actingOf(t, &game::blockade::dps, &game::blockade::dps); }, 0.15f, 0.15f},
      {content::towers::kSmokeGenerator, false, true, &U::slowRatioIcon, &U::spdIcon,
       {Row::damage, Row::damage, Row::range}, {0.1f, 0.1f, 0.1f},
       [](const GameObject& t) { return actingOf(t, &game::smokeGenerator::range, &game::smokeGenerator::range); },
       0.1f, 0.1f},
  };
  // Towers from earlier cases stay in the scene, so each new one stands 4 units further along x.
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tower);
    GameObject* tower = testsupport::placeTower(c.tower, engine::Vec3(x, 0.0f, 0.0f));
    ASSERT_NE(tower, nullptr);
    x += 4.0f;
    frames(1);
    // The tower is set first and the panel then switched off and on, so that it opens anew for
    // this tower even if the previous case left it open.
    game::Upgrades::currentTower = tower;
    panel->panel->setActive(false);
    panel->panel->setActive(true);
    frames(1);

    EXPECT_TRUE(panel->upgrades->activeSelf()) << "its levels are for sale";
    EXPECT_EQ(panel->curDmg + panel->curSpd + panel->curRng, 0);
    EXPECT_EQ(panel->spdObj->activeSelf(), c.speedRow);
    EXPECT_EQ(panel->rngObj->activeSelf(), c.rangeRow);
    EXPECT_EQ(panel->dmgImg->sprite(), panel->*c.damageIcon);
    // The speed picture matters only where the row is visible; the smoke generator hides it.
    if (c.speedRow) {
      EXPECT_EQ(panel->spdImg->sprite(), panel->*c.speedIcon);
    }
    const game::evolutions& data = *tower->getComponent<game::evolutions>();
    // A figure rounded to two decimals can be off by 0.005, so 0.006 allows for the rounding and
    // little more.
    EXPECT_NEAR(shown(panel->damage), data.curDmg, 0.006f);
    EXPECT_NEAR(shown(panel->speed), data.curSpd, 0.006f);

    // The stats, rows and money are all taken before the first purchase, because the checks below
    // compare changes, not absolute values.
    const Acting before = c.acting(*tower);
    float rows[3] = {shown(panel->damage), shown(panel->speed), shown(panel->range)};
    const int money = game::playerStats::money;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      if (i == 0) panel->UpgradeDmg();
      if (i == 1) panel->UpgradeSpd();
      if (i == 2) panel->UpgradeRng();
      frames(1);
      // Expected values carry over from level to level, and all three rows are compared each time,
      // so a level that also moves a row it should leave alone is caught.
      rows[static_cast<int>(c.rows[i])] += c.steps[i];
      EXPECT_NEAR(shown(panel->damage), rows[0], 0.006f);
      EXPECT_NEAR(shown(panel->speed), rows[1], 0.006f);
      EXPECT_NEAR(shown(panel->range), rows[2], 0.006f);
    }
    EXPECT_EQ(game::playerStats::money, money - 300) << "the first level of each stat costs 100";
    const Acting after = c.acting(*tower);
    EXPECT_NEAR(after.a - before.a, c.aAdded, 1e-4f);
    EXPECT_NEAR(after.b - before.b, c.bAdded, 1e-4f);
    // The tower's component and the panel keep their own level counts; one purchase of each stat
    // must show in both, as 1, 1, 1 and a sum of 3.
    EXPECT_EQ(after.dmg, 1);
    EXPECT_EQ(after.spd, 1);
    EXPECT_EQ(after.rng, 1);
    EXPECT_EQ(panel->curDmg + panel->curSpd + panel->curRng, 3);
  }
}

}  // namespace
