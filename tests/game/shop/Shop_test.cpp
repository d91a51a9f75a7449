// The shop's price rules through real picks and confirmations: first-tower discounts, the free
// barricade, inflation, the refusal, the debuff-2 labels and the card-locked buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/waveGenerator.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/TowerPlacement.h"
#include "game/roguelike/rogueManager.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/shop/updatePrice.h"
#include "game/towers/TowerBehaviour.h"
#include "support/worldFixture.h"

namespace {

using game::Shop;
using game::TowerPlacement;

// Registered at namespace scope, so the template exists before a test body runs. The name is the
// link: build writes the same string into the shop's records, and a pick looks the tower up by it.
// A record with an unregistered name is refused instead.
const engine::TemplateRegistration kTower("Shop Test Tower", [] {
  engine::GameObject* root = engine::GameObject::create("Shop Test Tower");
  root->addComponent<game::TowerBehaviour>();
  root->addComponent<engine::BoxCollider>();
  return root;
});

// Shared ground for the shop tests. A test may set tempCost first, then calls build, then picks
// towers through buy or the select methods. Tests that loop over cases call restartWorld before
// build, so one row's purchases do not carry into the next.
class ShopTest : public testsupport::WorldTest {
 protected:
  // Order matters here: the settings are stored before the shop exists, the records get their
  // prices before the first frame, and that frame lets the shop apply its starting discounts. With
  // "/A9" a soldier set to 100 therefore reads 50 once build returns.
  void build(const char* enhancements, bool inflation = false) {
    engine::Prefs::setString("enhancements", enhancements);
    engine::Prefs::setInt("inflation", inflation ? 1 : 0);
    engine::GameObject* root = engine::GameObject::create("Shop");
    placement = root->addComponent<TowerPlacement>();
    shop = root->addComponent<Shop>();
    shop->TowerPlacementScript = placement;
    for (std::string_view name : Shop::blueprintNames()) {
      game::TurretBlueprint* b = shop->blueprint(name);
      b->tower = "Shop Test Tower";
      b->cost = 100;
    }
    // Comes after the loop, which has just given this record 100 as well; a test that wants
    // another base, such as 75, would otherwise lose it.
    shop->temp.cost = tempCost;
    // Enough for the longest run of purchases here, so a refusal in buy means a broken rule and
    // not an empty purse.
    game::playerStats::money = 10000;
    frames(1);
  }
  // Picks the record's tower and confirms it where it stands; returns what was paid.
  int buy(void (Shop::*select)()) {
    // The price is measured as the drop in the balance and not read from the record, because
    // confirming can change the record's cost at once. A soldier bought at 50 under "/A9" already
    // costs 100 when this returns.
    const int before = game::playerStats::money;
    (shop->*select)();
    // EXPECT and not ASSERT, since a fatal gtest assertion needs a function returning void and
    // this one returns the amount paid.
    EXPECT_TRUE(placement->isPlacing);
    frames(1);
    placement->confirmPlacement();
    EXPECT_FALSE(placement->isPlacing);
    return before - game::playerStats::money;
  }

  Shop* shop = nullptr;
  TowerPlacement* placement = nullptr;
  // gtest makes a new fixture object for each test, so a value set here by one test does not reach
  // another.
  int tempCost = 100;
};

// Addresses are compared, not prices: blueprint must hand out the shop's own record, because build
// and the price labels work on the shop through that pointer. An unknown name gives null.
TEST_F(ShopTest, TheTableNamesEveryRecordByItsField) {
  build("");
  ASSERT_EQ(Shop::blueprintNames().size(), 24u);
  EXPECT_EQ(shop->blueprint("soldier"), &shop->soldier);
  EXPECT_EQ(shop->blueprint("flameothrower"), &shop->flameothrower);
  EXPECT_EQ(shop->blueprint("wcSpecial"), &shop->wcSpecial);
  EXPECT_EQ(shop->blueprint("barracks"), &shop->barracks);
  EXPECT_EQ(shop->blueprint("Soldier"), nullptr) << "field names, not display names";
  EXPECT_EQ(shop->blueprint(""), nullptr);
}

// Each row reads the prices at three moments: after the shop has started, while the first soldier
// is paid for, and after it is confirmed. The blockade and the fighter are followed too, because
// their discounts end at other times than the soldier's, or not at all.
TEST_F(ShopTest, FirstTowerDiscountsByEnhancement) {
  struct Case {
    const char* what;
    const char* enhancements;
    int soldierAtStart, firstPaid, soldierAfter, blockadeAtStart, blockadeAfter, fighter;
  };
  // With a base of 100, "/A9" gives 50 at the start, 50 paid, then 100. Under "/A5/D7" the soldier
  // is free and the blockade starts at 0, but confirming that free soldier puts the blockade back
  // to 100; under "/D7" alone it stays at 0. The last row guards against matching a code by its
  // beginning, since "/A10" contains "/A1" and "/A50" contains "/A5".
  const Case cases[] = {
      {"no enhancement", "", 100, 100, 100, 100, 100, 100},
      {"/A9: half until the first confirmation", "/A9", 50, 50, 100, 100, 100, 100},
      {"/A9 wins over /A5", "/A5/A9", 50, 50, 100, 100, 100, 100},
      {"/A5: free, which also ends the free barricade", "/A5/D7", 0, 0, 100, 0, 100, 100},
      {"/D7 alone: the barricade stays free after a paid tower", "/D7", 100, 100, 100, 0, 0, 100},
      {"/H8: the fighter at half for the whole run", "/H8", 100, 100, 100, 100, 100, 50},
      {"/A10 is not /A1 nor /A5", "/A10/A50", 100, 100, 100, 100, 100, 100},
  };
  for (const Case& c : cases) {
    restartWorld();
    build(c.enhancements);
    EXPECT_EQ(shop->soldier.cost, c.soldierAtStart) << c.what;
    EXPECT_EQ(shop->blockade.cost, c.blockadeAtStart) << c.what;
    EXPECT_EQ(buy(&Shop::selectSoldier), c.firstPaid) << c.what;
    EXPECT_EQ(shop->soldier.cost, c.soldierAfter) << c.what;
    // No cannon was bought, so this shows that the first confirmation ends the discount for other
    // towers as well as for the one placed.
    EXPECT_EQ(shop->cannon.cost, c.soldierAfter) << c.what;
    EXPECT_EQ(shop->blockade.cost, c.blockadeAfter) << c.what;
    EXPECT_EQ(shop->fighter.cost, c.fighter) << c.what;
    EXPECT_TRUE(shop->firstTowerPlaced) << c.what;
  }
}

// The weather of this rule is that "/E1" halves twice: once when the shop starts and once more
// when the first tower is confirmed. A cannon is bought, so the second halving does not depend on
// placing the temperature tower itself.
TEST_F(ShopTest, TemperatureAndWeatherTowersHalveAtTheStartAndAgainAtTheFirstTower) {
  struct Case {
    int base, atStart, afterFirst;
  };
  // The odd base pins down the rounding. Halves are dropped at each step: 75 gives 37, and 37
  // gives 18.
  const Case cases[] = {{100, 50, 25}, {75, 37, 18}};
  for (const Case& c : cases) {
    restartWorld();
    // Must be set before build, which copies it into the record ahead of the first frame.
    tempCost = c.base;
    build("/E1");
    EXPECT_EQ(shop->temp.cost, c.atStart) << c.base;
    buy(&Shop::selectCannon);
    EXPECT_EQ(shop->temp.cost, c.afterFirst) << c.base;
    // A second confirmation guards against halving on every purchase, which would take 25 down to
    // 12.
    buy(&Shop::selectCannon);
    EXPECT_EQ(shop->temp.cost, c.afterFirst) << "the first-tower prices end only once";
  }
}

// Runs buy several times in one world so that the count of standing soldiers grows, checking both
// what was paid and the price left behind. The second part lowers the count again by hand.
TEST_F(ShopTest, InflationPriceSequences) {
  struct Case {
    const char* what;
    const char* enhancements;
    std::vector<int> paid;    // what each soldier bought in a row cost
    std::vector<int> prices;  // the soldier's price after each
  };
  // Without enhancements the price is 100 + 50 per standing soldier: 150, 200, 250. Under "/A9"
  // the first confirmation leaves 100, while the later prices fit 50 + 25 per soldier: two
  // standing give 100, three give 125. That is why the second and third soldier both cost 100.
  const Case cases[] = {
      {"base 100, step 50", "", {100, 150, 200}, {150, 200, 250}},
      {"the first count under /A9 takes the half price as base and step", "/A9", {50, 100, 100}, {100, 100, 125}},
  };
  for (const Case& c : cases) {
    restartWorld();
    build(c.enhancements, true);
    // Stops the test here if the setting did not reach the shop, since the price sequences below
    // would then mean nothing.
    ASSERT_TRUE(shop->inflation);
    for (std::size_t i = 0; i < c.paid.size(); ++i) {
      EXPECT_EQ(buy(&Shop::selectSoldier), c.paid[i]) << c.what << " soldier " << i;
      EXPECT_EQ(shop->soldier.cost, c.prices[i]) << c.what << " after soldier " << i;
    }
  }
  // Sales take the count back: 150 with one standing, the base with none.
  restartWorld();
  // Two soldiers standing bring the price to 100 + 2 * 50 = 200, the starting point for the sales.
  build("", true);
  buy(&Shop::selectSoldier);
  buy(&Shop::selectSoldier);
  EXPECT_EQ(shop->soldier.cost, 200);
  const int sequence[] = {150, 100};
  for (int expected : sequence) {
    // Stands in for a sale: the count drops by one and setPrice works the price out again from it.
    // One soldier left gives 150, none gives 100, so the price follows the count and not the
    // number ever bought.
    shop->soldier.placedAmmount -= 1;
    shop->soldier.setPrice();
    EXPECT_EQ(shop->soldier.cost, expected);
  }
  EXPECT_EQ(shop->cannon.cost, 100) << "each record counts its own towers";
}

// A failed lookup has to leave things untouched: no placement begins, the panel stays active and
// the balance is unchanged. The log line must carry the bad name so the faulty record can be
// found.
TEST_F(ShopTest, ARecordWithoutATemplateIsLoggedAndLeavesTheShopAsItWas) {
  build("");
  engine::GameObject* panel = engine::GameObject::create("Panel");
  shop->shopPanel = panel;
  // Set after build, which has just given this record a registered template name.
  shop->nanobot.tower = "No Such Tower";
  shop->selectNanobot();
  EXPECT_FALSE(placement->isPlacing);
  EXPECT_TRUE(panel->activeSelf()) << "the shop stays open";
  EXPECT_TRUE(engine::Log::contains("names no tower template ('No Such Tower')"));
  EXPECT_EQ(game::playerStats::money, 10000);
}

// The refusal happens at the pick, before placement begins, so there is nothing to confirm or to
// give back.
TEST_F(ShopTest, APickWithoutTheMoneyIsRefusedWithTheNoticeAndARedBalance) {
  engine::instantiate("Notification");
  build("");
  auto* money = engine::ui::createText("Money", engine::ui::createCanvas("HUD")->transform(), "0", 20.0f);
  shop->moneyText = money;
  shop->notEnoughCredits = {"Not enough credits", "Nedostatok kreditov", "Nedostatek kreditů",
                            "Недостаточно кредитов"};
  // One below the price of 100 that build set, the nearest balance that must still be refused.
  game::playerStats::money = 99;
  shop->selectSoldier();
  EXPECT_FALSE(placement->isPlacing);
  frames(1);
  EXPECT_EQ(money->color(), engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // The red is a passing signal: within this time the text must be white again, with the balance
  // still at 99.
  runSeconds(0.45);
  EXPECT_EQ(money->color(), engine::Vec4(1.0f));
  EXPECT_EQ(game::playerStats::money, 99);
}

// Adds price labels to the shop fixture. Tests that need a label from the first frame on create it
// before the shop.
class PriceLabelTest : public ShopTest {
 protected:
  // Builds the small tree the label component works on: a button holding "price", which holds
  // "money text". The component's text field is not set here although a test reads it later, so
  // the component finds the text by itself; changing the names or the nesting can break that. The
  // field is a record name such as "soldier".
  game::updatePrice* label(const char* field, engine::Transform* parent) {
    engine::GameObject* button = engine::ui::createRect(std::string("Button ") + field, parent);
    engine::GameObject* price = engine::ui::createRect("price", button->transform());
    engine::ui::createText("money text", price->transform(), "", 20.0f);
    auto* l = button->addComponent<game::updatePrice>();
    l->tower = field;
    return l;
  }
};

// The draw works on the price as it stands, not on the authored one, so prices wander from wave to
// wave. That is why the bounds are taken from the previous wave's price and not from 100.
TEST_F(PriceLabelTest, UnderDebuffTwoEveryWaveRedrawsFromHalfToJustUnderTwice) {
  engine::Prefs::setInt("hardcore", 1);
  auto* d = engine::GameObject::create("Debuffs")->addComponent<game::debuffs>();
  d->DEBUGDisableRandom = true;
  d->selectedDebuff = 2;
  auto* waves = engine::GameObject::create("Waves")->addComponent<game::waveGenerator>();
  engine::Transform* canvas = engine::ui::createCanvas("Shop UI")->transform();
  game::updatePrice* soldier = label("soldier", canvas);
  label("cannon", canvas);
  // No record carries this name. The label has to live through the whole run with a null blueprint
  // beside the working ones.
  game::updatePrice* stranger = label("nothing", canvas);
  build("");
  frames(1);
  ASSERT_TRUE(soldier->debuff);
  EXPECT_EQ(stranger->blueprint, nullptr);
  // The first draw has already happened by now: from 100 it may land on 50 up to 199.
  int lastSoldier = shop->soldier.cost;
  EXPECT_GE(lastSoldier, 50);
  EXPECT_LT(lastSoldier, 200);
  // A changed wave number is what brings the next draw, so the loop starts at 2 and raises it once
  // per frame.
  for (int wave = 2; wave < 40; ++wave) {
    waves->wave = wave;
    // Put back to 1 ahead of each draw to test the smallest price repeatedly. Whole numbers leave
    // just 0 and 1 below twice 1.
    shop->cannon.cost = 1;
    frames(1);
    EXPECT_GE(shop->soldier.cost, lastSoldier / 2) << wave;
    // The max keeps the bound usable once the price is 0. Twice 0 would demand a price below 0;
    // with 1 as the floor, 0 is the value that passes. From 101 the two bounds are 50 and 202.
    EXPECT_LT(shop->soldier.cost, std::max(1, lastSoldier * 2)) << wave;
    EXPECT_TRUE(shop->cannon.cost == 0 || shop->cannon.cost == 1) << "a price of 1 can fall to 0";
    EXPECT_EQ(soldier->text->text(), std::to_string(shop->soldier.cost));
    lastSoldier = shop->soldier.cost;
  }
  shop->cannon.cost = 0;
  // Differs from 39, the last wave of the loop, so a fresh draw takes place on the price of 0.
  waves->wave = 50;
  frames(1);
  EXPECT_EQ(shop->cannon.cost, 0) << "0 stays 0";
}

// The gate compares names, so a card for another tower must leave the button locked. The button
// starts non-interactable and the lock picture active, which makes both final checks show a real
// change.
TEST_F(PriceLabelTest, ATowerButtonUnlocksTheFrameAfterItsCardIsPicked) {
  auto* cards = engine::GameObject::create("Cards")->addComponent<game::rogueManager>();
  engine::Transform* canvas = engine::ui::createCanvas("Shop UI")->transform();
  engine::ui::Button* button = engine::ui::createButton("Soldier Button", canvas, "", engine::Vec4(1.0f));
  button->setInteractable(false);
  engine::GameObject* lock = engine::ui::createRect("Lock", button->transform());
  auto* gate = button->gameObject()->addComponent<game::towerButton>();
  gate->towerName = "soldier";
  gate->lockedScreen = lock;
  build("");
  frames(3);
  EXPECT_FALSE(button->interactable());
  // The wrong card first: a gate that opened as soon as the list was not empty would fail on the
  // next check.
  cards->unlockedTowers.push_back("cannon");
  frames(1);
  EXPECT_FALSE(button->interactable());
  cards->unlockedTowers.push_back("soldier");
  frames(1);
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(lock->activeSelf());
}

}  // namespace

namespace {

// A second template name, so the special weather tower can be told apart from the common one that
// build gives to the records.
const engine::TemplateRegistration kSpecial("Shop Test Special Weather", [] {
  engine::GameObject* root = engine::GameObject::create("Shop Test Special Weather");
  root->addComponent<game::TowerBehaviour>();
  return root;
});

// Two conditions must hold together: the planet offers the special tower and it was asked for. The
// rows with just one of them expect the basic record. Comparing the address of currentBlueprint
// tells which record was picked.
TEST_F(ShopTest, TheWeatherPickGivesTheSpecialTowerOnHydroAndEmberOnceAskedFor) {
  struct Case {
    int planet;  // "selectedPlanet": 0 hydro, 1 lunar, 2 ember
    bool askedFor, special;
  };
  const Case cases[] = {{1, true, false}, {0, false, false}, {0, true, true}, {2, true, true}};
  for (const Case& c : cases) {
    restartWorld();
    // Stored before the level generator is created, so the generator finds this row's planet when
    // it starts.
    engine::Prefs::setInt("selectedPlanet", c.planet);
    engine::GameObject::create("Level")->addComponent<game::levelGenerator>();
    build("");
    // These changes follow build, which would overwrite them with the common template and a cost
    // of 100.
    shop->wcSpecial.tower = "Shop Test Special Weather";
    shop->wcSpecial.cost = 20000;  // more than the balance: the money test is the basic tower's
    shop->startWeatherDisabled = c.askedFor;
    shop->selectWeather();
    ASSERT_TRUE(placement->isPlacing) << c.planet;
    EXPECT_EQ(placement->currentBlueprint, c.special ? &shop->wcSpecial : &shop->weather) << c.planet;
  }
}

TEST_F(ShopTest, OneAtATimeButtonsAreCrossedOutAndFreedAgain) {
  build("");
  engine::Transform* canvas = engine::ui::createCanvas("Shop UI")->transform();
  engine::ui::Button* button = engine::ui::createButton("Weather Button", canvas, "", engine::Vec4(1.0f));
  engine::GameObject* on = engine::ui::createRect("On", canvas);
  engine::GameObject* off = engine::ui::createRect("Off", canvas);
  engine::GameObject* cross = engine::ui::createRect("Cross", canvas);
  shop->weatherButton = button;
  shop->weatherEnabledImg = on;
  shop->weatherDisabledImg = off;
  shop->weatherCross = cross;
  // Off first, then on again, so the second pass proves that the crossed-out state can be undone.
  // The disabled picture and the cross are the opposite of the other two.
  for (bool enable : {false, true}) {
    shop->weatherImage(enable);
    EXPECT_EQ(button->interactable(), enable);
    EXPECT_EQ(on->activeSelf(), enable);
    EXPECT_EQ(off->activeSelf(), !enable);
    EXPECT_EQ(cross->activeSelf(), !enable);
  }
}

}  // namespace

namespace {

// Builds its own shop instead of calling build, because the pictures and the lock have to be
// attached before the first frame, when the setting takes effect.
TEST_F(ShopTest, TheHideButtonStyleFollowsTheSettingAndTheLockCoversTheShop) {
  struct Case {
    int setting;
    bool solid, fade;
  };
  // 0 and 1 choose one of the two styles; 5 stands for a value outside them and leaves both
  // hidden.
  const Case cases[] = {{0, true, false}, {1, false, true}, {5, false, false}};
  for (const Case& c : cases) {
    restartWorld();
    engine::Prefs::setInt("shop", c.setting);
    engine::GameObject* solid = engine::GameObject::create("Solid");
    engine::GameObject* fade = engine::GameObject::create("Fade");
    engine::GameObject* lock = engine::GameObject::create("Lock");
    // Hidden at the start, so the check after lockShop(true) shows that the call itself made it
    // appear.
    lock->setActive(false);
    engine::GameObject* root = engine::GameObject::create("Shop");
    shop = root->addComponent<Shop>();
    shop->solidHideShop = solid;
    shop->fadeHideShop = fade;
    shop->shopLock = lock;
    frames(1);
    EXPECT_EQ(solid->activeSelf(), c.solid) << c.setting;
    EXPECT_EQ(fade->activeSelf(), c.fade) << c.setting;
    shop->lockShop(true);
    EXPECT_TRUE(lock->activeSelf());
    shop->lockShop(false);
    EXPECT_FALSE(lock->activeSelf());
  }
}

}  // namespace

namespace {

// These labels look records up by display name, unlike the field names used elsewhere:
// "FlameThrower" reads flameothrower and "Submarine" reads sub. A name without a record falls back
// to the label's own towerPrice.
TEST_F(PriceLabelTest, AOnceOnlyLabelShowsTheRecordOfItsDisplayName) {
  engine::Transform* canvas = engine::ui::createCanvas("Labels")->transform();
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {{"Soldier", "100"}, {"FlameThrower", "300"}, {"Submarine", "40"}, {"Nothing", "7"}};
  std::vector<game::towerPrices*> labels;
  for (const Case& c : cases) {
    auto* l = engine::ui::createRect(c.name, canvas)->addComponent<game::towerPrices>();
    l->tower = c.name;
    l->price = engine::ui::createText("Price", l->transform(), "", 20.0f);
    // Matches none of the record prices set below, so a 7 on screen can come only from the
    // fallback.
    l->towerPrice = 7;
    labels.push_back(l);
  }
  // Cleared so that a discount cannot shift the prices being compared.
  engine::Prefs::setString("enhancements", "");
  engine::GameObject* root = engine::GameObject::create("Shop");
  shop = root->addComponent<Shop>();
  shop->soldier.cost = 100;
  shop->flameothrower.cost = 300;
  shop->sub.cost = 40;
  frames(1);
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->price->text(), cases[i].shown) << cases[i].name;
}

// The label works from its authored text. Under "/A5" a 100 is shown as 50 until the first tower
// stands, "/H8" turns 300 into 150 throughout, and "/D7" shows 0 until the barricade is placed.
// Text that is not a whole number stays as written and is logged.
TEST_F(PriceLabelTest, EnhancementLabelsShowTheirPriceOverTheAuthoredText) {
  struct Case {
    const char* what;
    const char* enhancements;
    const char* authored;
    bool attacking, fighter, barricade;
    const char* before;  // before the first tower (or the free barricade) is placed
    const char* after;
  };
  const Case cases[] = {
      {"first towers under /A5", "/A5", "100", true, false, false, "50", "100"},
      {"first towers without /A5", "/H8", "100", true, false, false, "100", "100"},
      {"the fighter under /H8", "/H8", "300", false, true, false, "150", "150"},
      {"the barricade under /D7", "/D7", "150", false, false, true, "0", "150"},
      {"no enhancement", "", "150", false, false, true, "150", "150"},
      {"a text that is no number", "/H8", "cheap", false, true, false, "cheap", "cheap"},
  };
  for (const Case& c : cases) {
    restartWorld();
    engine::Prefs::setString("enhancements", c.enhancements);
    engine::GameObject* canvas = engine::ui::createCanvas("Labels");
    auto* text = engine::ui::createText("Label", canvas->transform(), c.authored, 20.0f);
    auto* l = text->gameObject()->addComponent<game::towerPriceUpdator>();
    l->attackingTower = c.attacking;
    l->fighter = c.fighter;
    l->barricade = c.barricade;
    shop = engine::GameObject::create("Shop")->addComponent<Shop>();
    frames(2);
    EXPECT_EQ(text->text(), c.before) << c.what;
    // Both flags are set by hand, so no purchase is needed. The attacking and barricade rows then
    // go back to their authored prices, while the fighter's discount must outlast them.
    shop->firstTowerPlaced = true;
    shop->firstBarricadePlaced = true;
    frames(1);
    EXPECT_EQ(text->text(), c.after) << c.what;
  }
  // The "cheap" row is the last, so no restart comes between its log line and this check.
  EXPECT_TRUE(engine::Log::contains("Price label text 'cheap' is no whole number"));
}

}  // namespace
