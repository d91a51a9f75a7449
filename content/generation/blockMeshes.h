// The looks of the battlefield: block meshes of the three planets and of the path, the base's
// and the arrow signs' models, and their materials. Meshes carry their colours in their
// vertices, so block materials stay white, the colour that the placement tint restores.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace content::blocks {

// In the order of every per-planet array of the map builder and the blocks.
enum class Planet { lunar = 0, ember = 1, hydro = 2 };
inline constexpr Planet kPlanets[] = {Planet::lunar, Planet::ember, Planet::hydro};

using MeshList = std::vector<std::shared_ptr<engine::Mesh>>;

// Six variations each; the block look never draws a list's last entry.
const MeshList& groundMeshes(Planet planet);
const MeshList& borderMeshes(Planet planet);
const MeshList& mountainMeshes(Planet planet);
const MeshList& lowlandMeshes(Planet planet);
const MeshList& waterBankMeshes(Planet planet);
// The path looks the same on every planet.
const MeshList& pathMeshes();

std::shared_ptr<engine::Mesh> waterSurfaceMesh();
// The ember mountain's rock spire and the hydro mountain's ice crown.
std::shared_ptr<engine::Mesh> mountainExtra(Planet planet);
std::shared_ptr<engine::Mesh> baseMesh();
// One model per base kind, kind 0 first; baseMesh() is kind 0's.
inline constexpr int kBaseKinds = 10;
const MeshList& baseMeshes();
std::shared_ptr<engine::Mesh> arrowMesh();

std::shared_ptr<engine::Material> blockMaterial(Planet planet);
std::shared_ptr<engine::Material> pathMaterial();
std::shared_ptr<engine::Material> waterMaterial(Planet planet, bool highQuality);
std::shared_ptr<engine::Material> baseMaterial();
std::shared_ptr<engine::Material> arrowMaterial();

// An object showing `mesh` in `material`.
engine::GameObject* meshObject(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material);

// Heights the placeable surfaces stand at (the blocks' colliders and the base follow them).
inline constexpr float kPathTop = -0.08f;
inline constexpr float kMountainTop = 1.2f;
inline constexpr float kLowlandFloor = -0.7f;
inline constexpr float kWaterSurface = -0.25f;
inline constexpr float kBorderTop = -0.35f;
// How deep a block's body reaches below the plains.
inline constexpr float kBodyDepth = 1.6f;

}  // namespace content::blocks
