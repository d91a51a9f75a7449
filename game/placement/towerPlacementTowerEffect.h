// The tower in hand under drag-and-drop: see-through, and red while it stands where it may not.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Material;
}

namespace game {

class TowerBehaviour;

// Lives as long as its tower; does nothing once the tower is placed.
class towerPlacementTowerEffect : public engine::Component {
 public:
  bool canBePlaced = false;
  bool isRed = false;
  // Template value: the component does nothing.
  bool disableColorizer = false;
  std::vector<std::shared_ptr<engine::Material>> materials;
  TowerBehaviour* towerBehaviour = nullptr;
  bool isPlaced = false;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

 private:
  void colour(bool red);
};

}  // namespace game
