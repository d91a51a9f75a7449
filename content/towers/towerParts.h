// Parts every tower template shares, for the files that build towers.
#pragma once

#include <memory>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace content::towers {

// A tower's root named `name`: the click collider, the tower, its disabler, the display data and
// shop record of its basic tower `basic`, tagged "tower" and outside the placement rays until it
// is placed. No model yet.
engine::GameObject* bareTowerRoot(const char* name, const char* basic, int placeableOn);
// The see-through ground fan that shows a tower's range.
std::shared_ptr<engine::Material> rangeFanMaterial();

}  // namespace content::towers
