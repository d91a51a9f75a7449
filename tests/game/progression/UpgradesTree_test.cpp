// The upgrade tree: node costs by kind, the terrain line, the battle's tree screen laid out from
// the templates, purchases with their limits, and the buy buttons following the owned nodes.
#include "game/progression/UpgradesTree.h"

#include <gtest/gtest.h>

#include <string>

#include "content/battle/upgradeTree.h"
#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/progression/savingTowerXp.h"
#include "support/worldFixture.h"

namespace {

// The letter of a code sets the tier and the kind scales it. Fighter pays half, so its 50 and 250
// come from bases of 100 and 500. Soldier pays the plain base and Laser twice that. Trench D8 is
// three times Soldier D1. The root "00" is free.
TEST(UpgradeNodes, CostIsTheTierBaseTimesTheKindFactorTruncated) {
  struct Case {
    const char* kind;
    const char* code;
    int cost;
  };
  for (const Case& c : {Case{"Laser", "A1", 200}, Case{"Fighter", "B3", 250}, Case{"Trench", "D8", 15000},
                        Case{"Earthquake", "C2", 2000}, Case{"Soldier", "D1", 5000}, Case{"Cannon", "00", 0},
                        Case{"Fighter", "A2", 50}}) {
    EXPECT_EQ(game::upgradeNodeCost(c.kind, c.code), c.cost) << c.kind << " " << c.code;
  }
  // Half of 75 is 37.5, and the fraction is dropped.
  EXPECT_EQ(game::upgradeCost("Fighter", 75), 37);
  // A D node hangs under the C node with the same number, while B nodes hang in pairs under an A
  // node, so B4 leads to A2. A first-tier node has no parent and gives an empty string.
  EXPECT_EQ(game::upgradeParent("D6"), "C6");
  EXPECT_EQ(game::upgradeParent("B4"), "A2");
  EXPECT_TRUE(game::upgradeParent("A1").empty());
}

TEST(UpgradeNodes, TheTerrainLineFollowsTheKindAndTheLanguage) {
  const char* english[] = {"Plains", "Mountains", "Water", "Lowlands", "Plains, Mountains", "Path", "Path"};
  const char* russian[] = {"Равнины", "Горы", "Воду", "Низины", "Равнины, Горы", "Вражеский Путь", "Вражеский Путь"};
  // Kinds 5 and 6 share one text, so both tables end in a repeated entry.
  for (int kind = 0; kind <= 6; ++kind) {
    EXPECT_EQ(*game::placeableName(kind, 0), english[kind]) << kind;
    EXPECT_EQ(*game::placeableName(kind, 3), russian[kind]) << kind;
  }
  EXPECT_EQ(*game::placeableName(3, 1), "Nižiny");
  EXPECT_EQ(*game::placeableName(3, 2), "Nížiny");
  // Null is the answer for a language without a table, so callers must check the pointer before
  // reading through it.
  EXPECT_EQ(game::placeableName(0, 4), nullptr) << "another language leaves the text as it was";
}

// Puts one tower-XP store and one upgrade tree into the test world. Tests write the store directly
// and then check what the tree shows, charges and saves.
class UpgradesTreeTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    xp = engine::GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
    content::addUpgradeTree();
    // The new objects get one frame to start before the tree is fetched through its Instance.
    frames(1);
    tree = game::UpgradesTree::Instance;
    ASSERT_NE(tree, nullptr);
  }

  // The XP and the owned nodes must be in the store before the tree opens for that kind. Owned
  // codes are joined without a separator, starting with the root "00".
  void open(const char* kind, const char* basic, int have, const std::string& nodes = "00") {
    xp->towersXp[kind] = have;
    xp->towersUpgrades[kind] = nodes;
    tree->open(kind, basic);
  }

  engine::ui::Button* buyButton(const char* code) {
    // The true flag lets the search find inactive objects too; the button of a bought node is
    // hidden, yet the tests still need to look at it.
    engine::GameObject* go = w().findObjectByName(std::string("Upgrade ") + code, true);
    return go ? go->getComponent<engine::ui::Button>() : nullptr;
  }

  game::savingTowerXp* xp = nullptr;
  game::UpgradesTree* tree = nullptr;
};

TEST_F(UpgradesTreeTest, LayingOutATreeMakesNoObjectAndShowsTheKindsPrices) {
  const std::size_t before = w().objects().size();
  open("Laser", "Laser Tower", 1000);
  // Two frames, so that objects created late would also show in the count.
  frames(2);
  EXPECT_EQ(w().objects().size(), before);
  EXPECT_EQ(tree->xpText->text(), "1000");
  const auto* a1 = tree->upgradesTopBranch[0]->getComponent<game::UgradesTreeTile>();
  EXPECT_EQ(a1->price->text(), "200 XP");
  tree->buyUpgrade("A1");
  EXPECT_EQ(xp->towersXp["Laser"], 800) << "the price shown is the price charged";
}

TEST_F(UpgradesTreeTest, APurchaseNeedsTheXpAndTheParentAndIsKeptAtOnce) {
  // One XP short of Soldier's price of 100 for A1: the refusal must leave nodes and XP alone and
  // write no file.
  open("Soldier", "Soldier Tower", 99);
  tree->buyUpgrade("A1");
  EXPECT_EQ(xp->towersUpgrades["Soldier"], "00");
  EXPECT_EQ(xp->towersXp["Soldier"], 99);
  EXPECT_FALSE(engine::Files::exists(dataDir() + "/towersXp.json"));

  // Having exactly the price is enough and leaves 0.
  xp->towersXp["Soldier"] = 100;
  tree->buyUpgrade("A1");
  EXPECT_EQ(xp->towersUpgrades["Soldier"], "00A1");
  EXPECT_EQ(xp->towersXp["Soldier"], 0);
  // A missing file reads as an empty string here, so the search fails and the check reports it.
  EXPECT_NE(engine::Files::read(dataDir() + "/towersXp.json").value_or("").find("00A1"), std::string::npos);
  frames(1);
  EXPECT_TRUE(tree->transaction->activeSelf());
  EXPECT_EQ(tree->transactionText->text(), "-100 XP");

  // With plenty of XP, the refusals below can only come from ownership and from the missing
  // parent.
  xp->towersXp["Soldier"] = 10000;
  tree->buyUpgrade("A1");
  EXPECT_EQ(xp->towersXp["Soldier"], 10000) << "an owned node again changes nothing";
  tree->buyUpgrade("B3");
  EXPECT_EQ(xp->towersUpgrades["Soldier"], "00A1") << "B3 hangs under A2";
}

TEST_F(UpgradesTreeTest, TheButtonsFollowTheOwnedNodesAcrossATabSwitch) {
  // Owning A1 opens B1, its child, and hides the button of A1 itself.
  open("Soldier", "Soldier Tower", 1000, "00A1");
  ASSERT_NE(buyButton("B1"), nullptr);
  EXPECT_TRUE(buyButton("B1")->interactable());
  EXPECT_FALSE(buyButton("A1")->gameObject()->activeSelf());
  // Another kind without A1: its B1 must not stay usable from the soldier's tree.
  open("Cannon", "Cannon Tower", 1000);
  EXPECT_FALSE(buyButton("B1")->interactable());
  // A direct call skips the button, so this shows that the purchase checks the parent as well.
  tree->buyUpgrade("B1");
  EXPECT_EQ(xp->towersUpgrades["Cannon"], "00");
  tree->buyUpgrade("A1");
  // The buttons catch up with a purchase within 2 s, and the extra tenth puts the check safely
  // past that.
  runSeconds(2.1);
  EXPECT_TRUE(buyButton("B1")->interactable()) << "children usable within 2 s";
  EXPECT_FALSE(buyButton("A1")->gameObject()->activeSelf()) << "the bought node's button hides";
}

}  // namespace
