// The earthquake tower; so far only the teardown hooks its removers call.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class earthquake : public engine::Component {
 public:
  // Cancels the quake tick, then stops the blocks it shakes. Nothing to cancel yet.
  void beforeDestroy() {}
  // Puts every block it set shaking back at rest. It shakes none yet.
  void DisableShaking() {}
};

}  // namespace game
