// The frost that freezes guns now and then and the sandstorm that throws down mountain towers,
// on the game's real tower templates laid on real map blocks.
#include <gtest/gtest.h>

#include <vector>

#include "content/generation/blockTemplates.h"
#include "content/towers/earthquakeTower.h"
#include "content/towers/evolutionTrees.h"
#include "content/towers/specialTowers.h"
#include "content/towers/towerTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/environment/coldStutter.h"
#include "game/environment/enviroment.h"
#include "game/environment/sandstormEffect.h"
#include "game/environment/weather.h"
#include "game/gadgets/tempChanger.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "support/environmentFixture.h"

namespace {

using engine::GameObject;
namespace blocks = content::blockTemplates;
namespace towers = content::towers;

class WeatherOnTowersTest : public envtest::EnvironmentTest {
 protected:
  // Freezes seen in `seconds` of 0.1 s frames: how long it waited before each and how long each lasted.
  struct Freezes {
    // A wait ends when the gun freezes and a length ends when it thaws.
    std::vector<double> waits, lengths;
  };
  // Starts from whatever state the stutter is in, so the first span counts from the call and not
  // from an earlier change. A span still running at the end is dropped, and changes are seen only
  // at frame ends, which makes a span inexact by about 0.1 s.
  Freezes watch(const game::coldStutter& cold, double seconds) {
    Freezes out;
    double since = 0.0;
    bool was = cold.frozen();
    for (double t = 0.0; t < seconds; t += 0.1) {
      frames(1, 0.1);
      since += 0.1;
      // The state before the change picks the list: was true means a freeze has just ended, false
      // means a wait has.
      if (cold.frozen() != was) {
        (was ? out.lengths : out.waits).push_back(since);
        since = 0.0;
        was = cold.frozen();
      }
    }
    return out;
  }
};

}  // namespace

TEST_F(WeatherOnTowersTest, TheFrostFreezesAPlacedGunForOneToFiveSecondsAfterOneToTwentyAgainAndAgain) {
  // A fixed seed makes the drawn waits and lengths the same on each run.
  engine::Random::seed(21);
  battle(envtest::kLunar);
  game::enviroment* env = environment(false);
  env->temperature = -21;
  GameObject* g = towerOn(towers::kSoldier, block(blocks::kGround, 3, 3));
  auto* cold = g->getComponent<game::coldStutter>();
  ASSERT_NE(cold, nullptr);
  const Freezes f = watch(*cold, 120.0);
  EXPECT_EQ(cold->loops(), 1) << "the freezing band switches it on once";
  // The longest cycle is 20 s of waiting and 5 s of freezing, so 120 s hold at least four whole
  // ones.
  ASSERT_GE(f.lengths.size(), 3u);
  for (double wait : f.waits) {
    // The bounds of 1 and 20 s are widened a little because spans are measured in frames of 0.1 s.
    EXPECT_GE(wait, 0.9);
    EXPECT_LE(wait, 20.3);
  }
  for (double length : f.lengths) {
    EXPECT_GE(length, 0.9);
    EXPECT_LE(length, 5.2);
  }
  // The cold band thaws it at once and stops the loops; a frozen gun aims again.
  while (!cold->frozen()) frames(1, 0.1);
  env->temperature = -15;
  frames(12, 0.1);
  EXPECT_FALSE(cold->frozen());
  EXPECT_EQ(cold->loops(), 0);
  EXPECT_FALSE(g->getComponent<game::Targeting>()->stutterCold);
  // Three times the longest wait passes, so a loop still running would have frozen the gun by now.
  EXPECT_TRUE(watch(*cold, 60.0).lengths.empty()) << "none at -15";
}

TEST_F(WeatherOnTowersTest, AColdStutterNeverFreezesATowerInHandAndEveryTrenchUnitHasItsOwn) {
  engine::Random::seed(4);
  battle(envtest::kLunar);
  environment(false)->temperature = 0;
  GameObject* hand = engine::instantiate(towers::kCannon, {0.0f, 0.0f, 0.0f}, engine::kQuatIdentity);
  frames(2);
  auto* cold = hand->getComponent<game::coldStutter>();
  ASSERT_NE(cold, nullptr);
  // Requests are not merged: each adds a loop, so two calls count 2. Both loops keep running, yet
  // neither freezes the cannon while it is not placed.
  cold->stutter(true);
  cold->stutter(true);
  EXPECT_EQ(cold->loops(), 2);
  EXPECT_TRUE(watch(*cold, 60.0).lengths.empty());
  GameObject* trench = engine::instantiate(towers::kTrench, {5.0f, 0.0f, 0.0f}, engine::kQuatIdentity);
  // Looked up on each unit and not on the trench, since the units are separate objects with their
  // own component.
  for (GameObject* unit : trench->getComponent<game::TowerBehaviour>()->trenchUnitsObjects) {
    EXPECT_NE(unit->getComponent<game::coldStutter>(), nullptr);
  }
  // These templates come without the component, so code that looks for it on a tower must expect
  // null.
  for (const char* gunless : {towers::kEarthquakeTower, towers::kNanobotTower}) {
    GameObject* t = engine::instantiate(gunless, {9.0f, 0.0f, 0.0f}, engine::kQuatIdentity);
    EXPECT_EQ(t->getComponent<game::coldStutter>(), nullptr) << gunless;
  }
}

TEST_F(WeatherOnTowersTest, ASandstormThrowsDownMountainTowersWithinAFractionOfASecondOfItsCheck) {
  struct Case {
    const char* what;
    int planet;
    // The sandstorm comes from a weather-control tower rather than the planet.
    bool fromTower;
  };
  for (const Case& c : {Case{"ember", envtest::kEmber, false}, Case{"lunar, a weather tower's", envtest::kLunar, true}}) {
    SCOPED_TRACE(c.what);
    restartWorld();
    battle(c.planet);
    // A known starting value, so that the 0 expected after the storm proves the cooler's own
    // change was undone when it was thrown down.
    environment(false)->temperature = 0;
    game::weather* w = sky();
    if (c.fromTower) {
      // Here nobody calls Sandstorm(): the evolved weather-control tower must start it, and the
      // ASSERT after two frames confirms that it did.
      towerOn(towers::evolutionTemplate(towers::kWeatherControl, "A2"), block(blocks::kGround, 8, 8));
    } else {
      w->Sandstorm(true);
    }
    frames(2);
    ASSERT_TRUE(w->isSandstorm);
    // Laid only after the storm has begun, so each tower makes its check with the sandstorm
    // blowing. Two stand on mountains, and the collector on the ground is the control.
    engine::Ref<GameObject> mine = towerOn(towers::kMine, block(blocks::kMountain, 3, 3));
    engine::Ref<GameObject> cooler = towerOn(towers::kCooler, block(blocks::kMountain, 5, 3));
    engine::Ref<GameObject> plains = towerOn(towers::kCollector, block(blocks::kGround, 3, 5));
    ASSERT_TRUE(mine && cooler && plains);
    // True as soon as towerOn() returns, so the check has been made by then and the 1.0 s below
    // outlasts the 0.8 s until the tower goes.
    EXPECT_TRUE(mine->getComponent<game::sandstormEffect>()->lastMountainCheck());
    runSeconds(1.0);
    EXPECT_EQ(game::enviroment::Instance->temperature, 0) << "the cooler's change is taken back";
    EXPECT_FALSE(mine) << "gone 0.8 s after its check";
    EXPECT_FALSE(cooler);
    runSeconds(2.0);
    EXPECT_TRUE(plains) << "a ground tower stays";
    // The tower stays because its check found no mountain, not merely because its time had not
    // come.
    EXPECT_FALSE(plains->getComponent<game::sandstormEffect>()->lastMountainCheck());
  }
}
