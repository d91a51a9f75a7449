/*
 * Checks how queued input turns into the state that game code reads. Events wait in a queue until
 * a frame runs, so the device tests queue, run a frame and then read. One-frame signals such as a
 * key going down are gone after the next frame, while held keys stay.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "support/worldFixture.h"

using engine::Key;
using engine::TouchPhase;

TEST(Input, KeyNames) {
  struct Case {
    const char* name;
    Key key;
  };
  // Case does not matter, and a name outside the known keys, such as F13, gives Key::none.
  for (const Case c : {Case{"Return", Key::ret}, Case{"return", Key::ret}, Case{"Space", Key::space},
                       Case{"Escape", Key::escape}, Case{"Tab", Key::tab}, Case{"a", Key::a}, Case{"Q", Key::q},
                       Case{"7", Key::alpha7}, Case{"F11", Key::f11}, Case{"f1", Key::f1}, Case{"F13", Key::none},
                       Case{"nonsense", Key::none}}) {
    EXPECT_EQ(engine::keyFromName(c.name), c.key) << c.name;
  }
}

class InputTest : public testsupport::WorldTest {};

TEST_F(InputTest, KeyDownLastsOneFrame) {
  auto& in = w().input();
  in.queueKey(Key::ret, true);
  frames(1);
  EXPECT_TRUE(in.getKeyDown(Key::ret));
  EXPECT_TRUE(in.getKey(Key::ret));
  frames(1);
  EXPECT_FALSE(in.getKeyDown(Key::ret));
  EXPECT_TRUE(in.getKey(Key::ret));
  in.queueKey(Key::ret, false);
  frames(1);
  EXPECT_TRUE(in.getKeyUp(Key::ret));
  EXPECT_FALSE(in.getKey(Key::ret));
}

TEST_F(InputTest, MouseAndTouchPhases) {
  auto& in = w().input();
  in.queueMousePosition({100, 200});
  in.queueMouseButton(0, true);
  frames(1);
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), engine::Vec2(100, 200));
  in.queueMousePosition({110, 200});
  in.queueMouseButton(0, false);
  frames(1);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  // The delta is measured from the previous frame's position: 110 - 100 is 10.
  EXPECT_EQ(in.mouseDelta(), engine::Vec2(10, 0));

  in.queueTouch(3, TouchPhase::began, {5, 5});
  frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::began);
  // With no event queued for the finger, its touch stays listed but turns stationary.
  frames(1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::stationary);
  in.queueTouch(3, TouchPhase::moved, {15, 5});
  frames(1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::moved);
  EXPECT_EQ(in.getTouch(0).deltaPosition, engine::Vec2(10, 0));
  in.queueTouch(3, TouchPhase::cancelled, {15, 5});
  frames(1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::cancelled);
  // An ended touch is listed for one frame, so readers can see how it ended, and then drops out.
  frames(1);
  EXPECT_EQ(in.touchCount(), 0);
}
