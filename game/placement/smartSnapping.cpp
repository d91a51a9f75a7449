#include "game/placement/smartSnapping.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/placement/planeVisualizer.h"

namespace game {
namespace {

// Forbidden layers by terrain kind: plains, mountains, water, lowlands, plains or mountains,
// path, plains next to the path.
constexpr terrainRule kRules[7] = {
    {{"hill", "water", "hole", "path"}, false},   {{"hole", "water", "ground", "path"}, false},
    {{"hill", "ground", "hole", "path"}, false},  {{"ground", "water", "hill", "path"}, false},
    {{"hole", "water", "null", "path"}, false},   {{"hole", "water", "ground", "hill"}, false},
    {{"hill", "water", "hole", "path"}, true},
};

constexpr float kProbeHeight = 10.0f;
// The blocks' markers are trigger sensors that placed towers occupy, not ground: a ray that
// stopped on them would refuse the middle of every block in drag placement and keep snapped
// towers off the blocks' centres.
constexpr auto kSolidOnly = engine::QueryTriggers::ignore;
constexpr float kProbeLength = 20.0f;

std::string formatSpot(float distance, const engine::Vec3& p) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "Distance: %.2f, Position: (%.2f, %.2f, %.2f)", static_cast<double>(distance),
                static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
  return buffer;
}

planeVisualizer* parentVisualizer(engine::GameObject* object) {
  engine::Transform* parent = object ? object->transform()->parent() : nullptr;
  return parent ? parent->gameObject()->getComponent<planeVisualizer>() : nullptr;
}

// Where a tower stands once the block of `hit` is chosen: the block's middle point, on its top,
// so towers sit on the grid; a hit on anything but a block keeps its point. A ray can meet a
// block on its side, below the ground, which is never a place to stand.
engine::Vec3 standPoint(const engine::RaycastHit& hit) {
  if (planeVisualizer* block = parentVisualizer(hit.gameObject()); block && block->middlePoint) {
    return block->middlePoint->position();
  }
  return hit.point;
}

}  // namespace

const terrainRule* terrainRuleFor(int kind) {
  if (kind < 0 || kind >= 7) return nullptr;
  return &kRules[kind];
}

bool smartSnapping::applyTerrainRule() {
  nearPath = false;
  const terrainRule* rule = terrainRuleFor(placeableOn);
  if (!rule) return false;
  ignoredLayer1 = rule->ignoredLayers[0];
  ignoredLayer2 = rule->ignoredLayers[1];
  ignoredLayer3 = rule->ignoredLayers[2];
  ignoredLayer4 = rule->ignoredLayers[3];
  nearPath = rule->nearPath;
  return true;
}

bool smartSnapping::isForbidden(int layer) const {
  for (const std::string* name : {&ignoredLayer1, &ignoredLayer2, &ignoredLayer3, &ignoredLayer4}) {
    // nameToLayer gives -1 for "" and "null", which no object carries.
    const int forbidden = engine::Layers::nameToLayer(*name);
    if (forbidden >= 0 && forbidden == layer) return true;
  }
  return false;
}

engine::LayerMask smartSnapping::tapMask() const {
  const std::string_view skipped[] = {"Ignore Raycast", ignoredLayer1, ignoredLayer2, ignoredLayer3,
                                      ignoredLayer4,    "obstacle",    "enemy"};
  return ~engine::Layers::getMask(std::span<const std::string_view>(skipped));
}

std::optional<engine::Vec3> smartSnapping::snapLogged(const engine::Vec3& from, const char* what) const {
  const auto hit = nearestValidHit(from);
  if (!hit) return std::nullopt;
  const engine::Vec3 spot = standPoint(*hit);
  engine::log(engine::cat("Smart snapping activated! ", what, formatSpot(glm::distance(from, spot), spot)));
  return spot;
}

std::optional<engine::Vec3> smartSnapping::chooseSpot(const engine::Ray& ray) const {
  static constexpr const char* kMoved = "Moved tower from invalid position to nearest valid position. ";
  engine::RaycastHit hit;
  if (engine::Physics::raycast(ray, hit, kRayLength, tapMask(), kSolidOnly)) {
    engine::GameObject* object = hit.gameObject();
    const int layer = object->layer();
    // A blocked spot's marker stands over its block as solid ground on the blockade-only layer.
    const bool blocked = layer == kBlockadeOnlyLayer && !hasBlockade;
    if (layer == kTowerLayer || layer == kTowerAreaLayer || layer == kOcupiedLayer || blocked) {
      if (ignoreRanges && layer == kOcupiedLayer) return hit.point;
      return snapLogged(hit.point, kMoved);
    }
    if (nearPath) {
      if (object->compareTag("nearPath")) return standPoint(hit);
      return snapLogged(hit.point, kMoved);
    }
    // The ray already passed through every forbidden layer: what it met is placeable.
    return standPoint(hit);
  }
  if (!enableSmartSnapping) return std::nullopt;
  const engine::Plane ground(engine::Vec3(0.0f, 1.0f, 0.0f), engine::Vec3(0.0f));
  float enter = 0.0f;
  if (!ground.raycast(ray, enter)) return std::nullopt;
  return snapLogged(ray.getPoint(enter), "Found valid position near click point. ");
}

bool smartSnapping::IsValidPlacementPosition(const engine::RaycastHit& hit) const {
  engine::GameObject* object = hit.gameObject();
  if (!object) return false;
  const int layer = object->layer();
  if (layer == kTowerLayer || (layer == kTowerAreaLayer && !hasBlockade)) return false;
  if (isForbidden(layer)) return false;
  for (const char* name : {"Ignore Raycast", "enemy", "obstacle", "terrain", "ocupied"}) {
    if (engine::Layers::nameToLayer(name) == layer) return false;
  }
  if (nearPath && !object->compareTag("nearPath")) return false;
  engine::log(engine::cat(object->name(), " ", layer));
  return true;
}

std::optional<engine::Vec3> smartSnapping::FindNearestValidPosition(const engine::Vec3& p) const {
  const auto hit = nearestValidHit(p);
  if (!hit) return std::nullopt;
  return hit->point;
}

std::optional<engine::RaycastHit> smartSnapping::nearestValidHit(const engine::Vec3& p) const {
  if (!enableSmartSnapping || smartSnapRadius < 0.1f) return std::nullopt;
  const engine::LayerMask mask = ~engine::Layers::getMask({"Ignore Raycast", "obstacle", "enemy"});
  float bestDistance = FLT_MAX;
  bool found = false;
  engine::RaycastHit best;
  // Single precision on purpose: the accumulated radius decides whether the last ring runs.
  float r = 0.1f;
  for (;;) {
    for (int i = 0; i < snapSearchResolution; ++i) {
      const float degrees = 360.0f / static_cast<float>(snapSearchResolution) * static_cast<float>(i);
      const float a = glm::radians(degrees);
      const engine::Vec3 origin(p.x + r * std::cos(a), p.y + kProbeHeight, p.z + r * std::sin(a));
      engine::RaycastHit hit;
      const engine::Vec3 down(0.0f, -1.0f, 0.0f);
      if (!engine::Physics::raycast(origin, down, hit, kProbeLength, mask, kSolidOnly)) continue;
      if (!IsValidPlacementPosition(hit)) continue;
      const float distance = glm::distance(hit.point, p);
      // Strictly nearer: of two probes at one distance the earlier one stays.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = hit;
        found = true;
      }
    }
    // The rings up to 0.5 are always all searched; from there the first ring with a find ends it.
    if (r > 0.5f && found) return best;
    r += 0.1f;
    if (!(r <= smartSnapRadius)) break;
  }
  if (found) return best;
  return std::nullopt;
}

smartSnapping::dragVerdict smartSnapping::dragValidity(const engine::Ray& ray) const {
  dragVerdict verdict;
  const engine::LayerMask mask = ~engine::Layers::getMask({"Ignore Raycast", "obstacle", "towerArea", "tower"});
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(ray, hit, kRayLength, mask, kSolidOnly)) return verdict;
  verdict.hit = hit;
  engine::GameObject* object = hit.gameObject();
  const int layer = object->layer();
  bool valid = !isForbidden(layer) && layer != kTowerLayer;
  if ((layer == engine::kIgnoreRaycastLayer || layer == kBlockadeOnlyLayer || layer == kTowerAreaLayer) &&
      !hasBlockade) {
    valid = false;
  }
  if (planeVisualizer* block = parentVisualizer(object); block && block->ocupied > 0) valid = false;
  if (nearPath && !object->compareTag("nearPath")) valid = false;
  verdict.valid = valid;
  return verdict;
}

}  // namespace game
