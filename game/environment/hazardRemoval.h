// What the environment's hazards share when they take towers off the map: no refund, no sale,
// and never twice.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// The tower is already on its way out: destroyed this frame, sold or removed and in its last
// half second, or a training base kept alive for its last tick.
bool awaitingRemoval(const engine::GameObject& tower);

// The towers touching a block, as its trigger hears them come and go.
class touchingTowers {
 public:
  // Adds the collider's object when it is on the tower layer and not listed yet.
  void enter(const engine::Collider& other);
  void exit(const engine::Collider& other);
  // Destroys every listed tower at once, with no teardown hook, and empties the list.
  void removeAll();
  const std::vector<engine::Ref<engine::GameObject>>& towers() const { return towers_; }

 private:
  std::vector<engine::Ref<engine::GameObject>> towers_;
};

}  // namespace game
