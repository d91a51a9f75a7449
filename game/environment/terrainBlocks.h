// Blocks the terrain adds to the map during a battle: holes left by boiled or drained water, and
// water that fills a hole.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

// Creates the block unturned at `position` under "Level", appends it to the map's block list and
// gives it that position to rest at when it shakes (the continued run's map loader sets that only
// for the blocks it rebuilds). Null for an unknown template.
engine::GameObject* addTerrainBlock(std::string_view templateName, const engine::Vec3& position);

}  // namespace game
