// A hole block that fills with water in the rain or when water touches it, and on the ember planet
// drains the water it touches instead.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/environment/hazardRemoval.h"

namespace engine {
class Transform;
}

namespace game {

// Lives as long as its hole; it acts only while enabled, and fills once.
class holeToWater : public engine::Component {
 public:
  // The water block that takes its place.
  std::string water;
  // Read by nothing; the draining water brings its own hole.
  std::string hole;
  // The hole has not filled yet.
  bool once = true;
  // The scene object "Level", taken at start.
  engine::Transform* parent = nullptr;
  // The towers standing in the hole; a disabled hole lists none but still lets them go.
  touchingTowers placeableAreaTowersPlaced;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void dumpFields(engine::Json& out) const override;

  void waterFill();
};

}  // namespace game
