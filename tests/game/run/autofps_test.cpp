/*
 * Checks the guard that ends a speed-up when the frame rate falls below fifteen. The frame length
 * passed to frames() sets the rate the guard measures; it then acts on gameSpeedup, the stored
 * "Speedup" factor and the notification.
 */
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/run/autofps.h"
#include "game/run/gameSpeedup.h"
#include "game/ui/notification.h"
#include "support/worldFixture.h"

namespace {

using engine::Time;

class AutofpsTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    build();
  }
  // Separate from SetUp because a test that restarts the world has to build everything again.
  void build() {
    engine::instantiate("Notification");
    auto* go = engine::GameObject::create("Run");
    speed = go->addComponent<game::gameSpeedup>();
    guard = go->addComponent<game::autofps>();
    frames(1);
  }
  bool noticeShown() const { return game::notification::Instance->isActive; }
  std::string notice() const { return game::notification::Instance->text->text(); }

  game::gameSpeedup* speed = nullptr;
  game::autofps* guard = nullptr;
};

// Fourteen frames a second, just under the limit of fifteen.
constexpr double kSlowFrame = 1.0 / 14.0;
// At that length forty frames last nearly three seconds, enough for the measured rate to fall.
constexpr int kFramesToSettle = 40;

}  // namespace

TEST_F(AutofpsTest, DropBelowFifteenEndsTheSpeedUpAndLowersTheFactorAboveTwo) {
  struct Case {
    int speedup;
    int after;
  };
  // A factor of 2 is the floor: the speed-up ends but the factor stays.
  for (const Case c : {Case{4, 3}, Case{3, 2}, Case{2, 2}}) {
    restartWorld();
    engine::Prefs::deleteAll();
    build();
    engine::Prefs::setInt("Speedup", c.speedup);
    speed->Speedup(true);
    frames(kFramesToSettle, kSlowFrame);
    EXPECT_LT(guard->CurrentFPS, 15.0f);
    EXPECT_FALSE(speed->isSpeedup) << c.speedup;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Prefs::getInt("Speedup"), c.after) << "lowered once only";
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(notice(), "FPS drop detected - speed-up disabled & speed-up amount decreased");
  }
}

TEST_F(AutofpsTest, SmoothFramesOrNormalSpeedLeaveEverythingAlone) {
  engine::Prefs::setInt("Speedup", 4);
  speed->Speedup(true);
  frames(120);
  EXPECT_NEAR(guard->CurrentFPS, 60.0f, 0.5f);
  EXPECT_TRUE(speed->isSpeedup);
  speed->Speedup(false);
  // The same slow frames at normal speed must change nothing.
  frames(kFramesToSettle, kSlowFrame);
  EXPECT_EQ(engine::Prefs::getInt("Speedup"), 4);
  EXPECT_FALSE(noticeShown());
}

TEST_F(AutofpsTest, DropWhilePausedKeepsThePauseAndResumesAtNormalSpeed) {
  engine::Prefs::setInt("Speedup", 3);
  speed->Speedup(true);
  speed->Pause(true);
  runSeconds(0.5);
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
  frames(kFramesToSettle, kSlowFrame);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(speed->isSpeedup);
  EXPECT_EQ(engine::Prefs::getInt("Speedup"), 2);
  speed->Pause(false);
  // Back to 1, not to the 3 from before the pause, as the speed-up ended meanwhile.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}
