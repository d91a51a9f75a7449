// The wave generator; for now only the spawn points and arrow signs at the two ends of the path.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Lives for one battle scene.
class waveGenerator : public engine::Component {
 public:
  static waveGenerator* Instance;

  // At the path's start and at its far end (two-sided maps).
  engine::Transform* spawnPoint = nullptr;
  engine::Transform* spawnPoint2 = nullptr;
  // Arrow signs at the path's start and at its far end.
  engine::GameObject* arrowsObj = nullptr;
  engine::GameObject* arrowsObj2 = nullptr;
  bool positionPlaced = false;
  bool doubleSided = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void placeSecondSpawnPoint();
};

}  // namespace game
