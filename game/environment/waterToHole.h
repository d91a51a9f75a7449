// The part of a water block that lets an active hole on the ember planet drain it.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace game {

// Lives as long as its water block; drains once.
class waterToHole : public engine::Component {
 public:
  // Not drained yet.
  bool start = true;
  // The hole the water leaves.
  std::string hole;
  // The scene object "Level", taken at start.
  engine::Transform* parent = nullptr;

  void Start() override;
  // Turns the water block into a hole. The towers on the water stay where they stand.
  void destroy();
};

}  // namespace game
