// A block's random quarter turn and height jitter, so neighbouring blocks never look stamped.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its block; acts once, at the block's start.
class blockRotation : public engine::Component {
 public:
  // Mountains jitter twice as far.
  bool isMountain = false;

  void Start() override;
};

}  // namespace game
