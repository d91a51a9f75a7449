/*
 * Plays battles through the wave buttons and the Return key and checks what the player sees at the
 * start, after a hundred waves and at a defeat. The fixture's battle() has to come first, since it
 * loads the scene and returns the wave generator that the tests then watch. Waves are cleared
 * without towers: the loops destroy the spawned enemies and run a frame, over and over, until the
 * generator moves on. Each such loop is also bounded by game time, so a stuck wave fails instead
 * of hanging.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/enemies/waveGenerator.h"
#include "game/run/Base.h"
#include "game/ui/uiAnimation.h"
#include "support/uiHelpers.h"
#include "support/worldFixture.h"

namespace {

class WaveControlsTest : public testsupport::WorldTest {
 protected:
  // The battle of a new run, its base on the map.
  game::waveGenerator& battle() {
    engine::Prefs::setInt("tutorial", 1);
    w().loadSceneNow("SampleScene");
    runSeconds(2.5);
    // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and this
    // method has to return a reference.
    EXPECT_TRUE(game::Base::Instance->isGenerated);
    return *game::waveGenerator::Instance;
  }
  static void click(const char* name) { testsupport::clickButton(name); }
  static bool shown(const char* name) { return testsupport::shown(name); }
  static std::string text(const char* name) {
    engine::GameObject* go = engine::findObjectByName(name, true);
    return go ? go->getComponent<engine::ui::Text>()->text() : std::string();
  }
  // Some entries may already be empty, so each is tested first. The list itself is not shortened
  // here, and a frame has to run before the generator can react.
  static void killAll(game::waveGenerator& waves) {
    for (auto& e : waves.spawnedEnemies) {
      if (e) engine::destroy(e.get());
    }
  }
};

}  // namespace

TEST_F(WaveControlsTest, TheNextWaveButtonStartsAWaveAndTheCounterShowsTheNext) {
  engine::Prefs::setInt("EffectsEnabled", 1);
  game::waveGenerator& waves = battle();
  EXPECT_TRUE(shown("Next Wave Button"));
  EXPECT_EQ(text("Wave Text"), "1");
  EXPECT_TRUE(shown("Arrows"));
  click("Next Wave Button");
  EXPECT_FALSE(shown("Next Wave Button"));
  EXPECT_FALSE(shown("Arrows")) << "the signs go when the first wave comes";
  runSeconds(1.2);
  EXPECT_TRUE(shown("Spawn Animation"));
  // A wave spawns over time, so one sweep is not enough; enemies that appear later are destroyed
  // in later frames.
  while (waves.wave == 1 && engine::Time::time() < 60.0) {
    killAll(waves);
    frames(1);
  }
  frames(1);
  EXPECT_EQ(text("Wave Text"), "2");
  EXPECT_TRUE(shown("Next Wave Button"));
  runSeconds(2.0);
  EXPECT_FALSE(shown("Spawn Animation"));
}

TEST_F(WaveControlsTest, TheControlsStayInTheCornerAndScaleWithTheWindow) {
  battle();
  // The layout at rest: the button's pulse stops and it settles back.
  engine::findObjectByName("Next Wave Button")->getComponent<game::buttonAnimator>()->setEnabled(false);
  runSeconds(0.5);
  for (const engine::Vec2 screen : {engine::Vec2(1280.0f, 720.0f), engine::Vec2(1920.0f, 1080.0f), engine::Vec2(800.0f, 480.0f)}) {
    w().input().setScreenSize(screen);
    frames(1);
    const engine::ui::Rect button = engine::ui::rectOf(engine::findObjectByName("Next Wave Button"))->screenRect();
    const engine::ui::Rect counter = engine::ui::rectOf(engine::findObjectByName("Wave Counter"))->screenRect();
    for (const engine::ui::Rect& r : {button, counter}) {
      EXPECT_GE(r.min.x, 0.0f);
      EXPECT_GE(r.min.y, 0.0f);
      EXPECT_LE(r.max.x, screen.x);
      EXPECT_LE(r.max.y, screen.y);
    }
    // The y axis points up: the counter's lower edge lies above the button's upper edge, and the
    // limit of 0.3 further down keeps both near the bottom.
    EXPECT_GT(counter.min.y, button.max.y) << "the counter sits over the button";
    EXPECT_LT(button.max.x, screen.x * 0.25f) << "in the left corner, clear of the shop";
    EXPECT_LT(counter.max.y, screen.y * 0.3f);
    // The button keeps 240/1280 = 0.1875 of the width: about 360 pixels at 1920 and 150 at 800.
    EXPECT_NEAR(button.size().x / screen.x, 240.0f / 1280.0f, 0.01f) << "it scales with the window";
  }
}

TEST_F(WaveControlsTest, AnAutoWaveRunPassesWaveHundredDeclaresTheWinAndGoesOnAfterTheContinue) {
  // A fixed seed makes the composition of the waves the same in each run, so the count of special
  // waves does not depend on luck.
  engine::Random::seed(21);
  engine::Prefs::setInt("AutoWave", 1);
  game::waveGenerator& waves = battle();
  game::Base& base = *game::Base::Instance;
  // Enemies may hurt the base before a sweep removes them, and a defeat would end the run before
  // the win.
  base.maxHealth = base.currentHealth = 1e9f;
  // Every spawn pause gone, so each wave's real composition comes within a few frames.
  waves.waveDelayMultiplier = -20.0f;
  click("Next Wave Button");
  int specials = 0;
  while (!waves.won && engine::Time::time() < 2000.0) {
    killAll(waves);
    frames(1);
    // This counts frames and not waves, as a special wave may last several frames, so only "more
    // than zero" is checked.
    specials += waves.waveSize == waves.specialWave ? 1 : 0;
  }
  ASSERT_TRUE(waves.won) << "at wave " << waves.wave;
  // The counter names the wave to come, so the win at the end of wave 100 leaves it at 101.
  EXPECT_EQ(waves.wave, 101);
  EXPECT_GT(specials, 0);
  EXPECT_EQ(waves.maxWaveLevel, 9);
  EXPECT_TRUE(shown("Win Screen"));
  EXPECT_FALSE(shown("Lose Screen"));
  EXPECT_TRUE(base.isWon);
  EXPECT_EQ(engine::Prefs::getInt("firstWin"), 1);

  // With auto-wave on, three seconds would be enough for a new wave to show itself if the win did
  // not hold it back.
  runSeconds(3.0);
  EXPECT_TRUE(waves.spawnedEnemies.empty()) << "no wave while the win screen is up";
  click("Continue Button");
  EXPECT_FALSE(shown("Win Screen"));
  EXPECT_TRUE(waves.waveRunning) << "auto-wave picks up again";
  // The clock runs on from the first loop, which may have used up to 2000 seconds, hence the
  // higher limit.
  while (waves.wave == 101 && engine::Time::time() < 4000.0) {
    killAll(waves);
    frames(1);
  }
  EXPECT_EQ(waves.wave, 102);
  EXPECT_FALSE(game::Base::gameIsEnded);
}

TEST_F(WaveControlsTest, TheDefeatScreenComesWithTheDefeatAndLeadsBackToTheMenu) {
  battle();
  game::Base& base = *game::Base::Instance;
  // Damage equal to the full health brings the defeat in one blow, without any wave.
  base.takeDamage(base.maxHealth);
  frames(1);
  EXPECT_TRUE(shown("Game Over Screen"));
  EXPECT_TRUE(shown("Respawn Vandix Button")) << "the desktop revives for vandix";
  EXPECT_FALSE(shown("Respawn Ad Button"));
  w().input().queueKey(engine::Key::ret, true);
  frames(1);
  EXPECT_FALSE(game::waveGenerator::Instance->waveRunning) << "the key starts nothing after the defeat";
  // The speed is raised before leaving, so the last check proves that the way out sets it back to
  // 1.
  engine::Time::setTimeScale(3.0f);
  click("Exit Keep Button");
  frames(2);
  EXPECT_EQ(w().activeSceneBuildIndex(), 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
