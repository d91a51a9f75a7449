#include "game/ui/uiAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;
using testsupport::WorldTest;

class UiAnimationTest : public WorldTest {
 protected:
  void TearDown() override {
    engine::Time::setTimeScale(1.0f);
    WorldTest::TearDown();
  }
};

TEST_F(UiAnimationTest, ClickFillShowsAndHidesAfterItsWaitOwnObjectLast) {
  struct Case {
    const char* name;
    bool fill;
    bool fillObject;
  };
  for (const Case c : {Case{"no fill", false, true}, Case{"fill", true, true}, Case{"fill without object", true, false}}) {
    SCOPED_TRACE(c.name);
    GameObject* button = GameObject::create("Button");
    GameObject* grow = GameObject::create("Grow", button->transform());
    GameObject* shown = GameObject::create("Shown");
    GameObject* hidden = GameObject::create("Hidden");
    shown->setActive(false);
    auto* a = button->addComponent<game::buttonAnimator>();
    a->fillAnimation = c.fill;
    if (c.fillObject) a->fillObject = grow;
    a->fillTime = 0.2f;
    a->endFillSize = 3.0f;
    a->addToShowList(hidden);  // from an earlier click: emptied by this one
    a->clickAnimation();
    EXPECT_EQ(a->toShow.size(), 0u);
    a->addToShowList(shown);
    a->addToHideList(button);
    a->addToHideList(hidden);
    // Real time: a paused game still runs the fill.
    engine::Time::setTimeScale(0.0f);
    runSeconds(0.25);
    EXPECT_FALSE(shown->activeSelf()) << "nothing before the fill's wait ends";
    runSeconds(0.1);
    EXPECT_EQ(shown->activeSelf(), c.fill);
    EXPECT_EQ(!hidden->activeSelf(), c.fill);
    EXPECT_EQ(!button->activeSelf(), c.fill) << "the own object goes too, last";
    if (c.fill && c.fillObject) {
      EXPECT_NEAR(grow->transform()->localScale().x, 3.0f, 1e-3f);
    }
    engine::Time::setTimeScale(1.0f);
    for (GameObject* o : {button, shown, hidden}) engine::destroy(o);
    frames(1);
  }
}

TEST_F(UiAnimationTest, HoverZoomsAndWigglesInRealTimeAndHoverToggleFlips) {
  GameObject* button = GameObject::create("Button");
  auto* a = button->addComponent<game::buttonAnimator>();
  engine::Time::setTimeScale(0.0f);
  a->hoverOver(true);
  runSeconds(0.4);
  EXPECT_NEAR(button->transform()->localScale().x, 1.4f, 1e-3f) << "paused, yet zoomed within 0.35 s";
  EXPECT_NEAR(button->transform()->localEulerAngles().z, 0.0f, 0.05f) << "an even wiggle count ends at rest";
  a->hoverOver(false);
  runSeconds(0.4);
  EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);

  a->deactivateActivateHover(true);
  EXPECT_FALSE(a->enableHover) << "the argument is not read";
  a->deactivateActivateHover(true);
  EXPECT_TRUE(a->enableHover);
  a->enableHover = false;
  a->hoverOver(true);
  runSeconds(0.4);
  EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(UiAnimationTest, PulseRestartsOnEnableAndDisablingReturnsToRest) {
  GameObject* button = GameObject::create("Pulse");
  button->setActive(false);
  auto* a = button->addComponent<game::buttonAnimator>();
  a->isPulsing = true;
  button->setActive(true);
  runSeconds(0.3);
  button->setActive(false);
  EXPECT_FALSE(a->pulsing());
  button->setActive(true);
  button->setActive(false);
  button->setActive(true);
  EXPECT_TRUE(a->pulsing());
  runSeconds(0.4);
  EXPECT_EQ(engine::tween::activeCount(), 2u) << "one endless pair, never stacked";
}

TEST_F(UiAnimationTest, MoverAndSlidesReachTheirPointsInCanvasUnitsWhilePaused) {
  GameObject* panel = GameObject::create("Panel");
  auto* m = panel->addComponent<game::moveElement>();
  m->startPosition = {400.0f, 0.0f, 0.0f};
  m->endPosition = {0.0f, 0.0f, 0.0f};
  m->isShop = true;
  frames(1);
  engine::Time::setTimeScale(0.0f);
  m->move(false);
  EXPECT_FALSE(m->isShop);
  runSeconds(0.15);
  EXPECT_TRUE(m->moving());
  runSeconds(0.2);
  EXPECT_TRUE(m->atStart());
  m->move(true);
  runSeconds(0.35);
  EXPECT_TRUE(m->atEnd());

  auto* tab = panel->addComponent<game::buttonAnimator>();
  tab->startX = 10.0f;
  tab->slideAmmountOnClick = 40.0f;
  tab->slideTime = 0.2f;
  tab->slideRightOnClick(true);
  runSeconds(0.25);
  EXPECT_NEAR(panel->transform()->localPosition().x, 50.0f, 1e-3f);
  tab->slideRightOnClick(false);
  runSeconds(0.25);
  EXPECT_NEAR(panel->transform()->localPosition().x, 10.0f, 1e-3f);
}

TEST_F(UiAnimationTest, HoldInvokesOnHoldAfterItsTimeAndNeverWhilePaused) {
  struct Case {
    const char* name;
    double held;
    float scale;
    bool holds;
  };
  for (const Case c : {Case{"0.4 s", 0.4, 1.0f, false}, Case{"1 s", 1.0, 1.0f, true}, Case{"paused", 1.0, 0.0f, false}}) {
    SCOPED_TRACE(c.name);
    GameObject* readout = GameObject::create("Readout");
    auto* h = readout->addComponent<game::holdToShow>();
    int holds = 0, ends = 0;
    h->onHold = [&holds] { ++holds; };
    h->onHoldEnd = [&ends] { ++ends; };
    engine::Time::setTimeScale(c.scale);
    h->down();
    runSeconds(c.held);
    EXPECT_EQ(holds > 0, c.holds);
    // 60 frames a second: every frame after the first half second.
    if (c.holds) {
      EXPECT_NEAR(holds, 30, 2);
    }
    h->up();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(h->timer, 0.0f);
    engine::Time::setTimeScale(1.0f);
    engine::destroy(readout);
    frames(1);
  }
}

TEST_F(UiAnimationTest, RightPanelSharesOneCounterBetweenDirections) {
  GameObject* panel = GameObject::create("Info Panel");
  auto* r = panel->addComponent<game::RightPanelAnimation>();
  r->openedTarget = {0.0f, 0.0f, 0.0f};
  r->closedTarget = {500.0f, 0.0f, 0.0f};
  r->openPanel();
  frames(100);
  EXPECT_EQ(r->a, 100);
  r->closePanel();
  frames(90);
  EXPECT_EQ(r->a, 190) << "closing moved for 90 frames only";
  const float x = panel->transform()->localPosition().x;
  EXPECT_GT(x, 0.0f);
  frames(1);
  EXPECT_FALSE(r->doClosePanel);
  EXPECT_EQ(r->a, 0);
  EXPECT_EQ(panel->transform()->localPosition().x, x);
}

TEST_F(UiAnimationTest, TypewriterWritesCodePointsWithItsCursor) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"a b", "ab", {"_", "a_", "ab_", "ab"}},
      {"Cyrillic", "жы", {"_", "ж_", "жы_", "жы"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* title = GameObject::create("Title");
    title->setActive(false);
    auto* text = title->addComponent<engine::ui::Text>();
    text->setText(c.text);
    auto* t = title->addComponent<game::typewriterUI>();
    t->takeStringFromText = true;
    t->leadingChar = "_";
    t->leadingCharBeforeDelay = true;
    t->delayBeforeStart = 0.5f;
    t->timeBtwChars = 0.5f;
    title->setActive(true);
    frames(1);
    std::vector<std::string> seen{text->text()};
    for (int i = 0; i < 3; ++i) {
      runSeconds(0.5);
      seen.push_back(text->text());
    }
    EXPECT_EQ(seen, c.steps);
    engine::destroy(title);
    frames(1);
  }
  // A short array shows English, as notices do.
  GameObject* title = GameObject::create("Short");
  title->setActive(false);
  title->addComponent<engine::ui::Text>();
  auto* t = title->addComponent<game::typewriterUI>();
  t->txt = {"Win"};
  engine::Prefs::setInt("language", 3);
  title->setActive(true);
  frames(1);
  EXPECT_EQ(t->writer, "Win");
}

TEST_F(UiAnimationTest, ArrowModeIsExact) {
  for (const char* mode : {"right", "Right"}) {
    SCOPED_TRACE(mode);
    GameObject* arrow = GameObject::create("Arrow");
    auto* a = arrow->addComponent<game::arrowAnimator>();
    a->mode = mode;
    a->ammount = 20.0f;
    a->time = 0.5f;
    runSeconds(0.5);
    EXPECT_NEAR(arrow->transform()->localPosition().x, std::string(mode) == "right" ? 20.0f : 0.0f, 0.5f);
    engine::destroy(arrow);
    frames(1);
  }
}

TEST_F(UiAnimationTest, NavigationKeysNeverPressAButton) {
  GameObject* canvas = engine::ui::createCanvas("Canvas");
  engine::ui::Button* b = engine::ui::createButton("Button", canvas->transform(), "Go", engine::Vec4(1.0f));
  int clicks = 0;
  b->onClick.addListener([&clicks] { ++clicks; });
  auto* nav = GameObject::create("Nav")->addComponent<game::ButtonNavigationManager>();
  frames(1);
  EXPECT_EQ(nav->buttonsFound, 1);
  for (engine::Key k : {engine::Key::space, engine::Key::ret, engine::Key::tab, engine::Key::up,
                        engine::Key::down, engine::Key::left, engine::Key::right}) {
    w().input().queueKey(k, true);
    frames(1);
    w().input().queueKey(k, false);
    frames(1);
  }
  EXPECT_EQ(clicks, 0);
}

}  // namespace
