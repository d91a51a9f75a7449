// A water block that boils away into a hole when the temperature reaches 30.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/environment/hazardRemoval.h"

namespace engine {
class GameObject;
}

namespace game {

// Lives as long as its water block: checking every 5.5 s until it evaporates.
class evaporation : public engine::Component {
 public:
  // The block's own steam, shown and left behind when it boils.
  engine::GameObject* steamParticles = nullptr;
  // The hole it leaves.
  std::string holeTile;
  // The water block itself.
  engine::GameObject* parentObj = nullptr;
  // The towers standing on the water.
  touchingTowers placeableAreaTowersPlaced;
  // The engine copies objects from templates only: the template the block's steam was made from,
  // for the second cloud over the hole.
  std::string steamTemplate;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void check();
  void evaporate();
};

}  // namespace game
