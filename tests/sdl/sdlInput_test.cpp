// SDL's events as the game reads them: keys by label or by place, keys that share a name, the
// mouse in bottom-left pixels, the wheel, fingers in the phone build, and focus loss.
#include <gtest/gtest.h>

#include "engine/backend/sdl/sdlInput.h"

using engine::InputState;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using engine::sdl::SdlInput;

namespace {

// The keycode is the key's label and the scancode its place on the keyboard. They are passed
// separately so that a test can pair them as a foreign layout would.
SDL_Event keyEvent(bool down, SDL_Keycode key, SDL_Scancode scancode) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode;
  return e;
}

// The point is in window coordinates with y down from the top, as SDL reports it.
SDL_Event mouseButton(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y down from the top.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // Two drawable pixels to a window unit and a picture of 1600 x 900, so the window itself
  // measures 800 x 450. The expected positions below follow from these numbers.
  void SetUp() override { input.setView(2.0f, 2.0f, 1600, 900); }
  void send(const SDL_Event& e) { input.handle(e, state); }
  // Events sent show in the state's getters after beginFrame, so each test sends, calls frame()
  // and then reads. Down and up edges belong to that one frame.
  void frame() { state.beginFrame(); }

  SdlInput input;
  InputState state;
};

// A Latin letter's label wins over its place, so SDLK_z on the US Y key gives z. When the label is
// no Latin letter the place decides: ě on the 2 key gives alpha2, and ф on the A key gives a.
TEST(SdlKeys, LettersByLabelDigitsByPlaceAndOtherScriptsByPlace) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
    Key expected;
  };
  const Case cases[] = {
      {"a letter", SDLK_q, SDL_SCANCODE_Q, Key::q},
      {"a German layout's Z where a US Y is", SDLK_z, SDL_SCANCODE_Y, Key::z},
      {"a Czech top row gives accented letters", 0x11B /* ě */, SDL_SCANCODE_2, Key::alpha2},
      {"the zero key", SDLK_0, SDL_SCANCODE_0, Key::alpha0},
      {"a Russian layout's letter", 0x444 /* ф */, SDL_SCANCODE_A, Key::a},
      {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, Key::plus},
      {"equals stands for plus", SDLK_EQUALS, SDL_SCANCODE_EQUALS, Key::plus},
      {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, Key::minus},
      {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::ret},
      {"a function key", SDLK_F5, SDL_SCANCODE_F5, Key::f5},
      {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::escape},
      {"a key the game has no name for", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, Key::none},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::sdl::keyFromSdl(c.key, c.scancode), c.expected) << c.what;
}

// The two presses carry different scancodes but one game key. Letting go of equals leaves the
// keypad key holding plus, so neither a release edge nor a change in getKey may show until the
// second one goes up.
TEST_F(SdlInputTest, KeysThatShareANameAreHeldWhileAnyOfThemIs) {
  send(keyEvent(true, SDLK_PLUS, SDL_SCANCODE_KP_PLUS));
  send(keyEvent(true, SDLK_EQUALS, SDL_SCANCODE_EQUALS));
  frame();
  EXPECT_TRUE(state.getKeyDown(Key::plus));
  send(keyEvent(false, SDLK_EQUALS, SDL_SCANCODE_EQUALS));
  frame();
  EXPECT_TRUE(state.getKey(Key::plus)) << "keypad plus is still down";
  EXPECT_FALSE(state.getKeyUp(Key::plus));
  send(keyEvent(false, SDLK_PLUS, SDL_SCANCODE_KP_PLUS));
  frame();
  EXPECT_TRUE(state.getKeyUp(Key::plus));
  EXPECT_FALSE(state.getKey(Key::plus));
}

TEST_F(SdlInputTest, AKeyIsReleasedAsWhatItWasPressedAs) {
  // The layout switched while Q was held: the release names another letter, but Q goes up.
  send(keyEvent(true, SDLK_q, SDL_SCANCODE_Q));
  frame();
  // Only the scancode still matches the press, so the release has to be looked up by place and not
  // by its new label. The letter a never went down and must show no edge of its own.
  send(keyEvent(false, SDLK_a, SDL_SCANCODE_Q));
  frame();
  EXPECT_TRUE(state.getKeyUp(Key::q));
  EXPECT_FALSE(state.getKey(Key::a));
  EXPECT_FALSE(state.getKeyUp(Key::a));
}

// Window point (100, 50) doubles to (200, 100), and y is then counted from the bottom: 900 - 100 =
// 800.
TEST_F(SdlInputTest, TheMouseIsInDrawablePixelsFromTheBottomLeft) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  send(motion);
  send(mouseButton(true, SDL_BUTTON_RIGHT, 100, 50));
  send(mouseButton(true, SDL_BUTTON_MIDDLE, 100, 50));
  frame();
  // Window pixels twice as coarse as the picture's (a dense display), 900 pixels tall.
  EXPECT_EQ(state.mousePosition(), Vec2(200.0f, 800.0f));
  // SDL numbers its buttons from 1 for the left, the game from 0. The right and middle buttons
  // take 1 and 2 here, and 0 stays untouched.
  EXPECT_TRUE(state.getMouseButtonDown(1));
  EXPECT_TRUE(state.getMouseButtonDown(2));
  EXPECT_FALSE(state.getMouseButton(0));
}

TEST_F(SdlInputTest, TheWheelCountsNotchesUpAwayFromThePlayer) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the precise value is filled in and the whole-notch field stays 0, so the scroll must come
  // from preciseY.
  wheel.wheel.preciseY = 1.0f;
  send(wheel);
  frame();
  EXPECT_FLOAT_EQ(state.scrollDelta(), 1.0f);
  // A flipped wheel reports its values with the opposite sign, so the same +1 has to be turned to
  // -1. Reading -1 and not 0 also shows that the first notch was not carried over.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  send(wheel);
  frame();
  EXPECT_FLOAT_EQ(state.scrollDelta(), -1.0f);
}

TEST_F(SdlInputTest, ThePhoneBuildReadsFingersAndNotTheMouse) {
  input.setTouchAsFingers(true);
  send(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
  send(finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f));
  send(mouseButton(true, SDL_BUTTON_LEFT, 10, 10));
  frame();
  ASSERT_EQ(state.touchCount(), 2);
  // SDL's ids can be any numbers, while the game hands out small ones from 0 in order of arrival.
  // The first finger lands at 0.25 x 1600 = 400 across and (1 - 0.5) x 900 = 450 up.
  EXPECT_EQ(state.getTouch(0).fingerId, 0);
  EXPECT_EQ(state.getTouch(1).fingerId, 1);
  EXPECT_EQ(state.getTouch(0).position, Vec2(400.0f, 450.0f));
  EXPECT_FALSE(state.getMouseButton(0));
  send(finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
  // A lifted finger stays listed for one frame with the phase ended, and is gone from the list in
  // the next.
  frame();
  EXPECT_EQ(state.getTouch(0).phase, TouchPhase::ended);
  // A new finger takes the freed number.
  send(finger(SDL_FINGERDOWN, 9003, 0.5f, 0.0f));
  frame();
  ASSERT_EQ(state.touchCount(), 2);
  // The index in the list is not the finger's number: 9002 has moved up to index 0 and keeps
  // number 1, while 9003 comes second with the freed number 0. Its y of 0 is the top edge, hence
  // 900.
  EXPECT_EQ(state.getTouch(1).fingerId, 0);
  EXPECT_EQ(state.getTouch(1).position, Vec2(800.0f, 900.0f));

  input.setTouchAsFingers(false);
  send(finger(SDL_FINGERDOWN, 9004, 0.5f, 0.5f));
  frame();
  // The two fingers still down are 9002 and 9003. The new 9004 adds nothing once finger mode is
  // off.
  EXPECT_EQ(state.touchCount(), 2) << "the desktop build takes touches as the mouse SDL makes of them";
}

TEST_F(SdlInputTest, LosingFocusReleasesEverythingHeld) {
  send(keyEvent(true, SDLK_w, SDL_SCANCODE_W));
  send(mouseButton(true, SDL_BUTTON_LEFT, 10, 10));
  // Finger mode is switched on after the mouse press, because in that mode the mouse button would
  // be ignored.
  input.setTouchAsFingers(true);
  send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  frame();
  // The releases show as edges in the next frame, as those of real events do. The finger ends as
  // cancelled, not ended, so the game can tell a lost touch from a lifted one.
  input.releaseAll(state);
  frame();
  EXPECT_TRUE(state.getKeyUp(Key::w));
  EXPECT_TRUE(state.getMouseButtonUp(0));
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.getTouch(0).phase, TouchPhase::cancelled);
  EXPECT_EQ(state.getTouch(0).position, Vec2(800.0f, 450.0f)) << "cancelled where it was";
}

}  // namespace
