// What the application loop needs from a platform: events, frame timing and presentation.
// The headless backend and the SDL desktop backend implement it.
#pragma once

#include <string>

namespace engine {

class World;
class InputState;

class Backend {
 public:
  virtual ~Backend() = default;
  // Moves pending platform events into `input`. Returns false once the user closed the window.
  virtual bool pollEvents(InputState& input) = 0;
  // Real seconds that the next frame covers.
  virtual double frameDelta() = 0;
  // Draws the world after its frame.
  virtual void present(World& /*world*/) {}
  virtual bool isHeadless() const = 0;
  // Writes the last presented frame as a PNG. False when there is no picture.
  virtual bool screenshot(const std::string& /*path*/) { return false; }
};

}  // namespace engine
