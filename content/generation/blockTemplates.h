// Names of the map's block templates, of the blocks the terrain adds later, and the mixes the
// ground anchors draw from on each planet.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace content::blockTemplates {

inline constexpr const char* kGround = "Ground Block";
inline constexpr const char* kMountain = "Mountain Block";
inline constexpr const char* kWater = "Water Block";
inline constexpr const char* kLowland = "Lowland Block";
inline constexpr const char* kBorder = "Border Block";
inline constexpr const char* kPath = "Path Block";
// Blocks the terrain makes during a battle: the hole boiled water leaves, the hole drained water
// leaves, the water that fills a hole, and the steam over boiling water.
inline constexpr const char* kEvaporatedHole = "Hole Block";
inline constexpr const char* kDrainedHole = "Drained Hole Block";
inline constexpr const char* kFloodWater = "Flood Water Block";
inline constexpr const char* kSteam = "Steam";

// Every block a map can hold, and so a saved map can name.
inline constexpr std::array<const char*, 9> kMapBlocks{kGround,         kMountain,    kWater,      kLowland,  kBorder,
                                                       kPath,           kEvaporatedHole, kDrainedHole, kFloodWater};

// Twenty draws each: mostly plains, with the planet's own share of the other terrains. The moon
// is dry and cratered, the ember desert rises into mesas, the hydro world is half frozen sea.
inline std::vector<std::string> mix(int plains, int mountains, int water, int lowlands) {
  std::vector<std::string> out;
  out.insert(out.end(), static_cast<std::size_t>(plains), kGround);
  out.insert(out.end(), static_cast<std::size_t>(mountains), kMountain);
  out.insert(out.end(), static_cast<std::size_t>(water), kWater);
  out.insert(out.end(), static_cast<std::size_t>(lowlands), kLowland);
  return out;
}
inline std::vector<std::string> lunarGrounds() { return mix(13, 3, 1, 3); }
inline std::vector<std::string> emberGrounds() { return mix(12, 4, 1, 3); }
inline std::vector<std::string> hydroGrounds() { return mix(11, 3, 4, 2); }

}  // namespace content::blockTemplates
