// The charger, the smoke generator, the nanobot tower and the submarine, each built by hand with
// the parts a case needs, beside hand-built guns and enemies.
#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/gadgets/energeticCharger.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/gadgets/submarine.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/Upgrades.h"
#include "support/towerFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Adds to the tower fixture a cleared enhancements pref and an XP table with the one kind read
// here. support() makes the tower under test and chargeable() a gun for the charger to find; tests
// then set fields on the returned components before running any frames.
class SupportTowersTest : public towertest::TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    engine::Prefs::setString("enhancements", "");
    auto* xp = GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
    // xp() reads this entry with at(), which throws if the key is missing.
    xp->towersXp = {{"Nanobot", 0}};
  }
  // A support component on a placed (or not) tower at `at`; `before` runs before it starts.
  template <class T>
  T* support(Vec3 at, bool placed = true) {
    GameObject* go = GameObject::create("Support");
    go->setTag("tower");
    go->transform()->setPosition(at);
    // The placement is set before T is added, because it can decide whether T runs at all: a
    // submarine that starts in hand stays idle even when placed later.
    go->addComponent<game::TowerBehaviour>()->isPlaced = placed;
    return go->addComponent<T>();
  }
  // A gun the charger sees: tagged, with a collider.
  game::ShootingSystem* chargeable(Vec3 at) {
    game::ShootingSystem* g = gun(at);
    g->gameObject()->setTag("tower");
    g->gameObject()->addComponent<engine::BoxCollider>();
    return g;
  }
  int xp() const { return game::savingTowerXp::Instance->towersXp.at("Nanobot"); }
};

}  // namespace

TEST_F(SupportTowersTest, AChargerHandsItsChancesToTheGunsAmongTheFirst32CollidersFound) {
  struct Case {
    const char* what;
    bool shield, ability;
    // Colliders standing in reach before the gun was made.
    int crowd;
    bool placed;
    int wantShield, wantAbility;
  };
  // The search takes in at most 32 colliders, and the rocks made before the gun come ahead of it.
  // With 31 rocks the gun is number 32 and gets its chances; with 32 rocks it would be number 33
  // and gets none.
  const Case cases[]{
      {"shield charge only", true, false, 0, true, 15, 0},
      {"ability charge only", false, true, 0, true, 0, 15},
      {"both", true, true, 0, true, 15, 15},
      {"32 others come first: the gun is left out", true, true, 32, true, 0, 0},
      {"31 others leave it the last place", true, true, 31, true, 15, 15},
      {"in hand it charges nothing", true, true, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    w().beginBatch();
    // The rocks carry no tower tag and only use up places in the search. They have to be made
    // before the gun, since the case depends on that order.
    for (int i = 0; i < c.crowd; ++i) {
      GameObject* rock = GameObject::create("Rock");
      rock->transform()->setPosition({0.5f, 0.0f, 0.0f});
      rock->addComponent<engine::BoxCollider>();
    }
    game::ShootingSystem* g = chargeable({1.5f, 0.0f, 0.0f});
    auto* charger = support<game::energeticCharger>({0.0f, 0.0f, 0.0f}, c.placed);
    charger->shieldCharge = c.shield;
    charger->abilityCharge = c.ability;
    w().endBatch();
    // Long enough for the charger's first search.
    runSeconds(0.2);
    EXPECT_EQ(g->chanceToBeChargedShield, c.wantShield);
    EXPECT_EQ(g->chanceToBeChargedAbility, c.wantAbility);
  }
}

TEST_F(SupportTowersTest, AChargerGoneZeroesEveryGunInItsReachUntilAnotherChargersNextSearch) {
  // The shared gun stands between the two chargers, 1 away from each. The first gives 15 to both
  // chances; the second gives 30 to the shield alone.
  w().beginBatch();
  game::ShootingSystem* shared = chargeable({1.0f, 0.0f, 0.0f});
  auto* first = support<game::energeticCharger>({0.0f, 0.0f, 0.0f});
  first->shieldCharge = first->abilityCharge = true;
  auto* second = support<game::energeticCharger>({2.0f, 0.0f, 0.0f});
  second->shieldCharge = true;
  second->chanceToApply = 30;
  w().endBatch();
  runSeconds(0.3);
  // Only the ability chance shows that the first charger has reached the gun, as the shield chance
  // is written by both.
  ASSERT_EQ(shared->chanceToBeChargedAbility, 15);
  // Moved out of both reaches, a gun keeps what it was given.
  game::ShootingSystem* away = chargeable({-2.5f, 0.0f, 0.0f});
  runSeconds(0.3);
  away->gameObject()->transform()->setPosition({-9.0f, 0.0f, 0.0f});
  engine::destroy(first->gameObject());
  // A single frame keeps the check ahead of the second charger's next search, which comes within
  // 0.25 s and writes the 30 back.
  frames(1);
  EXPECT_EQ(shared->chanceToBeChargedShield, 0);
  EXPECT_EQ(shared->chanceToBeChargedAbility, 0) << "even though the other charger still covers it";
  EXPECT_EQ(away->chanceToBeChargedShield, 15) << "out of reach when the charger went";
  runSeconds(0.25);
  EXPECT_EQ(shared->chanceToBeChargedShield, 30) << "the other charger's next search";
  EXPECT_EQ(shared->chanceToBeChargedAbility, 0);
}

TEST_F(SupportTowersTest, SmokeChancesFollowTheEnhancementsAndTheHydroPlanet) {
  struct Case {
    const char* what;
    int planet;
    const char* codes;
    float stop, reverse, slow;
  };
  // The factors multiply the chances set below: 5 x 1.5 is 7.5, and halved for hydro it is 3.75.
  // The slow ratio follows its own code and is the same on both planets.
  const Case cases[]{
      {"lunar, none", enemytest::kLunar, "", 5.0f, 10.0f, 0.1f},
      {"lunar, /D6", enemytest::kLunar, "/D6", 7.5f, 15.0f, 0.1f},
      {"hydro halves", enemytest::kHydro, "", 2.5f, 5.0f, 0.1f},
      {"hydro with /D6: x 1.5 x 0.5", enemytest::kHydro, "/D6", 3.75f, 7.5f, 0.1f},
      {"/D1 thickens the slow", enemytest::kLunar, "/D1", 5.0f, 10.0f, 0.13f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle({c.planet});
    engine::Prefs::setString("enhancements", c.codes);
    auto* smoke = support<game::smokeGenerator>({0.0f, 0.0f, 0.0f});
    // Both chances must be in place before the first frame, which scales them once.
    smoke->chanceToStop = 5.0f;
    smoke->chanceToReverse = 10.0f;
    frames(1);
    EXPECT_FLOAT_EQ(smoke->chanceToStop, c.stop);
    EXPECT_FLOAT_EQ(smoke->chanceToReverse, c.reverse);
    EXPECT_FLOAT_EQ(smoke->slowRatio, c.slow);
  }
  engine::Prefs::setString("enhancements", "");
}

TEST_F(SupportTowersTest, TheSmokeRollsItsStopBeforeItsTurnBack) {
  struct Case {
    const char* what;
    float stop, reverse;
    bool stopped, reversed;
  };
  const Case cases[]{
      {"a sure stop wins over a sure turn back", 100.0f, 100.0f, true, false},
      {"a sure turn back without a stop", 0.0f, 100.0f, false, true},
      {"a stop chance above the turn back's: nobody ever turns", 60.0f, 40.0f, true, false},
      {"neither", 0.0f, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    engine::Random::seed(3);
    game::EnemyHealth* e = foe({.at = {1.0f, 0.0f, 0.0f}, .point = 12});
    auto* walk = e->gameObject()->getComponent<game::EnemyMovement>();
    auto* smoke = support<game::smokeGenerator>({0.0f, 0.0f, 0.0f});
    smoke->chanceToStop = c.stop;
    smoke->chanceToReverse = c.reverse;
    // Longer than the ten seconds run below, so a stop made at any time in the loop still shows at
    // the end.
    smoke->stopDuration = 30.0f;
    bool everReversed = false;
    for (int i = 0; i < 10; ++i) {
      runSeconds(1.0);
      // Looked at once a second and remembered, since an enemy that turned back may be walking
      // forwards again by the last second.
      everReversed = everReversed || walk->isReversed;
    }
    EXPECT_EQ(walk->isStopped, c.stopped);
    EXPECT_EQ(everReversed, c.reversed);
    // After ten seconds in reach the enemy is still listed just once.
    EXPECT_EQ(smoke->enemiesInRadius.size(), 1u);
  }
}

TEST_F(SupportTowersTest, AStutteredNanobotTowerInfectsNobodyAndKeepsOneTimer) {
  engine::Random::seed(5);
  game::EnemyHealth* e = foe({.at = {1.0f, 0.0f, 0.0f}});
  game::EnemyHealth* far = foe({.at = {2.5f, 0.0f, 0.0f}});
  auto* bots = support<game::nanobot>({0.0f, 0.0f, 0.0f}, false);
  // A sure chance leaves only placement, stutter and reach to decide who is infected.
  bots->chanceToApply = 100.0f;
  bots->weakness = 0.8f;
  bots->intake = 1.2f;
  runSeconds(2.0);
  EXPECT_FALSE(bots->running) << "in hand it does nothing";
  bots->stutter = true;
  bots->gameObject()->getComponent<game::TowerBehaviour>()->isPlaced = true;
  runSeconds(2.5);
  EXPECT_FALSE(bots->running);
  EXPECT_FLOAT_EQ(e->nanobotDps, 0.0f);
  EXPECT_EQ(xp(), 0);
  // A move clears and sets the placement again: still one timer.
  auto* tower = bots->gameObject()->getComponent<game::TowerBehaviour>();
  // If each new placement started a timer beside the old one, the XP counted below would come to
  // 12 instead of 6.
  tower->isPlaced = false;
  frames(2);
  tower->isPlaced = true;
  bots->stutter = false;
  // The extra 0.05 s keeps the check clear of the third tick without letting in a fourth.
  runSeconds(3.05);
  EXPECT_TRUE(bots->running);
  // Three infections of the same enemy leave the damage at 0.5, so they do not stack.
  EXPECT_FLOAT_EQ(e->nanobotDps, 0.5f);
  EXPECT_FLOAT_EQ(e->nanobotIntake, 1.2f);
  EXPECT_FLOAT_EQ(far->nanobotDps, 0.0f) << "out of its reach of 2";
  EXPECT_EQ(xp(), 6) << "one infection a second for three seconds, 2 XP each";
  bots->stutterCold = true;
  runSeconds(2.0);
  EXPECT_EQ(xp(), 6) << "the cold stutter pauses it too";
}

TEST_F(SupportTowersTest, TheNanobotsTakeHold61TimesIn100AtTheDefaultChance) {
  engine::Random::seed(11);
  std::vector<game::EnemyHealth*> foes;
  // All 400 stand at the same point inside the reach, so the roll alone decides who is infected.
  for (int i = 0; i < 400; ++i) foes.push_back(foe({.at = {0.5f, 0.0f, 0.0f}}));
  auto* bots = support<game::nanobot>({0.0f, 0.0f, 0.0f});
  // Two frames see the first round and end long before the next one a second later, so each enemy
  // is rolled for once.
  frames(2);
  int infected = 0;
  for (const auto* f : foes) infected += f->nanobotDps > 0.0f ? 1 : 0;
  // 61 in 100 of 400 is 244. The spread of such a count is about 10, so the tolerance of 30 allows
  // three times that. The XP check after it is exact: 2 for each infected enemy.
  EXPECT_NEAR(infected, 244, 30);
  EXPECT_EQ(xp(), 2 * infected);
  EXPECT_TRUE(bots->running);
}

TEST_F(SupportTowersTest, ASubmarineStripsWhileAnEnemyStaysAndGivesBackWhenItLeavesOrIsSold) {
  // Each live flag is set along with its saved twin, so the enemy has something to lose and a
  // record of what it should get back.
  auto withEverything = [](game::EnemyAbilities& a) {
    a.heat = a.explosion = a.physical = a.weather = true;
    a.savedHeat = a.savedExplosion = a.savedPhysical = a.savedWeather = true;
    a.shield = a.savedShield = true;
  };
  game::EnemyHealth* e = foe({.at = {1.0f, 0.0f, 0.0f}, .abilities = withEverything});
  e->regeneration = e->savedRegeneration = true;
  auto* abilities = e->gameObject()->getComponent<game::EnemyAbilities>();
  GameObject* dome = GameObject::create("Dome", e->gameObject()->transform());
  // The dome is linked by hand, as the submarine is expected to hide it with the shield and show
  // it again afterwards.
  abilities->shieldObj = dome;

  auto* energetic = support<game::submarine>({0.0f, 0.0f, 0.0f});
  energetic->energetic = true;
  frames(2);
  EXPECT_FALSE(abilities->shield);
  EXPECT_FALSE(dome->activeSelf());
  EXPECT_FALSE(e->regeneration);
  EXPECT_TRUE(abilities->physical) << "the energetic one leaves the immunities";
  runSeconds(2.0);
  EXPECT_EQ(energetic->enemiesInRadius.size(), 1u) << "listed once however long it stays";
  e->gameObject()->transform()->setPosition({5.0f, 0.0f, 0.0f});
  // Just over half a second, the time between two of the submarine's ticks. The departure is
  // noticed at a tick, not when the enemy moves.
  runSeconds(0.55);
  EXPECT_TRUE(abilities->shield) << "back at the next tick";
  EXPECT_TRUE(dome->activeSelf());
  EXPECT_TRUE(e->regeneration);
  EXPECT_TRUE(energetic->enemiesInRadius.empty());
  // The first submarine goes before the enemy returns, so what is stripped next is the second
  // one's doing.
  engine::destroy(energetic->gameObject());

  e->gameObject()->transform()->setPosition({1.0f, 0.0f, 0.0f});
  auto* atomic = support<game::submarine>({0.0f, 0.0f, 0.0f});
  // With both flags set only the atomic branch runs: the four immunities go and the shield stays.
  atomic->atomic = true;
  atomic->energetic = true;
  frames(2);
  EXPECT_FALSE(abilities->heat || abilities->explosion || abilities->physical || abilities->weather);
  EXPECT_TRUE(abilities->shield) << "atomic is tested first";
  // Sold: the sale's hook gives everything back, then the tower goes.
  atomic->destroy();
  // No frame has run since the hook, so the flags must be back by the time it returns. Removing
  // the object is a separate step.
  EXPECT_TRUE(abilities->heat && abilities->explosion && abilities->physical && abilities->weather);
  engine::destroy(atomic->gameObject());
  frames(1);

  // One that starts in hand never runs, even once placed.
  abilities->physical = true;
  auto* idle = support<game::submarine>({0.0f, 0.0f, 0.0f}, false);
  idle->atomic = true;
  frames(2);
  idle->gameObject()->getComponent<game::TowerBehaviour>()->isPlaced = true;
  runSeconds(1.0);
  EXPECT_TRUE(abilities->physical);
}
