// The border anchor: one block of the frame around the battle grid, placed at the battle's start.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace game {

// Lives for 1 s from the battle's start.
class borderSpawner : public engine::Component {
 public:
  // The map builder's border templates, copied at start.
  std::vector<std::string> borders;
  engine::Transform* parent = nullptr;

  void Start() override;
};

}  // namespace game
