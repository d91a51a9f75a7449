// The weather-control tower; so far only the marker that keeps lightning off it and the teardown
// hook its removers call.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class weatherControl : public engine::Component {
 public:
  // Switches off the weather kinds the tower switched on. It switches none yet.
  void disable() {}
};

}  // namespace game
