// The path piece's start-up: switches on its way point markers in a new run.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Lives as long as its path piece; acts once, at the piece's start.
class pathCreator : public engine::Component {
 public:
  bool isStart = false;
  engine::GameObject* path = nullptr;
  // The piece's way point markers.
  std::vector<engine::GameObject*> pathPoints;
  engine::GameObject* pathPointRemovers = nullptr;
  bool isEnd = false;
  engine::Transform* parent = nullptr;
  bool forceStop = false;

  void Start() override;
};

}  // namespace game
