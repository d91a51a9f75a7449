#include "game/placement/planeVisualizer.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "game/placement/smartSnapping.h"

namespace game {

void planeVisualizer::Start() {
  if (placingObj) layerIndex = placingObj->layer();
}

void planeVisualizer::setOccupation(bool occupied) {
  if (!placingObj) return;
  ocupied += occupied ? 1 : -1;
  placingObj->setLayer(ocupied <= 0 ? layerIndex : kOcupiedLayer);
}

void planeVisualizer::dumpFields(engine::Json& out) const {
  out["ocupied"] = ocupied;
  out["nearPath"] = nearPath;
}

}  // namespace game
