/*
 * Keeps one process-wide table of layer names and turns names into layer numbers and mask bits.
 * Readers and writers alike reach it through layerTable(), which starts out with the built-in
 * names. The getMask overloads OR together one maskBit per name. Masks hold numbers, so renaming a
 * layer leaves masks already built as they were.
 */
#include "engine/physics/layers.h"

#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount> builtInTable() {
  std::array<std::string, Layers::kCount> t{};
  t[0] = "Default";
  t[kIgnoreRaycastLayer] = "Ignore Raycast";
  return t;
}

// Built on the first call, so a registration running in another file's static initialiser finds it
// ready whatever the initialisation order.
std::array<std::string, Layers::kCount>& layerTable() {
  static std::array<std::string, Layers::kCount> table = builtInTable();
  return table;
}

bool standsForNoLayer(std::string_view name) { return name.empty() || name == "null"; }

LayerMask maskBit(std::string_view name) {
  if (standsForNoLayer(name)) return 0;
  const int layer = Layers::nameToLayer(name);
  if (layer < 0) {
    // A mask is often rebuilt every frame; one line per name is enough to find the typo.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) {
      logWarning(cat("Layer '", name, "' does not exist; it is left out of the mask"));
    }
    return 0;
  }
  // The shift is unsigned because layer 31 lands on the sign bit; layer 2 gives 4.
  return static_cast<LayerMask>(1u << layer);
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
  // Without this an empty name would match the first unnamed slot, layer 1 in the built-in table.
  if (standsForNoLayer(name)) return -1;
  const auto& t = layerTable();
  // Searched upwards, so when two layers share a name the lower number wins.
  for (int i = 0; i < kCount; ++i) {
    if (t[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return layerTable()[static_cast<std::size_t>(layer)];
}

LayerMask Layers::getMask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  for (std::string_view n : names) m |= maskBit(n);
  return m;
}

LayerMask Layers::getMask(std::span<const std::string> names) {
  LayerMask m = 0;
  for (const std::string& n : names) m |= maskBit(n);
  return m;
}

LayerMask Layers::getMask(std::span<const std::string_view> names) {
  LayerMask m = 0;
  for (std::string_view n : names) m |= maskBit(n);
  return m;
}

void Layers::setName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    logError(cat("Layer number ", layer, " is out of range 0..31; '", name, "' not set"));
    return;
  }
  layerTable()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::setTable(const std::array<std::string, kCount>& names) { layerTable() = names; }

const std::array<std::string, Layers::kCount>& Layers::table() { return layerTable(); }

void Layers::resetToBuiltIn() { layerTable() = builtInTable(); }

}  // namespace engine
