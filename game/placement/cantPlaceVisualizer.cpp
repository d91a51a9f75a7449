#include "game/placement/cantPlaceVisualizer.h"

#include <array>
#include <cfloat>

#include "engine/core/gameObject.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/placement/planeVisualizer.h"
#include "game/towers/TowerBehaviour.h"

namespace game {
namespace {

// The nearest-block searches look at this many colliders at most.
constexpr std::size_t kResults = 50;
// How far a mountain or lowland tower looks for the block it stands on.
constexpr float kOwnBlockReach = 1.5f;

engine::GameObject* blockOf(engine::Collider* c) {
  engine::Transform* parent = c->transform()->parent();
  return parent ? parent->gameObject() : c->gameObject();
}

}  // namespace

void cantPlaceVisualizer::Start() {
  if (!disableVisualizer) tower = gameObject()->getComponent<TowerBehaviour>();
}

void cantPlaceVisualizer::Update() {
  if (towersSet || !tower || !tower->placedOnMap()) return;
  towersSet = true;
  collect();
  occupy(true);
}

void cantPlaceVisualizer::OnDestroy() { release(); }

void cantPlaceVisualizer::release() {
  if (towersSet && tower && tower->placedOnMap()) occupy(false);
  objectsWithTag.clear();
}

void cantPlaceVisualizer::occupy(bool occupied) {
  for (const auto& block : objectsWithTag) {
    planeVisualizer* visual = block ? block->getComponent<planeVisualizer>() : nullptr;
    if (visual && visual->water == water) visual->setOccupation(occupied);
  }
}

void cantPlaceVisualizer::nearestOn(const char* layer, float reach, bool markersOnly) {
  std::array<engine::Collider*, kResults> found{};
  const engine::Vec3 at = transform()->position();
  const int n = engine::Physics::overlapSphere(at, reach, found, engine::Layers::getMask({layer}));
  engine::Collider* nearest = nullptr;
  float best = FLT_MAX;
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = found[static_cast<std::size_t>(i)];
    if (markersOnly && !c->gameObject()->compareTag("terrain")) continue;
    engine::Vec3 offset = c->transform()->position() - at;
    // Markers sit on the blocks' tops, which stand at different heights: across the ground the
    // nearest marker is the one of the block under the tower, in space it can be a neighbour's.
    if (markersOnly) offset.y = 0.0f;
    // Strictly nearer: of two at one distance the first found stays.
    const float d = glm::length(offset);
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  if (nearest) objectsWithTag.emplace_back(blockOf(nearest));
}

void cantPlaceVisualizer::collect() {
  objectsWithTag.clear();
  if (mountain || hole) {
    nearestOn(mountain ? "hill" : "hole", kOwnBlockReach, false);
    if (!(mountain && hybrid)) return;
  }
  if (onBlockPlaced) {
    nearestOn("terrain", range, true);
    return;
  }
  for (engine::Collider* c : engine::Physics::overlapSphere(transform()->position(), range,
                                                            engine::Layers::getMask({"terrain"}))) {
    if (c->gameObject()->compareTag("terrain")) objectsWithTag.emplace_back(blockOf(c));
  }
}

}  // namespace game
