/*
 * Freezes a tower at random by setting stutterCold on whichever siblings Start found.
 * stutter(true) launches a freezeLoop, which alternates a pause and a freeze until stutter(false)
 * ends it. Several loops may overlap, and all write the same flags through stutterExecuter.
 */
#include "game/environment/coldStutter.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

void coldStutter::Start() {
  towerBehaviour = gameObject()->getComponent<TowerBehaviour>();
  targeting = gameObject()->getComponent<Targeting>();
  Earthquake = gameObject()->getComponent<earthquake>();
  Nanobot = gameObject()->getComponent<nanobot>();
  Blockade = gameObject()->getComponent<blockade>();
}

void coldStutter::Update() {
  if (!isPlaced && towerBehaviour) isPlaced = towerBehaviour->isPlaced;
}

void coldStutter::stutter(bool enable) {
  if (enable) {
    ++loops_;
    startRoutine(freezeLoop());
    return;
  }
  // A loop may be stopped in the middle of a freeze and so never reach its own thaw; the flags are
  // therefore cleared here.
  stopAllRoutines();
  loops_ = 0;
  stutterExecuter(false);
}

void coldStutter::stutterExecuter(bool enable) {
  frozen_ = enable;
  if (targeting) targeting->stutterCold = enable;
  if (Earthquake) Earthquake->stutterCold = enable;
  if (Nanobot) Nanobot->stutterCold = enable;
  if (Blockade) Blockade->stutterCold = enable;
}

engine::Routine coldStutter::freezeLoop() {
  for (;;) {
    co_await engine::wait(engine::Random::range(1.0f, 20.0f));
    // An unplaced tower skips the freeze and draws a new pause.
    if (!isPlaced) continue;
    stutterExecuter(true);
    co_await engine::wait(engine::Random::range(1.0f, 5.0f));
    stutterExecuter(false);
  }
}

void coldStutter::dumpFields(engine::Json& out) const {
  out["isPlaced"] = isPlaced;
  out["loops"] = loops_;
  out["frozen"] = frozen_;
}

}  // namespace game
