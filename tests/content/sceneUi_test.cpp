/*
 * Loads two menu scenes and then two battle scenes into one world, and after a frame checks which
 * interface singletons exist. The toast, with its panel hidden, and the audio player must be in
 * all four; the warning core and the loading screen must exist in battles and be null in menus.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/loadingScreen.h"
#include "game/ui/notification.h"
#include "support/worldFixture.h"

class SceneUiTest : public testsupport::WorldTest {};

TEST_F(SceneUiTest, EverySceneHasItsToastAndSoundHubAndBattlesTheirOverlay) {
  struct Case {
    const char* scene;
    bool battle;
  };
  for (const Case c : {Case{"Main Menu", false}, Case{"Level Selector", false}, Case{"SampleScene", true},
                       Case{"Loaded level", true}}) {
    w().loadSceneNow(c.scene);
    frames(1);
    ASSERT_NE(game::notification::Instance, nullptr) << c.scene;
    ASSERT_NE(game::audioPlayer::Instance, nullptr) << c.scene;
    EXPECT_EQ(game::audioPlayer::Instance->warningCore != nullptr, c.battle) << c.scene;
    EXPECT_EQ(game::loadingScreen::Instance != nullptr, c.battle) << c.scene;
    EXPECT_FALSE(game::notification::Instance->notificationPanel->activeSelf()) << "starts hidden";
  }
}
