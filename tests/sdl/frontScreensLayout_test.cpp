// The level selector and the defeat screen as the desktop draws them: in each of the four
// languages every label fits its box on one line (with a margin inside a button) and every
// explanation its box, measured with the bundled font on the 1280 x 720 canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "sdl/renderFixture.h"

namespace {

namespace ui = engine::ui;

class FrontScreensLayoutTest : public testsupport::RenderTest {
 protected:
  void expectTextsFit(const char* root, const std::vector<std::string>& wrapped) {
    engine::GameObject* go = engine::findObjectByName(root, true);
    ASSERT_NE(go, nullptr) << root;
    for (ui::Text* text : go->getComponentsInChildren<ui::Text>(true)) {
      SCOPED_TRACE(text->gameObject()->name());
      const engine::Vec2 room = ui::rectOf(text->gameObject())->size();
      const std::string& name = text->gameObject()->name();
      if (std::find(wrapped.begin(), wrapped.end(), name) != wrapped.end()) {
        EXPECT_LE(text->preferredSize(room.x).y, room.y) << text->text();
        continue;
      }
      const float margin = name == "Text" ? 16.0f : 0.0f;
      EXPECT_LE(text->preferredSize().x + margin, room.x) << text->text();
      EXPECT_LE(text->preferredSize().y, room.y + 0.5f) << text->text();
    }
  }
};

}  // namespace

TEST_F(FrontScreensLayoutTest, TheSelectorAndTheDefeatScreenFitEveryLanguage) {
  for (const int language : {0, 1, 2, 3}) {
    SCOPED_TRACE(language);
    restartWorld();
    engine::Prefs::setInt("language", language);
    w().loadSceneNow("Level Selector");
    frames(1);
    for (const char* name : {"Level Info Panel", "Existing Save Screen", "Continue Button"}) {
      engine::findObjectByName(name, true)->setActive(true);
    }
    // The translations apply at the texts' first start.
    frames(2);
    expectTextsFit("Level Selector Canvas", {"Walkthrough Text"});
    expectTextsFit("Existing Save Screen", {"Existing Save Text"});

    w().loadSceneNow("SampleScene");
    frames(1);
    engine::GameObject* screen = engine::findObjectByName("Game Over Screen", true);
    screen->setActive(true);
    engine::findObjectByName("Respawn Ad Button", true)->setActive(true);
    frames(2);
    expectTextsFit("Game Over Screen", {});
  }
}
