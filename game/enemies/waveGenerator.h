// The wave generator; for now the spawn points and arrow signs at the two ends of the path, the
// wave number, and the wave's enemies and boss counters that dying enemies add to.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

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
  // The wave played next or being played.
  std::int32_t wave = 1;
  // Every enemy of the running wave, those born from dying enemies too; a destroyed enemy leaves
  // an empty entry.
  std::vector<engine::Ref<engine::GameObject>> spawnedEnemies;
  // Bosses and mini bosses killed so far in the run.
  std::int32_t curBoss = 0;
  std::int32_t curMiniBoss = 0;
  bool doubleSided = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void placeSecondSpawnPoint();
};

}  // namespace game
