#include "game/placement/planeVisualizer.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "game/placement/smartSnapping.h"

namespace game {

void planeVisualizer::Start() {
  if (placingObj && ocupied <= 0) layerIndex = placingObj->layer();
}

void planeVisualizer::setOccupation(bool occupied) {
  if (!placingObj) return;
  // Occupied before its start step (a blocked spot put on a block made this frame): the layer to
  // go back to is the one it has now.
  if (!hasStarted() && ocupied <= 0 && placingObj->layer() != kOcupiedLayer) layerIndex = placingObj->layer();
  ocupied += occupied ? 1 : -1;
  placingObj->setLayer(ocupied <= 0 ? layerIndex : kOcupiedLayer);
}

void planeVisualizer::dumpFields(engine::Json& out) const {
  out["ocupied"] = ocupied;
  out["nearPath"] = nearPath;
}

}  // namespace game
