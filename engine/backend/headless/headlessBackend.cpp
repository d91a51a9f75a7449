#include "engine/backend/headless/headlessBackend.h"

#include "engine/core/input.h"

namespace engine {

bool HeadlessBackend::pollEvents(InputState& input) {
  // The headless view is 1280 x 720, the interface's reference size.
  input.setScreenSize({1280.0f, 720.0f});
  return true;
}

}  // namespace engine
