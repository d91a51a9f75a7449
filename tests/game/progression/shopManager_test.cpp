// The shop screen: exchanges, tabs and the highlight, the one-time offers, and store purchases
// granted once even when the store hands them over again.
#include "game/progression/shopManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/platform/store.h"
#include "engine/ui/scrollRect.h"
#include "support/menuScreenFixture.h"

using engine::Prefs;

namespace {

class MenuShopTest : public testsupport::MenuScreenTest {
 protected:
  // Dereferences Instance, so a shopManager must already exist; every test here opens the shop
  // before using it.
  game::shopManager& shop() const { return *game::shopManager::Instance; }
  // The shop's store purchases are a phone's; the desktop shop stays locked below level four.
  void openShop() {
    // Platform and level are in place before the menu is built, so the shop button is already
    // unlocked when it is tapped.
    engine::Platform::setCurrent(engine::PlatformKind::android);
    Prefs::setInt("xpLevel", 4);
    openMenu();
    tap("Shop Button");
  }
};

TEST_F(MenuShopTest, AnExchangeNeedsItsWholePriceAndAKnownLevel) {
  openShop();
  struct Case {
    int vandix;
    const char* button;
    int vandixAfter;
    const char* material;
    int gained;
  };
  // The buttons' prices follow from the rows: 500 buys 50 lunarium with nothing left, 499 buys
  // nothing and stays whole, and 3100 leaves 100 after a price of 3000.
  for (const Case& c : {Case{500, "Exchange Lunarium 1", 0, "lunarium", 50}, Case{499, "Exchange Lunarium 1", 499, "lunarium", 0},
                        Case{800, "Exchange Emberstone 2", 0, "emberstone", 80},
                        Case{3100, "Exchange Hydrolith 3", 100, "hydrolith", 400}}) {
    Prefs::setInt("vandix", c.vandix);
    // Materials add up across the rows, so the gain is measured from here. The second row starts
    // with the 50 lunarium of the first and must gain 0.
    const int before = Prefs::getInt(c.material);
    tap(c.button);
    EXPECT_EQ(Prefs::getInt("vandix"), c.vandixAfter) << c.button << " " << c.vandix;
    EXPECT_EQ(Prefs::getInt(c.material) - before, c.gained) << c.button << " " << c.vandix;
  }
  Prefs::setInt("vandix", 5000);
  // No button passes these levels, so the methods are called directly. A balance of 5000 covers
  // even the 3000 exchange, which leaves the unknown level as the only reason for nothing being
  // spent.
  for (int level : {0, 4, -1}) {
    shop().lunariumExchange(level);
    shop().hydrolithExchange(level);
  }
  EXPECT_EQ(Prefs::getInt("vandix"), 5000);
  frames(1);
  EXPECT_EQ(text("Shop Vandix/Value"), "5000");
}

TEST_F(MenuShopTest, TabsScrollToTheirPlacesAndTheScrollPicksTheHighlightedTab) {
  openShop();
  shop().setTab(4);
  EXPECT_FLOAT_EQ(shop().scrollRect->horizontalNormalizedPosition(), 0.75f);
  // The position changes within setTab, while the highlight is read after a frame has passed.
  // Argument and highlight are different numbers: setTab(4) stops at 0.75 and setTab(3) at 1.0,
  // yet both highlight tab 3.
  frames(1);
  EXPECT_EQ(shop().activeTab(), 3);
  shop().setTab(0);
  frames(1);
  shop().setTab(3);
  EXPECT_FLOAT_EQ(shop().scrollRect->horizontalNormalizedPosition(), 1.0f);
  frames(1);
  EXPECT_EQ(shop().activeTab(), 3);
  tap("Shop Tab 2");
  EXPECT_FLOAT_EQ(shop().scrollRect->horizontalNormalizedPosition(), 0.5f);
  EXPECT_EQ(shop().activeTab(), 2);
  // An index without a place is ignored: the scroll stays at the 0.5 the tap on tab 2 left.
  shop().setTab(7);
  EXPECT_FLOAT_EQ(shop().scrollRect->horizontalNormalizedPosition(), 0.5f);
}

TEST_F(MenuShopTest, OneTimeOffersLeaveTheScreenOnceBoughtAndGrantOnce) {
  openShop();
  game::shopManager::keysPurchase(10);
  frames(1);
  EXPECT_TRUE(active("Keys Offer"));
  // Ten keys bought the ordinary way leave the offer up; these thirty are the offer itself. The
  // balance goes from 10 to 40, and the same call repeated below adds nothing because "offers"
  // already records it.
  game::shopManager::addKeys(30);
  EXPECT_TRUE(active("Keys Offer"));
  frames(1);
  EXPECT_FALSE(active("Keys Offer"));
  EXPECT_EQ(Prefs::getInt("heroKeys"), 40);
  game::shopManager::addKeys(30);
  EXPECT_EQ(Prefs::getInt("heroKeys"), 40);
  EXPECT_EQ(Prefs::getString("offers"), "1");

  game::shopManager::newcomerOffer();
  // No frame runs in between: this offer hides within the call, whereas the keys offer above is
  // still up until the next frame.
  EXPECT_FALSE(active("Newcomer Offer"));
  EXPECT_EQ(Prefs::getInt("vandix"), 5000);
  EXPECT_EQ(Prefs::getInt("lunarium"), 1200);
  // The new world has only the stored prefs to go by, so a hidden offer here proves the purchase
  // was saved. The materials offer was never bought and must still show.
  restartWorld();
  openShop();
  frames(1);
  EXPECT_FALSE(active("Newcomer Offer"));
  EXPECT_FALSE(interactable("Buy Newcomer Bundle"));
  EXPECT_FALSE(active("Keys Offer"));
  EXPECT_TRUE(active("Materials Offer"));
}

TEST_F(MenuShopTest, TheDesktopSellsNothing) {
  openShop();
  for (const char* b : {"Buy Newcomer Bundle", "Buy Keys Offer", "Buy Keys 10", "Buy Vandix 20000", "Buy Spins 5"}) {
    EXPECT_FALSE(interactable(b)) << b;
    EXPECT_EQ(text(b), "Not available on this platform") << b;
  }
}

TEST_F(MenuShopTest, TheSandboxPaysEachPurchaseAtOnce) {
  // The store is installed before the menu opens, so the buttons find it when they are set up.
  engine::Stores::setStore(std::make_unique<engine::SandboxStore>());
  openShop();
  ASSERT_TRUE(interactable("Buy Newcomer Bundle"));
  tap("Buy Newcomer Bundle");
  EXPECT_EQ(Prefs::getInt("vandix"), 5000);
  frames(1);
  EXPECT_FALSE(active("Newcomer Offer"));
}

TEST_F(MenuShopTest, ATransactionIsGrantedOnceAndFinishedOnlyAfterItsGrant) {
  auto owned = std::make_unique<testsupport::FakeStore>();
  // Stores takes ownership below; this plain pointer keeps access to the fake, which outlives the
  // world restarts of this test.
  testsupport::FakeStore* store = owned.get();
  engine::Stores::setStore(std::move(owned));
  openShop();
  // Bought, then the game ended before the store handed it over: the next start grants it.
  store->buy("vandix_5000");
  restartWorld();
  openMenu();
  EXPECT_EQ(Prefs::getInt("vandix"), 5000);
  EXPECT_TRUE(store->unfinished.empty());
  // Granted, then lost before the store heard it was finished: handed over again, paid once.
  store->loseFinish = true;
  store->buy("keys_10");
  store->deliver();
  EXPECT_EQ(Prefs::getInt("heroKeys"), 10);
  restartWorld();
  openMenu();
  EXPECT_EQ(Prefs::getInt("heroKeys"), 10);
  // Two purchases but three finishes: one for the vandix and two for the keys, whose first finish
  // was lost.
  EXPECT_EQ(store->finished.size(), 3u);
  // A failed or cancelled purchase pays nothing.
  store->unfinished = {{"vandix_5000", "f1", engine::PurchaseResult::failed},
                       {"vandix_5000", "c1", engine::PurchaseResult::cancelled}};
  store->deliver();
  EXPECT_EQ(Prefs::getInt("vandix"), 5000);
}

}  // namespace
