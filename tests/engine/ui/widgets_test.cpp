/*
 * Checks the ready-made widgets one by one: listener lists, toggles, switches, sliders, dropdowns,
 * scroll views, layout groups and pack buttons. Each fixture test gets a fresh canvas, builds a
 * widget through the factory, then changes it by setter, script click or queued mouse input. The
 * outcome is read from the widget's value, from what its listeners heard and from the screen
 * rectangles of its parts. Layout and input need a frame to take effect, unless a test calls
 * rebuild() itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layoutGroup.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"
#include "engine/ui/uiFactory.h"
#include "engine/ui/uiSystem.h"
#include "support/worldFixture.h"

using engine::Vec2;
using engine::Vec4;
using engine::ui::rectOf;

namespace {

class WidgetsTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    // The base has to run first, since the canvas is created in the world it sets up.
    WorldTest::SetUp();
    canvas = engine::ui::createCanvas("Canvas");
  }
  // The release is queued without a new position, so it happens where the press did.
  void click(Vec2 p) {
    w().input().queueMousePosition(p);
    w().input().queueMouseButton(0, true);
    frames(1);
    w().input().queueMouseButton(0, false);
    frames(1);
  }
  engine::GameObject* canvas = nullptr;
};

}  // namespace

TEST(Signal, ListenersRunInOrderAndMayRemoveThemselves) {
  engine::ui::Signal<int> s;
  std::vector<std::string> log;
  // Captured by reference: the listener needs its own id, which is known only after addListener
  // has returned.
  int selfId = 0;
  s.addListener([&](int v) { log.push_back(engine::cat("a", v)); });
  selfId = s.addListener([&](int v) {
    log.push_back(engine::cat("b", v));
    // Both calls change the list while it is being walked. The running invoke still reaches "c"
    // and leaves out the new listener; the second invoke skips "b" and runs "late" at the end.
    s.removeListener(selfId);
    s.addListener([&](int u) { log.push_back(engine::cat("late", u)); });
  });
  s.addListener([&](int v) { log.push_back(engine::cat("c", v)); });
  s.invoke(1);
  s.invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2", "late2"}));
  s.removeAllListeners();
  EXPECT_EQ(s.listenerCount(), 0u);
}

TEST_F(WidgetsTest, ValuesSetWithOrWithoutNotifying) {
  auto* toggle = engine::ui::createToggle("toggle", canvas->transform(), "Sound", false);
  auto* sw = engine::ui::createSwitch("switch", canvas->transform(), false);
  auto* slider = engine::ui::createSlider("slider", canvas->transform(), 0, 10, 5, true, Vec4(1.0f));
  auto* dropdown = engine::ui::createDropdown("dropdown", canvas->transform(), {"Low", "Medium", "High"}, 1);
  std::vector<std::string> heard;
  toggle->onValueChanged.addListener([&](bool v) { heard.push_back(v ? "toggle on" : "toggle off"); });
  sw->onValueChanged.addListener([&](bool v) { heard.push_back(v ? "switch on" : "switch off"); });
  sw->onEvents.addListener([&] { heard.push_back("switch on event"); });
  sw->offEvents.addListener([&] { heard.push_back("switch off event"); });
  slider->onValueChanged.addListener([&](float v) { heard.push_back(engine::cat("slider ", static_cast<int>(v))); });
  dropdown->onValueChanged.addListener([&](int v) { heard.push_back(engine::cat("dropdown ", v)); });

  // Each value differs from the one the widget was created with, so the silence of the listeners
  // comes from the setter and not from a lack of change.
  toggle->setIsOnWithoutNotify(true);
  sw->setIsOnWithoutNotify(true);
  slider->setValueWithoutNotify(7);
  dropdown->setValueWithoutNotify(2);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(toggle->isOn());
  // The visible parts follow a silent change as well: the toggle's mark is shown and the caption
  // reads the new option.
  EXPECT_TRUE(toggle->graphic()->enabled());
  EXPECT_EQ(dropdown->caption()->text(), "High");

  toggle->setIsOn(false);
  sw->setIsOn(false);
  slider->setValue(3);
  dropdown->setValue(0);
  dropdown->setValue(0);  // unchanged: no second call
  // The switch reports through its general signal first and through the on or off signal after it.
  EXPECT_EQ(heard, (std::vector<std::string>{"toggle off", "switch off", "switch off event", "slider 3", "dropdown 0"}));
  EXPECT_FALSE(toggle->graphic()->enabled());
  EXPECT_EQ(dropdown->caption()->text(), "Low");
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
  auto* slider = engine::ui::createSlider("volume", canvas->transform(), 0, 10, 0, true, Vec4(1.0f));
  rectOf(slider->gameObject())->place({0.5f, 0.5f}, {300, 20});
  slider->setWholeNumbers(true);
  struct Case {
    float set;
    float expected;
  };
  // With whole numbers 4.4 rounds to 4 and 4.6 to 5, while -3 and 99 are held to the range 0..10.
  // NaN comes right after the 10 left by 99, so the expected 0 shows that it turns into the
  // minimum and does not keep the old value.
  for (const Case c : {Case{4.4f, 4}, Case{4.6f, 5}, Case{-3, 0}, Case{99, 10}, Case{std::nanf(""), 0}}) {
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
  }
  // A press at three quarters of the bar: 490 + 0.75 x 300.
  click({715, 360});
  // Three quarters of the range is 7.5, which rounds to 8. The fill follows the rounded value, not
  // the pointer: it ends at 490 + 240 = 730 instead of 715.
  EXPECT_FLOAT_EQ(slider->value(), 8.0f);
  auto* fill = rectOf(engine::findObjectByName("Fill"));
  EXPECT_NEAR(fill->screenRect().max.x, 490.0f + 0.8f * 300.0f, 1e-3f);
}

TEST_F(WidgetsTest, DropdownListOpensChoosesAndCloses) {
  auto* d = engine::ui::createDropdown("Language", canvas->transform(), {"English", "Slovenčina", "Čeština", "Русский"}, 0);
  rectOf(d->gameObject())->place({0.5f, 0.5f}, {260, 44});
  // -1 is no option index, so it stands for "nothing chosen" here and after the reset below.
  int chosen = -1;
  d->onValueChanged.addListener([&](int v) { chosen = v; });

  click({640, 360});
  ASSERT_TRUE(d->isExpanded());
  // Items are numbered from 0, so this is the fourth option.
  auto* item = engine::findObjectByName("Item3");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->getComponent<engine::ui::Button>()->scriptClick());
  // Gives the closed list a frame to leave the world before it is looked up by name.
  frames(1);
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(d->caption()->text(), "Русский");
  EXPECT_EQ(engine::findObjectByName("Dropdown List"), nullptr);

  // Clicking outside the open list closes it and changes nothing.
  chosen = -1;
  click({640, 360});
  ASSERT_TRUE(d->isExpanded());
  // Far from both the box and its open list.
  click({100, 680});
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(chosen, -1);

  // A real click on an item, in the list below the box.
  click({640, 360});
  const Vec2 spot = rectOf(engine::findObjectByName("Item1"))->screenRect().center();
  // The box is 44 high around 360, so its lower edge is at 338. An item under that line can be
  // clicked without hitting the box itself.
  EXPECT_LT(spot.y, 338.0f);
  click(spot);
  EXPECT_EQ(chosen, 1);
}

TEST_F(WidgetsTest, ScrollViewNormalisedPositionRoundTrips) {
  auto* view = engine::ui::createScrollView("shop", canvas->transform(), true, false);
  rectOf(view->gameObject())->place({0.5f, 0.5f}, {400, 200});
  // 1400 wide content in a 400 wide view leaves 1000 units to scroll.
  view->content()->setSizeDelta({1400, 200});
  std::vector<float> seen;
  view->onValueChanged.addListener([&](Vec2 p) { seen.push_back(p.x); });
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0.0f);
  // Each value differs from the one before, starting at 0, so each set is heard once and four
  // entries are expected.
  for (float x : {0.2f, 0.5f, 1.0f, 0.75f}) {
    view->setHorizontalNormalizedPosition(x);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), x, 1e-4f);
  }
  // At 1 the content's right edge meets the viewport's.
  EXPECT_EQ(seen.size(), 4u);
  // Needed again because the loop ended at 0.75.
  view->setHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(view->content()->screenRect().max.x, rectOf(view->gameObject())->screenRect().max.x, 1e-3f);
}

TEST_F(WidgetsTest, LayoutGroupsPlaceChildrenAndReportTheirSize) {
  auto* row = engine::ui::createRect("row", canvas->transform());
  rectOf(row)->place({0, 1}, {600, 100});
  auto* h = row->addComponent<engine::ui::HorizontalLayoutGroup>();
  // 10 at the left and right, 5 above and below.
  h->padding = {10, 10, 5, 5};
  h->spacing = 20;
  h->childAlignment = engine::ui::TextAnchor::middleLeft;
  std::vector<engine::ui::RectTransform*> kids;
  for (float width : {100.0f, 50.0f, 80.0f}) {
    auto* k = engine::ui::createRect("kid", row->transform());
    rectOf(k)->setSizeDelta({width, 40});
    kids.push_back(rectOf(k));
  }
  // Lays the children out at once, so the checks below need no frame.
  h->rebuild();
  EXPECT_EQ(h->preferredSize(), Vec2(10 + 100 + 20 + 50 + 20 + 80 + 10, 5 + 40 + 5));
  const float top = 720.0f;
  // Each child starts after the previous width and a gap of 20: 10, then 10 + 100 + 20 = 130, then
  // 130 + 50 + 20 = 200.
  const float expectedLeft[] = {10, 130, 200};
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const auto r = kids[i]->screenRect();
    EXPECT_FLOAT_EQ(r.min.x, expectedLeft[i]) << i;
    EXPECT_FLOAT_EQ(r.center().y, top - 50.0f) << "middle of the row";
  }

  // A child moved by code stays put until the row's children change.
  kids[0]->setAnchoredPosition(kids[0]->anchoredPosition() + Vec2(0, 30));
  frames(1);
  EXPECT_FLOAT_EQ(kids[0]->screenRect().center().y, top - 20.0f);
  // Switching a child off counts as a change of the row's children. The next frame lays the row
  // out again, which also undoes the manual shift of the first child.
  kids[1]->gameObject()->setActive(false);
  frames(1);
  EXPECT_FLOAT_EQ(kids[0]->screenRect().center().y, top - 50.0f);
  // The third child takes the place of the second: 10 + 100 + 20.
  EXPECT_FLOAT_EQ(kids[2]->screenRect().min.x, 130.0f) << "closed the gap";

  // A text child controlled by the group takes its measured width.
  auto* column = engine::ui::createRect("column", canvas->transform());
  rectOf(column)->place({0, 0}, {300, 400});
  auto* v = column->addComponent<engine::ui::VerticalLayoutGroup>();
  // With both flags on, the group sets the child's size from its preferred size instead of leaving
  // it as it was.
  v->childControlWidth = true;
  v->childControlHeight = true;
  auto* label = engine::ui::createText("label", column->transform(), "Nedostatok kreditov", 20);
  frames(1);
  const Vec2 measured = label->preferredSize();
  EXPECT_GT(measured.x, 150.0f);
  EXPECT_EQ(rectOf(label->gameObject())->size(), measured);
  // A single child without padding makes the column's preferred size that of the text.
  EXPECT_EQ(v->preferredSize(), measured);
  // A new text changes the measured size, and the next frame passes it on to the rectangle.
  label->setText("OK");
  frames(1);
  EXPECT_LT(rectOf(label->gameObject())->size().x, 40.0f);
}

TEST_F(WidgetsTest, ScriptClicksRespectTheInteractableState) {
  auto* pack = engine::ui::createImage("card", canvas->transform(), Vec4(1.0f))->gameObject()->addComponent<engine::ui::PackButton>();
  int picks = 0;
  pack->onClick.addListener([&] { ++picks; });
  // Lookups also match base classes, so null means that a pack button is not a kind of Button and
  // code searching for buttons will not find it this way.
  EXPECT_EQ(pack->gameObject()->getComponent<engine::ui::Button>(), nullptr) << "its own kind";
  struct Case {
    bool interactable;
    bool active;
    bool accepted;
  };
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    // Both flags are set in each case. A click from code needs both, so only the first case is
    // accepted and the count stays at 1.
    pack->setInteractable(c.interactable);
    pack->gameObject()->setActive(c.active);
    EXPECT_EQ(pack->scriptClick(), c.accepted);
  }
  EXPECT_EQ(picks, 1);
}
