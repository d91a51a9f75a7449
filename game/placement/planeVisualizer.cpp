#include "game/placement/planeVisualizer.h"

#include <nlohmann/json.hpp>

namespace game {

void planeVisualizer::dumpFields(engine::Json& out) const {
  out["ocupied"] = ocupied;
  out["nearPath"] = nearPath;
}

}  // namespace game
