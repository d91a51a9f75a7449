// The gun towers' models: a base that stands still and a turret that turns, each one mesh put
// together from the engine's primitives with its colours in its vertices, the feet at the
// surface the tower stands on, the turret's barrel along +z.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::towers {

enum class Look { soldier, cannon, laser, flamethrower, waterBase, trench, trenchUnit };

std::shared_ptr<engine::Mesh> baseMesh(Look look);
std::shared_ptr<engine::Mesh> turretMesh(Look look);
// Where the turret sits on the base, and the muzzle on the turret.
engine::Vec3 turretMount(Look look);
engine::Vec3 muzzle(Look look);
// White and lit: the vertices colour it.
std::shared_ptr<engine::Material> towerMaterial();
// Glowing effects: flashes, tracers, beams.
std::shared_ptr<engine::Material> glowMaterial();

}  // namespace content::towers
