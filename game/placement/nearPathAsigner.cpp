#include "game/placement/nearPathAsigner.h"

#include "engine/core/gameObject.h"
#include "engine/physics/physics.h"
#include "game/placement/planeVisualizer.h"

namespace game {

namespace {
// Reaches the side neighbours' near faces (1 from a block's centre on the 2-unit grid), not the
// diagonal ones.
constexpr float kReach = 1.1f;
}  // namespace

void nearPathAsigner::Start() {
  for (engine::Collider* c : engine::Physics::overlapSphere(transform()->position(), kReach)) {
    if (!c->gameObject()->compareTag("path")) continue;
    if (placeableArea) placeableArea->setTag("nearPath");
    if (planeVisualizerScript) planeVisualizerScript->nearPath = true;
    return;
  }
}

}  // namespace game
