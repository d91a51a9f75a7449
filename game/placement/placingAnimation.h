// The squash-and-stretch bounce of a tower put down or pointed at, on unscaled time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// Lives as long as its tower.
class placingAnimation : public engine::Component {
 public:
  bool animating = false;
  // Local scale and position at start: what every bounce returns to.
  engine::Vec3 startScale{1.0f};
  engine::Vec3 startPos{0.0f};
  float bounceAmmount = 1.8f;
  // How far the tower hops up first; 0 for none.
  float moveUp = 0.0f;

  static constexpr double kStretch = 0.2;
  static constexpr double kHop = 0.05;

  void Start() override;

  // The full bounce, when none is running.
  void startStretchAnimation();
  // Half as tall and without the hop: the pointer passing over.
  void startStretchAnimationLight();

 private:
  void bounce(float stretch, bool hop);
};

}  // namespace game
