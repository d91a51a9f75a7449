// Tells whether the tower's trigger last touched the ground or a border block.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider;
}

namespace game {

// Lives as long as its tower.
class obstacleDetector : public engine::Component {
 public:
  bool obstacleInTheWay = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
