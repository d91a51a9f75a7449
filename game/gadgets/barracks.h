// The barracks: in spawn mode it keeps one unit standing on the path point nearest to it; in heal
// mode (a heal range above 0) it heals the blockades around it once per cleared wave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TowerBehaviour;
class blockade;
class waveGenerator;

// Lives as long as its tower; its unit and its timers go with it. The caches shared by all
// barracks belong to the battle scene and are emptied when it goes.
class barracks : public engine::Component {
 public:
  // The unit template of spawn mode: a tower-like object with its own TowerBehaviour.
  std::string unit;
  float spawnInterval = 300.0f;
  // Created where a unit is created.
  std::string spawnAnimation;
  // At most 0: spawn mode.
  float healRange = 0.0f;
  float healPerWave = 0.0f;
  TowerBehaviour* towerBehaviour = nullptr;
  waveGenerator* WaveGenerator = nullptr;
  bool isPlaced = false;
  int curWave = 0;
  engine::Ref<engine::GameObject> spawnedUnit;
  // The waypoint's object.
  engine::Ref<engine::GameObject> nearestPoint;
  // Every heal updates it; nothing reads it.
  std::vector<engine::Ref<engine::GameObject>> unitsInRange;
  std::vector<engine::Ref<blockade>> cachedBlockades;
  float healRangeSquared = 0.0f;
  engine::Vec3 cachedPosition{0.0f};
  bool positionDirty = true;

  // Shared by every barracks of the battle.
  static std::vector<engine::Ref<engine::GameObject>> allTowers;
  // The objects tagged "wayPoint".
  static std::vector<engine::Ref<engine::GameObject>> allWaypoints;
  static bool staticCachesInitialized;

  static void RegisterTower(engine::GameObject* tower);
  static void UnregisterTower(engine::GameObject* tower);
  // Rebuilds the tower list from every object tagged "tower".
  static void RefreshTowerCache();
  // Empties the shared caches: the next barracks builds them for its battle.
  static void ResetStaticCaches();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void Spawn();
  void Heal();

 private:
  void placementStep();
  void readPosition();
  std::uint64_t seenVersion_ = 0;
};

}  // namespace game
