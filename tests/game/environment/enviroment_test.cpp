/*
 * Checks how a planet's temperature, radioactivity and cataclysm level drift from step to step,
 * and which panels, sounds, shop marks and research points follow from them. Most tests build an
 * environment with its random ranges at zero, write a value into it and call adjustEnviroment
 * once, so the outcome depends on that value alone. Panels are read back through their active
 * flags and sounds through the audio system's play records. Showing a panel leaves flags behind in
 * the environment, so tables of independent cases restart the world for each row, while tables of
 * steps deliberately keep one environment throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/audio/audioSource.h"
#include "engine/audio/audioSystem.h"
#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/generation/levelGenerator.h"
#include "game/ui/CameraControl.h"
#include "game/ui/audioPlayer.h"
#include "support/environmentFixture.h"

namespace {

using engine::PlayRecord;
using game::enviroment;
using game::PlanetLook;

class EnviromentTest : public envtest::EnvironmentTest {
 protected:
  // An environment whose drift holds still unless a test lets it move.
  enviroment* still(int planet) {
    battle(planet);
    // The component is created without its start having run, so the zero ranges set below are not
    // replaced by the planet's own.
    enviroment* env = environment(false);
    env->temperatureFluct = 0;
    env->cataclysmFluct = 0.0f;
    env->radioFluct = 0.0f;
    // Its start would have copied the planet.
    env->lunar = planet == envtest::kLunar;
    env->ember = planet == envtest::kEmber;
    env->hydro = planet == envtest::kHydro;
    env->lab = lab;
    return env;
  }
  void enemies(int count) {
    // The whole set is reset first, so no count from an earlier step remains beside the new one.
    waves->waveSize = {};
    waves->waveSize[0] = count;
  }
  std::vector<engine::GameObject*> panels(const enviroment& e) const {
    return {e.radiactivityDisclaimerFirst, e.radiactivityDisclaimerSecond, e.radiactivityDisclaimerThird,
            e.cataclysmDisclaimer,         e.highTempDisclaimerFirst,      e.highTempDisclaimerSecond,
            e.lowTempDisclaimerFirst,      e.lowTempDisclaimerSecond,      e.coreLowRadDisclaimer};
  }
  // Nine bare panels, hidden.
  void givePanels(enviroment& e) {
    // Fields and names are paired by index, so both lists must keep the same order and length. The
    // loop writes through the pointers and hides each panel at once, because an active panel is
    // later read as one the step has shown.
    engine::GameObject** fields[] = {&e.radiactivityDisclaimerFirst, &e.radiactivityDisclaimerSecond,
                                     &e.radiactivityDisclaimerThird, &e.cataclysmDisclaimer,
                                     &e.highTempDisclaimerFirst,     &e.highTempDisclaimerSecond,
                                     &e.lowTempDisclaimerFirst,      &e.lowTempDisclaimerSecond,
                                     &e.coreLowRadDisclaimer};
    const char* names[] = {"rad 1", "rad 2", "rad 3", "cataclysm", "warm", "hot", "cold", "freezing", "core"};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      *fields[i] = engine::GameObject::create(names[i]);
      (*fields[i])->setActive(false);
    }
  }
  // The panels a step showed, by name; every panel is hidden again for the next step.
  std::string shownAfterStep(enviroment& e) {
    // Needs givePanels first, since each panel is dereferenced below. Names are joined in the
    // order of panels(), not in the order in which the step showed them.
    e.adjustEnviroment();
    std::string shown;
    for (engine::GameObject* p : panels(e)) {
      if (!p->activeSelf()) continue;
      shown += (shown.empty() ? "" : ",") + p->name();
      p->setActive(false);
    }
    return shown;
  }
  // The count covers every matching one-shot recorded so far, so callers compare it before and
  // after a step.
  int shots(const engine::ClipRef& clip) {
    return engine::audioSystem().count(PlayRecord::Kind::oneShot, clip->name());
  }
};

}  // namespace

TEST_F(EnviromentTest, TheStartRollsTheTemperatureInThePlanetsBoundsAndTheRadioactivityFromZeroToNine) {
  struct Case {
    int planet;
    int lowest, highest;
  };
  // Hydro draws downward from -5; without a planet the scene's 0 and 10 hold.
  const Case cases[] = {{envtest::kLunar, -5, 4}, {envtest::kEmber, 5, 19}, {envtest::kHydro, -19, -5},
                        {envtest::kNoPlanet, 0, 9}};
  for (const Case& c : cases) {
    int lowest = INT_MAX, highest = INT_MIN;
    float radioLowest = 100.0f, radioHighest = 0.0f;
    // The bounds are compared for equality, so the draws have to hit both ends of each range.
    // Fixed seeds make the result the same on each run; the widest range, 5 to 19, has 15 values
    // for 80 draws.
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
      restartWorld();
      // Seeded after the restart and before the environment starts, since its start makes the
      // draws under test.
      engine::Random::seed(seed);
      battle(c.planet);
      const enviroment* env = environment(true);
      lowest = std::min(lowest, env->temperature);
      highest = std::max(highest, env->temperature);
      radioLowest = std::min(radioLowest, env->radioactivity);
      radioHighest = std::max(radioHighest, env->radioactivity);
      // The cast to int drops any fraction, so the comparison holds only for a whole number.
      EXPECT_EQ(env->radioactivity, static_cast<float>(static_cast<int>(env->radioactivity))) << "a whole number";
      EXPECT_EQ(env->cataclysm, 0.0f);
    }
    EXPECT_EQ(lowest, c.lowest) << c.planet;
    EXPECT_EQ(highest, c.highest) << c.planet;
    EXPECT_EQ(radioLowest, 0.0f);
    EXPECT_EQ(radioHighest, 9.0f);
  }
}

TEST_F(EnviromentTest, DebuffTwelveDoublesTheRangesBeforeTheStabiliserKeepsThem) {
  // -1 and 11 are the controls that must leave the ranges alone; 12 turns 0.2 into 0.4 and 1 into
  // 2, while the temperature range stays 4.
  for (const int debuff : {-1, 12, 11}) {
    restartWorld();
    battle(envtest::kLunar, debuff);
    enviroment* env = environment(true);
    const float factor = debuff == 12 ? 2.0f : 1.0f;
    EXPECT_FLOAT_EQ(env->cataclysmFluct, 0.2f * factor) << debuff;
    EXPECT_FLOAT_EQ(env->radioFluct, 1.0f * factor) << debuff;
    EXPECT_EQ(env->temperatureFluct, 4);
    EXPECT_EQ(env->lab, lab) << "taken from the wave cycle";

    env->enviroStabilizer();
    EXPECT_TRUE(env->stopped);
    EXPECT_EQ(env->temperatureFluct, 0);
    EXPECT_EQ(env->cataclysmFluct, 0.0f);
    EXPECT_EQ(env->radioFluct, 0.0f);
    // What changed the ranges meanwhile is dropped at the restore.
    env->cataclysmFluct = 5.0f;
    // The second call switches the stabiliser off and puts back the ranges kept by the first. For
    // debuff 12 these are the doubled ones, so the restored cataclysm range is 0.4, neither 0.2
    // nor the 5 written in between.
    env->enviroStabilizer();
    EXPECT_FALSE(env->stopped);
    EXPECT_EQ(env->temperatureFluct, 4);
    EXPECT_FLOAT_EQ(env->cataclysmFluct, 0.2f * factor);
    EXPECT_FLOAT_EQ(env->radioFluct, 1.0f * factor);
  }
}

TEST_F(EnviromentTest, ATemperatureStepStaysInItsPlanetsBandAndWalksBackFromBeyondIt) {
  struct Case {
    PlanetLook planet;
    int from, step, to;
  };
  // A step that would leave the band is dropped: lunar 10 + 3 = 13 stays at 10. From outside the
  // band only the step's size counts and it leads back: lunar 15 gives 12 for both 3 and -3. Ember
  // is bounded below and hydro above, so ember 29 + 4 = 33 passes here; the limit of 30 belongs to
  // adjustEnviroment. Without a planet the value does not move.
  const Case cases[] = {
      {PlanetLook::lunar, 10, 3, 10},   {PlanetLook::lunar, 15, 3, 12},  {PlanetLook::lunar, 15, -3, 12},
      {PlanetLook::lunar, 5, 3, 8},     {PlanetLook::lunar, -9, -3, -9}, {PlanetLook::lunar, -15, -3, -12},
      {PlanetLook::lunar, -15, 3, -12}, {PlanetLook::lunar, 12, -3, 9},  {PlanetLook::ember, 1, -3, 1},
      {PlanetLook::ember, 1, -1, 0},    {PlanetLook::ember, 29, 4, 33},  {PlanetLook::ember, -5, 2, -3},
      {PlanetLook::ember, -5, -2, -3},  {PlanetLook::hydro, -1, 3, -1},  {PlanetLook::hydro, 4, -2, 2},
      {PlanetLook::hydro, 4, 2, 2},     {PlanetLook::hydro, -25, -4, -29}, {PlanetLook::none, 7, 3, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::temperatureAfterStep(c.planet, c.from, c.step), c.to)
        << static_cast<int>(c.planet) << ": " << c.from << " " << c.step;
  }
}

TEST_F(EnviromentTest, ThePlanetLeansEveryTemperatureStepAndTheStepClampsTheValues) {
  struct Case {
    int planet;
    int from;
    float cataclysm, radioactivity;
    int to;
    float cataclysmAfter, radioactivityAfter;
  };
  // With the draw held at 0: hydro steps down by one, ember up by one, lunar not at all.
  const Case cases[] = {
      {envtest::kHydro, -5, 0.0f, 0.0f, -6, 0.0f, 0.0f},   {envtest::kEmber, 5, 0.0f, 0.0f, 6, 0.0f, 0.0f},
      {envtest::kLunar, 5, 0.0f, 0.0f, 5, 0.0f, 0.0f},     {envtest::kEmber, 30, 0.0f, 0.0f, 30, 0.0f, 0.0f},
      {envtest::kLunar, 40, 12.0f, 150.0f, 30, 10.0f, 100.0f}, {envtest::kHydro, -30, -1.0f, -4.0f, -30, 0.0f, 0.0f},
  };
  // The lean is applied before the limits: ember at 30 steps to 31 and is cut back to 30, hydro at
  // -30 steps to -31 and returns to -30. Temperature is held to -30..30, cataclysm to 0..10 and
  // radioactivity to 0..100.
  for (const Case& c : cases) {
    restartWorld();
    enviroment* env = still(c.planet);
    env->temperature = c.from;
    env->cataclysm = c.cataclysm;
    env->radioactivity = c.radioactivity;
    env->adjustEnviroment();
    EXPECT_EQ(env->temperature, c.to) << c.planet << " from " << c.from;
    EXPECT_EQ(env->cataclysm, c.cataclysmAfter);
    EXPECT_EQ(env->radioactivity, c.radioactivityAfter);
  }
}

TEST_F(EnviromentTest, ALargeWavesBonusRaisesTheRadioactivityRangeForTheNextStepOnly) {
  enviroment* env = still(envtest::kLunar);
  env->radioFluct = 1.0f;
  struct Step {
    int enemies;
    float bonus;
  };
  // f is the count over 20 as a real number: 21 enemies add 0.105.
  const Step steps[] = {{40, 0.2f}, {20, 0.0f}, {20, 0.0f}, {21, 0.105f}, {60, 0.3f}, {5, 0.0f}};
  // The bonus is the count divided by 200, granted only above 20 enemies, so 40 gives 0.2 and 20
  // gives nothing. Each step removes the previous bonus before adding its own: going from 21 to 60
  // enemies leaves 1.3, not 1.405.
  for (const Step& s : steps) {
    enemies(s.enemies);
    env->adjustEnviroment();
    EXPECT_NEAR(env->tempRadPlus, s.bonus, 1e-6f) << s.enemies;
    EXPECT_NEAR(env->radioFluct, 1.0f + s.bonus, 1e-5f) << s.enemies;
  }
}

TEST_F(EnviromentTest, TheStabiliserStillTakesTheLastBonusBackSoTheRadioactivityFalls) {
  enviroment* env = still(envtest::kLunar);
  env->radioFluct = 1.0f;
  env->radioactivity = 50.0f;
  enemies(40);
  env->adjustEnviroment();
  env->enviroStabilizer();
  enemies(10);
  const float before = env->radioactivity;
  env->adjustEnviroment();
  // The stabiliser set the range to 0, the step subtracts the earlier 0.2, and 10 enemies add
  // nothing. The draw therefore lies between -0.2 and 0, which gives the two bounds below.
  EXPECT_NEAR(env->radioFluct, -0.2f, 1e-6f);
  EXPECT_LE(env->radioactivity, before);
  EXPECT_GE(env->radioactivity, before - 0.2f);
}

TEST_F(EnviromentTest, EachEvenCataclysmLevelRaisesTheRadioactivityRangeOnceAndTheCapRaisesItWhenTheDrawReaches) {
  enviroment* env = still(envtest::kLunar);
  struct Step {
    float cataclysm;
    float radioFluct;
    int relation;
  };
  // radioCatacRelation is the next level that raises the range, starting at 2 and moving on by 2
  // each time. At 6.5 the awaited 6 has been passed, so the range becomes 3 and the next level 8.
  // The second 10 changes nothing, because 12 is then awaited.
  const Step steps[] = {{1.9f, 0.0f, 2}, {2.0f, 1.0f, 4},  {3.9f, 1.0f, 4},  {4.0f, 2.0f, 6},
                        {6.5f, 3.0f, 8}, {8.0f, 4.0f, 10}, {10.0f, 5.0f, 12}, {10.0f, 5.0f, 12}};
  for (const Step& s : steps) {
    // An empty wave keeps the large-wave bonus out of the range being measured.
    enemies(0);
    env->cataclysm = s.cataclysm;
    env->adjustEnviroment();
    EXPECT_FLOAT_EQ(env->radioFluct, s.radioFluct) << s.cataclysm;
    EXPECT_EQ(env->radioCatacRelation, s.relation) << s.cataclysm;
  }
  // At the cap a wide range reaches 12 now and then: once, since 14 is beyond 10 plus the range.
  env->cataclysmFluct = 2.5f;
  // The level is compared before it is cut back to 10: a draw can bring it to at most 12.5, enough
  // for 12 but not for 14.
  for (int i = 0; i < 40; ++i) env->adjustEnviroment();
  EXPECT_EQ(env->radioCatacRelation, 14);
  EXPECT_FLOAT_EQ(env->radioFluct, 6.0f);
  EXPECT_EQ(env->cataclysm, 10.0f);
}

TEST_F(EnviromentTest, TheTemperaturePanelsShowOnEnteringAGradeAndAgainAfterAMildSpell) {
  enviroment* env = still(envtest::kLunar);
  givePanels(*env);
  game::audioPlayer& hub = *game::audioPlayer::Instance;
  struct Step {
    int temperature;
    const char* shown;
  };
  // The order of the steps matters, as a panel shows only when the grade changes. 20 is still the
  // first warm grade and 21 the second; -20 and -21 divide the cold side likewise. Dropping from
  // 25 to 15 enters the first grade anew, and the mild 0 lets later grades show again.
  const Step steps[] = {{20, "warm"}, {19, ""},   {21, "hot"},      {25, ""},    {15, "warm"}, {-11, "cold"},
                        {-20, ""},    {-21, "freezing"}, {-30, ""}, {0, ""},     {20, "warm"}, {10, ""},
                        {-25, "freezing"}};
  int notifications = shots(hub.notification);
  for (const Step& s : steps) {
    env->temperature = s.temperature;
    const std::string shown = shownAfterStep(*env);
    EXPECT_EQ(shown, s.shown) << s.temperature;
    const int now = shots(hub.notification);
    // An empty expected string means no panel, and then no notification sound either.
    EXPECT_EQ(now - notifications, *s.shown ? 1 : 0) << s.temperature;
    notifications = now;
  }
  EXPECT_EQ(game::CameraControl::Instance->openedWindow.get(), env->lowTempDisclaimerSecond);

  env->setDS(1);
  // The mild step clears the remembered grade, so that only the setting made by setDS can keep the
  // panel hidden at 25.
  env->temperature = 0;
  shownAfterStep(*env);
  env->temperature = 25;
  EXPECT_EQ(shownAfterStep(*env), "") << "not again";
}

TEST_F(EnviromentTest, TheCataclysmPanelShowsOnWholeLevelsUntilItsDoNotShowAgain) {
  enviroment* env = still(envtest::kLunar);
  givePanels(*env);
  game::audioPlayer& hub = *game::audioPlayer::Instance;
  const int before = shots(hub.warning);
  // Zero is whole but shows nothing, and 0.5 is not whole. The repeated 10 shows the panel again,
  // unlike an unchanged temperature grade, which makes three warnings in all.
  for (const float c : {0.0f, 0.5f, 3.0f, 10.0f, 10.0f}) {
    env->cataclysm = c;
    const bool whole = c > 0.0f && c == static_cast<float>(static_cast<int>(c));
    EXPECT_EQ(shownAfterStep(*env), whole ? "cataclysm" : "") << c;
  }
  EXPECT_EQ(shots(hub.warning) - before, 3);
  env->setDS(0);
  EXPECT_TRUE(env->dsCata);
  EXPECT_EQ(shownAfterStep(*env), "") << "at the cap, but not again";
  env->setDS(5);
  EXPECT_TRUE(env->dsCore);
  EXPECT_FALSE(env->dsTemp);
}

TEST_F(EnviromentTest, EachRadiationPanelShowsOnceAndSeveralInOneStepLeaveTheLastOpen) {
  struct Case {
    std::vector<float> radioactivity;
    std::vector<const char*> shown;
  };
  // The panels belong to 28, 58 and 85, each limit included. One step to 90 passes all three, and
  // falling to 20 does not rearm them. After 60 has used up the first two, 90 shows only the
  // third.
  const Case cases[] = {
      {{27.9f, 28.0f, 40.0f, 58.0f, 84.0f, 85.0f, 100.0f}, {"", "rad 1", "", "rad 2", "", "rad 3", ""}},
      {{90.0f, 20.0f, 90.0f}, {"rad 1,rad 2,rad 3", "", ""}},
      {{60.0f, 90.0f}, {"rad 1,rad 2", "rad 3"}},
  };
  for (const Case& c : cases) {
    restartWorld();
    enviroment* env = still(envtest::kLunar);
    givePanels(*env);
    for (std::size_t i = 0; i < c.radioactivity.size(); ++i) {
      env->radioactivity = c.radioactivity[i];
      EXPECT_EQ(shownAfterStep(*env), c.shown[i]) << c.radioactivity[i];
    }
    EXPECT_EQ(game::CameraControl::Instance->openedWindow.get(), env->radiactivityDisclaimerThird)
        << "the last panel shown is the one Escape closes";
  }
}

TEST_F(EnviromentTest, TheRadiationLoopAndTheCoreCrossFollowThirtyAtTheStartAndAfterEveryStep) {
  battle(envtest::kLunar);
  game::audioPlayer& hub = *game::audioPlayer::Instance;
  enviroment* env = environment(false);
  env->coreShopCross = engine::GameObject::create("Core Cross");
  // This value would switch the loop on; the start has to replace it with its own roll, so a
  // silent loop proves that the roll came first.
  env->radioactivity = 31.0f;
  env->setEnabled(true);
  frames(1);
  // The start rolled 0..9: no loop, and the cross over the core tower's button.
  EXPECT_FALSE(hub.Rad->isPlaying());
  EXPECT_TRUE(env->coreShopCross->activeSelf());
  // This environment has really started and has a drift of its own, which would otherwise move the
  // values away from the limit of 30.
  env->radioFluct = 0.0f;
  for (const float r : {30.0f, 30.5f, 60.0f, 29.0f}) {
    env->radioactivity = r;
    env->adjustEnviroment();
    EXPECT_EQ(hub.Rad->isPlaying(), r > 30.0f) << r;
    EXPECT_EQ(env->coreShopCross->activeSelf(), r <= 30.0f) << r;
  }
}

TEST_F(EnviromentTest, EveryStepGivesTheLaboratoryTwoResearchPoints) {
  enviroment* env = still(envtest::kEmber);
  for (int i = 0; i < 3; ++i) env->adjustEnviroment();
  EXPECT_EQ(lab->RP, 6);
  env->lab = nullptr;
  // The step has to skip the grant when there is no laboratory, so the total stays at the 6 points
  // of the three earlier steps.
  env->adjustEnviroment();
  EXPECT_EQ(lab->RP, 6) << "without a laboratory nothing is granted";
}

TEST_F(EnviromentTest, TheCoreCheckWarnsWhileCoreTowersLackRadiationAndEndsWithTheLastOne) {
  // strength, core, radioactivity, dsCore and loopPlaying are set before the check; the last four
  // fields are what it must leave behind.
  struct Case {
    const char* what;
    int strength, core;
    float radioactivity;
    bool dsCore, loopPlaying;
    bool loop, shown, warned, warnedStrong;
  };
  // Strong cores need more than 60 and plain cores more than 40, so at 50 with both present only
  // the strong one warns. warningShowed goes with strengthCore and warningShowedStrong with core.
  // With dsCore set the loop still plays, but the panel stays hidden and its flag stays false.
  const Case cases[] = {
      {"strong core at 60", 1, 0, 60.0f, false, false, true, true, true, false},
      {"strong core at 61", 1, 0, 61.0f, false, false, false, false, false, false},
      {"core at 40", 0, 1, 40.0f, false, false, true, true, false, true},
      {"core at 41", 0, 1, 41.0f, false, false, false, false, false, false},
      {"both at 50", 1, 1, 50.0f, false, false, true, true, true, false},
      {"strong core, no more panels", 1, 0, 10.0f, true, false, true, false, false, false},
      {"none left, the loop stops", 0, 0, 10.0f, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    restartWorld();
    enviroment* env = still(envtest::kLunar);
    givePanels(*env);
    game::audioPlayer& hub = *game::audioPlayer::Instance;
    if (c.loopPlaying) {
      hub.playCoreWarning(true);
      // Both flags start raised, so the row without core towers also proves that the check clears
      // them.
      env->warningShowed = env->warningShowedStrong = true;
    }
    env->strengthCore = c.strength;
    env->core = c.core;
    env->radioactivity = c.radioactivity;
    env->dsCore = c.dsCore;
    env->coreCheck();
    EXPECT_EQ(hub.warningCore->isPlaying(), c.loop) << c.what;
    EXPECT_EQ(env->coreLowRadDisclaimer->activeSelf(), c.shown) << c.what;
    EXPECT_EQ(env->warningShowed, c.warned) << c.what;
    EXPECT_EQ(env->warningShowedStrong, c.warnedStrong) << c.what;
  }
}

TEST_F(EnviromentTest, ThePanelsAndTheCameraAreOptional) {
  battle(envtest::kLunar);
  game::CameraControl::Instance->gameObject()->setActive(false);
  engine::destroy(game::CameraControl::Instance->gameObject());
  // A frame runs so that the destruction has taken effect before the environment is created.
  frames(1);
  enviroment* env = environment(true);
  // No panels are assigned here, and the drift is not held still. The values therefore lie clearly
  // beyond the limits of 85 and 20.
  env->radioactivity = 95.0f;
  env->cataclysm = 10.0f;
  env->temperature = 25;
  env->adjustEnviroment();
  EXPECT_TRUE(env->radThreeShowed);
  EXPECT_TRUE(env->highTempTwo);
  env->strengthCore = 1;
  env->radioactivity = 50.0f;
  env->coreCheck();
  // The flag is raised even without a panel to show, so the bookkeeping does not depend on the
  // optional objects.
  EXPECT_TRUE(env->warningShowed);
}
