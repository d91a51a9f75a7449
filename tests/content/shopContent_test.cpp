// The battle's shop as authored: a button per tower that exists, each locked until its card, the
// cards priced from their templates, the dump of the records, and a pick by button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "content/shop/shopTable.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/ui/uiAnimation.h"
#include "game/placement/TowerPlacement.h"
#include "game/roguelike/card.h"
#include "game/roguelike/rogueManager.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "support/uiHelpers.h"
#include "support/worldFixture.h"

namespace {

class ShopContentTest : public testsupport::WorldTest {};

// The first half compares each shop record with its tower's prototype, card price and button. The
// second half picks one card from the start draw and follows its tower from unlocking to placing
// and discarding.
TEST_F(ShopContentTest, EveryTowerThatExistsHasALockedButtonAndACardPricedAsTheShop) {
  engine::Prefs::setInt("tutorial", 1);
  engine::Prefs::setString("firstTimeOnPlanet", "HE");
  w().loadSceneNow("SampleScene");
  // Five seconds take the battle to the open start draw, which the second half of the test needs.
  runSeconds(5.0);
  ASSERT_NE(game::Shop::Instance, nullptr);
  int buttons = 0;
  for (const content::shop::Record& r : content::shop::records()) {
    // The hero's strike device has no card and no shop button.
    if (r.towerTemplate[0] == '\0' || r.cardName[0] == '\0') {
      // The lookup must come back empty even with the flag that widens it, so a button that is
      // merely hidden would fail too.
      EXPECT_EQ(engine::findObjectByName(std::string(r.label) + " Shop Button", true), nullptr) << r.field;
      continue;
    }
    ++buttons;
    engine::GameObject* proto = w().prototype(r.towerTemplate);
    ASSERT_NE(proto, nullptr) << r.towerTemplate;
    ASSERT_NE(proto->getComponent<game::TowerBehaviour>(), nullptr) << r.towerTemplate;
    const auto* data = proto->getComponent<game::evolutions>();
    ASSERT_NE(data, nullptr) << r.towerTemplate;
    // The price on the card comes from the prototype's own data, not from the record, so this
    // catches a template whose cost has drifted from the shop's.
    EXPECT_EQ(game::cardPriceText(data->sellCost), std::to_string(r.cost)) << "the card shows the shop's price";
    EXPECT_EQ(data->header.size(), 4u);
    auto* button = engine::findObjectByName(std::string(r.label) + " Shop Button")->getComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << r.field;
    EXPECT_FALSE(button->interactable()) << r.field << " waits for its card";
    EXPECT_EQ(game::Shop::Instance->blueprint(r.field)->cost, r.cost);
  }
  // 6 + 3 + 1 + 8 + 4 = 22. The fixed count catches a record that has lost its template or card
  // name, which the loop would otherwise just skip.
  EXPECT_EQ(buttons, 22) << "the six gun towers, the three that hold the path, the earthquake tower, the eight "
                            "towers that do not fight and the four support towers";

  engine::Json dump;
  game::Shop::Instance->dumpFields(dump);
  // The dump lists all the records, 24 against the 22 buttons, so it also covers those the loop
  // skipped.
  ASSERT_EQ(dump["records"].size(), 24u);
  for (const auto& record : dump["records"]) EXPECT_TRUE(record["locked"].get<bool>()) << record["field"];

  // The start draw is open; pick the first card and buy what it gave.
  ASSERT_TRUE(game::rogueManager::Instance->isOpen());
  auto* first = engine::findObjectByName("Start Card 1")->getComponent<game::card>();
  // Read before the pick, while the card is still on offer; it is later matched against the
  // records' card names to find what was bought.
  const std::string tower = first->shownTower();
  // A card's face takes its clicks with the widget pack's button.
  auto* face = first->gameObject()->getComponent<engine::ui::PackButton>();
  ASSERT_NE(face, nullptr);
  // The face is clicked before the pick button, the order a player follows: choose the card, then
  // confirm it.
  EXPECT_TRUE(face->scriptClick());
  testsupport::clickButton("Start Card 1 Pick Button");
  frames(2);
  EXPECT_FALSE(game::rogueManager::Instance->isOpen());
  const content::shop::Record* picked = nullptr;
  for (const content::shop::Record& r : content::shop::records()) {
    if (tower == r.cardName) picked = &r;
  }
  ASSERT_NE(picked, nullptr) << tower;
  game::Shop::Instance->dumpFields(dump);
  for (const auto& record : dump["records"]) {
    // Exactly one record may have changed: locked must be false for the picked field and still
    // true for the rest.
    EXPECT_EQ(record["locked"].get<bool>(), record["field"] != picked->field) << record["field"];
  }
  // The battle starts with 200 money, so the buying steps run only if the drawn tower costs no
  // more than that. Which card comes first is up to the draw.
  if (picked->cost <= 200) {
    testsupport::clickButton((std::string(picked->label) + " Shop Button").c_str());
    frames(1);
    EXPECT_TRUE(game::TowerPlacement::Instance->isPlacing);
    EXPECT_TRUE(testsupport::shown("Discard Placement Button"));
    // The start of the column's movement is its place off the screen and the end is its place in
    // view. Each slide gets 0.35 seconds before its position is checked.
    auto* column = engine::findObjectByName("Shop Column")->getComponent<game::moveElement>();
    runSeconds(0.35);
    EXPECT_TRUE(column->atStart()) << "the shop slid off the right edge";
    testsupport::clickButton("Discard Placement Button");
    runSeconds(0.35);
    EXPECT_FALSE(game::TowerPlacement::Instance->isPlacing);
    EXPECT_TRUE(column->atEnd()) << "back to the shop";
  }
}

TEST_F(ShopContentTest, EveryTowerNamesItsShopRecordAndHasOneNameInTheShopAndOnItsCardInEachLanguage) {
  for (const content::shop::Record& r : content::shop::records()) {
    // Only records without a template are skipped here, so a tower that has no card must still
    // name its record.
    if (r.towerTemplate[0] == '\0') continue;
    const auto* asigner = w().prototype(r.towerTemplate)->getComponent<game::blueprintAsigner>();
    ASSERT_NE(asigner, nullptr) << r.towerTemplate;
    EXPECT_EQ(asigner->tower, r.field) << r.towerTemplate;
  }
  for (const int language : {0, 1, 2, 3}) {
    SCOPED_TRACE(language);
    // Each language gets a fresh world, and the preferences are written before the scene loads, so
    // the labels are built in that language from the start.
    restartWorld();
    engine::Prefs::setInt("language", language);
    engine::Prefs::setInt("tutorial", 1);
  engine::Prefs::setString("firstTimeOnPlanet", "HE");
    w().loadSceneNow("SampleScene");
    runSeconds(5.0);
    // The expected name comes from the tower's text table, at the language's index from 0 to 3,
    // and serves for both the shop button and the card.
    const auto title = [language](const content::shop::Record& r) {
      return content::shop::towerTextOf(r.towerTemplate)->header[static_cast<std::size_t>(language)];
    };
    for (const content::shop::Record& r : content::shop::records()) {
      if (r.towerTemplate[0] == '\0' || r.cardName[0] == '\0') continue;
      engine::GameObject* button = engine::findObjectByName(std::string(r.label) + " Shop Button");
      EXPECT_EQ(button->transform()->find("Name")->gameObject()->getComponent<engine::ui::Text>()->text(), title(r))
          << r.field;
    }
    // Every card of the start draw shows its tower as its shop button does, face up and looked at.
    for (int i = 1; i <= 3; ++i) {
      auto* shown = engine::findObjectByName("Start Card " + std::to_string(i))->getComponent<game::card>();
      const content::shop::Record* record = nullptr;
      for (const content::shop::Record& r : content::shop::records()) {
        if (shown->shownTower() == r.cardName) record = &r;
      }
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(shown->bgText->text(), title(*record));
      // The name stands in two texts on a card. `bgText` is read first, then the card is focused
      // to read its header, and released before the next card is tried.
      shown->focusCard(true);
      EXPECT_EQ(shown->header->text(), title(*record));
      shown->focusCard(false);
    }
  }
}

// Two draws are open at once here, and a single pick must close both screens and leave the shop
// free to take clicks.
TEST_F(ShopContentTest, TheStartDrawLeftOpenPastTheWaveFiveDrawLeavesTheShopUsableAfterThePick) {
  engine::Prefs::setInt("tutorial", 1);
  engine::Prefs::setString("firstTimeOnPlanet", "HE");
  w().loadSceneNow("SampleScene");
  runSeconds(5.0);
  game::rogueManager* cards = game::rogueManager::Instance;
  ASSERT_TRUE(testsupport::shown("Start Cards Screen"));
  // The waves went on by key under the start draw: the wave-5 draw opens over it.
  cards->drawCards(false);
  runSeconds(1.0);
  // "Card 1" belongs to the later draw; the start draw's cards are named "Start Card" and a
  // number.
  auto* face = engine::findObjectByName("Card 1")->getComponent<engine::ui::PackButton>();
  ASSERT_TRUE(face->scriptClick());
  const std::string tower = face->gameObject()->getComponent<game::card>()->shownTower();
  testsupport::clickButton("Card 1 Pick Button");
  runSeconds(2.0);
  EXPECT_FALSE(testsupport::shown("Start Cards Screen"));
  EXPECT_FALSE(testsupport::shown("Cards Screen"));
  const content::shop::Record* picked = nullptr;
  for (const content::shop::Record& r : content::shop::records()) {
    if (tower == r.cardName) picked = &r;
  }
  ASSERT_NE(picked, nullptr) << tower;
  // A click on the tower's shop button reaches it: no dim layer is left over the shop.
  game::playerStats::money = 1000;
  engine::GameObject* button = engine::findObjectByName(std::string(picked->label) + " Shop Button");
  ASSERT_NE(button, nullptr);
  // The list scrolls as a player would scroll it, to bring the button into the shop's window.
  auto* list = engine::findObjectByName("Shop Scroll View")->getComponent<engine::ui::ScrollRect>();
  const auto& rows = button->transform()->parent()->children();
  const auto row = std::find(rows.begin(), rows.end(), button->transform()) - rows.begin();
  // Position 1 is the top of the list and 0 the bottom, so the row's index is scaled and turned
  // round: in a list of 11 rows, row 5 gives 1 - 5/10 = 0.5.
  list->setVerticalNormalizedPosition(1.0f - static_cast<float>(row) / static_cast<float>(rows.size() - 1));
  frames(1);
  // Read after the frame that applied the scroll; a rectangle taken earlier would give the
  // button's old place.
  const engine::ui::Rect r = engine::ui::rectOf(button)->screenRect();
  // The click goes through the input queue at a screen position instead of straight to the button,
  // so a layer left on top would catch it. Move, press and release each get a frame of their own,
  // so they arrive as separate events.
  w().input().queueMousePosition(r.center());
  frames(1);
  w().input().queueMouseButton(0, true);
  frames(1);
  w().input().queueMouseButton(0, false);
  frames(2);
  EXPECT_TRUE(game::TowerPlacement::Instance->isPlacing) << "the shop button put " << tower << " in hand";
}

}  // namespace
