// Occupies the blocks under a placed tower, so that no other tower is placed there, and frees
// them when the tower goes.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TowerBehaviour;
class planeVisualizer;

// Lives as long as its tower.
class cantPlaceVisualizer : public engine::Component {
 public:
  // Radius of the block markers' search.
  float range = 5.0f;
  // The blocks this tower occupies.
  std::vector<engine::Ref<engine::GameObject>> objectsWithTag;
  // Template values.
  bool disableVisualizer = false;
  // Occupy only the nearest block, not every one within `range`.
  bool onBlockPlaced = false;
  bool hole = false;
  bool mountain = false;
  bool hybrid = false;
  // Occupy only water blocks (else only blocks that are not water).
  bool water = false;
  TowerBehaviour* tower = nullptr;
  bool towersSet = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Frees the blocks now, before the tower is gone (a sale's last half second); nothing is
  // freed twice.
  void release();

 private:
  void collect();
  void nearestOn(const char* layer, float reach, bool markersOnly);
  void occupy(bool occupied);
};

}  // namespace game
