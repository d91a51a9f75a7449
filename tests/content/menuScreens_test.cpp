// The hero, base and enhancement screens of the main menu, driven through their buttons as a
// player taps them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>
#include <string>

#include "engine/core/files.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/progression/heroScreen.h"
#include "game/progression/menuUnlocks.h"
#include "game/progression/savingSystem.h"
#include "game/ui/sceneRouting.h"
#include "support/worldFixture.h"

using engine::Prefs;

namespace {

// Drives the menu by object name and reads results from three places: the prefs, the save
// singleton and the JSON files on disk. Checking more than one catches a change that is shown but
// not stored.
class MenuScreensTest : public testsupport::WorldTest {
 protected:
  void openMenu() {
    w().loadSceneNow(game::scenes::kMainMenu);
    frames(2);
  }
  bool active(const char* name) const {
    const engine::GameObject* go = engine::findObjectByName(name, true);
    return go && go->activeInHierarchy();
  }
  void click(const std::string& name) {
    // Unlike a plain lookup, a missing object or one that cannot be clicked fails the test here.
    // Whether the click was accepted is not checked, so tests can press a button that should
    // refuse and then look at the state.
    engine::GameObject* go = engine::findObjectByName(name);
    ASSERT_NE(go, nullptr) << name;
    for (const auto& c : go->components()) {
      if (auto* s = dynamic_cast<engine::ScriptClickable*>(c.get())) {
        s->scriptClick();
        // Steps a frame so that callers see the settled screen and need no frames() call of their
        // own.
        frames(1);
        return;
      }
    }
    FAIL() << name << " is no button";
  }
  std::string text(const char* name) const {
    return engine::findObjectByName(name, true)->getComponent<engine::ui::Text>()->text();
  }
  // Looked up afresh on each call, so it follows the instance of the scene loaded last.
  game::savingSystem& save() const { return *game::savingSystem::Instance; }
  // Sums over all heroes because a test cannot know which one the box will draw.
  int copies() const { return std::accumulate(save().heroAmount.begin(), save().heroAmount.end(), 0); }
  nlohmann::json stored(const char* name) const {
    // A file that cannot be read becomes an empty object instead of a parse error.
    return nlohmann::json::parse(engine::Files::read(dataDir() + name).value_or("{}"));
  }
  // Each achievement is one letter in a single string, so finding the letter is the whole test.
  bool achieved(char letter) const { return Prefs::getString("achievements_ready").find(letter) != std::string::npos; }
};

TEST_F(MenuScreensTest, TheLootBoxSpendsAKeyPerSpinAndGivesACopyEvenWhenCutShort) {
  struct Case {
    int keys;
    int mode;
    // The mode in force after the click. It differs from the asked one when the keys do not cover
    // the batch.
    int modeTaken;
    // Seconds before the box is closed; 0 lets the batch finish.
    double closeAfter;
    int copies;
    int keysLeft;
  };
  const Case cases[] = {
      {5, 5, 5, 0.0, 5, 0},   // a batch of five with exactly five keys
      {9, 10, 1, 0.0, 1, 8},  // ten asked with nine keys: refused, one spin
      {3, 1, 1, 0.3, 1, 2},   // the box closed mid-spin still grants the drawn copy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys << " keys, mode " << c.mode);
    Prefs::deleteAll();
    Prefs::setInt("heroKeys", c.keys);
    openMenu();
    // The hero files of the cases before stay on disk.
    const int before = copies();
    click("Heroes Button");
    click("Loot Box Button");
    auto* box = w().findObjectOfType<game::lootBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text("Keys Left"), "Keys left: " + std::to_string(c.keys));
    click("Loot Mode " + std::to_string(c.mode));
    EXPECT_EQ(box->mode, c.modeTaken);
    click("Loot Spin Button");
    EXPECT_TRUE(box->spinning);
    // A key is paid when a spin starts, not for the batch up front: with five keys in mode 5, four
    // are left right after the click.
    EXPECT_EQ(Prefs::getInt("heroKeys"), c.keys - 1) << "one key per spin";
    EXPECT_FALSE(active("Loot Spin Button"));
    if (c.closeAfter > 0.0) {
      runSeconds(c.closeAfter);
      // Nothing is granted while the wheel still turns, so the copy counted below comes from
      // closing the box.
      EXPECT_EQ(copies(), before);
      click("Loot Box Close Button");
      EXPECT_FALSE(box->spinning);
    } else {
      // Long enough for the largest batch in the table, five spins one after the other.
      runSeconds(8.0);
    }
    // Nine keys in mode 10 fall back to one spin, giving one copy and leaving 8 keys. Three keys
    // with an early close give one copy and leave 2.
    EXPECT_EQ(copies() - before, c.copies);
    EXPECT_EQ(Prefs::getInt("heroKeys"), c.keysLeft);
    int inFile = 0;
    const nlohmann::json file = stored("/savedHeroAmount.json");
    for (const auto& n : file["heroAmount"]) inFile += n.get<int>();
    // The file must hold the same total as memory, so a copy cannot be lost when the game quits
    // after a spin.
    EXPECT_EQ(inFile, before + c.copies);
    // Checked only where the box is still open. After the last key the crafting button takes the
    // place of the spin button.
    if (c.closeAfter == 0.0) {
      EXPECT_EQ(active("Craft Keys Button"), c.keysLeft == 0);
      EXPECT_EQ(active("Loot Spin Button"), c.keysLeft > 0);
    }
  }
}

TEST_F(MenuScreensTest, KeysAreCraftedOnTheScreenFromExactMaterialsOnly) {
  Prefs::setInt("lunarium", 225);
  Prefs::setInt("emberstone", 180);
  // Five keys cost 225, 180 and 180, so this is one short while the other two are exact.
  Prefs::setInt("hydrolith", 179);
  openMenu();
  click("Heroes Button");
  click("Loot Box Button");
  click("Craft Keys Button");
  click("Craft 5 Keys");
  EXPECT_EQ(Prefs::getInt("heroKeys"), 0) << "hydrolith one short";
  Prefs::setInt("hydrolith", 180);
  click("Craft 5 Keys");
  EXPECT_EQ(Prefs::getInt("heroKeys"), 5);
  // Zero for all three also proves that the refused attempt took nothing: had it done so, the
  // second click could not have paid exactly.
  for (const char* m : {"lunarium", "emberstone", "hydrolith"}) EXPECT_EQ(Prefs::getInt(m), 0) << m;
  EXPECT_TRUE(active("Loot Spin Button"));
  EXPECT_FALSE(active("Craft Keys Button"));
}

TEST_F(MenuScreensTest, TilesUnlockSelectAndLevelAHeroAndTheDetailsFollow) {
  openMenu();
  // Set on the running save after the menu has opened, as the instance belongs to that scene. Of
  // the 17 copies, 11 go on the unlock and the conversion, leaving 6.
  save().heroAmount[0] = 17;
  click("Heroes Button");
  EXPECT_TRUE(active("Hero 1 Unlock"));
  EXPECT_FALSE(active("Hero 1 Select"));
  click("Hero 1 Unlock");
  // The stored list counts heroes from 0, while the "hero" entry below counts from 1: Hero 1 is
  // "0" here and 1 there.
  EXPECT_EQ(Prefs::getString("unlockedHeroes"), "0");
  EXPECT_FALSE(active("Hero 1 Unlock"));
  EXPECT_TRUE(active("Hero 1 Select"));
  click("Hero 1 Select");
  EXPECT_EQ(Prefs::getInt("hero"), 1);
  EXPECT_FALSE(active("Hero 1 Select"));
  click("Hero 1 Details");
  auto* details = game::heroDetails::Instance;
  EXPECT_EQ(details->coold, 54) << "the scene's 57 less 3 for level 1";
  // The label stands 3 above coold: 57 against 54 at level 1, and 51 against 48 at level 3.
  EXPECT_EQ(text("Hero Cooldown"), "Cooldown: 57s");
  EXPECT_TRUE(active("Hero Convert Button"));
  click("Hero Convert Button");
  click("Convert Confirm Button");
  EXPECT_EQ(save().heroAmount[0], 6);
  // The converted copy goes to the next hero in the list, which is why the last hero offers no
  // conversion.
  EXPECT_EQ(save().heroAmount[1], 1);
  // A level-up right after pays from what the conversion left: 2, then 4.
  click("Hero Upgrade Button");
  click("Hero Upgrade Button");
  EXPECT_EQ(save().heroLevels[0], 3);
  // 6 - 2 - 4 = 0, so the two level-ups use up exactly what was left.
  EXPECT_EQ(save().heroAmount[0], 0);
  // Three seconds off for each level: 57 - 3 * 3 = 48.
  EXPECT_EQ(details->coold, 48);
  EXPECT_EQ(text("Hero Cooldown"), "Cooldown: 51s");
  EXPECT_EQ(stored("/savedHero.json")["heroLevels"][0], 3);
  auto* manager = game::heroManager::Instance;
  // The price doubles from step to step: 2, 4, then 8.
  EXPECT_EQ(manager->heroTiles[0]->neededAmount, 8);
  click("Hero 9 Details");
  EXPECT_FALSE(active("Hero Convert Button")) << "the last hero converts into nothing";
  EXPECT_FALSE(active("Hero Buttons")) << "a locked hero has no level-up";
}

TEST_F(MenuScreensTest, BasesUnlockWithTheThreeMaterialsAndTheTenthCountsAtTheNextStart) {
  openMenu();
  click("Bases Button");
  // No base was stored before, so these two entries show the defaults: base 0 is owned and
  // selected.
  EXPECT_EQ(Prefs::getInt("base"), 0);
  EXPECT_EQ(Prefs::getString("unlockedBases"), "0");
  EXPECT_TRUE(engine::findObjectByName("Base Tile 0")->transform()->find("Selected Outline")->gameObject()->activeInHierarchy());
  EXPECT_FALSE(engine::findObjectByName("Base Tile 5")->transform()->find("Selected Outline")->gameObject()->activeInHierarchy());
  click("Base Tile 5");
  EXPECT_TRUE(active("Base Unlock Button"));
  Prefs::setInt("lunarium", 750);
  Prefs::setInt("emberstone", 600);
  // One short of the price, so the purchase must fail as a whole and leave the other two materials
  // alone.
  Prefs::setInt("hydrolith", 599);
  click("Base Unlock Button");
  EXPECT_EQ(Prefs::getString("unlockedBases"), "0");
  EXPECT_EQ(Prefs::getInt("lunarium"), 750) << "nothing paid";
  Prefs::setInt("hydrolith", 600);
  click("Base Unlock Button");
  // Each owned base is one digit, added at the end, so "05" means bases 0 and 5.
  EXPECT_EQ(Prefs::getString("unlockedBases"), "05");
  for (const char* m : {"lunarium", "emberstone", "hydrolith"}) EXPECT_EQ(Prefs::getInt(m), 0) << m;
  click("Base Select Button");
  EXPECT_EQ(Prefs::getInt("base"), 5);

  // Writes nine owned bases straight into the prefs so that a single purchase completes the set.
  // The amounts below are the exact price of base 9, higher than that of base 5.
  Prefs::setString("unlockedBases", "012345678");
  Prefs::setInt("lunarium", 1350);
  Prefs::setInt("emberstone", 1080);
  Prefs::setInt("hydrolith", 1080);
  click("Base Tile 9");
  click("Base Unlock Button");
  EXPECT_EQ(Prefs::getString("unlockedBases"), "0123456789");
  EXPECT_FALSE(achieved('p'));
  // The full set earns nothing at the moment of purchase. The menu has to be loaded and the bases
  // screen opened again before the letter appears.
  openMenu();
  click("Bases Button");
  EXPECT_TRUE(achieved('p'));
}

TEST_F(MenuScreensTest, EnhancementsSellEachCodeOnceAfterTheOneBeforeIt) {
  Prefs::setInt("vandix", 300);
  Prefs::setInt("stars", 1);
  // Codes are stored with a slash in front of each. Owning A10 sets a trap: a plain search for
  // "/A1" would find it inside "/A10".
  Prefs::setString("enhancements", "/A10");
  openMenu();
  click("Enhancements Button");
  auto* screen = game::enhancements::Instance;
  // Finds the tile by name on each call, so the state read is the current one.
  auto tile = [](const char* name) { return engine::findObjectByName(name)->getComponent<game::enhancementTile>(); };
  EXPECT_FALSE(tile("Enhancement A1")->isUnlocked) << "/A10 owned is not /A1";
  EXPECT_TRUE(tile("Enhancement A10")->isAlreadyUnlocked);
  click("Enhancement A3");
  EXPECT_FALSE(engine::findObjectByName("Enhancement Buy Button")->getComponent<engine::ui::Button>()->interactable())
      << "A2 is not owned yet";
  click("Enhancement A1");
  EXPECT_EQ(screen->upgrade, "A1");
  click("Enhancement Buy Button");
  // New codes go to the end, in the order of purchase rather than sorted.
  EXPECT_EQ(Prefs::getString("enhancements"), "/A10/A1");
  // 300 V and one star are exactly the price of A1, so both run down to 0.
  EXPECT_EQ(Prefs::getInt("vandix"), 0);
  EXPECT_EQ(Prefs::getInt("stars"), 0);
  EXPECT_TRUE(active("Transaction Notice"));
  EXPECT_EQ(screen->transactionText->text(), "300 V");
  // The notice closes by itself within this time, with no click.
  runSeconds(1.6);
  EXPECT_FALSE(active("Transaction Notice"));
  Prefs::setInt("vandix", 1000);
  // A1 is still the chosen code here. There is now money enough for it, so only the ownership
  // check can stop a second payment.
  click("Enhancement Buy Button");
  EXPECT_EQ(Prefs::getInt("vandix"), 1000) << "an owned code is not paid twice";
  EXPECT_FALSE(active("Transaction Notice"));
  EXPECT_FALSE(active("Not Enough Notice"));
  click("Enhancement A2");
  EXPECT_TRUE(engine::findObjectByName("Enhancement Buy Button")->getComponent<engine::ui::Button>()->interactable());
  EXPECT_EQ(screen->costV, 500);
  // 1000 V would cover the 500, so the missing star alone must block the purchase.
  Prefs::setInt("stars", 0);
  click("Enhancement Buy Button");
  EXPECT_TRUE(active("Not Enough Notice"));
  EXPECT_EQ(Prefs::getString("enhancements"), "/A10/A1");
}

TEST_F(MenuScreensTest, TheLastEnhancementCountsAtTheNextBuyAttempt) {
  std::string owned;
  for (const char* code : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "B1", "B4", "B5", "B6", "B7",
                           "B8", "B9", "B10", "B11", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "E1", "E2", "E3", "E4",
                           "E5", "E6", "H1", "H2", "H3", "H4", "H5", "H6", "H7"}) {
    // Builds the stored form of 39 codes, "/A1/A2" and so on, leaving H8 to be bought below.
    owned += std::string("/") + code;
  }
  Prefs::setString("enhancements", owned);
  Prefs::setInt("vandix", 10000);
  Prefs::setInt("stars", 10);
  openMenu();
  click("Enhancements Button");
  click("Enhancement H8");
  EXPECT_EQ(game::enhancements::Instance->costV, 1700);
  EXPECT_EQ(game::enhancements::Instance->costS, 3);
  click("Enhancement Buy Button");
  EXPECT_EQ(Prefs::getInt("vandix"), 8300);
  // The purchase itself, 10000 - 1700 = 8300, does not yet count. The next press buys nothing but
  // finds the set complete.
  EXPECT_FALSE(achieved('r'));
  click("Enhancement Buy Button");
  EXPECT_TRUE(achieved('r'));
}

TEST_F(MenuScreensTest, TheDetailsShowTheChosenModelOrThePictureWhereThereIsNone) {
  openMenu();
  struct Case {
    // Each row opens a screen, picks a tile and closes the screen again. The three hero rows share
    // one pivot, so their order matters: the row without a model comes after two that have one and
    // shows that the old model is put away.
    const char* screen;
    const char* button;
    const char* close;
    const char* view;
    const char* pivot;
    const char* model;  // null: the flat picture stands in
  } cases[] = {
      {"Heroes Button", "Hero 7 Details", "Heroes Screen Close Button", "Hero Model View", "Hero Model Pivot", "Tank Model"},
      {"Heroes Button", "Hero 9 Details", "Heroes Screen Close Button", "Hero Model View", "Hero Model Pivot",
       "Strike Device Model"},
      {"Heroes Button", "Hero 1 Details", "Heroes Screen Close Button", "Hero Model View", "Hero Model Pivot", nullptr},
      {"Bases Button", "Base Tile 3", "Bases Screen Close Button", "Base Model View", "Base Model Pivot", "Base Kind Model"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    click(c.screen);
    click(c.button);
    EXPECT_EQ(active(c.view), c.model != nullptr);
    const engine::GameObject* pivot = engine::findObjectByName(c.pivot, true);
    ASSERT_NE(pivot, nullptr);
    // Counts the active children, since the pivot may hold hidden models too. Exactly one may
    // show, or none where the picture stands in, so a model left over from the previous row fails.
    int shown = 0;
    for (const engine::Transform* child : pivot->transform()->children()) {
      if (!child->gameObject()->activeSelf()) continue;
      ++shown;
      if (c.model) {
        EXPECT_EQ(child->gameObject()->name(), c.model);
      }
      EXPECT_EQ(child->gameObject()->layer(), 18) << "only the view's camera draws it";
    }
    EXPECT_EQ(shown, c.model ? 1 : 0);
    const engine::GameObject* view = engine::findObjectByName(c.view, true);
    // The flat picture is a sibling of the model view, so it is reached through their common
    // parent.
    const engine::GameObject* picture = view->transform()->parent()->gameObject();
    for (const engine::Transform* sibling : picture->transform()->children()) {
      if (sibling->gameObject()->name() == "Image") {
        // The opposite of the view's own state: with a model the picture is off, and without one
        // it is on, so the two never overlap.
        EXPECT_EQ(sibling->gameObject()->activeSelf(), c.model == nullptr);
      }
    }
    // Returns to the main menu, where the next row's screen button is pressed.
    click(c.close);
  }
}

}  // namespace
