/*
 * Draws a tower's range as a flat disc of triangles, pulled in wherever a physics ray meets an
 * obstacle. Awake finds or builds the separate fan object and ends with a first rebuild; from then
 * on Update moves the fan along with the tower, picks the obstacle layers for the ground below and
 * rebuilds the mesh. Show and OnDisable switch the fan object on or off and keep isShown in step.
 * Update, Show and the rebuild test obj first, which stays empty when disableVisualizer stopped
 * Awake.
 */
#include "game/placement/RangeVisualizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/record.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace game {

namespace {

// The fan of a tower whose template names no material: see-through blue.
const engine::Color kDefaultFan{0.0f, 0.6f, 1.0f, 0.3f};

}  // namespace

void RangeVisualizer::Awake() {
  if (disableVisualizer) return;
  // A height set in the template is replaced here, so the fan lies at 0.545 whatever the template
  // holds.
  globalHeight = kFanHeight;
  // Two rays enclose no area, so fewer than 3 segments count as 3; this also keeps the division
  // and the modulo in UpdateRangeMesh away from zero.
  segments = std::max(segments, 3);
  const std::string name = "RangeIndicator_" + gameObject()->name();
  engine::Transform* found = transform()->find(name);
  engine::GameObject* fan = found ? found->gameObject() : nullptr;
  if (!fan) {
    fan = engine::GameObject::create(name, transform());
    fan->transform()->setLocalPosition(engine::Vec3(0.0f));
    fan->transform()->setLocalRotation(engine::kQuatIdentity);
  }
  fan->setLayer(engine::kIgnoreRaycastLayer);
  meshFilter = fan->getComponent<engine::MeshFilter>();
  if (!meshFilter) meshFilter = fan->addComponent<engine::MeshFilter>();
  meshRenderer = fan->getComponent<engine::MeshRenderer>();
  if (!meshRenderer) meshRenderer = fan->addComponent<engine::MeshRenderer>();
  mesh = std::make_shared<engine::Mesh>("Range Mesh");
  meshFilter->setMesh(mesh);
  if (rangeMaterial) {
    meshRenderer->setSharedMaterial(rangeMaterial);
  } else {
    auto material = engine::Material::create("Range", kDefaultFan);
    material->setTransparent(true);
    meshRenderer->setSharedMaterial(material);
  }
  rangeIndicator = fan->transform();
  obj = fan;
  originPoint = transform()->position();
  // The points are laid out along the world's axes, so the fan lies unturned.
  rangeIndicator->setParent(nullptr, true);
  rangeIndicator->setRotation(engine::kQuatIdentity);
  const auto points = static_cast<std::size_t>(segments) + 1;
  // The two point buffers trade places on a rebuild, so both get room for the centre and the rim.
  vertices.reserve(points);
  scratch_.reserve(points);
  triangles.reserve(points * 3);
  UpdateRangeMesh();
}

// Takes x and z from the tower but keeps the fan's own height, so a raised tower does not lift it.
// rangeIndicator is set together with obj, so callers test obj before coming here.
void RangeVisualizer::followTower() {
  const engine::Vec3 at = transform()->position();
  rangeIndicator->setPosition({at.x, globalHeight, at.z});
}

// Lays the points out in scratch_ first and touches the mesh only when they differ from what it
// holds. Points are offsets from the centre, so a moved tower with the same outline needs no new
// mesh.
void RangeVisualizer::UpdateRangeMesh() {
  engine::GameObject* fan = obj.get();
  if (disableVisualizer || !fan || !mesh) return;
  originPoint = transform()->position();
  followTower();
  const engine::Vec3 from{originPoint.x, globalHeight, originPoint.z};
  scratch_.clear();
  scratch_.emplace_back(0.0f);
  const float reach = std::max(range, 0.0f);
  for (int j = 0; j < segments; ++j) {
    // Angle 0 points along +z and turns towards +x: with 60 segments, j = 15 gives 90 degrees, the
    // direction (1, 0, 0).
    const float a = glm::radians(360.0f / static_cast<float>(segments) * static_cast<float>(j));
    const engine::Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
    engine::RaycastHit hit;
    float d = reach;
    // With no layers to stop at, or no range, the ray is spared and the point keeps the full
    // reach. With a range of 5 and an obstacle 3.2 away, the point lies at 3.2.
    if (obstacleLayers != 0 && reach > 0.0f &&
        engine::Physics::raycast(from, dir, hit, reach, obstacleLayers, engine::QueryTriggers::ignore)) {
      d = hit.distance;
    }
    scratch_.push_back(dir * d);
  }
  const auto n = static_cast<std::uint32_t>(segments);
  // The indices depend on the number of segments alone, so new ray lengths by themselves do not
  // rebuild them.
  const bool sameTriangles = triangles.size() == 3u * n && mesh->indices().size() == triangles.size();
  // An unchanged fan is left as it is: a tower standing still redraws nothing.
  if (sameTriangles && scratch_ == mesh->vertices()) {
    vertices.swap(scratch_);
    return;
  }
  vertices.swap(scratch_);
  if (!sameTriangles) {
    triangles.clear();
    for (std::uint32_t j = 0; j < n; ++j) {
      triangles.push_back(0);
      triangles.push_back(j + 1);
      // The modulo closes the disc: with 60 segments the last triangle, j = 59, is 0, 60, 1.
      triangles.push_back((j + 1) % n + 1);
    }
  }
  mesh->clear();
  mesh->setVertices(vertices);
  mesh->setTriangles(triangles);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
}

// Looks straight down past the tower layers, so the tower itself is not taken for the ground. A
// ray that hits nothing leaves currentlyOnMountain as it was.
void RangeVisualizer::mountainTest() {
  const engine::LayerMask mask =
      ~engine::Layers::getMask({"Ignore Raycast", "obstacle", "towerArea", "tower"});
  engine::RaycastHit hit;
  if (engine::Physics::raycast(transform()->position(), engine::Vec3(0.0f, -1.0f, 0.0f), hit, engine::Physics::kInfinity, mask,
                              engine::QueryTriggers::ignore)) {
    currentlyOnMountain = hit.gameObject()->layer() == kMountainLayer;
  }
}

void RangeVisualizer::Update() {
  engine::GameObject* fan = obj.get();
  if (disableVisualizer || !fan) return;
  if (isShown && fan->activeSelf()) followTower();
  if (!(updateEveryFrame && fan->activeSelf() && isShown)) return;
  if (dynamicMountainCheck) mountainTest();
  // Settled before the rebuild, so this frame's rays already use the new mask. Coming off a
  // mountain sets the single bit 1 << 13 = 8192, not the mask the template may have held.
  if (obstacleLayers != 0 && currentlyOnMountain) {
    obstacleLayers = 0;
  } else if (obstacleLayers == 0 && !currentlyOnMountain) {
    obstacleLayers = engine::LayerMask{1} << kObstacleLayer;
  }
  UpdateRangeMesh();
}

void RangeVisualizer::Show(bool show) {
  engine::GameObject* fan = obj.get();
  if (disableVisualizer || !fan) return;
  // Update does not move a hidden fan, so it is brought to the tower before it is switched on;
  // otherwise it would appear at its old place.
  if (show && !isShown) {
    followTower();
    fan->setActive(true);
  } else if (!show && isShown) {
    fan->setActive(false);
  }
  isShown = show;
}

void RangeVisualizer::OnDisable() {
  // Switched off, the tower shows no fan; a later Show(true) brings it back.
  if (engine::GameObject* fan = obj.get(); fan && !fan->isDestroyed()) fan->setActive(false);
  isShown = false;
}

void RangeVisualizer::OnDestroy() {
  // The fan is no longer a child of the tower, so it has to be destroyed explicitly.
  if (engine::GameObject* fan = obj.get()) engine::destroy(fan);
  obj.reset();
}

float RangeVisualizer::longestPoint() const {
  float longest = 0.0f;
  for (const engine::Vec3& p : vertices) longest = std::max(longest, glm::length(p));
  return longest;
}

void RangeVisualizer::dumpFields(engine::Json& out) const {
  out["isShown"] = isShown;
  out["range"] = engine::floatForJson(range);
  out["obstacleLayers"] = obstacleLayers;
  out["longestFanPoint"] = engine::floatForJson(longestPoint());
}

}  // namespace game
