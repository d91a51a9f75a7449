// The bolt a storm drops: what it does to the enemies and towers it touches.
#pragma once

#include "engine/core/component.h"
#include "engine/core/pool.h"

namespace engine {
class GameObject;
}

namespace game {

class trenchPlaceableArea;

// Lives as long as its bolt, half a second.
class lightning : public engine::Component {
 public:
  // The trench area looked up last.
  trenchPlaceableArea* trenchPlaceableAreaScript = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Every enemy and tower takes one bolt once, however many of its colliders touch it. Its room
  // is recycled from bolt to bolt.
  engine::PooledVector<const engine::GameObject*> struck_;
};

}  // namespace game
