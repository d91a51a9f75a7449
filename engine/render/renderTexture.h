// A picture a camera draws into instead of the screen, for the interface to show. The backend
// keeps the pixels; this holds only the size asked for.
#pragma once

namespace engine {

struct RenderTexture {
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
