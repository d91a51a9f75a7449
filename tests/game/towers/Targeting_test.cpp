/*
 * Checks how a tower's aiming script chooses an enemy, holds on to it or lets it go, turns toward
 * it, and works out its range. Each test places foes and one gun through the shared fixture,
 * passes options in a Rig, advances the simulated time and then reads the script's fields. Targets
 * change only at checks half a second apart, so the waits matter: two frames reach the first check
 * and a little over 0.5 s reaches the next. Loops over several cases call rebattle() first, so
 * that one case does not run among the foes of another.
 */
#include "game/towers/Targeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/towerFixture.h"

namespace {

using towertest::Foe;
using towertest::Rig;

class TargetingTest : public towertest::TowerTest {
 protected:
  game::Targeting* aimAt(const engine::Vec3& at, Rig rig = {}) { return gun(at, rig)->targetingScript; }
  // Runs until the first 0.5 s check has happened.
  void firstCheck() { frames(2); }
};

// One row of the mode table. An empty list means that property plays no part and every foe gets
// the same value for it, while a filled list needs one entry per foe. picked is an index in the
// order the foes are created, which is also how ties are settled.
struct ModeCase {
  const char* mode;
  // Per enemy: way points passed (-1: no movement), max health, distance from the tower.
  std::vector<int> points;
  std::vector<float> health;
  std::vector<float> distance;
  int picked;
};

TEST_F(TargetingTest, ModesPickTheirEnemyAndTiesKeepQueryOrder) {
  // With {2, 5, 5}, "first" takes index 1: the furthest along wins, and the earlier of two equals
  // is kept. A foe without movement is not skipped by "first", where it beats one at 0 points, but
  // "last" prefers the moving foe at 4 to it. An unknown mode acts like "first", so {1, 7, 3}
  // gives index 1.
  const std::vector<ModeCase> cases{
      {"first", {2, 5, 5}, {}, {}, 1},
      {"first", {-1, 0}, {}, {}, 0},
      {"last", {3, 1, 1}, {}, {}, 1},
      {"last", {-1, 4}, {}, {}, 1},
      {"close", {}, {}, {3.0f, 1.0f, 1.0f}, 1},
      {"close", {}, {}, {2.0f, 4.0f}, 0},
      {"strong", {}, {100.0f, 300.0f, 300.0f}, {}, 1},
      {"strong", {}, {50.0f, 20.0f}, {}, 0},
      {"nonsense", {1, 7, 3}, {}, {}, 1},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " picks " + std::to_string(c.picked));
    rebattle();
    // The longest list sets the number of foes, because the lists a row does not use are empty:
    // {3, 1, 1} for "close" gives three foes although points and health have size 0.
    const std::size_t n = std::max({c.points.size(), c.health.size(), c.distance.size()});
    std::vector<game::EnemyHealth*> foes;
    for (std::size_t i = 0; i < n; ++i) {
      Foe f;
      // Spread round the tower so that only "close" sees different distances.
      const float d = c.distance.empty() ? 2.0f : c.distance[i];
      // Steps of 0.7 radians keep the foes apart on a circle: at distance 2 the first stands at x
      // 2, z 0 and the second near x 1.53, z 1.29.
      const float angle = 0.7f * static_cast<float>(i);
      f.at = {d * std::cos(angle), 0.6f, d * std::sin(angle)};
      if (!c.points.empty()) f.point = c.points[i];
      if (!c.health.empty()) f.maxHealth = c.health[i];
      foes.push_back(foe(f));
    }
    game::Targeting* aim = aimAt(engine::Vec3(0.0f), Rig{.aim = [&c](game::Targeting& t) { t.targetMode = c.mode; }});
    firstCheck();
    // ASSERT leaves the whole test on failure, so the rows after a failing one are not run.
    ASSERT_NE(aim->target.get(), nullptr);
    EXPECT_EQ(aim->target.get(), foes[static_cast<std::size_t>(c.picked)]->gameObject());
  }
}

TEST_F(TargetingTest, KeepsItsTargetWhileItStaysVisibleEvenWhenABetterOneComes) {
  game::EnemyHealth* a = foe({.at = {2.0f, 0.6f, 0.0f}, .point = 1});
  game::Targeting* aim = aimAt(engine::Vec3(0.0f));
  firstCheck();
  ASSERT_EQ(aim->target.get(), a->gameObject());
  // At way point 9 against 1 this foe would win a fresh pick in mode "first", so only the rule of
  // keeping a visible target holds the gun on the old one.
  foe({.at = {-2.0f, 0.6f, 0.0f}, .point = 9});
  // 1.5 s spans about three checks, each of them a chance to switch.
  runSeconds(1.5);
  EXPECT_EQ(aim->target.get(), a->gameObject());
}

TEST_F(TargetingTest, DropsATargetWithinHalfASecondOnceItIsOutOfRangeOrHidden) {
  struct Case {
    const char* what;
    bool hide;
  };
  for (const Case c : {Case{"out of range", false}, Case{"behind a wall", true}}) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::EnemyHealth* e = foe({.at = {3.0f, 0.6f, 0.0f}});
    game::Targeting* aim = aimAt(engine::Vec3(0.0f));
    firstCheck();
    ASSERT_EQ(aim->target.get(), e->gameObject());
    if (c.hide) {
      // The wall stands halfway between the tower at x 0 and the foe at x 3, so the foe stays in
      // range and only the line of sight is cut.
      wall({1.5f, 0.9f, 0.0f}, {0.3f, 2.0f, 2.0f});
    } else {
      e->transform()->setPosition({9.0f, 0.6f, 0.0f});
    }
    // The gun keeps its target until the next check...
    frames(1);
    EXPECT_EQ(aim->target.get(), e->gameObject());
    // ...which comes at most half a second later.
    runSeconds(0.52);
    EXPECT_EQ(aim->target.get(), nullptr);
  }
}

TEST_F(TargetingTest, AWallBehindTheEnemyNeverHidesIt) {
  game::EnemyHealth* e = foe({.at = {3.0f, 0.6f, 0.0f}});
  // The wall is 0.6 beyond the foe on the same line. A sight test that looked further than the foe
  // would meet it and wrongly report the foe as hidden.
  wall({3.6f, 0.9f, 0.0f}, {0.3f, 2.0f, 2.0f});
  game::Targeting* aim = aimAt(engine::Vec3(0.0f));
  firstCheck();
  EXPECT_EQ(aim->target.get(), e->gameObject());
}

TEST_F(TargetingTest, ATowerInHandNeitherAimsNorTurns) {
  foe({.at = {3.0f, 0.6f, 0.0f}});
  game::Targeting* aim = aimAt(engine::Vec3(0.0f), Rig{.placed = false});
  runSeconds(1.0);
  EXPECT_EQ(aim->target.get(), nullptr);
  // Facing a foe on the +x side takes a yaw of 90 degrees, so a yaw still at 0 shows that no
  // turning began.
  EXPECT_NEAR(aim->transform()->eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(TargetingTest, AFrozenTowerKeepsItsTargetButNeitherRetargetsNorTurns) {
  game::EnemyHealth* e = foe({.at = {0.0f, 0.6f, 3.0f}});
  game::Targeting* aim = aimAt(engine::Vec3(0.0f));
  firstCheck();
  ASSERT_EQ(aim->target.get(), e->gameObject());
  aim->stutter = true;
  // The yaw is noted after the freeze begins. The foe then moves from the +z to the +x side at the
  // same distance, which would call for a quarter turn.
  const float yaw = aim->transform()->eulerAngles().y;
  e->transform()->setPosition({3.0f, 0.6f, 0.0f});
  runSeconds(0.5);
  EXPECT_NEAR(aim->transform()->eulerAngles().y, yaw, 1e-3f);
  // At 30 units the foe is far out of range, so any check that ran during the freeze would drop
  // it.
  e->transform()->setPosition({30.0f, 0.6f, 0.0f});
  runSeconds(1.0);
  EXPECT_EQ(aim->target.get(), e->gameObject());
  aim->stutter = false;
  runSeconds(0.6);
  EXPECT_EQ(aim->target.get(), nullptr);
}

TEST_F(TargetingTest, ATargetThatDiesDuringAFreezeLeavesNoTargetUntilTheFreezeEnds) {
  game::EnemyHealth* first = foe({.at = {2.0f, 0.6f, 0.0f}});
  game::Targeting* aim = aimAt(engine::Vec3(0.0f));
  firstCheck();
  ASSERT_EQ(aim->target.get(), first->gameObject());
  aim->stutterCold = true;
  engine::destroy(first->gameObject());
  game::EnemyHealth* next = foe({.at = {-2.0f, 0.6f, 0.0f}});
  runSeconds(1.5);
  // The new foe is as near as the old one was, so only the freeze keeps it from being picked. The
  // destroyed target must read as null meanwhile.
  EXPECT_EQ(aim->target.get(), nullptr);
  aim->stutterCold = false;
  runSeconds(0.52);
  EXPECT_EQ(aim->target.get(), next->gameObject());
}

TEST_F(TargetingTest, TheTurretTurnsTowardItsTargetKeepingOnlyTheYaw) {
  foe({.at = {3.0f, 0.0f, 0.0f}});
  // The gun is 2 units above the foe, so facing it fully would also tip the turret downward; only
  // the turn about y may remain. Range 6 covers the distance of about 3.6.
  game::Targeting* aim = aimAt({0.0f, 2.0f, 0.0f}, Rig{.range = 6.0f});
  runSeconds(2.0);
  const engine::Vec3 e = aim->transform()->eulerAngles();
  EXPECT_NEAR(e.y, 90.0f, 1.0f);
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST_F(TargetingTest, RangeFactorsOfDebuffAndEnhancements) {
  struct Case {
    int debuff;
    const char* enhancements;
    bool laser, wb, sub;
    float range;
  };
  // Debuff 9 brings 6 down to 4, and an enhancement multiplies what is left by 1.1, giving 4.4.
  // Each code needs its own kind of tower: A1 a laser, H2 the isWb flag, H3 the isSub flag. "/A10"
  // must not be taken for "/A1", so codes are compared whole.
  const std::vector<Case> cases{
      {-1, "", false, false, false, 6.0f},
      {9, "", false, false, false, 4.0f},
      {9, "/A1", true, false, false, 4.4f},
      {-1, "/A1", false, false, false, 6.0f},
      {-1, "/A1", true, false, false, 6.6f},
      {-1, "/H2", false, true, false, 6.6f},
      {-1, "/H2", false, false, true, 6.0f},
      {-1, "/H3", false, false, true, 6.6f},
      {-1, "/A1/H2/H3", true, true, true, 6.0f * 1.1f * 1.1f * 1.1f},
      {-1, "/A10", true, false, false, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("debuff ") + std::to_string(c.debuff) + " enhancements '" + c.enhancements + "'");
    // The codes are stored before the gun is built, so they are in place when its range is worked
    // out.
    engine::Prefs::setString("enhancements", c.enhancements);
    rebattle({.debuff = c.debuff});
    game::Targeting* aim = aimAt(engine::Vec3(0.0f), Rig{.range = 6.0f,
                                                         .gun = [&c](game::ShootingSystem& g) { g.useLaser = c.laser; },
                                                         .aim =
                                                             [&c](game::Targeting& t) {
                                                               t.isWb = c.wb;
                                                               t.isSub = c.sub;
                                                             }});
    frames(1);
    EXPECT_NEAR(aim->range, c.range, 1e-4f);
    // The saved range has to carry the same factors, or restoring it would undo them.
    EXPECT_NEAR(aim->savedRange, c.range, 1e-4f);
  }
}

TEST_F(TargetingTest, ALaserGunKeepsItsTargetsParts) {
  // Way point 0, unlike -1, gives the foe a movement script, which the last check needs. The laser
  // flag is set on the gun and must reach the aiming script from there.
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}, .point = 0});
  game::Targeting* aim = aimAt(engine::Vec3(0.0f), Rig{.gun = [](game::ShootingSystem& g) { g.useLaser = true; }});
  firstCheck();
  EXPECT_TRUE(aim->useLaser);
  EXPECT_EQ(aim->targetEnemyHealthScript.get(), e);
  EXPECT_NE(aim->targetEnemyMovementScript.get(), nullptr);
}

}  // namespace
