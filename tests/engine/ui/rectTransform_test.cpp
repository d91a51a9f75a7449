/*
 * Checks where a rectangle described by anchors, pivot, size and offset lands on the screen, with
 * (0, 0) at the bottom left and y pointing up. The fixture makes a canvas on first use and hangs a
 * test's rectangles below it; the expected numbers rest on a 1280 x 720 layout. Most checks read
 * the result straight after the setters, while a change of window size is followed by a frame
 * before the scale is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "engine/ui/uiSystem.h"
#include "support/worldFixture.h"

using engine::Vec2;
using engine::ui::Rect;
using engine::ui::rectOf;

namespace {

class RectTransformTest : public testsupport::WorldTest {
 protected:
  engine::GameObject* canvas() {
    if (!canvas_) canvas_ = engine::ui::createCanvas("Canvas");
    return canvas_;
  }
  engine::ui::RectTransform* child(const char* name, engine::Transform* parent = nullptr) {
    // Without a parent the rectangle hangs directly under the canvas, so its anchors are fractions
    // of the whole screen.
    return rectOf(engine::ui::createRect(name, parent ? parent : canvas()->transform()));
  }
  engine::GameObject* canvas_ = nullptr;
};

void expectRect(const Rect& r, Vec2 min, Vec2 max, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndPositionGiveTheScreenRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Vec2 min, max;
  };
  // Centred: the anchor is (640, 360), and half of 200 x 56 on either side gives 540..740 by
  // 332..388. With split anchors sizeDelta is added to the anchored span: 1280 - 40 = 1240 wide,
  // so the inset case runs from 20 to 1260.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 56}, {0, 0}, {540, 332}, {740, 388}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {1170, 650}, {1270, 700}},
      {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {60, 60}, {10, 10}, {110, 110}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10}, {1260, 710}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 640}, {1280, 720}},
  };
  for (const Case& c : cases) {
    auto* r = child(c.what);
    r->setAnchors(c.anchorMin, c.anchorMax);
    r->setPivot(c.pivot);
    r->setSizeDelta(c.sizeDelta);
    r->setAnchoredPosition(c.position);
    expectRect(r->screenRect(), c.min, c.max, c.what);
    EXPECT_NEAR(r->anchoredPosition().x, c.position.x, 1e-3f) << c.what;
  }
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceLayoutToTheWindow) {
  w().input().setScreenSize({1920.0f, 1080.0f});
  auto* corner = child("corner");
  // The first argument serves as both anchor and pivot: the offset (-20, 20) places the
  // rectangle's own bottom right corner.
  corner->place({1.0f, 0.0f}, {100.0f, 40.0f}, {-20.0f, 20.0f});
  frames(1);
  EXPECT_FLOAT_EQ(canvas()->getComponent<engine::ui::Canvas>()->scaleFactor(), 1.5f);
  // 1.5 pixels per unit, kept at the bottom right corner.
  expectRect(corner->screenRect(), {1920 - 30 - 150, 30}, {1920 - 30, 30 + 60}, "corner at 1920 x 1080");

  // A wider phone: the scale is the geometric mean of the two ratios.
  w().input().setScreenSize({2400.0f, 1080.0f});
  frames(1);
  const float s = canvas()->getComponent<engine::ui::Canvas>()->scaleFactor();
  // sqrt(1.875 x 1.5) is about 1.677, between the width ratio and the height ratio.
  EXPECT_NEAR(s, std::sqrt(2400.0f / 1280.0f * 1080.0f / 720.0f), 1e-4f);
  EXPECT_NEAR(corner->screenRect().max.x, 2400.0f - 20.0f * s, 1e-2f);
}

TEST_F(RectTransformTest, ResizingAParentKeepsTheChildrensAnchoredPlaces) {
  auto* panel = child("panel");
  panel->place({0.5f, 0.5f}, {400, 300});
  auto* badge = child("badge", panel->transform());
  badge->place({1, 1}, {40, 40}, {-5, -5});
  auto* fill = child("fill", panel->transform());
  fill->stretch({10, 10}, {-10, -10});

  // The panel now spans 340..940 by 260..460. The badge keeps its size and its 5 units from the
  // top right corner, while the fill changes size to keep its 10 unit inset.
  panel->setSizeDelta({600, 200});
  expectRect(badge->screenRect(), {640 + 300 - 45, 360 + 100 - 45}, {640 + 300 - 5, 360 + 100 - 5}, "badge");
  expectRect(fill->screenRect(), {640 - 300 + 10, 360 - 100 + 10}, {640 + 300 - 10, 360 + 100 - 10}, "fill");
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceAndSize) {
  auto* left = child("left");
  left->place({0, 0.5f}, {300, 300}, {50, 0});
  auto* right = child("right");
  right->place({1, 0.5f}, {200, 400}, {-50, 0});
  auto* item = child("item", left->transform());
  item->stretch({20, 20}, {-20, -20});
  const Rect before = item->screenRect();

  // The new parent is 200 x 400 instead of 300 x 300, so the old insets of 20 would give another
  // size; the offsets have to be worked out anew to keep 70..330 by 230..490.
  item->setParent(right, true);
  expectRect(item->screenRect(), before.min, before.max, "kept in place");
  EXPECT_EQ(item->transform()->parent(), right->transform());

  item->setParent(left, true);
  expectRect(item->screenRect(), before.min, before.max, "back in place");
}

TEST_F(RectTransformTest, HitTestFollowsScaleAndRotation) {
  auto* r = child("spinner");
  r->place({0.5f, 0.5f}, {200, 20});
  EXPECT_TRUE(r->containsScreenPoint({735, 360}));
  // Turned about its centre, the bar covers 630..650 by 260..460.
  r->transform()->setLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(r->containsScreenPoint({735, 360}));
  EXPECT_TRUE(r->containsScreenPoint({640, 455}));
  r->transform()->setLocalEulerAngles({0, 0, 0});
  // Half the width leaves 590..690, so 735 falls outside and 685 inside.
  r->transform()->setLocalScale({0.5f, 1, 1});
  EXPECT_FALSE(r->containsScreenPoint({735, 360}));
  EXPECT_TRUE(r->containsScreenPoint({735 - 50, 360}));
}
