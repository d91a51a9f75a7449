/*
 * Drives the interface through queued mouse, touch and wheel input and checks which widget reacts,
 * and what the draw list and the world dump report. Input is queued first and takes effect when a
 * frame runs, so the fixture's helpers pair the two. Buttons made by the fixture add their name to
 * a shared click log, which tests clear between steps and compare with the expected names.
 * Positions are screen pixels on a 1280 x 720 layout, where one unit is one pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audioSource.h"
#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "engine/ui/uiSystem.h"
#include "support/worldFixture.h"

using engine::Vec2;
using engine::Vec4;
using engine::ui::rectOf;

namespace {

class UiSystemTest : public testsupport::WorldTest {
 protected:
  engine::GameObject* canvas(int order = 0) { return engine::ui::createCanvas("Canvas " + std::to_string(order), order); }

  // A button of 200 x 56 centred at `centre` (screen pixels at the reference size).
  engine::ui::Button* button(engine::GameObject* parent, const std::string& name, Vec2 centre) {
    auto* b = engine::ui::createButton(name, parent->transform(), name, Vec4(1.0f));
    // Anchoring at the bottom left corner makes the anchored position equal to screen pixels.
    // place() also sets the pivot, so the centred pivot has to come after it, or `centre` would
    // mean the button's bottom left corner.
    rectOf(b->gameObject())->place({0, 0}, {200, 56});
    rectOf(b->gameObject())->setPivot({0.5f, 0.5f});
    rectOf(b->gameObject())->setAnchoredPosition(centre);
    // The name is captured by value because the listener outlives this call's reference parameter.
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }

  void mouseTo(Vec2 p) {
    w().input().queueMousePosition(p);
    frames(1);
  }
  // Press and release go into separate frames, so the interface sees the button held before it is
  // let go. Different points for the two make a press that ends somewhere else.
  void mouseClick(Vec2 down, Vec2 up) {
    w().input().queueMousePosition(down);
    w().input().queueMouseButton(0, true);
    frames(1);
    w().input().queueMousePosition(up);
    w().input().queueMouseButton(0, false);
    frames(1);
  }
  void mouseClick(Vec2 p) { mouseClick(p, p); }

  // Names of the clicked buttons in click order; an empty list means no click got through.
  std::vector<std::string> clicks;
};

}  // namespace

TEST_F(UiSystemTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  auto* c = canvas();
  auto* ok = button(c, "ok", {300, 300});
  button(c, "cancel", {600, 300});
  // The label takes the hit and the click goes up to its button.
  ok->gameObject()->getComponentInChildren<engine::ui::Text>()->setRaycastTarget(true);

  struct Case {
    const char* what;
    Vec2 down, up;
    bool interactable;
    std::vector<std::string> expected;
  };
  // "ok" covers 200..400 by 272..328 and "cancel" 500..700 at the same height. So (310, 305) is
  // still on "ok", (600, 300) is on "cancel", and (900, 600) is on neither.
  const Case cases[] = {
      {"press and release on it", {300, 300}, {310, 305}, true, {"ok"}},
      {"released on another button", {300, 300}, {600, 300}, true, {}},
      {"pressed elsewhere, released on it", {900, 600}, {300, 300}, true, {}},
      {"not interactable", {300, 300}, {300, 300}, false, {}},
  };
  for (const Case& c2 : cases) {
    clicks.clear();
    // Set in each case, so that no case depends on the state left by the one before.
    ok->setInteractable(c2.interactable);
    mouseClick(c2.down, c2.up);
    EXPECT_EQ(clicks, c2.expected) << c2.what;
  }
}

TEST_F(UiSystemTest, TopmostWidgetTakesTheClick) {
  auto* low = canvas(0);
  // Both canvases fill the screen and the buttons overlap exactly, so the sorting order alone
  // decides who gets the click.
  auto* high = canvas(10);
  button(low, "under", {640, 360});
  auto* over = button(high, "over", {640, 360});
  mouseClick({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"over"});

  // Within one canvas the later sibling draws, and is hit, on top.
  clicks.clear();
  // With "over" inactive the click reaches the lower canvas, where two buttons now share the same
  // spot.
  over->gameObject()->setActive(false);
  button(low, "later sibling", {640, 360});
  mouseClick({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"later sibling"});

  clicks.clear();
  // Moved to the front of the sibling list it is drawn first, which puts it beneath "under".
  rectOf(engine::findObjectByName("later sibling"))->transform()->setAsFirstSibling();
  mouseClick({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"under"});

  clicks.clear();
  // -5 sorts below the other canvas's 0, so "over" loses the click although it is active again.
  high->getComponent<engine::ui::Canvas>()->setSortingOrder(-5);
  over->gameObject()->setActive(true);
  mouseClick({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"under"});
}

TEST_F(UiSystemTest, CanvasGroupsLockFadeAndLetThrough) {
  auto* c = canvas();
  button(c, "back", {640, 360});
  auto* front = canvas(5);
  // The group sits on the canvas object and governs the button below it.
  auto* group = front->addComponent<engine::ui::CanvasGroup>();
  auto* fb = button(front, "front", {640, 360});

  group->setInteractable(false);
  EXPECT_FALSE(fb->isInteractable());
  // A click from code obeys the group's lock just as a pointer click does, and reports the refusal
  // by returning false.
  EXPECT_FALSE(fb->scriptClick());
  mouseClick({640, 360});
  EXPECT_TRUE(clicks.empty()) << "a locked group still blocks what is under it";

  // Interactable and blocksRaycasts are separate: the first stops the reaction, the second decides
  // whether the pointer is caught at all. With it off, the click falls through to "back".
  group->setBlocksRaycasts(false);
  mouseClick({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"back"});

  // The group is still locked from above, so the disabled tint counts too: 0.8 x 0.5 x 0.5 = 0.2.
  group->setAlpha(0.5f);
  fb->gameObject()->getComponent<engine::ui::Image>()->setColor({1, 0, 0, 0.8f});
  // Without this flag the test would pass even if the button were absent from the draw list.
  bool found = false;
  for (const auto& item : engine::ui::uiSystem().drawList()) {
    if (item.image && item.image->gameObject() == fb->gameObject()) {
      found = true;
      EXPECT_NEAR(item.color.w, 0.8f * 0.5f * 0.5f, 1e-4f) << "colour x disabled tint x group alpha";
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(UiSystemTest, PointerOverUiFollowsRaycastTargets) {
  auto* c = canvas();
  auto* panel = engine::ui::createImage("panel", c->transform(), {0, 0, 0, 0.5f});
  // Covers 0..200 by 0..100, so of the points below only (100, 50) lies on it.
  rectOf(panel->gameObject())->place({0, 0}, {200, 100}, {0, 0});
  auto* label = engine::ui::createText("label", c->transform(), "Hello", 24);
  // Covers 1080..1280 by 620..720. The point (1200, 680) is on the label and still does not count
  // as over the interface, because a created text is not a raycast target until told to be.
  rectOf(label->gameObject())->place({1, 1}, {200, 100});
  auto& in = w().input();

  struct Case {
    Vec2 point;
    bool over;
  };
  for (const Case& k : {Case{{100, 50}, true}, Case{{300, 50}, false}, Case{{1200, 680}, false}}) {
    mouseTo(k.point);
    EXPECT_EQ(in.isPointerOverUI(), k.over) << k.point.x << "," << k.point.y;
  }
  panel->setRaycastTarget(false);
  mouseTo({100, 50});
  EXPECT_FALSE(in.isPointerOverUI());

  panel->setRaycastTarget(true);
  in.queueTouch(2, engine::TouchPhase::began, {150, 40});
  frames(1);
  // Touches are asked about by finger id; the call without an id above is about the mouse. An id
  // with no touch behind it answers false.
  EXPECT_TRUE(in.isPointerOverUI(2));
  EXPECT_FALSE(in.isPointerOverUI(7)) << "no such finger";
}

TEST_F(UiSystemTest, EnterAndExitReachTheHoveredObjectAndItsParents) {
  auto* c = canvas();
  auto* b = button(c, "hover me", {640, 360});
  auto* trigger = b->gameObject()->addComponent<engine::ui::EventTrigger>();
  std::vector<std::string> events;
  trigger->pointerEnter.addListener([&] { events.push_back("enter"); });
  trigger->pointerExit.addListener([&] { events.push_back("exit"); });

  // Starts outside the button, which covers 540..740 by 332..388, so that the next move is a real
  // entry.
  mouseTo({100, 100});
  mouseTo({640, 360});
  EXPECT_TRUE(b->isHovered());
  mouseTo({600, 350});  // moving within the button sends nothing
  mouseTo({100, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FALSE(b->isHovered());

  // A trigger that only listens to hover lets the click go through to the button.
  mouseClick({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"hover me"});
}

TEST_F(UiSystemTest, TouchTapClicksAndLiftingEndsTheHover) {
  auto* c = canvas();
  auto* b = button(c, "tap", {640, 360});
  // Without a mouse the finger is the only pointer, so press and hover can come from nothing else.
  w().input().setMousePresent(false);
  w().input().queueTouch(0, engine::TouchPhase::began, {640, 360});
  frames(1);
  EXPECT_TRUE(b->isPressed());
  w().input().queueTouch(0, engine::TouchPhase::ended, {640, 360});
  frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"tap"});
  // A lifted finger has no position any more, so the hover ends with it, unlike a mouse that stays
  // where it was.
  EXPECT_FALSE(b->isHovered());

  // A cancelled touch never clicks.
  clicks.clear();
  // Uses another finger id; the press itself is the same as above, and only the way it ends
  // differs.
  w().input().queueTouch(1, engine::TouchPhase::began, {640, 360});
  frames(1);
  w().input().queueTouch(1, engine::TouchPhase::cancelled, {640, 360});
  frames(1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiSystemTest, DraggingAScrollViewCancelsTheButtonUnderThePointer) {
  auto* c = canvas();
  auto* view = engine::ui::createScrollView("scroll", c->transform(), false, true);
  rectOf(view->gameObject())->place({0.5f, 0.5f}, {400, 300});
  // The viewport is 300 high, 210..510 on screen, and the content 900, which leaves 600 units to
  // scroll. These 600 are the divisor in the positions checked below.
  view->content()->setSizeDelta({400, 900});
  auto* b = engine::ui::createButton("row", view->content()->transform(), "row", Vec4(1.0f));
  // Hung 20 units below the top of the content, the row covers 430..490 while the list is at the
  // top, so (640, 480) is on it.
  rectOf(b->gameObject())->place({0.5f, 1.0f}, {300, 60}, {0, -20});
  b->onClick.addListener([&] { clicks.push_back("row"); });
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f) << "starts at the top";

  // A short press clicks the row.
  mouseClick({640, 480});
  EXPECT_EQ(clicks, std::vector<std::string>{"row"});

  // A drag upwards scrolls down the list and the row is not clicked.
  clicks.clear();
  auto& in = w().input();
  in.queueMousePosition({640, 480});
  in.queueMouseButton(0, true);
  frames(1);
  // Ten moves of 30 pixels add up to 300, half of the hidden 600, hence position 0.5. Moving in
  // steps gives the view a frame for each move.
  for (int i = 1; i <= 10; ++i) mouseTo({640, 480.0f + 30.0f * static_cast<float>(i)});
  in.queueMouseButton(0, false);
  frames(1);
  EXPECT_TRUE(clicks.empty());
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f - 300.0f / 600.0f, 1e-3f);

  // Dragging far past the end stops at the end.
  in.queueMousePosition({640, 250});
  in.queueMouseButton(0, true);
  frames(1);
  // 1000 pixels are asked for with only 300 units left, so the position is held at 0, the bottom
  // end.
  for (int i = 1; i <= 10; ++i) mouseTo({640, 250.0f + 100.0f * static_cast<float>(i)});
  in.queueMouseButton(0, false);
  frames(1);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-3f);

  // The wheel goes back toward the top.
  in.queueMousePosition({640, 360});
  // The last drag left the pointer far above the view, so it is brought back over it first. Two
  // wheel steps move the list 80 units, from 0 to 80 / 600.
  in.queueScroll(2.0f);
  frames(1);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 80.0f / 600.0f, 1e-3f);
}

TEST_F(UiSystemTest, MaskedContentIsNeitherHitNorDrawnOutsideTheViewport) {
  auto* c = canvas();
  auto* view = engine::ui::createScrollView("scroll", c->transform(), false, true);
  rectOf(view->gameObject())->place({0.5f, 0.5f}, {400, 300});
  view->content()->setSizeDelta({400, 900});
  auto* far = engine::ui::createButton("far row", view->content()->transform(), "far", Vec4(1.0f));
  // 320 units down the content: wholly below the viewport's bottom edge (210 px on screen).
  rectOf(far->gameObject())->place({0.5f, 1.0f}, {300, 60}, {0, -320});
  far->onClick.addListener([&] { clicks.push_back("far"); });
  // Unclipped, the row would cover 130..190 and lie under this point. The viewport ends at 210, so
  // the mask has to reject the hit.
  mouseClick({640, 160});
  EXPECT_TRUE(clicks.empty());

  for (const auto& item : engine::ui::uiSystem().drawList()) {
    if (item.image && item.image->gameObject() == far->gameObject()) {
      EXPECT_TRUE(item.clipped);
      // The clip rectangle is in screen pixels: 360 - 150 = 210 is the viewport's bottom edge,
      // above the row's top at 190.
      EXPECT_FLOAT_EQ(item.clip.min.y, 210.0f);
      EXPECT_LT(item.bounds.max.y, item.clip.min.y) << "wholly outside the clip";
    }
  }
  // Scrolled by 200 of its 600 hidden units the row sits in the middle of the viewport.
  view->setVerticalNormalizedPosition(2.0f / 3.0f);
  // Position 2/3 leaves 1/3 of 600, or 200 units, scrolled away. That lifts the row's centre from
  // 160 to 360.
  EXPECT_NEAR(engine::ui::rectOf(far->gameObject())->screenRect().center().y, 360.0f, 1e-2f);
  mouseClick(engine::ui::rectOf(far->gameObject())->screenRect().center());
  EXPECT_EQ(clicks, std::vector<std::string>{"far"});
}

TEST_F(UiSystemTest, DrawListWalksCanvasesInOrderWithTextsAndSkipsHidden) {
  // The canvas with the higher order is made first, so creation order alone would give the wrong
  // list.
  auto* top = canvas(3);
  auto* bottom = canvas(1);
  auto* a = engine::ui::createImage("a", bottom->transform(), Vec4(1.0f));
  auto* b = engine::ui::createText("b", bottom->transform(), "Ahoj", 20);
  auto* hidden = engine::ui::createImage("hidden", bottom->transform(), Vec4(1.0f));
  hidden->gameObject()->setActive(false);
  // An active text with nothing to show adds no entry, just like the inactive image above.
  auto* empty = engine::ui::createText("empty", bottom->transform(), "", 20);
  auto* d = engine::ui::createImage("d", top->transform(), Vec4(1.0f));
  (void)empty;
  std::vector<std::string> names;
  for (const auto& item : engine::ui::uiSystem().drawList()) {
    // An entry holds either an image or a text; a null image means the text is the one set.
    names.push_back(item.image ? item.image->gameObject()->name() : item.text->gameObject()->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "d"}));
  (void)a;
  (void)b;
  (void)d;
}

TEST_F(UiSystemTest, DumpShowsTextsAndInteractableState) {
  auto* c = canvas();
  // The button's name is also its label text, while the label object itself is called "Text". The
  // loop below looks for these two separately.
  auto* b = button(c, "Play", {640, 360});
  b->setInteractable(false);
  const auto dump = engine::dumpWorld(w());
  bool sawButton = false;
  bool sawLabel = false;
  for (const auto& o : dump["objects"]) {
    if (o["name"] == "Play") {
      sawButton = true;
      EXPECT_EQ(o["interactable"], false);
    }
    // The dump is const, and reading a missing key from a const JSON object is undefined, so
    // contains() has to come before the lookup.
    if (o["name"] == "Text" && o.contains("text")) {
      sawLabel = true;
      EXPECT_EQ(o["text"], "Play");
    }
  }
  EXPECT_TRUE(sawButton);
  EXPECT_TRUE(sawLabel);
}

namespace {
// Counts its own steps, one for each frame in which it is called. The high order places it late in
// the walk, behind the point where the audio system is inserted during the click.
struct LateSystem final : engine::System {
  int order() const override { return 1000; }
  void afterLateUpdate() override { ++steps; }
  int steps = 0;
};
}  // namespace

TEST_F(UiSystemTest, AClickMayBringTheFirstSoundSourceIntoTheWorld) {
  // The click runs inside the interface system's step; the audio system it creates joins the
  // frame between two others without disturbing the walk over the systems.
  auto& late = w().system<LateSystem>();
  auto* c = canvas();
  auto* b = button(c, "sound", {640, 360});
  engine::AudioSource* made = nullptr;
  // `made` is captured by reference so that the test can see the source once the click has run.
  b->onClick.addListener([&] {
    made = engine::GameObject::create("speaker")->addComponent<engine::AudioSource>();
    made->setClip(std::make_shared<engine::AudioClip>("beep", std::vector<float>(4410, 0.0f)));
    made->play();
  });
  mouseClick({640, 360});
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isPlaying());
  // The clip's 4410 silent samples are short enough to run out within these six frames, but only
  // if the new audio system is being stepped.
  frames(6);
  EXPECT_FALSE(made->isPlaying()) << "the new audio system advances it from then on";
  // Two frames for the click and six more. Another number would mean this system was skipped or
  // run twice when the audio system joined.
  EXPECT_EQ(late.steps, 8) << "every system ran once a frame";
}
