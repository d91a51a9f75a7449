// The hole boiled water leaves: it starts dry and can fill only 1.5 s later.
#pragma once

#include "engine/core/component.h"

namespace game {

class holeToWater;

// Lives as long as its hole.
class evaporatedHole : public engine::Component {
 public:
  holeToWater* _holeToWater = nullptr;

  void Start() override;
  // The hole can fill from now on.
  void activate();
};

}  // namespace game
