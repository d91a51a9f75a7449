// The range fan a tower draws on the ground: a disc of triangles whose rays stop at obstacles
// (a tower on a mountain sees over them), shown while the tower is in hand and while its panel
// is open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// Lives as long as its tower; the fan object, detached from the tower so that it lies flat and
// level whatever the tower does, goes with it.
//
// Use: `Show(true)` / `Show(false)` show and hide the fan (a no-op while already so); after writing
// `range`, `UpdateRangeMesh()` redraws it at once. The tower's `TowerBehaviour::rangeShow(show)`
// is the usual way in.
class RangeVisualizer : public engine::Component {
 public:
  // Template values.
  bool disableVisualizer = false;
  // Radius of the fan; its owners write it.
  float range = 5.0f;
  int segments = 60;
  // Rays stop at these layers; emptied on a mountain.
  engine::LayerMask obstacleLayers = engine::LayerMask{1} << kObstacleLayer;
  std::shared_ptr<engine::Material> rangeMaterial;
  bool updateEveryFrame = true;
  float globalHeight = 0.0f;
  // Follow whether the tower stands on a mountain; cleared once the tower is placed.
  bool dynamicMountainCheck = false;
  bool currentlyOnMountain = false;
  bool isShown = true;
  engine::Transform* rangeIndicator = nullptr;
  engine::MeshFilter* meshFilter = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  std::shared_ptr<engine::Mesh> mesh;
  // segments + 1 points, the first the centre; 3 x segments indices.
  std::vector<engine::Vec3> vertices;
  std::vector<std::uint32_t> triangles;
  // The tower's position at the last rebuild.
  engine::Vec3 originPoint{0.0f};
  engine::Ref<engine::GameObject> obj;

  static constexpr int kObstacleLayer = 13;
  static constexpr int kMountainLayer = 7;
  static constexpr float kFanHeight = 0.545f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void Show(bool show);
  // Casts the rays again from where the tower stands and redraws the fan.
  void UpdateRangeMesh();
  // The distance of the fan's farthest point from its centre.
  float longestPoint() const;

 private:
  void mountainTest();
  void followTower();
  std::vector<engine::Vec3> scratch_;
};

}  // namespace game
