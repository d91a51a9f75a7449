// A way point marker on a path piece: one step of the enemies' route.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its path piece.
class wayPoint : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
