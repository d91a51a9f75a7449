// The frame-rate guard: when a sped-up game falls below 15 frames per second it returns to
// normal speed, lowers the speed-up factor by one and says so.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene; the lowered factor stays in the preference "Speedup".
class autofps : public engine::Component {
 public:
  // Smoothed over the last frames of real time, whatever the game speed.
  float CurrentFPS = 0.0f;
  float deltaTime = 0.0f;

  void Update() override;
};

}  // namespace game
