/*
 * Places one ground block for a cell after a delay, unless a path piece touches the anchor first
 * and destroys it. The wait leaves time for that contact before a block is drawn.
 */
#include "game/generation/groundGenerator.h"

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/generation/levelGenerator.h"

namespace game {

void groundGenerator::Start() {
  parent = levelParent();
  startRoutine(placeGround());
}

void groundGenerator::OnTriggerEnter(engine::Collider& other) {
  // A path piece on this cell: the cell gets no ground block.
  if (other.gameObject()->compareTag("path")) engine::destroy(gameObject());
}

engine::Routine groundGenerator::placeGround() {
  co_await engine::wait(2.5);
  if (const levelGenerator* map = levelGenerator::Instance) {
    // Ember is tested before hydro; a lunar battle, or one without a planet, draws from the plain
    // grounds.
    ground = placeBlock(map->ember ? map->groundsEmber : map->hydro ? map->groundsHydro : map->grounds, transform(), parent);
  }
  co_await engine::wait(1.0);
  engine::destroy(gameObject());
}

}  // namespace game
