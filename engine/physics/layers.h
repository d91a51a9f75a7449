// Physics layer names and the masks built from them.
//
// The engine knows only two layers by number: 0 "Default" and 2 "Ignore Raycast", which the
// default query mask leaves out. The game registers its own table of 32 names from content/;
// every query works by number without any table.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A layer mask: bit n stands for layer n. -1 holds every layer.
using LayerMask = std::int32_t;

inline constexpr LayerMask kAllLayers = -1;
inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast": what a query sees when it names no mask.
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

inline constexpr bool layerInMask(int layer, LayerMask mask) {
  return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
}

// Process-wide, like the template registry: set once at start-up, read by every scene.
class Layers {
 public:
  static constexpr int kCount = 32;

  // The layer of a name, or -1 for an empty name, "null" or a name no layer carries.
  static int nameToLayer(std::string_view name);
  // The name of a layer ("" when it has none or the number is out of range).
  static const std::string& layerToName(int layer);

  // The mask of the named layers. Empty names and "null" stand for no layer and are skipped;
  // an unknown name is skipped with one warning per name.
  static LayerMask getMask(std::initializer_list<std::string_view> names);
  static LayerMask getMask(std::span<const std::string> names);
  static LayerMask getMask(std::span<const std::string_view> names);

  static void setName(int layer, std::string name);
  // Replaces the whole table (the game's table from content/).
  static void setTable(const std::array<std::string, kCount>& names);
  static const std::array<std::string, kCount>& table();
  // Back to the engine's own names only ("Default" and "Ignore Raycast").
  static void resetToBuiltIn();
};

// Registers a layer table from a content file's static initialiser.
struct LayerTableRegistration {
  explicit LayerTableRegistration(const std::array<std::string, Layers::kCount>& names) {
    Layers::setTable(names);
  }
};

}  // namespace engine
