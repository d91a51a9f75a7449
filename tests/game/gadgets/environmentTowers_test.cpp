// The core, the cataclysm collector, the temperature and the weather towers, built by hand with
// the parts a case needs, in a battle whose environment does not drift by itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/environment/weather.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/core.h"
#include "game/gadgets/tempChanger.h"
#include "game/gadgets/weatherControl.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "support/environmentFixture.h"

namespace {

using engine::GameObject;

// Every test starts from the same neutral battle: temperature 0, cataclysm 0, radioactivity 50 and
// no money or tower XP. Towers are added with tower(), their fields set before the next frame, and
// the results read from env, lab, the XP table and playerStats.
class EnvironmentTowersTest : public envtest::EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    start();
  }
  // Also called in the middle of tests to begin a new case. It replaces the world, so towers and
  // other objects from before the call must not be used afterwards. Money is a static and would
  // otherwise carry over from the last case.
  void start() {
    restartWorld();
    battle(envtest::kLunar);
    env = environment(false);
    env->temperature = 0;
    env->cataclysm = 0.0f;
    env->radioactivity = 50.0f;
    auto* xp = GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
    // Both kinds need an entry, because xp() reads with at(), which throws on a missing key.
    xp->towersXp = {{"Cataclysm", 0}, {"Temperature", 0}};
    game::playerStats::money = 0;
    frames(1);
  }
  template <class T>
  T* tower(bool placed = true) {
    // The behaviour, with its placement already set, and the evolutions go on before T, all in one
    // batch. No frame runs here, so a test can still set fields on the returned component before
    // its first frame.
    w().beginBatch();
    GameObject* go = GameObject::create("Tower");
    go->setTag("tower");
    go->addComponent<game::TowerBehaviour>()->isPlaced = placed;
    go->addComponent<game::evolutions>();
    T* t = go->addComponent<T>();
    w().endBatch();
    return t;
  }
  int xp(const char* kind) const { return game::savingTowerXp::Instance->towersXp.at(kind); }

  // Set anew by each start(); a copy kept from before that call points into the old world.
  game::enviroment* env = nullptr;
};

TEST_F(EnvironmentTowersTest, ACoreDrawsOnceAWaveFromItsPlacementAndPaysItsBonusPerFiveDrawn) {
  engine::Random::seed(7);
  waves->wave = 7;
  game::core* c = tower<game::core>();
  // Equal bounds take the chance out of the draw: each wave costs exactly 1, so 50 goes to 49 in
  // wave 7 and to 48 in wave 8.
  c->radPerWave = {1.0f, 1.0f};
  frames(2);
  EXPECT_FLOAT_EQ(env->radioactivity, 49.0f) << "placed during wave 7, it draws at once";
  runSeconds(3.0);
  EXPECT_FLOAT_EQ(env->radioactivity, 49.0f) << "once a wave";
  waves->wave = 8;
  runSeconds(1.1);
  EXPECT_FLOAT_EQ(env->radioactivity, 48.0f);
  EXPECT_EQ(c->curRadCollected, 2);
  // Waves 9, 10 and 11 bring the draws to five, counted from wave 7. The fifth pays 100 money and
  // 1 RP and sets the count back to 0.
  for (int wave = 9; wave <= 11; ++wave) {
    waves->wave = wave;
    runSeconds(1.1);
  }
  EXPECT_EQ(c->curRadCollected, 0) << "five drawn pay the bonus";
  EXPECT_EQ(game::playerStats::money, 100);
  EXPECT_EQ(lab->RP, 1);

  start();
  waves->wave = 1;
  game::core* never = tower<game::core>();
  never->amountBeforeBonus = 0;
  // Now the draw varies, so only bounds can be checked: after wave 12 the total drawn lies between
  // 6 and 18, which leaves 32 to 44.
  never->radPerWave = {0.5f, 1.5f};
  for (int wave = 1; wave <= 12; ++wave) {
    waves->wave = wave;
    runSeconds(1.1);
    EXPECT_GE(env->radioactivity, 50.0f - 1.5f * static_cast<float>(wave));
    EXPECT_LE(env->radioactivity, 50.0f - 0.5f * static_cast<float>(wave));
  }
  EXPECT_EQ(game::playerStats::money, 0) << "a bonus of 0 is never paid";
}

TEST_F(EnvironmentTowersTest, ACollectorWaitsOutItsTimerThenActivatesTheFrameTheCataclysmReachesItsThreshold) {
  game::cataclysmCollector* c = tower<game::cataclysmCollector>();
  c->boost = true;
  // Set before the first frame, this value also becomes the period: after the activation the timer
  // restarts at 2, not at the default 180.
  c->timer = 2.0f;
  frames(1);
  env->cataclysm = 0.5f;
  // The timer runs out after 2 s of these 3, and the collector then stands ready for as long as
  // the cataclysm stays below the threshold of 1.
  runSeconds(3.0);
  EXPECT_LE(c->timer, 0.0f);
  EXPECT_FALSE(c->activeBoost) << "half a point is not enough";
  env->cataclysm = 1.0f;
  frames(1);
  EXPECT_TRUE(c->activeBoost);
  EXPECT_FLOAT_EQ(env->cataclysm, 0.0f);
  // A frame is 1/60 s, about 0.017, so the tolerance of 0.02 covers just one of them.
  EXPECT_NEAR(c->timer, 2.0f, 0.02f) << "the period starts again, less this frame";
  EXPECT_EQ(xp("Cataclysm"), 15);
  // Slightly longer than the default duration of 6 s. The 2 s timer runs out again meanwhile, but
  // the activation used up the cataclysm, so nothing sets off a second effect.
  runSeconds(6.1);
  EXPECT_FALSE(c->activeBoost) << "an effect lasts its duration";
}

TEST_F(EnvironmentTowersTest, EnhancementsAndTheLaboratoryShapeTheCollector) {
  struct Case {
    const char* what;
    const char* enhancements;
    bool boosted, clearance;
    float timerStartValue, duration, threshold;
  };
  // The two codes together cut the period by a fifth, 180 to 144, and add 1 s to the duration. The
  // laboratory's boost halves the period and the threshold and doubles the duration. Full
  // clearance alone changes none of the three numbers, yet still sets boostActivated.
  const Case cases[]{
      {"defaults", "", false, false, 180.0f, 6.0f, 1.0f},
      {"/D3 and /D4", "/D3/D4", false, false, 144.0f, 7.0f, 1.0f},
      {"the boosted collector", "", true, false, 90.0f, 12.0f, 0.5f},
      {"full clearance", "", false, true, 180.0f, 6.0f, 1.0f},
      {"both flags: the boost only", "", true, true, 90.0f, 12.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    // The enhancements and laboratory flags are in place before the collector exists, so that it
    // starts with them.
    engine::Prefs::setString("enhancements", c.enhancements);
    lab->boostedCataCollector = c.boosted;
    lab->fullClearance = c.clearance;
    game::cataclysmCollector* collector = tower<game::cataclysmCollector>();
    frames(2);
    EXPECT_FLOAT_EQ(collector->timerStartValue, c.timerStartValue);
    EXPECT_FLOAT_EQ(collector->duration, c.duration);
    EXPECT_FLOAT_EQ(collector->cataTreshold, c.threshold);
    EXPECT_LE(collector->timer, c.timerStartValue);
    EXPECT_EQ(collector->boostActivated, c.boosted || c.clearance);
  }
}

TEST_F(EnvironmentTowersTest, ASoldOrDestroyedCollectorEndsItsEffectAtOnceAndTheNewestLeftTakesOver) {
  for (const bool sold : {true, false}) {
    SCOPED_TRACE(sold ? "sold" : "destroyed");
    start();
    game::cataclysmCollector* older = tower<game::cataclysmCollector>();
    game::cataclysmCollector* newer = tower<game::cataclysmCollector>();
    newer->damage = true;
    // An expired timer and a full point of cataclysm let the newer collector activate within the
    // next two frames.
    newer->timer = 0.0f;
    env->cataclysm = 1.0f;
    frames(2);
    ASSERT_EQ(game::cataclysmCollector::Instance, newer);
    ASSERT_TRUE(newer->activeDamage);
    // Only a sold collector can be asked whether its effect has ended, because it still stands for
    // a while; a destroyed one must not be read again.
    if (sold) {
      newer->gameObject()->getComponent<game::evolutions>()->leaving = true;
      frames(1);
      EXPECT_FALSE(newer->activeDamage) << "not only at the end of its last half second";
    }
    engine::destroy(newer->gameObject());
    frames(1);
    EXPECT_EQ(game::cataclysmCollector::Instance, older);
    engine::destroy(older->gameObject());
    frames(1);
    EXPECT_EQ(game::cataclysmCollector::Instance, nullptr);
  }
}

TEST_F(EnvironmentTowersTest, ATemperatureTowerChangesTheTemperatureFromItsPlacementUntilItsSale) {
  struct Case {
    const char* what;
    int change;
    bool hot, cold;
    int shift;
  };
  // An upgrade doubles only a change of its own sign: -3 with the cold one gives -6 and 6 with the
  // hot one gives 12, while -3 with the hot one stays -3.
  const Case cases[]{
      {"a cooler", -3, false, false, -3},
      {"a cooler with the cold upgrade", -3, false, true, -6},
      {"the hot upgrade leaves a cooler", -3, true, false, -3},
      {"a heater with the hot upgrade", 6, true, false, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    env->temperature = 10;
    lab->tempHotUpgrade = c.hot;
    lab->tempColdUpgrade = c.cold;
    game::tempChanger* t = tower<game::tempChanger>(false);
    t->temperatureChange = c.change;
    frames(2);
    EXPECT_EQ(env->temperature, 10) << "in hand it changes nothing";
    t->gameObject()->getComponent<game::TowerBehaviour>()->isPlaced = true;
    frames(2);
    EXPECT_EQ(env->temperature, 10 + c.shift);
    EXPECT_EQ(xp("Temperature"), 10);
    // The change is taken back inside the call, without waiting for a frame. The second call must
    // find nothing left to return, or the temperature would move past 10.
    t->Sell();
    EXPECT_EQ(env->temperature, 10);
    t->Sell();
    frames(2);
    EXPECT_EQ(env->temperature, 10) << "a change is taken back once, and a sold tower standing on makes it no more";
  }
}

TEST_F(EnvironmentTowersTest, AMovedTemperatureTowerMakesItsChangeAgainAndARestoredOneOnlyTakesItBack) {
  env->temperature = 0;
  game::tempChanger* moved = tower<game::tempChanger>();
  frames(2);
  auto* behaviour = moved->gameObject()->getComponent<game::TowerBehaviour>();
  // A move is played by hand: Sell() returns the 3 degrees, the placement is cleared for two
  // frames and then set again. The temperature goes 0, -3, 0, -3.
  moved->Sell();
  behaviour->isPlaced = false;
  frames(2);
  behaviour->isPlaced = true;
  frames(2);
  EXPECT_EQ(env->temperature, -3);
  EXPECT_EQ(xp("Temperature"), 10) << "the XP comes with the first placement only";

  start();
  env->temperature = -16;
  lab->tempColdUpgrade = true;
  game::tempChanger* restored = tower<game::tempChanger>();
  // Has to come before the first frame; otherwise the placed tower would add its own change to the
  // saved -16.
  restored->restored();
  frames(2);
  EXPECT_EQ(env->temperature, -16) << "the saved temperature holds its change";
  EXPECT_EQ(xp("Temperature"), 0);
  // The default change of -3 counts double with the cold upgrade, so 6 are given back: -16 becomes
  // -10.
  restored->Sell();
  EXPECT_EQ(env->temperature, -10) << "the restored laboratory doubles what it takes back";
}

TEST_F(EnvironmentTowersTest, WeatherTowersSwitchTheirKindsOnWhenPlacedAndOffWhenDisabled) {
  struct Case {
    const char* what;
    bool rain, storm, wind, sandstorm;
    bool isRain, isStorm, isWind, isSandstorm;
  };
  const Case cases[]{
      {"rain", true, false, false, false, true, false, true, false},
      {"a sandstorm switches the wind off first", false, false, false, true, false, false, false, true},
      {"the wind", false, false, true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    game::weather* s = sky();
    // The wind blows before the tower arrives, so each row shows whether its kind keeps the wind
    // or switches it off.
    s->Wind(true);
    game::weatherControl* control = tower<game::weatherControl>();
    control->rain = c.rain;
    control->storm = c.storm;
    control->wind = c.wind;
    control->sandstorm = c.sandstorm;
    frames(2);
    EXPECT_EQ(s->isRain, c.isRain);
    EXPECT_EQ(s->isWind, c.isWind);
    EXPECT_EQ(s->isSandstorm, c.isSandstorm);
    control->disable();
    frames(2);
    EXPECT_FALSE(s->isRain) << "a disabled tower standing on for its last half second switches nothing on again";
    EXPECT_FALSE(s->isSandstorm);
    // Rain leaves the wind it found, so it still blows. The sandstorm had already ended it, and a
    // wind tower ends its own kind when disabled.
    EXPECT_EQ(s->isWind, c.isWind && !c.wind) << "the wind is not switched back on";
  }
}

TEST_F(EnvironmentTowersTest, TheBasicWeatherTowerCalmsTheSkyAndTurnsTheShopToTheSpecialTower) {
  game::weather* s = sky();
  s->Sandstorm(true);
  s->Wind(true);
  auto* shop = GameObject::create("Shop")->addComponent<game::Shop>();
  // The shop is kept disabled, since only its startWeatherDisabled flag is read.
  shop->setEnabled(false);
  game::weatherControl* control = tower<game::weatherControl>();
  control->basic = true;
  frames(2);
  EXPECT_FALSE(s->isSandstorm);
  EXPECT_FALSE(s->isWind);
  EXPECT_TRUE(shop->startWeatherDisabled);
  // Rain started after the calming tells a tower that undoes nothing from one that clears the sky
  // again on leaving.
  s->Rain(true);
  control->disable();
  EXPECT_TRUE(s->isRain) << "a basic tower undoes nothing";
}

}  // namespace
