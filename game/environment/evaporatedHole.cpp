#include "game/environment/evaporatedHole.h"

#include "game/environment/holeToWater.h"

namespace game {

void evaporatedHole::Start() {
  // Contacts that begin meanwhile are not heard again: the towers standing on it by then are not
  // the hole's to drown.
  if (_holeToWater && !_holeToWater->enabled()) invoke("activate", 1.5, [this] { activate(); });
}

void evaporatedHole::activate() {
  if (_holeToWater) _holeToWater->setEnabled(true);
}

}  // namespace game
