/*
 * Checks the timed loading overlay: how its slider fills from 0 to 100, that game time drives it,
 * and how the tip follows the stored language. The tests build the overlay first and run its start
 * step with the next frame, so whatever that step reads must be set before then. Durations are
 * then played out frame by frame to probe the moment at which the overlay hides itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/loadingScreen.h"
#include "support/worldFixture.h"

namespace {

class LoadingScreenTest : public testsupport::WorldTest {
 protected:
  game::loadingScreen* overlay() {
    engine::instantiate("Loading Screen");
    return game::loadingScreen::Instance;
  }
};

}  // namespace

TEST_F(LoadingScreenTest, BarIsHalfFullAfterHalfTheDurationAndTheOverlayHidesAtTheEnd) {
  game::loadingScreen* o = overlay();
  ASSERT_NE(o, nullptr);
  EXPECT_FLOAT_EQ(o->duration, 3.0f);
  frames(1);  // the overlay's start
  EXPECT_FLOAT_EQ(o->loadingSlider->value(), 0.0f);
  runSeconds(1.5);
  EXPECT_NEAR(o->loadingSlider->value(), 50.0f, 1e-3f);
  // One frame short of the remaining time, at 60 frames a second, so the next single frame is the
  // one that reaches 3 s and hides the overlay.
  runSeconds(1.5 - 1.0 / 60.0);
  EXPECT_TRUE(o->gameObject()->activeSelf());
  frames(1);
  EXPECT_FALSE(o->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(o->loadingSlider->value(), 100.0f);
}

TEST_F(LoadingScreenTest, OverlayWaitsOnGameTimeWhateverTheFramesTake) {
  game::loadingScreen* o = overlay();
  frames(1);
  engine::Time::setTimeScale(0.0f);
  runSeconds(5.0);
  EXPECT_TRUE(o->gameObject()->activeSelf());
  // One frame is 1/60 s of 3 s, about 0.56 on the 0 to 100 scale, hence the limit of 1.
  EXPECT_LT(o->loadingSlider->value(), 1.0f) << "only the first frame's time has passed";
  // Sped up three times, the 3 s pass in one real second.
  engine::Time::setTimeScale(3.0f);
  runSeconds(1.0);
  frames(1);
  EXPECT_FALSE(o->gameObject()->activeSelf());
}

TEST_F(LoadingScreenTest, TipComesFromTheListOfTheLanguage) {
  for (int language : {0, 1, 2, 3, 7}) {
    // Written before the frame that runs the start step; 7 stands for an index that has no list.
    engine::Prefs::setInt("language", language);
    game::loadingScreen* o = overlay();
    frames(1);
    const std::vector<std::string>* list = language == 0   ? &o->tipsEN
                                           : language == 1 ? &o->tipsSK
                                           : language == 2 ? &o->tipsCZ
                                           : language == 3 ? &o->tipsRU
                                                           : nullptr;
    if (list) {
      EXPECT_NE(std::find(list->begin(), list->end(), o->tipsText->text()), list->end()) << language;
    } else {
      EXPECT_EQ(o->tipsText->text(), "") << "no tip for an unknown language";
    }
    EXPECT_EQ(o->background->sprite(), o->spriteOptions.front());
    // Each round removes its overlay, so the next language is read by a newly built one.
    engine::destroy(o->gameObject());
    frames(1);
  }
}

TEST_F(LoadingScreenTest, EveryLanguageHasTheSameTipsAndAnEmptyListShowsNone) {
  game::loadingScreen* o = overlay();
  ASSERT_FALSE(o->tipsEN.empty());
  EXPECT_EQ(o->tipsSK.size(), o->tipsEN.size());
  EXPECT_EQ(o->tipsCZ.size(), o->tipsEN.size());
  EXPECT_EQ(o->tipsRU.size(), o->tipsEN.size());
  // Emptied after the overlay is built but before its start step picks a tip.
  o->tipsEN.clear();
  frames(1);
  EXPECT_EQ(o->tipsText->text(), "");
  EXPECT_TRUE(engine::Log::contains("loading tips of language 0 are empty"));
}
