// The occupation state of one map block that the placement rules read: how many towers occupy
// it, the layer its placeable object goes back to, and the middle point a tower placed on it
// stands at.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Lives as long as its block.
class planeVisualizer : public engine::Component {
 public:
  // Template values: a water block, its placeable object and the middle of its top.
  bool water = false;
  engine::GameObject* placingObj = nullptr;
  engine::Transform* middlePoint = nullptr;
  // Towers occupying the block; 1 or more is occupied.
  int ocupied = 0;
  // The placeable object's own layer, remembered at the block's start.
  int layerIndex = 0;
  // The block touches the path.
  bool nearPath = false;

  void Start() override;
  void dumpFields(engine::Json& out) const override;

  // One tower more (true) or fewer (false) occupies the block: occupied, its placeable object
  // stands on the "ocupied" layer, which placement snaps away from.
  void setOccupation(bool occupied);
};

}  // namespace game
