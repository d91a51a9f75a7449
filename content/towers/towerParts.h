// Parts every tower template shares, for the files that build towers.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace content::towers {

// A tower's root named `name`: the click collider, the tower, its disabler, the display data and
// shop record of its basic tower `basic`, tagged "tower" and outside the placement rays until it
// is placed. No model yet.
engine::GameObject* bareTowerRoot(const char* name, const char* basic, int placeableOn);
// The see-through ground fan that shows a tower's range.
std::shared_ptr<engine::Material> rangeFanMaterial();
// One piece of a tower's model: `mesh` in `material` under `parent`, placed in its frame.
engine::GameObject* modelPart(const char* name, engine::GameObject* parent, const std::shared_ptr<engine::Mesh>& mesh,
                              const std::shared_ptr<engine::Material>& material, engine::Vec3 at,
                              engine::Vec3 scale = engine::Vec3(1.0f), engine::Vec3 euler = engine::Vec3(0.0f));

}  // namespace content::towers
