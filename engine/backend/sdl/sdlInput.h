// SDL's keyboard, mouse, wheel and touch events turned into the engine's input feed, in screen
// pixels of the drawable with the origin at the bottom left.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/core/input.h"

namespace engine::sdl {

// The engine key for an SDL key: by its label for letters and the like, by its place for the
// top-row digits (Slovak and Czech layouts put letters with accents there) and for anything the
// layout names in another script (the Russian layout's letter keys).
Key keyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

// Lives as long as the window.
class SdlInput {
 public:
  // `touchAsFingers`: touch events reach the game as touches (the phone build) and mouse events
  // are ignored; otherwise touches arrive as the mouse SDL makes of them.
  void setTouchAsFingers(bool on) { touchAsFingers_ = on; }
  // Window pixels to drawable pixels, and the drawable's size.
  void setView(float scaleX, float scaleY, int drawableWidth, int drawableHeight);

  // Queues what `event` means for the game. Returns true when the event was input.
  bool handle(const SDL_Event& event, InputState& input);
  // Focus left the window: every held key and button is released, so none sticks.
  void releaseAll(InputState& input);

 private:
  Vec2 toScreen(float windowX, float windowY) const;
  void key(Key k, SDL_Scancode scancode, bool pressed, InputState& input);
  int fingerIndex(SDL_FingerID id, bool create);

  bool touchAsFingers_ = false;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  int width_ = 1, height_ = 1;
  // Several SDL keys may share one engine key (Plus, keypad Plus, Equals): it is held while any is.
  std::array<Key, SDL_NUM_SCANCODES> pressedAs_{};
  std::array<std::uint8_t, static_cast<std::size_t>(Key::count)> heldCount_{};
  std::array<bool, 3> buttons_{};
  // Finger ids as the game sees them: small numbers, reused once a finger lifts.
  std::array<SDL_FingerID, 10> fingers_{};
  std::array<bool, 10> fingerUsed_{};
  std::array<Vec2, 10> fingerPosition_{};
};

}  // namespace engine::sdl
