// The enemies' models: each one mesh put together from the engine's primitives, its colours in
// its vertices, with its feet at the path's surface; and the materials they share.
#pragma once

#include <memory>

#include "content/enemies/enemyTable.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::enemies {

// Built once per look. The origin is the point the enemy walks at (kWalkHeight over the path).
std::shared_ptr<engine::Mesh> lookMesh(Look look);
// White and lit: the vertices colour it, the planet tints its emission.
std::shared_ptr<engine::Material> enemyMaterial();
// What every enemy wears at high game speeds when the player asked for lighter drawing.
std::shared_ptr<engine::Material> liteMaterial();

}  // namespace content::enemies
