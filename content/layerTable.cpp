// The game's physics layers: the numbers its code tests and the names its masks are built from.
//
// Fixed by the game's code: 2 "Ignore Raycast" (the tower in hand), 7 the mountain layer
// ("hill", tested by number under a tower), 10 "enemy" (the targeting mask 1024), 11 "tower"
// (placed towers and the base), 13 "obstacle" (the sight and range-fan mask 8192), 16 "ocupied"
// (an occupied block's placeable object), and 14 and 15, on which only a blockade may stand.
// 15 is "towerArea": a tap on it is moved to a free spot like a tap on a tower, the selection and
// drag rays pass through it, and only a blockade may be snapped onto it. 14 is "terrain", the
// blocks' markers: they are never a valid spot, and layer 14 is how the drag placement refuses
// them. The other terrain layers are only ever named, so any free numbers serve.
#include "engine/physics/layers.h"

namespace content {
namespace {

std::array<std::string, engine::Layers::kCount> table() {
  std::array<std::string, engine::Layers::kCount> t{};
  t[0] = "Default";
  t[2] = "Ignore Raycast";
  t[4] = "water";
  t[6] = "ground";
  t[7] = "hill";
  t[8] = "hole";
  t[9] = "path";
  t[10] = "enemy";
  t[11] = "tower";
  t[13] = "obstacle";
  t[14] = "terrain";
  t[15] = "towerArea";
  t[16] = "ocupied";
  t[17] = "Icon";
  // The menu's model views: their stages' cameras draw this layer, the menu's camera leaves it.
  t[18] = "Model View";
  return t;
}

const engine::LayerTableRegistration kLayers(table());

}  // namespace
}  // namespace content
