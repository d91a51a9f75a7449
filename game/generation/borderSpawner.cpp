/*
 * Draws one border block at this anchor's place through placeBlock, then removes the anchor 1 s
 * later.
 */
#include "game/generation/borderSpawner.h"

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "game/generation/levelGenerator.h"

namespace game {

void borderSpawner::Start() {
  parent = levelParent();
  if (levelGenerator::Instance) borders = levelGenerator::Instance->borders;
  placeBlock(borders, transform(), parent);
  engine::destroy(gameObject(), 1.0);
}

}  // namespace game
