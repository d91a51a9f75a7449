// The ground anchor: one grid cell's ground block, placed 2.5 s into a new battle unless a path
// piece stands on the cell.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace game {

// Lives from the battle's start until its block is placed and 1 s more, or until a path piece
// touches it.
class groundGenerator : public engine::Component {
 public:
  // The template drawn for the cell.
  std::string ground;
  engine::Transform* parent = nullptr;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine placeGround();
};

}  // namespace game
