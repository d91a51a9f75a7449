/*
 * Drives the weather component of a battle and watches what it changes: light, fog, particle
 * objects, the shared weather sound and the lightning loops. Each storm(true) starts a loop that
 * drops a bolt, waits and repeats; storm(false) restores the light at once, while the loops run
 * out at their next check. loops() and strikes() expose that hidden state to the tests.
 * Preferences such as planet, hardcore and particles are set before the scene or battle is
 * created, and the random seed before the draws that depend on it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/renderScene.h"
#include "game/environment/weather.h"
#include "game/run/debuffs.h"
#include "game/ui/audioPlayer.h"
#include "support/environmentFixture.h"

namespace {

using game::weather;

class WeatherTest : public envtest::EnvironmentTest {
 protected:
  // The bolts standing now, by the impact point they stand on.
  void noteBolts(const weather& w, std::set<int>& struck) {
    // Bolts are recognised by the name of the instantiated clone. Destroyed objects can still be
    // in the list, so they are skipped before their position is read.
    for (const auto& go : this->w().objects()) {
      if (!go || go->isDestroyed() || go->name() != "Lightning(Clone)") continue;
      for (std::size_t i = 0; i < w.lightningImpactPoints.size(); ++i) {
        // Exact equality works as long as a bolt stands at an unchanged impact point. The set
        // absorbs a bolt that is seen in several frames.
        if (go->transform()->position() == w.lightningImpactPoints[i]) struck.insert(static_cast<int>(i));
      }
    }
  }
  // Bolts dropped in `seconds` by the storm requests a battle makes.
  int strikesIn(int requests, double seconds) {
    // A fresh world and the same seed for each call make the counts of one and two requests
    // comparable. The world is left standing, so the caller can go on with the last storm.
    restartWorld();
    engine::Random::seed(17);
    battle(envtest::kLunar);
    weather* w = sky();
    for (int i = 0; i < requests; ++i) w->storm(true);
    // Long frames: the loops wait whole seconds.
    frames(static_cast<int>(seconds * 10.0), 0.1);
    return w->strikes();
  }
  // A hardcore battle scene, one frame in, whose seed drew `debuff`.
  bool battleWithDebuff(int planet, int debuff) {
    engine::Prefs::setInt("selectedPlanet", planet);
    engine::Prefs::setInt("hardcore", 1);
    // The debuff is drawn while the scene loads, so seeds 1 to 399 are tried until one gives the
    // wanted number. On success the matching scene stays loaded for the test; false means that no
    // seed matched.
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
      engine::Random::seed(seed);
      w().loadSceneNow("SampleScene");
      frames(1);
      if (game::debuffs::Instance && game::debuffs::Instance->selectedDebuff == debuff) return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(WeatherTest, AHydroBattleOpensInAStormUnderRainLightAndItsEndRestoresThePlanetsLight) {
  engine::Prefs::setInt("selectedPlanet", envtest::kHydro);
  w().loadSceneNow("SampleScene");
  frames(1);
  weather* sky = weather::Instance;
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(sky->_light, nullptr);
  EXPECT_TRUE(sky->isStorm);
  EXPECT_TRUE(sky->isRain);
  EXPECT_EQ(sky->loops(), 1);
  EXPECT_FLOAT_EQ(sky->_light->colorTemperature, 7900.0f);
  EXPECT_FLOAT_EQ(sky->_light->intensity, 0.3f);
  // Light and rain change back immediately, but the loop is still asleep in its wait and counts
  // until it wakes.
  sky->storm(false);
  EXPECT_FLOAT_EQ(sky->_light->colorTemperature, 6800.0f);
  EXPECT_FLOAT_EQ(sky->_light->intensity, 0.6f);
  EXPECT_FALSE(sky->isRain);
  // Longer than the longest wait of 13 s, so a sleeping loop must have reached its check.
  runSeconds(14.6);
  EXPECT_EQ(sky->loops(), 0) << "the loop ends at its next check";

  // The ember battle blows its sandstorm, in fog, and keeps its light.
  engine::Prefs::setInt("selectedPlanet", envtest::kEmber);
  w().loadSceneNow("SampleScene");
  frames(1);
  EXPECT_TRUE(weather::Instance->isSandstorm);
  EXPECT_FALSE(weather::Instance->isStorm);
  EXPECT_TRUE(engine::RenderScene::current().settings().fog);
  EXPECT_FLOAT_EQ(weather::Instance->_light->colorTemperature, 6500.0f);
}

TEST_F(WeatherTest, DebuffSixRainsFromTheFirstFrameAndOnTheHydroPlanetRunsASecondLoop) {
  struct Case {
    int planet;
    float kelvin, intensity;
    int loops;
  };
  // On the lunar planet the debuff's storm is the only one. On the hydro planet it joins the
  // planet's own, giving two loops, and the light stays the planet's 7900 and 0.3 instead of 7600
  // and 0.5.
  const Case cases[] = {{envtest::kLunar, 7600.0f, 0.5f, 1}, {envtest::kHydro, 7900.0f, 0.3f, 2}};
  for (const Case& c : cases) {
    ASSERT_TRUE(battleWithDebuff(c.planet, 6));
    const weather* sky = weather::Instance;
    EXPECT_TRUE(sky->isStorm);
    EXPECT_EQ(sky->loops(), c.loops);
    EXPECT_FLOAT_EQ(sky->_light->colorTemperature, c.kelvin);
    EXPECT_FLOAT_EQ(sky->_light->intensity, c.intensity);
  }
}

TEST_F(WeatherTest, TwoStormRequestsStrikeAboutTwiceAsOftenAndOneEndEndsBoth) {
  const int one = strikesIn(1, 400.0);
  const int two = strikesIn(2, 400.0);
  // A bolt, then 2 to 13 s: about one every 8 s.
  EXPECT_GT(one, 38);
  // 400 s at one bolt every 8 s make 50, and the bounds allow 12 either way.
  EXPECT_LT(one, 62);
  // With 50 strikes for one request, the count for two must lie between 75 and 125.
  EXPECT_GT(two, one * 3 / 2);
  EXPECT_LT(two, one * 5 / 2);
  // This is the world of the second strikesIn() call, still running with its two loops.
  weather* sky = weather::Instance;
  EXPECT_EQ(sky->loops(), 2);
  sky->storm(false);
  runSeconds(14.6);
  EXPECT_EQ(sky->loops(), 0);
  const int after = sky->strikes();
  // More than twice the longest wait, so a loop that had survived would add a strike.
  runSeconds(30.0);
  EXPECT_EQ(sky->strikes(), after);
}

TEST_F(WeatherTest, WithThreeImpactPointsOnlyTheFirstTwoAreStruck) {
  battle(envtest::kLunar);
  weather* sky = this->sky();
  // Replaces the battle's own points before the storm starts, far enough apart for a position to
  // name one point.
  sky->lightningImpactPoints = {{-4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
  sky->storm(true);
  std::set<int> struck;
  // Every bolt stands for half a second: looked for every 0.1 s, none is missed.
  for (int i = 0; i < 10 * 200; ++i) {
    frames(1, 0.1);
    noteBolts(*sky, struck);
  }
  // About 25 bolts fall in 200 s. Requiring more than 15 keeps a missing third point from being
  // put down to too few draws.
  EXPECT_GT(sky->strikes(), 15);
  EXPECT_EQ(struck, (std::set<int>{0, 1}));
}

TEST_F(WeatherTest, AStormWithoutImpactPointsDropsNoBoltSaysSoOnceAndKeepsWaiting) {
  battle(envtest::kLunar);
  weather* w = sky();
  w->lightningImpactPoints.clear();
  // Emptied after the battle is set up, so only lines written during the storm are counted.
  engine::Log::clear();
  w->storm(true);
  runSeconds(60.0);
  EXPECT_EQ(w->strikes(), 0);
  // The loop does not give up when it finds no point, which is why the message must not repeat at
  // each turn.
  EXPECT_EQ(w->loops(), 1);
  EXPECT_EQ(count("Lightning(Clone)"), 0);
  int lines = 0;
  for (const auto& line : engine::Log::lines()) lines += line.text.find("impact points") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(WeatherTest, TheSwitchesShowTheirParticlesOnlyWhenParticlesAreOnButAlwaysSetFlagsSoundAndFog) {
  for (const int particles : {1, 0}) {
    restartWorld();
    engine::Prefs::setInt("ParticlesEnabled", particles);
    battle(envtest::kLunar);
    weather* w = sky();
    // Fetched anew in each pass because the restarted world has its own player.
    game::audioPlayer& hub = *game::audioPlayer::Instance;
    w->Rain(true);
    EXPECT_TRUE(w->isRain);
    EXPECT_EQ(w->rain->activeSelf(), particles == 1);
    EXPECT_EQ(hub.weather->clip(), hub.rain);
    EXPECT_TRUE(hub.weather->isPlaying());
    w->Wind(true);
    EXPECT_TRUE(w->isWind);
    EXPECT_EQ(w->wind->activeSelf(), particles == 1);
    EXPECT_EQ(hub.weather->clip(), hub.wind) << "one source: the wind takes it over";
    w->Sandstorm(true);
    EXPECT_TRUE(w->isSandstorm);
    EXPECT_EQ(w->sandstorm->activeSelf(), particles == 1);
    EXPECT_TRUE(engine::RenderScene::current().settings().fog);
    // One source serves all three sounds, so ending the sandstorm stops it even though rain and
    // wind still hold their flags. Their own switches must still be turned off.
    w->Sandstorm(false);
    EXPECT_FALSE(w->isSandstorm);
    EXPECT_FALSE(w->sandstorm->activeSelf());
    EXPECT_FALSE(engine::RenderScene::current().settings().fog);
    EXPECT_FALSE(hub.weather->isPlaying()) << "the sandstorm's end silences the rain and the wind too";
    EXPECT_TRUE(w->isRain);
    EXPECT_TRUE(w->isWind);
    w->Rain(false);
    w->Wind(false);
    EXPECT_FALSE(w->rain->activeSelf());
    EXPECT_FALSE(w->wind->activeSelf());
  }
}
