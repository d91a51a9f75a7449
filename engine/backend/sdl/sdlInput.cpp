/*
 * Turns SDL events into queued engine input and remembers what is held, so that every queued press
 * can be matched by a release. Keys pass through a mapping to engine keys and then a count per
 * engine key, while mouse and touch positions are scaled to drawable pixels and flipped to a
 * bottom-left origin. Either the mouse or the fingers are listened to, never both. The view has to
 * be set before positions mean anything, and losing focus runs through the same records to let
 * everything go.
 */
#include "engine/backend/sdl/sdlInput.h"

#include <algorithm>

namespace engine::sdl {

Key keyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
  // Tested before the labels, so the digit row wins whatever the layout prints on it. The
  // arithmetic relies on Key listing its digits 1 to 9 in a row: the key for 3 is offset 2 from
  // alpha1. Zero is apart because SDL places it after 9.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::alpha1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode == SDL_SCANCODE_0) return Key::alpha0;
  // By label: on a French layout the key where a US keyboard has Q reports SDLK_a and becomes
  // Key::a.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::a) + (key - SDLK_a));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::f1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::ret;
    case SDLK_SPACE: return Key::space;
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_TAB: return Key::tab;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_DELETE: return Key::del;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_LSHIFT: return Key::leftShift;
    case SDLK_RSHIFT: return Key::rightShift;
    case SDLK_LCTRL: return Key::leftControl;
    case SDLK_RCTRL: return Key::rightControl;
    case SDLK_LALT: return Key::leftAlt;
    case SDLK_RALT: return Key::rightAlt;
    // Equals counts as plus because on a US keyboard the two share a key, and plus would otherwise
    // need Shift.
    case SDLK_PLUS: case SDLK_KP_PLUS: case SDLK_EQUALS: return Key::plus;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::minus;
    case SDLK_PAGEUP: return Key::pageUp;
    case SDLK_PAGEDOWN: return Key::pageDown;
    case SDLK_HOME: return Key::home;
    case SDLK_END: return Key::end;
    default: break;
  }
  // A layout that names the key in another script: the key's place on a US keyboard.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::a) + (scancode - SDL_SCANCODE_A));
  }
  if (scancode == SDL_SCANCODE_EQUALS) return Key::plus;
  if (scancode == SDL_SCANCODE_MINUS) return Key::minus;
  return Key::none;
}

void SdlInput::setView(float scaleX, float scaleY, int drawableWidth, int drawableHeight) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  width_ = std::max(1, drawableWidth);
  height_ = std::max(1, drawableHeight);
}

Vec2 SdlInput::toScreen(float windowX, float windowY) const {
  // SDL counts y downwards from the top. With a drawable 1440 high and a scale of 2, window y 100
  // becomes 1440 - 200 = 1240.
  return {windowX * scaleX_, static_cast<float>(height_) - windowY * scaleY_};
}

// Records each physical key by scancode and queues a change only when an engine key goes from
// unheld to held or back. On a release `k` is ignored in favour of the recorded key.
void SdlInput::key(Key k, SDL_Scancode scancode, bool pressed, InputState& input) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
  Key& as = pressedAs_[static_cast<std::size_t>(scancode)];
  if (pressed) {
    if (k == Key::none || as != Key::none) return;
    as = k;
    // With keypad Plus and Equals both down the count goes 0, 1, 2 and only the first press is
    // queued; the release is queued when the second of them lifts.
    if (heldCount_[static_cast<std::size_t>(k)]++ == 0) input.queueKey(k, true);
  } else {
    // Released as what it was pressed as, even if the layout changed in between.
    const Key was = as;
    if (was == Key::none) return;
    as = Key::none;
    std::uint8_t& count = heldCount_[static_cast<std::size_t>(was)];
    if (count > 0 && --count == 0) input.queueKey(was, false);
  }
}

// Finds the small number given to an SDL finger, or with `create` takes the lowest free one.
// Returns -1 for an unknown finger, and for an eleventh while ten are down.
int SdlInput::fingerIndex(SDL_FingerID id, bool create) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingerUsed_[i] && fingers_[i] == id) return static_cast<int>(i);
  }
  if (!create) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = id;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// True means the event was of an input kind, even if it was ignored, as mouse events are in finger
// mode.
bool SdlInput::handle(const SDL_Event& e, InputState& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      key(keyFromSdl(e.key.keysym.sym, e.key.keysym.scancode), e.key.keysym.scancode, e.type == SDL_KEYDOWN, input);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (touchAsFingers_) return true;
      input.queueMousePosition(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (touchAsFingers_) return true;
      // The game numbers buttons 0 left, 1 right, 2 middle.
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (button < 0) return true;
      // The position goes first so that the click lands where it happened, not where the last
      // motion left the pointer.
      input.queueMousePosition(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      buttons_[static_cast<std::size_t>(button)] = down;
      input.queueMouseButton(button, down);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (touchAsFingers_) return true;
      // One notch is 1; up (away from the player) is positive.
      float dy = e.wheel.preciseY;
      // Natural scrolling reports reversed values, which are turned back here.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0.0f) input.queueScroll(dy);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!touchAsFingers_) return true;
      const bool down = e.type == SDL_FINGERDOWN;
      // Only a touch going down may claim a number, so motion or a lift from a finger that was
      // never taken in is dropped.
      const int finger = fingerIndex(e.tfinger.fingerId, down);
      if (finger < 0) return true;
      // Finger positions run from 0 to 1 from the top left: y 0.25 on a drawable 720 high becomes
      // 540.
      const Vec2 p{e.tfinger.x * static_cast<float>(width_), (1.0f - e.tfinger.y) * static_cast<float>(height_)};
      const TouchPhase phase = down ? TouchPhase::began : e.type == SDL_FINGERUP ? TouchPhase::ended : TouchPhase::moved;
      input.queueTouch(finger, phase, p);
      // Kept so that releaseAll can cancel the touch at its last known place.
      fingerPosition_[static_cast<std::size_t>(finger)] = p;
      if (e.type == SDL_FINGERUP) fingerUsed_[static_cast<std::size_t>(finger)] = false;
      return true;
    }
    default:
      return false;
  }
}

void SdlInput::releaseAll(InputState& input) {
  for (std::size_t s = 0; s < pressedAs_.size(); ++s) {
    // Goes through key() so that shared engine keys are counted down and released once. A key-up
    // that arrives later finds no record and does nothing.
    if (pressedAs_[s] != Key::none) key(Key::none, static_cast<SDL_Scancode>(s), false, input);
  }
  for (std::size_t b = 0; b < buttons_.size(); ++b) {
    if (buttons_[b]) input.queueMouseButton(static_cast<int>(b), false);
    buttons_[b] = false;
  }
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingerUsed_[i]) continue;
    // Freeing the number makes later motion of this finger unknown, so it stays silent until it
    // touches down again.
    fingerUsed_[i] = false;
    input.queueTouch(static_cast<int>(i), TouchPhase::cancelled, fingerPosition_[i]);
  }
}

}  // namespace engine::sdl
