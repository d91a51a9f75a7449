/*
 * Swaps a water block for a hole 0.3 lower, once: the first call clears `start` and later ones
 * return.
 */
#include "game/environment/waterToHole.h"

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "game/environment/terrainBlocks.h"
#include "game/generation/levelGenerator.h"

namespace game {

namespace {
constexpr float kHoleDrop = 0.3f;
}  // namespace

void waterToHole::Start() { parent = levelParent(); }

void waterToHole::destroy() {
  if (!start) return;
  start = false;
  addTerrainBlock(hole, transform()->position() - engine::Vec3(0.0f, kHoleDrop, 0.0f));
  // The whole block is the parent's object; this component's own is just a part.
  if (engine::Transform* block = transform()->parent()) engine::destroy(block->gameObject());
}

}  // namespace game
