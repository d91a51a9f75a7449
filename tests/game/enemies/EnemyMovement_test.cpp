/*
 * Puts an enemy on a hand-laid straight route and checks how far, how fast and which way it walks.
 * A test starts a battle, lays the route, sets up the planet, environment or collector, and
 * creates the enemy last, because the enemy takes its route and its first environment reading as
 * it starts. Speeds are measured from the distance covered over physics time; way point and damage
 * state is read straight from the component's fields. Loops over cases call rebattle first, so
 * that nothing carries over from the case before.
 */
#include "game/enemies/EnemyMovement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/environment/enviroment.h"
#include "game/environment/weather.h"
#include "game/gadgets/cataclysmCollector.h"
#include "support/enemyFixture.h"
#include "support/enemyHelpers.h"

namespace {

using enemytest::Parts;
using game::EnemyMovement;

// Slows one enemy on every physics step before the enemy walks, as a tower's beam does.
class Slower : public engine::Component {
 public:
  // Stays null for the cases without a slow; FixedUpdate then does nothing and the enemy keeps its
  // plain speed.
  EnemyMovement* target = nullptr;
  float share = 0.0f;
  void FixedUpdate() override {
    if (target) target->Slow(share);
  }
};

class EnemyMovementTest : public enemytest::EnemyTest {
 protected:
  struct Walker {
    bool immune = false;
    float damage = 1.0f;
  };
  // The lambda holds its own copy of w, so it stays valid whenever the enemy fixture gets round to
  // running it.
  EnemyMovement* walker(Walker w) {
    const auto immunity = [w](game::EnemyAbilities& a) { a.debuffs = w.immune; };
    game::EnemyHealth* h = enemy(100.0f, Parts().movement().abilities(immunity));
    auto* walk = h->gameObject()->getComponent<EnemyMovement>();
    return walk;
  }
  EnemyMovement* walker() { return walker(Walker{}); }
  // A straight route far along +x, so that a second of walking reaches no way point.
  void longRoute() { testsupport::layRoute(2, 200.0f); }
  // Units walked per second of physics steps over about a second, after the step that reached
  // the route's first marker.
  float walkedInASecond(EnemyMovement* walk) {
    frames(2);
    const float from = walk->transform()->position().x;
    // Dividing by the physics time that really passed keeps the result exact: 60 frames need not
    // hold exactly one second of physics steps.
    const float start = engine::Time::fixedTime();
    frames(60);
    return (walk->transform()->position().x - from) / (engine::Time::fixedTime() - start);
  }
  // Call it before walker(): the enemy takes its first reading at its start, and later changes
  // reach it at its next reading, about a second on.
  game::enviroment* environment(int temperature, float cataclysm = 0.0f) {
    auto* env = engine::GameObject::create("Environment")->addComponent<game::enviroment>();
    // Kept from starting, which would roll values of its own.
    env->setEnabled(false);
    env->temperature = temperature;
    env->cataclysm = cataclysm;
    return env;
  }
  game::weather* sky(bool wind) {
    auto* w = engine::GameObject::create("Weather")->addComponent<game::weather>();
    w->isWind = wind;
    return w;
  }
};

}  // namespace

TEST_F(EnemyMovementTest, SpeedFollowsTheDebuffAndTheSlowsOfThePlanet) {
  struct Case {
    const char* what;
    int planet;
    int debuff;
    float slow;  // < 0: none
    bool immune;
    float perSecond;
  };
  // The base is 5 units a second. Debuff 7 multiplies it by 1.5, giving 7.5. A slow takes its
  // share off, but on hydro half of that share: 0.5 leaves 5 * (1 - 0.25) = 3.75 there and 2.5
  // elsewhere. Both together give 7.5 * 0.5 = 3.75.
  const Case cases[] = {
      {"plain", enemytest::kLunar, -1, -1.0f, false, 5.0f},
      {"debuff 7", enemytest::kLunar, 7, -1.0f, false, 7.5f},
      {"half slow on hydro", enemytest::kHydro, -1, 0.5f, false, 3.75f},
      {"half slow elsewhere", enemytest::kLunar, -1, 0.5f, false, 2.5f},
      {"full slow on hydro halves", enemytest::kHydro, -1, 1.0f, false, 2.5f},
      {"full slow elsewhere stops", enemytest::kEmber, -1, 1.0f, false, 0.0f},
      {"half slow with debuff 7", enemytest::kLunar, 7, 0.5f, false, 3.75f},
      {"immune to slows", enemytest::kLunar, -1, 1.0f, true, 5.0f},
  };
  for (const Case& c : cases) {
    rebattle({c.planet, 25, c.debuff});
    longRoute();
    // Created ahead of the walker, in keeping with the order the class describes: the slow has to
    // be in place before the enemy takes its step.
    auto* slower = engine::GameObject::create("Slower")->addComponent<Slower>();
    EnemyMovement* walk = walker({c.immune});
    if (c.slow >= 0.0f) {
      slower->target = walk;
      slower->share = c.slow;
    }
    EXPECT_EQ(walk->hasDebuff7, c.debuff == 7) << c.what;
    EXPECT_NEAR(walkedInASecond(walk), c.perSecond, 0.01f) << c.what;
    EXPECT_FLOAT_EQ(walk->transform()->position().y, 0.6f) << c.what;
  }
}

TEST_F(EnemyMovementTest, AStopHoldsTheEnemyUntilTheFirstHoldEndsUnlessImmune) {
  battle();
  longRoute();
  EnemyMovement* held = walker();
  // The longer hold comes first on purpose. Both holds run side by side and the first to end
  // clears the flag, so the enemy is held at 0.9 s and free at 1.1 s, although the hold of 3 s has
  // not run out.
  held->stop(3.0f);
  held->stop(1.0f);
  EXPECT_TRUE(held->isStopped);
  runSeconds(0.9);
  EXPECT_FLOAT_EQ(held->transform()->position().x, 0.0f);
  runSeconds(0.2);
  EXPECT_FALSE(held->isStopped) << "the shorter hold freed it";
  EXPECT_NEAR(walkedInASecond(held), 5.0f, 0.01f);

  rebattle();
  longRoute();
  // Immunity to debuffs covers the stop and the reversal as well: neither takes hold and the enemy
  // walks at its full 5 units a second.
  EnemyMovement* immune = walker({true});
  immune->stop(5.0f);
  immune->Reverse();
  EXPECT_FALSE(immune->isReversed);
  EXPECT_NEAR(walkedInASecond(immune), 5.0f, 0.01f);
}

TEST_F(EnemyMovementTest, ReverseWalksBackEightWayPointsAtMostThenForwardAgain) {
  struct Case {
    int at;
    int backTo;
  };
  // The target is the current index less eight, but not below zero: 5 gives 0, 20 gives 12, and 8
  // lands exactly on 0.
  for (const Case c : {Case{5, 0}, Case{20, 12}, Case{8, 0}}) {
    rebattle();
    testsupport::layRoute(30, 1.0f);
    EnemyMovement* walk = walker();
    while (walk->wayPointIndex < c.at) frames(1);
    walk->Reverse();
    EXPECT_EQ(walk->reverseToPos, c.backTo);
    // Records the index and the point together, adding an entry when either changes, so the list
    // is the path taken whatever the number of frames spent between markers.
    std::vector<std::pair<int, int>> seen{{walk->wayPointIndex, walk->point}};
    // Eight seconds bound the loop if the enemy never turns round again. The longest case goes
    // back 8 markers from 20 to 12 and then on to 22, about 18 units, which takes under 4 s at 5
    // units a second.
    for (int i = 0; i < 60 * 8 && walk->wayPointIndex <= c.at + 1; ++i) {
      frames(1);
      const std::pair<int, int> now{walk->wayPointIndex, walk->point};
      if (seen.back() != now) seen.push_back(now);
    }
    int lowest = c.at;
    // Starts at the second entry: the first was read straight after Reverse and serves just as the
    // place the first step is measured from.
    for (std::size_t i = 1; i < seen.size(); ++i) {
      lowest = std::min(lowest, seen[i].first);
      EXPECT_EQ(std::abs(seen[i].first - seen[i - 1].first), 1) << "one way point at a time";
      EXPECT_EQ(seen[i].second, seen[i].first) << "point follows the index";
    }
    EXPECT_EQ(lowest, c.backTo) << c.at;
    EXPECT_FALSE(walk->isReversed);
    EXPECT_GT(walk->wayPointIndex, c.at) << "forward again";
  }
}

TEST_F(EnemyMovementTest, TheWalkEndsStandingOnTheLastWayPoint) {
  battle();
  // Four markers 2 units apart put the last one at x = 6, about 1.2 s of walking, so 3 s leaves
  // the enemy standing there.
  testsupport::layRoute(4, 2.0f);
  EnemyMovement* walk = walker();
  runSeconds(3.0);
  EXPECT_EQ(walk->wayPointIndex, 3);
  EXPECT_EQ(walk->point, 3);
  const float stood = walk->transform()->position().x;
  EXPECT_NEAR(stood, 6.0f, 0.4f) << "within reach of the last marker";
  EXPECT_NEAR(walk->transform()->forward().x, 1.0f, 1e-4f) << "facing the way it walked";
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(walk->transform()->position().x, stood);
  // Lifts the standing enemy off the ground: its height has to be put back to 0.6 even though it
  // has no way point left to walk to.
  walk->transform()->setPosition({6.0f, 2.0f, 0.0f});
  frames(2);
  EXPECT_FLOAT_EQ(walk->transform()->position().y, 0.6f) << "held to the ground";
}

TEST_F(EnemyMovementTest, TheFarEndWalksTheReversedRouteFromItsStart) {
  battle();
  testsupport::layRoute(5, 2.0f);
  // The batch holds back the component's start until endBatch, so ReSetup is already set when the
  // enemy chooses its route. Set later, it would come after the enemy had taken the forward one.
  w().beginBatch();
  engine::GameObject* go = engine::GameObject::create("Enemy");
  // Five markers 2 units apart end at x = 8. The enemy starts on that marker, which is the first
  // of the reversed route.
  go->transform()->setPosition({8.0f, 0.0f, 0.0f});
  auto* walk = go->addComponent<EnemyMovement>();
  walk->ReSetup = true;
  w().endBatch();
  frames(1);
  EXPECT_EQ(walk->wayPoints, game::wayPointsFinder::Instance->reversedWayPoints);
  EXPECT_EQ(walk->wayPointIndex, 1) << "its start, the route's last marker, reached at once";
  runSeconds(3.0);
  EXPECT_NEAR(walk->transform()->position().x, 0.0f, 0.4f);
  EXPECT_EQ(walk->wayPointIndex, 4);
}

// No route is laid, so the enemy finds no target. It has to stay where it is for a whole second
// rather than fail or drift.
TEST_F(EnemyMovementTest, WithoutARouteAnEnemyStandsStill) {
  battle();
  EnemyMovement* walk = walker();
  EXPECT_EQ(walk->target, nullptr);
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(walk->transform()->position().x, 0.0f);
}

TEST_F(EnemyMovementTest, TemperatureAndWindSetSpeedAndDamageByPlanet) {
  struct Case {
    int planet;
    int temperature;
    bool wind;
    float speed;
    float damage;
  };
  using enemytest::kEmber;
  using enemytest::kHydro;
  using enemytest::kLunar;
  const Case cases[] = {
      {kLunar, -25, true, 2.25f, 1.0f},
      {kLunar, -21, false, 2.5f, 1.0f},
      {kLunar, -20, false, 3.57143f, 1.0f},
      {kLunar, -11, false, 3.57143f, 1.0f},
      {kLunar, -10, false, 5.0f, 1.0f},
      {kLunar, 10, false, 5.0f, 1.0f},
      {kLunar, 11, false, 5.0f, 0.833333f},
      {kLunar, 20, true, 4.5f, 0.833333f},
      {kLunar, 21, false, 5.0f, 0.555556f},
      {kLunar, 25, false, 5.0f, 0.555556f},
      {kEmber, -21, false, 1.5f, 1.0f},
      {kEmber, -20, false, 2.5f, 1.0f},
      {kEmber, -11, true, 2.25f, 1.0f},
      {kEmber, -10, false, 3.57143f, 1.0f},
      {kEmber, -1, false, 3.57143f, 1.0f},
      {kEmber, 0, false, 5.0f, 1.0f},
      {kEmber, 30, true, 4.5f, 1.0f},
      {kHydro, -30, false, 5.0f, 1.0f},
      {kHydro, 0, false, 5.0f, 1.0f},
      {kHydro, 1, false, 5.0f, 0.833333f},
      {kHydro, 10, true, 4.5f, 0.833333f},
      {kHydro, 11, false, 5.0f, 0.555556f},
      {kHydro, 20, false, 5.0f, 0.555556f},
      {kHydro, 21, false, 5.0f, 0.454545f},
      {enemytest::kNoPlanet, -25, false, 2.5f, 1.0f},
      {enemytest::kNoPlanet, 25, false, 5.0f, 0.555556f},
  };
  for (const Case& c : cases) {
    rebattle({c.planet});
    environment(c.temperature);
    sky(c.wind);
    longRoute();
    EnemyMovement* walk = walker();
    EXPECT_NEAR(walk->environmentSpeed, c.speed, 1e-4f) << c.planet << " at " << c.temperature;
    EXPECT_NEAR(walk->damage, c.damage, 1e-5f) << c.planet << " at " << c.temperature;
    // One row is also walked, to tie environmentSpeed to the real pace; walking a second in each
    // row would make the test slow.
    if (c.planet == kLunar && c.temperature == -25) {
      EXPECT_NEAR(walkedInASecond(walk), 2.25f, 0.01f);
    }
  }
}

TEST_F(EnemyMovementTest, TheEnvironmentIsReadOnceASecondAndSmallDriftsChangeNothing) {
  battle();
  game::enviroment* env = environment(0);
  game::weather* w = sky(false);
  longRoute();
  EnemyMovement* walk = walker();
  EXPECT_FLOAT_EQ(walk->environmentSpeed, 5.0f);
  walk->damage = 0.5f;  // as a nanobot weakness leaves it
  env->cataclysm = 0.05f;
  runSeconds(1.1);
  EXPECT_FLOAT_EQ(walk->damage, 0.5f) << "no input moved enough: no computation";
  // The reading at about 1 s has just passed, so the change waits for the one at about 2 s: at 1.6
  // s the speed is still 5, at 2.2 s it is 2.5.
  env->temperature = -25;
  runSeconds(0.5);
  EXPECT_FLOAT_EQ(walk->environmentSpeed, 5.0f) << "not before its second comes";
  runSeconds(0.6);
  EXPECT_FLOAT_EQ(walk->environmentSpeed, 2.5f);
  EXPECT_FLOAT_EQ(walk->damage, 1.0f) << "recomputed from the saved damage";
  w->isWind = true;
  runSeconds(1.1);
  EXPECT_FLOAT_EQ(walk->environmentSpeed, 2.25f);
}

TEST_F(EnemyMovementTest, TheCollectorsDamageModeWeakensEnemiesThatSawItPlaced) {
  battle();
  environment(0, 5.0f);
  // Placed before the enemy, which looks for a collector at its start. While the damage mode is
  // on, the speed is divided by 1.9 and the damage halved; once it is off, the next reading brings
  // both back.
  auto* collector = engine::GameObject::create("Collector")->addComponent<game::cataclysmCollector>();
  collector->activeDamage = true;
  longRoute();
  EnemyMovement* walk = walker();
  EXPECT_NEAR(walk->environmentSpeed, 5.0f / 1.9f, 1e-5f);
  EXPECT_NEAR(walk->damage, 0.5f, 1e-6f);
  collector->activeDamage = false;
  runSeconds(1.1);
  EXPECT_FLOAT_EQ(walk->environmentSpeed, 5.0f);
  EXPECT_FLOAT_EQ(walk->damage, 1.0f);

  // On ember the damage is never recomputed first, so each computation divides it again.
  rebattle({enemytest::kEmber});
  game::enviroment* env = environment(0, 5.0f);
  engine::GameObject::create("Collector")->addComponent<game::cataclysmCollector>()->activeDamage = true;
  longRoute();
  EnemyMovement* ember = walker();
  EXPECT_NEAR(ember->damage, 0.5f, 1e-6f);
  // A change of temperature is what sets off a new computation here. The damage, already halved to
  // 0.5, is halved again to 0.25.
  env->temperature = 5;
  runSeconds(1.1);
  EXPECT_NEAR(ember->damage, 0.25f, 1e-6f);

  // A collector placed after the enemy started is never seen.
  rebattle();
  environment(0, 5.0f);
  longRoute();
  EnemyMovement* early = walker();
  engine::GameObject::create("Collector")->addComponent<game::cataclysmCollector>()->activeDamage = true;
  runSeconds(1.1);
  EXPECT_FLOAT_EQ(early->environmentSpeed, 5.0f);
}

TEST_F(EnemyMovementTest, EnhancementsSoftenTheDamageToTheBase) {
  struct Case {
    const char* owned;
    float damage;
  };
  // B6 takes a tenth off, 4 to 3.6, and B9 a fifth, 4 to 3.2. Owning both gives 3.2, not 2.88, so
  // they do not multiply. B60 must not count as B6: entries are matched whole.
  const Case cases[] = {{"", 4.0f}, {"/B6", 3.6f}, {"/B9", 3.2f}, {"/B6/B9", 3.2f}, {"/B60/B1", 4.0f}};
  for (const Case c : cases) {
    rebattle();
    engine::Prefs::setString("enhancements", c.owned);
    longRoute();
    // The hook writes the damage before the movement starts, so the enhancement scales 4 rather
    // than the default.
    game::EnemyHealth* h = enemy(100.0f, Parts().movement().health([](game::EnemyHealth& e) {
      e.gameObject()->getComponent<EnemyMovement>()->damage = 4.0f;
    }));
    auto* walk = h->gameObject()->getComponent<EnemyMovement>();
    EXPECT_NEAR(walk->damage, c.damage, 1e-5f) << c.owned;
    // The saved damage has to be softened too, because later readings of the environment recompute
    // the damage from it.
    EXPECT_NEAR(walk->savedDamage, c.damage, 1e-5f) << c.owned;
  }
}
