// The temperature changer tower; so far only the teardown hook its removers call.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class tempChanger : public engine::Component {
 public:
  // Takes the tower's temperature change back. It changes nothing yet.
  void Sell() {}
};

}  // namespace game
