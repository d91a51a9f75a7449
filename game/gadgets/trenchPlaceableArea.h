// The ground of a trench on which other towers stand; so far only the teardown hook its removers
// call.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its trench.
class trenchPlaceableArea : public engine::Component {
 public:
  // Destroys the placed towers standing on the area. It holds none yet.
  void destroy() {}
};

}  // namespace game
