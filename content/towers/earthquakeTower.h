// The earthquake tower's template and its evolutions: a pylon on a piston base that slams the
// ground.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace content::towers {

inline constexpr const char* kEarthquakeTower = "Earthquake Tower";
inline constexpr const char* kShockWave = "Earthquake Shock Wave";

// The tower named `name`: its basic form for an empty `code`, else that node's.
engine::GameObject* earthquakeTower(const char* name, std::string_view code);

}  // namespace content::towers
