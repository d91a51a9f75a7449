// Tooltips on the real templates: the part of a bar-joined text by language, one tooltip at a
// time centred over the pointer, tower tooltips of the panel's evolutions and a WB tower's range,
// the kind marks, the closing with the screen given as parent, and a scene's hinted controls
// explaining themselves under the pointer.
#include "game/ui/tooltipManager.h"

#include <gtest/gtest.h>

#include <span>

#include "content/ui/tooltipContent.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/towers/Upgrades.h"
#include "game/towers/evolutions.h"
#include "support/towerHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;
using game::tooltipManager;
using game::tooltips;

// One control closes with its screen, one stays; the third names a control the scene lacks.
const content::TooltipHint kHints[] = {
    {"Hinted Button", "Point|Ukáž|Ukaž|Укажи", "Hinted Screen"},
    {"Other Button", "Other"},
    {"Missing Button", "Missing"},
};

class TooltipTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Log::clear();
    GameObject* canvas = engine::ui::createCanvas("Hinted Canvas", 5);
    screen = engine::ui::createRect("Hinted Screen", canvas->transform());
    engine::ui::rectOf(screen)->stretch();
    hinted = engine::ui::createButton("Hinted Button", screen->transform(), "Hinted", engine::Vec4(0.2f));
    engine::ui::rectOf(hinted->gameObject())->place({0.0f, 0.0f}, {100.0f, 40.0f}, {100.0f, 600.0f});
    other = engine::ui::createButton("Other Button", canvas->transform(), "Other", engine::Vec4(0.2f));
    engine::ui::rectOf(other->gameObject())->place({0.0f, 0.0f}, {100.0f, 40.0f}, {300.0f, 600.0f});
    tips = content::addTooltips(kHints);
    pointAt({400.0f, 300.0f});
  }
  void pointAt(engine::Vec2 p) {
    engine::world().input().queueMousePosition(p);
    frames(1);
  }
  void pointAt(const engine::ui::Button* b) {
    pointAt(b->gameObject()->getComponent<engine::ui::RectTransform>()->screenRect().center());
  }
  tooltips* shown() const { return tips->currentTooltip ? tips->currentTooltip->getComponent<tooltips>() : nullptr; }

  tooltipManager* tips = nullptr;
  GameObject* screen = nullptr;
  engine::ui::Button* hinted = nullptr;
  engine::ui::Button* other = nullptr;
};

TEST_F(TooltipTest, ABarJoinedTextShowsTheLanguagesPartAndAPlainOneStaysAsItIs) {
  struct Case {
    const char* msg;
    int language;
    const char* shown;
  };
  const Case cases[] = {
      {"Pause|Pozastaviť|Pozastavit|Пауза", 0, "Pause"}, {"Pause|Pozastaviť|Pozastavit|Пауза", 1, "Pozastaviť"},
      {"Pause|Pozastaviť|Pozastavit|Пауза", 2, "Pozastavit"}, {"Pause|Pozastaviť|Pozastavit|Пауза", 3, "Пауза"},
      {"Plain", 3, "Plain"}, {"Only|Len", 2, "Only"},
  };
  for (const Case& c : cases) {
    engine::Prefs::setInt("language", c.language);
    tips->ShowBasicTooltip(c.msg);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->message->text(), c.shown) << c.msg << " " << c.language;
    tips->hideTooltip();
    frames(1);
  }
}

TEST_F(TooltipTest, OneTooltipAtATimeCentredTenPixelsAboveThePointer) {
  tips->ShowBasicTooltip("First");
  tips->ShowBasicTooltip("Second");
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->message->text(), "First");
  const engine::ui::Rect r = tips->currentTooltip->getComponent<engine::ui::RectTransform>()->screenRect();
  const float width = shown()->content->getComponent<engine::ui::RectTransform>()->sizeDelta().x;
  EXPECT_NEAR(r.min.x, 400.0f - width * 0.5f, 1.0f);
  EXPECT_NEAR(r.min.y, 310.0f, 1.0f);
  tips->hideTooltip();
  frames(1);
  tips->ShowBasicTooltip("Second");
  EXPECT_EQ(shown()->message->text(), "Second");

  // In a corner the box stays whole on the screen.
  for (const engine::Vec2 corner : {engine::Vec2(1278.0f, 716.0f), engine::Vec2(2.0f, 716.0f)}) {
    tips->hideTooltip();
    pointAt(corner);
    tips->ShowBasicTooltip("A tooltip near the corner of the screen");
    ASSERT_NE(shown(), nullptr);
    const engine::ui::Rect box = shown()->content->getComponent<engine::ui::RectTransform>()->screenRect();
    EXPECT_GE(box.min.x, -0.5f) << corner.x;
    EXPECT_LE(box.max.x, 1280.5f) << corner.x;
    EXPECT_LE(box.max.y, 720.5f) << corner.x;
  }
}

TEST_F(TooltipTest, AWaterBasesRangeLeavesOutItsReachOverWaterAndNumbersAreShortest) {
  EXPECT_EQ(tooltipManager::shortest(0.2f), "0.2");
  EXPECT_EQ(tooltipManager::shortest(7.0f), "7");
  EXPECT_EQ(tooltipManager::shortest(4.2f), "4.2");
  GameObject* tower = testsupport::placeTower("Water Base", engine::Vec3(0.0f));
  frames(1);
  auto& data = *tower->getComponent<game::evolutions>();
  data.curRng = 20.0f;
  tips->ShowTowerTooltip(data);
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->range->text(), "7");
  tips->hideTooltip();
  frames(1);
  // The second evolution's own range, less 13.
  game::Upgrades::currentTower = tower;
  const auto* second = engine::world().prototype(data.secondEvolution.tower)->getComponent<game::evolutions>();
  tips->ShowTowerTooltipViaUpgrades(2);
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->range->text(), tooltipManager::shortest(second->curRng - 13.0f));
  tips->hideTooltip();
  tips->ShowTowerTooltipViaUpgrades(3);
  EXPECT_EQ(shown(), nullptr) << "no third evolution";
  game::Upgrades::currentTower.reset();
  tips->ShowTowerTooltipViaUpgrades(1);
  EXPECT_EQ(shown(), nullptr) << "no tower selected";
}

TEST_F(TooltipTest, MarksPickTheLinesAndClosingTheParentClosesTheTooltip) {
  GameObject* tower = testsupport::placeTower("Soldier Tower", engine::Vec3(0.0f));
  frames(1);
  tips->ShowTowerTooltip(*tower->getComponent<game::evolutions>());
  tips->setSpecialTower("smoke");
  frames(1);
  EXPECT_FALSE(shown()->spdObj->activeSelf());
  EXPECT_TRUE(shown()->rngObj->activeSelf());
  tips->setSpecialTower("other");
  EXPECT_FALSE(shown()->isSmoke || shown()->isCata || shown()->isNano);
  tips->hideStats(true);
  EXPECT_FALSE(shown()->stats->activeSelf());

  GameObject* screen = GameObject::create("Screen");
  tips->asignParent(screen);
  frames(1);
  EXPECT_NE(shown(), nullptr);
  screen->setActive(false);
  frames(1);
  EXPECT_EQ(shown(), nullptr);
  EXPECT_FALSE(tips->tooltipCallerParent);
}

TEST_F(TooltipTest, AHintedControlExplainsItselfWhilePointedAtAndClosesWithItsScreen) {
  EXPECT_TRUE(engine::Log::contains("Missing Button")) << "a hint without its control is logged";
  engine::Prefs::setInt("language", 1);
  pointAt(hinted);
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->message->text(), "Ukáž");
  EXPECT_EQ(tips->tooltipCallerParent.get(), screen);
  // Leaving for the next control closes the first before the second opens, without a parent.
  pointAt(other);
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->message->text(), "Other");
  EXPECT_FALSE(tips->tooltipCallerParent);
  pointAt({400.0f, 300.0f});
  EXPECT_EQ(shown(), nullptr);

  // A request ignored while another tooltip is shown leaves that one's parent alone.
  tips->ShowBasicTooltip("Shown by code");
  pointAt(hinted);
  EXPECT_EQ(shown()->message->text(), "Shown by code");
  EXPECT_FALSE(tips->tooltipCallerParent);
  tips->hideTooltip();
  pointAt({400.0f, 300.0f});

  pointAt(hinted);
  ASSERT_NE(shown(), nullptr);
  screen->setActive(false);
  frames(1);
  EXPECT_EQ(shown(), nullptr) << "the screen's closing takes its tooltip at the next frame";
}

TEST_F(TooltipTest, EverySceneHintStaysWholeInItsBoxInEveryLanguage) {
  using Table = std::span<const content::TooltipHint>;
  for (const Table table : {content::battleHints(), content::mainMenuHints(), content::levelSelectorHints()}) {
    for (const content::TooltipHint& h : table) {
      for (int language = 0; language < 4; ++language) {
        engine::Prefs::setInt("language", language);
        tips->ShowBasicTooltip(h.text);
        ASSERT_NE(shown(), nullptr);
        const float box = shown()->content->getComponent<engine::ui::RectTransform>()->sizeDelta().x;
        EXPECT_LE(shown()->message->preferredSize().x, box - 20.0f + 0.5f) << h.control << " " << language;
        tips->hideTooltip();
      }
    }
  }
}

}  // namespace
