// The tower cards and the shop's buttons as the desktop draws them: every text of every tower's
// card fits the card, and every tower's name its shop button, in each of the four languages,
// measured with the bundled font on the 1280 x 720 canvas.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "game/roguelike/card.h"
#include "sdl/renderFixture.h"

namespace {

namespace ui = engine::ui;

class CardTextsTest : public testsupport::RenderTest {
 protected:
  // A new battle in each of the four languages, `seconds` in.
  void inEachLanguage(double seconds, const std::function<void()>& check) {
    for (const int language : {0, 1, 2, 3}) {
      SCOPED_TRACE(language);
      restartWorld();
      engine::Prefs::setInt("language", language);
      w().loadSceneNow("SampleScene");
      runSeconds(seconds);
      check();
    }
  }
};

ui::Rect screenRectOf(engine::GameObject* go) { return ui::rectOf(go)->screenRect(); }

TEST_F(CardTextsTest, EveryTowersCardTextFitsItsCardInEachLanguage) {
  // The start draw is dealt 4 s in.
  inEachLanguage(5.0, [this] {
    auto* c = engine::findObjectByName("Start Card 1")->getComponent<game::card>();
    ASSERT_NE(c, nullptr);
    for (int tower = 0; tower < static_cast<int>(c->towerTypes.size()); ++tower) {
      SCOPED_TRACE(c->towerTypes[static_cast<std::size_t>(tower)]);
      c->cardTower = tower;
      c->focusCard(true);
      runSeconds(0.6);
      // One line each, within its row.
      for (const ui::Text* line : {c->bgText, c->priceText, c->placeableText, c->header}) {
        const engine::Vec2 room = ui::rectOf(line->gameObject())->size();
        const engine::Vec2 needs = line->preferredSize();
        EXPECT_LE(needs.x, room.x) << line->gameObject()->name() << ": " << line->text();
        EXPECT_LE(needs.y, room.y + 0.5f) << line->gameObject()->name() << ": " << line->text();
      }
      // The description, wrapped, within its box, and the box above the pick button.
      const ui::Text* d = c->description;
      const engine::Vec2 box = ui::rectOf(d->gameObject())->size();
      EXPECT_LE(d->preferredSize(box.x).y, box.y) << d->text();
      EXPECT_GE(screenRectOf(c->descriptionObj).min.y, screenRectOf(c->buttons).max.y) << "the pick button covers it";
      // The card holds all its parts.
      const ui::Rect card = screenRectOf(c->gameObject());
      for (engine::GameObject* part : {c->headerObj, c->descriptionObj, c->buttons, c->placeableObj}) {
        const ui::Rect r = screenRectOf(part);
        EXPECT_GE(r.min.y, card.min.y - 0.5f) << part->name();
        EXPECT_LE(r.max.y, card.max.y + 0.5f) << part->name();
      }
      c->focusCard(false);
    }
  });
}

TEST_F(CardTextsTest, EveryShopButtonNameFitsOneLineInEachLanguage) {
  // The names take the language within 2 s.
  inEachLanguage(2.5, [this] {
    int buttons = 0;
    for (const auto& go : w().objects()) {
      if (!go || !go->name().ends_with(" Shop Button")) continue;
      // The column's open and close buttons are no towers.
      if (go->name() == "Open Shop Button" || go->name() == "Close Shop Button") continue;
      ++buttons;
      const ui::Text* name = go->transform()->find("Name")->gameObject()->getComponent<ui::Text>();
      const engine::Vec2 room = ui::rectOf(name->gameObject())->size();
      EXPECT_LE(name->preferredSize().x, room.x) << name->text();
    }
    EXPECT_EQ(buttons, 22);
  });
}

}  // namespace
