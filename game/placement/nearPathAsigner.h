// Marks a plains block that touches the path, where towers that need the path may stand.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class planeVisualizer;

// Lives as long as its block.
class nearPathAsigner : public engine::Component {
 public:
  // Template values: the block's placeable object and its occupation state.
  engine::GameObject* placeableArea = nullptr;
  planeVisualizer* planeVisualizerScript = nullptr;

  // Path pieces are laid before any plains block comes, so one look at the start finds them.
  void Start() override;
};

}  // namespace game
