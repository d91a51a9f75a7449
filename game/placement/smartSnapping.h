// The spatial rules of tower placement: which layers each terrain kind forbids, how a tap's ray
// becomes a spot, when one ray hit is a valid spot, the ring search that moves a tap on forbidden
// or occupied ground to the nearest valid spot, and the drag-and-drop verdict under the pointer.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace game {

// The four layers a terrain kind forbids ("null" stands for none) and whether it needs the
// "nearPath" tag.
struct terrainRule {
  std::array<const char*, 4> ignoredLayers;
  bool nearPath;
};
// Kinds 0..6; null for any other.
const terrainRule* terrainRuleFor(int kind);

// The layer numbers the placement code tests by number.
inline constexpr int kTowerLayer = 11;
inline constexpr int kBlockadeOnlyLayer = 14;
inline constexpr int kTowerAreaLayer = 15;
inline constexpr int kOcupiedLayer = 16;

// The tower in hand as the spatial rules see it. Its fields belong to the placement controller;
// it lives as long as that controller.
class smartSnapping {
 public:
  int placeableOn = 0;
  bool ignoreRanges = false;
  bool nearPath = false;
  std::string ignoredLayer1, ignoredLayer2, ignoredLayer3, ignoredLayer4;
  float smartSnapRadius = 2.0f;
  int snapSearchResolution = 8;
  bool enableSmartSnapping = true;
  // There is no debug line drawing in the game; the flag is kept for the controller's settings.
  bool showSnapDebug = false;
  // The tower in hand carries a blockade, which alone may stand on layers 14 and 15.
  bool hasBlockade = false;

  // The layers and `nearPath` of `placeableOn`; false (and nothing changed but `nearPath`) for
  // a kind outside 0..6.
  bool applyTerrainRule();
  // The spot for a tap whose ray this is, or none: on a block it is the block's middle point.
  std::optional<engine::Vec3> chooseSpot(const engine::Ray& ray) const;
  bool IsValidPlacementPosition(const engine::RaycastHit& hit) const;
  std::optional<engine::Vec3> FindNearestValidPosition(const engine::Vec3& point) const;
  // Drag-and-drop: the hit under the pointer (none: nothing hit) and whether it is a valid spot.
  struct dragVerdict {
    std::optional<engine::RaycastHit> hit;
    bool valid = false;
  };
  dragVerdict dragValidity(const engine::Ray& ray) const;

  // Every ray of the placement reaches this far.
  static constexpr float kRayLength = 100.0f;

 private:
  bool isForbidden(int layer) const;
  // The ring search itself: the valid hit nearest to `point`, or none.
  std::optional<engine::RaycastHit> nearestValidHit(const engine::Vec3& point) const;
  // The search from `from`, logging the spot it found.
  std::optional<engine::Vec3> snapLogged(const engine::Vec3& from, const char* what) const;
  engine::LayerMask tapMask() const;
};

}  // namespace game
