/*
 * Checks that the stored main menu text choice is applied at start by running the click action of
 * the matching button. The fixture's two buttons append their name to a string, so a test sees
 * which action ran and how often. Restarting the world while the preferences stay stands for the
 * next start of the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/mainMenuTextDisabler.h"
#include "support/worldFixture.h"

using engine::Prefs;

namespace {

class MainMenuTextDisablerTest : public testsupport::WorldTest {
 protected:
  // Two buttons whose click actions say which one ran; the disabler between them.
  void build(bool withButtons = true) {
    engine::GameObject* canvas = engine::ui::createCanvas("Canvas");
    disabler = canvas->addComponent<game::mainMenuTextDisabler>();
    if (!withButtons) return;
    auto* enable = engine::ui::createButton("Enable", canvas->transform(), "Show", engine::Vec4(1.0f));
    auto* disable = engine::ui::createButton("Disable", canvas->transform(), "Hide", engine::Vec4(1.0f));
    enable->onClick.addListener([this] { ran += "enable;"; });
    disable->onClick.addListener([this] { ran += "disable;"; });
    // The buttons are wired before any frame, because the start step is what uses them.
    disabler->enable = enable;
    disabler->disable = disable;
  }
  game::mainMenuTextDisabler* disabler = nullptr;
  std::string ran;
};

}  // namespace

// Only a stored 0 hides the text. A missing key is seeded with 1, while another value such as 7
// also shows the text but is left as stored.
TEST_F(MainMenuTextDisablerTest, StartReplaysTheButtonOfTheStoredChoice) {
  struct Case {
    const char* name;
    int stored;  // -1: missing
    const char* ran;
    int after;
  };
  const Case cases[] = {
      {"new install", -1, "enable;", 1},
      {"shown", 1, "enable;", 1},
      {"hidden", 0, "disable;", 0},
      {"any other value shows", 7, "enable;", 7},
  };
  for (const Case& c : cases) {
    Prefs::deleteAll();
    restartWorld();
    ran.clear();
    if (c.stored >= 0) Prefs::setInt("mainMenuText", c.stored);
    build();
    frames(2);
    EXPECT_EQ(ran, c.ran) << c.name;
    EXPECT_EQ(Prefs::getInt("mainMenuText", -1), c.after) << c.name;
  }
}

TEST_F(MainMenuTextDisablerTest, ChoiceIsKeptForTheNextStart) {
  build();
  frames(1);
  disabler->enableText(0);
  EXPECT_EQ(Prefs::getInt("mainMenuText", -1), 0);
  restartWorld();
  // Drops whatever the first start recorded, so only the second one is judged.
  ran.clear();
  build();
  frames(1);
  EXPECT_EQ(ran, "disable;");
}

TEST_F(MainMenuTextDisablerTest, MissingButtonIsLoggedNotFollowed) {
  build(false);
  frames(1);
  EXPECT_TRUE(engine::Log::contains("has no enable button"));
  // The default is stored even when there is no button to run.
  EXPECT_EQ(Prefs::getInt("mainMenuText", -1), 1);
}
