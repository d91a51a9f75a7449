/*
 * Checks the battle's time scale: speeding up by button or space key, the delayed pause, and the
 * resume that brings back the player's speed. The tests call the component directly or queue key
 * events, let frames or seconds pass, and then compare the engine's time scale with the
 * component's flags and its two buttons. A pause is first a request, during which the game runs
 * on, and becomes a standstill after half a second of game time. Most of the cases probe what
 * happens when calls arrive in between or during the standstill.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/run/Base.h"
#include "game/run/gameSpeedup.h"
#include "support/worldFixture.h"

namespace {

using engine::Time;
using game::gameSpeedup;

class GameSpeedupTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    xSpeed = engine::GameObject::create("xSpeedBtn");
    normalSpeed = engine::GameObject::create("normalSpeedBtn");
    // The two buttons replace each other. A battle begins at normal speed, so the one that leads
    // back to it starts hidden.
    normalSpeed->setActive(false);
    speed = engine::GameObject::create("Speed")->addComponent<gameSpeedup>();
    speed->xSpeedBtn = xSpeed;
    speed->normalSpeedBtn = normalSpeed;
    base = engine::GameObject::create("Base")->addComponent<game::Base>();
    // The space key is ignored until the base is ready, so the fixture marks it ready for the
    // tests that press it.
    base->isGenerated = true;
    frames(1);
  }
  // Holds the key for one frame and releases it in the next, so that a second call is a new press
  // and not the same one held on.
  void pressSpace() {
    w().input().queueKey(engine::Key::space, true);
    frames(1);
    w().input().queueKey(engine::Key::space, false);
    frames(1);
  }
  bool showsSpeedUpButton() const { return xSpeed->activeSelf() && !normalSpeed->activeSelf(); }

  gameSpeedup* speed = nullptr;
  game::Base* base = nullptr;
  engine::GameObject* xSpeed = nullptr;
  engine::GameObject* normalSpeed = nullptr;
};

}  // namespace

TEST_F(GameSpeedupTest, SpeedupUsesTheSettingAndShowsTheOtherButton) {
  struct Case {
    bool set;
    int pref;
    float scale;
    bool logged;
  };
  // The unset case comes first because the others write the preference. A value below 2 would not
  // speed anything up, so 1 and -3 fall back to 2 and are logged, while 4 is used as it is.
  const Case cases[] = {{false, 0, 2.0f, false}, {true, 2, 2.0f, false}, {true, 4, 4.0f, false},
                        {true, 1, 2.0f, true},   {true, -3, 2.0f, true}};
  for (const Case& c : cases) {
    engine::Log::clear();
    if (c.set) engine::Prefs::setInt("Speedup", c.pref);
    speed->Speedup(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scale) << c.pref;
    EXPECT_TRUE(speed->isSpeedup);
    EXPECT_FALSE(showsSpeedUpButton());
    EXPECT_EQ(engine::Log::contains("\"Speedup\""), c.logged) << c.pref;
    speed->Speedup(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(speed->isSpeedup);
    EXPECT_TRUE(showsSpeedUpButton());
  }
}

TEST_F(GameSpeedupTest, SpaceTogglesTheSpeedUp) {
  engine::Prefs::setInt("Speedup", 3);
  pressSpace();
  EXPECT_FLOAT_EQ(Time::timeScale(), 3.0f);
  EXPECT_TRUE(speed->isSpeedup);
  EXPECT_FALSE(showsSpeedUpButton());
  pressSpace();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(showsSpeedUpButton());
}

TEST_F(GameSpeedupTest, SpaceWaitsForTheBaseToBeReady) {
  engine::Prefs::setInt("Speedup", 3);
  base->isGenerated = false;
  // This press is dropped, not kept for later: once the base is ready, a single new press must
  // switch the speed-up on, and a remembered one would have made it two toggles.
  pressSpace();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(speed->isSpeedup);
  EXPECT_TRUE(showsSpeedUpButton());
  base->isGenerated = true;
  pressSpace();
  EXPECT_FLOAT_EQ(Time::timeScale(), 3.0f);
}

TEST_F(GameSpeedupTest, PauseTakesHoldHalfASecondOfGameTimeLaterAndResumeRestoresTheSpeedUp) {
  engine::Prefs::setInt("Speedup", 2);
  speed->Speedup(true);
  speed->Pause(true);
  EXPECT_TRUE(speed->isPausing());
  // At double speed the half second of game time takes a quarter of a second.
  runSeconds(0.2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
  runSeconds(0.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  // The flag covers only the wait for the freeze, not the standstill that follows.
  EXPECT_FALSE(speed->isPausing());
  EXPECT_FLOAT_EQ(speed->savedSpeed, 2.0f);
  const float frozenAt = Time::time();
  runSeconds(5.0);
  EXPECT_FLOAT_EQ(Time::time(), frozenAt);
  speed->Pause(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
  EXPECT_TRUE(speed->isSpeedup);
}

// At triple speed, 0.2 s is 0.6 s of game time, past the half second counted from the first
// request. Had the second request restarted the wait, only 0.3 s would have passed and the game
// would still be running.
TEST_F(GameSpeedupTest, RepeatedPauseRequestsStillResumeAtThePlayersSpeed) {
  engine::Prefs::setInt("Speedup", 3);
  speed->Speedup(true);
  speed->Pause(true);
  runSeconds(0.1);
  speed->Pause(true);  // within the half second: the first request's timing holds
  runSeconds(0.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "frozen half a game second after the first request";
  speed->Pause(true);  // while paused: must not keep the standstill as the speed to return to
  runSeconds(1.0);
  speed->Pause(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 3.0f);
}

TEST_F(GameSpeedupTest, ResumeWithinTheHalfSecondIsNotUndoneByTheFreeze) {
  speed->Pause(true);
  runSeconds(0.2);
  speed->Pause(false);
  // Long enough for the freeze to have struck if the resume had not cancelled it.
  runSeconds(2.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(speed->isPausing());
  // A resume when nothing is paused leaves the speed alone.
  speed->Speedup(true);
  speed->Pause(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
}

// The first 0.1 s at normal speed leaves 0.4 s of game time, which double speed covers in 0.2 s.
// During the standstill a change of speed updates the buttons and is remembered, but the time
// scale stays 0 until the resume applies it.
TEST_F(GameSpeedupTest, SpeedChangesDuringAPauseWaitForTheResume) {
  engine::Prefs::setInt("Speedup", 2);
  speed->Pause(true);
  runSeconds(0.1);
  speed->Speedup(true);  // before the freeze: it runs sped up for what is left
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  speed->Speedup(false);  // while frozen (the frame-rate guard does this)
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(showsSpeedUpButton());
  pressSpace();  // ignored under the pause screen
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  speed->Pause(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(speed->isSpeedup);
}

TEST_F(GameSpeedupTest, BattleStartShowsItsScreensAndPrimesTheLabAndTowerPanelForOneSecond) {
  // Drops the scene made by the fixture, so its pointers must not be used from here on.
  restartWorld();
  auto make = [](const char* name) {
    engine::GameObject* go = engine::GameObject::create(name);
    go->setActive(false);
    return go;
  };
  engine::GameObject* loading = make("loading");
  engine::GameObject* settings = make("settings");
  engine::GameObject* lab = make("lab");
  engine::GameObject* panel = make("towerInfo");
  // Inside the batch the component's start-up waits, so the screens assigned below are in place
  // when it runs at endBatch. The loading and settings screens are then shown before any frame.
  w().beginBatch();
  auto* s = engine::GameObject::create("Speed")->addComponent<gameSpeedup>();
  s->loadingScreen = loading;
  s->settingsScreen = settings;
  s->labScreen = lab;
  s->towerInfoPanel = panel;
  w().endBatch();
  EXPECT_EQ(gameSpeedup::Instance, s);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(lab->activeSelf());
  frames(1);
  EXPECT_TRUE(lab->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  // The lab and the tower panel are still up at 0.95 s and gone by 1.05 s, while the loading
  // screen is not on that timer.
  runSeconds(0.95);
  EXPECT_TRUE(lab->activeSelf());
  runSeconds(0.1);
  EXPECT_FALSE(lab->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(loading->activeSelf());
}
