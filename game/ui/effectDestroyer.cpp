/*
 * Waits `timerToDestroy` seconds from Start in a routine, then destroys the object that carries
 * it.
 */
#include "game/ui/effectDestroyer.h"

#include "engine/core/world.h"

namespace game {

void effectDestroyer::Start() { startRoutine(removal()); }

engine::Routine effectDestroyer::removal() {
  co_await engine::wait(timerToDestroy);
  engine::destroy(gameObject());
}

}  // namespace game
