// The environment's warning panels as the desktop draws them: in each of the four languages every
// title fits one line, every explanation its box and every button label its button, measured with
// the bundled font on the 1280 x 720 canvas, above the buttons, and each panel stays clear of the
// shop column.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "game/environment/enviroment.h"
#include "sdl/renderFixture.h"

namespace {

namespace ui = engine::ui;

class WarningPanelsTest : public testsupport::RenderTest {};

}  // namespace

TEST_F(WarningPanelsTest, EveryPanelsTextsFitInEachLanguage) {
  for (const int language : {0, 1, 2, 3}) {
    SCOPED_TRACE(language);
    restartWorld();
    engine::Prefs::setInt("language", language);
    w().loadSceneNow("SampleScene");
    frames(1);
    game::enviroment& e = *game::enviroment::Instance;
    const std::vector<engine::GameObject*> panels = {
        e.radiactivityDisclaimerFirst, e.radiactivityDisclaimerSecond, e.radiactivityDisclaimerThird,
        e.cataclysmDisclaimer,         e.highTempDisclaimerFirst,      e.highTempDisclaimerSecond,
        e.lowTempDisclaimerFirst,      e.lowTempDisclaimerSecond,      e.coreLowRadDisclaimer};
    for (engine::GameObject* p : panels) p->setActive(true);
    // The translations apply at the texts' first start.
    frames(2);
    const ui::Rect shop = ui::rectOf(engine::findObjectByName("Shop Panel"))->screenRect();
    for (engine::GameObject* p : panels) {
      SCOPED_TRACE(p->name());
      for (ui::Text* text : p->getComponentsInChildren<ui::Text>()) {
        const engine::Vec2 room = ui::rectOf(text->gameObject())->size();
        if (text->gameObject()->name() == "Body") {
          EXPECT_LE(text->preferredSize(room.x).y, room.y) << text->text();
        } else {
          // Titles and button labels take one line, with a margin inside a button.
          const float margin = text->gameObject()->name() == "Title" ? 0.0f : 16.0f;
          EXPECT_LE(text->preferredSize().x + margin, room.x) << text->text();
          EXPECT_LE(text->preferredSize().y, room.y + 0.5f) << text->text();
        }
      }
      // The explanation's box ends above the buttons.
      const ui::Rect body = ui::rectOf(p->transform()->find("Body")->gameObject())->screenRect();
      const ui::Rect ok = ui::rectOf(p->transform()->find("OK Button")->gameObject())->screenRect();
      EXPECT_GT(body.min.y, ok.max.y);
      const ui::Rect r = ui::rectOf(p)->screenRect();
      EXPECT_LT(r.max.x, shop.min.x);
      EXPECT_GE(r.min.x, 0.0f);
      EXPECT_GE(r.min.y, 0.0f);
    }
  }
}
