// Removes an effect object a while after it starts (a burst that plays once).
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its effect, `timerToDestroy` seconds of game time from its start.
class effectDestroyer : public engine::Component {
 public:
  float timerToDestroy = 0.6f;

  void Start() override;

 private:
  engine::Routine removal();
};

}  // namespace game
