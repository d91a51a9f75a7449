// The battle's shop as authored: a button per tower that exists, each locked until its card, the
// cards priced from their templates, the dump of the records, and a pick by button.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/shop/shopTable.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/placement/TowerPlacement.h"
#include "game/roguelike/card.h"
#include "game/roguelike/rogueManager.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "support/uiHelpers.h"
#include "support/worldFixture.h"

namespace {

class ShopContentTest : public testsupport::WorldTest {};

TEST_F(ShopContentTest, EveryTowerThatExistsHasALockedButtonAndACardPricedAsTheShop) {
  w().loadSceneNow("SampleScene");
  runSeconds(5.0);
  ASSERT_NE(game::Shop::Instance, nullptr);
  int buttons = 0;
  for (const content::shop::Record& r : content::shop::records()) {
    if (r.towerTemplate[0] == '\0') {
      EXPECT_EQ(engine::findObjectByName(std::string(r.label) + " Shop Button", true), nullptr) << r.field;
      continue;
    }
    ++buttons;
    engine::GameObject* proto = w().prototype(r.towerTemplate);
    ASSERT_NE(proto, nullptr) << r.towerTemplate;
    ASSERT_NE(proto->getComponent<game::TowerBehaviour>(), nullptr) << r.towerTemplate;
    const auto* data = proto->getComponent<game::evolutions>();
    ASSERT_NE(data, nullptr) << r.towerTemplate;
    EXPECT_EQ(game::cardPriceText(data->sellCost), std::to_string(r.cost)) << "the card shows the shop's price";
    EXPECT_EQ(data->header.size(), 4u);
    auto* button = engine::findObjectByName(std::string(r.label) + " Shop Button")->getComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << r.field;
    EXPECT_FALSE(button->interactable()) << r.field << " waits for its card";
    EXPECT_EQ(game::Shop::Instance->blueprint(r.field)->cost, r.cost);
  }
  EXPECT_EQ(buttons, 6) << "the six gun towers";

  engine::Json dump;
  game::Shop::Instance->dumpFields(dump);
  ASSERT_EQ(dump["records"].size(), 24u);
  for (const auto& record : dump["records"]) EXPECT_TRUE(record["locked"].get<bool>()) << record["field"];

  // The start draw is open; pick the first card and buy what it gave.
  ASSERT_TRUE(game::rogueManager::Instance->isOpen());
  auto* first = engine::findObjectByName("Start Card 1")->getComponent<game::card>();
  const std::string tower = first->shownTower();
  // A card's face takes its clicks with the widget pack's button.
  auto* face = first->gameObject()->getComponent<engine::ui::PackButton>();
  ASSERT_NE(face, nullptr);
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
    EXPECT_EQ(record["locked"].get<bool>(), record["field"] != picked->field) << record["field"];
  }
  if (picked->cost <= 200) {
    testsupport::clickButton((std::string(picked->label) + " Shop Button").c_str());
    frames(1);
    EXPECT_TRUE(game::TowerPlacement::Instance->isPlacing);
    EXPECT_TRUE(testsupport::shown("Discard Placement Button"));
    EXPECT_FALSE(testsupport::shown("Shop Panel"));
    testsupport::clickButton("Discard Placement Button");
    frames(2);
    EXPECT_FALSE(game::TowerPlacement::Instance->isPlacing);
    EXPECT_TRUE(testsupport::shown("Shop Panel")) << "back to the shop";
  }
}

}  // namespace
