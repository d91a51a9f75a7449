// The occupation state of one map block that the placement rules read: how many towers occupy
// it and the middle point a lowland tower snaps to.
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
  // Towers occupying the block; 1 or more is occupied.
  int ocupied = 0;
  // Template values: the block's placeable object and a lowland block's snap point.
  engine::GameObject* placingObj = nullptr;
  engine::Transform* middlePoint = nullptr;
  // The block touches the path.
  bool nearPath = false;

  void dumpFields(engine::Json& out) const override;
};

}  // namespace game
