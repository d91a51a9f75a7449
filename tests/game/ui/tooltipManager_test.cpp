// Tooltips on the real templates: the part of a bar-joined text by language, one tooltip at a
// time centred over the pointer, tower tooltips of the panel's evolutions and a WB tower's range,
// the kind marks and the closing with the screen given as parent.
#include "game/ui/tooltipManager.h"

#include <gtest/gtest.h>

#include "content/ui/tooltipContent.h"
#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "game/towers/Upgrades.h"
#include "game/towers/evolutions.h"
#include "support/towerHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;
using game::tooltipManager;
using game::tooltips;

class TooltipTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* canvas = engine::ui::createCanvas("Tooltip Canvas", 10);
    tips = canvas->addComponent<tooltipManager>();
    tips->basicTooltip = content::kBasicTooltip;
    tips->towerTooltip = content::kTowerTooltip;
    tips->Canvas = canvas;
    pointAt({400.0f, 300.0f});
  }
  void pointAt(engine::Vec2 p) {
    engine::world().input().queueMousePosition(p);
    frames(1);
  }
  tooltips* shown() const { return tips->currentTooltip ? tips->currentTooltip->getComponent<tooltips>() : nullptr; }

  tooltipManager* tips = nullptr;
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

}  // namespace
