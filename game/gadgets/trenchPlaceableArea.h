// The ground of a trench on which other towers stand: it remembers the towers standing on it and
// takes them with the trench.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class TowerBehaviour;

// Lives as long as its trench: it travels with the trench in hand, stays where the trench is
// placed, and goes when the trench goes, whoever removes it.
class trenchPlaceableArea : public engine::Component {
 public:
  // A tower touching the area with two colliders is listed twice.
  std::vector<engine::Ref<engine::GameObject>> placeableAreaTowersPlaced;
  // The trench that owns the area.
  engine::Ref<TowerBehaviour> towerBehaviourScript;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void dumpFields(engine::Json& out) const override;

  // Destroys the placed towers standing on the area; towers in hand above it are spared.
  void destroy();

 private:
  bool owned() const;
  bool detached_ = false;
};

}  // namespace game
