// Marks a tower that stands on mountains, with its targeting at hand.
#pragma once

#include "engine/core/component.h"

namespace game {

class Targeting;

// Lives as long as its tower.
class checkIfOnMountain : public engine::Component {
 public:
  Targeting* targeting = nullptr;
};

}  // namespace game
