// The map's block templates: plains, mountain, water, lowland and border blocks whose look follows
// the planet, and the path piece with its way point marker.
//
// A block is a root carrying its look components, a "Mesh" child that the look sinks or raises,
// and a "Placeable" child whose layer is the block's terrain for tower placement. Blocks a tower
// may stand on carry a "Terrain Marker" that placed towers occupy, and are tagged "ground".
#include <memory>
#include <string>

#include "content/generation/blockMeshes.h"
#include "content/generation/blockTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/renderer.h"
#include "game/enemies/wayPoint.h"
#include "game/generation/blockRotation.h"
#include "game/generation/pathCreator.h"
#include "game/generation/tileVariations.h"
#include "game/generation/waterOptimization.h"
#include "game/placement/nearPathAsigner.h"
#include "game/placement/planeVisualizer.h"

namespace content {
namespace {

using blocks::Planet;
using engine::GameObject;
using engine::Vec3;


// A solid box on the terrain layer whose top is the surface towers stand on, the block's
// occupation state that placement reads, and the middle of that top, where a tower placed on the
// block stands.
GameObject* placeable(GameObject* root, const char* layer, float top, float width = 2.0f) {
  GameObject* go = GameObject::create("Placeable", root->transform());
  go->setLayer(engine::Layers::nameToLayer(layer));
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({width, top + blocks::kBodyDepth, width});
  box->setCenter({0.0f, (top - blocks::kBodyDepth) * 0.5f, 0.0f});
  auto* state = root->addComponent<game::planeVisualizer>();
  state->placingObj = go;
  GameObject* middle = GameObject::create("Middle Point", root->transform());
  middle->transform()->setLocalPosition({0.0f, top, 0.0f});
  state->middlePoint = middle->transform();
  return go;
}

void terrainMarker(GameObject* root, float top) {
  GameObject* go = GameObject::create("Terrain Marker", root->transform());
  go->setLayer(engine::Layers::nameToLayer("terrain"));
  go->setTag("terrain");
  go->transform()->setLocalPosition({0.0f, top, 0.0f});
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setTrigger(true);
  box->setSize({1.2f, 0.1f, 1.2f});
}

using MeshSet = const blocks::MeshList& (*)(Planet);

// The root, its look and turn, and the mesh child showing the lunar look until the block starts.
game::tileVariations* block(const char* name, MeshSet meshes, bool turns = true) {
  GameObject* root = GameObject::create(name);
  auto* look = root->addComponent<game::tileVariations>();
  if (turns) root->addComponent<game::blockRotation>();
  look->variations = meshes(Planet::lunar);
  look->variationsDesert = meshes(Planet::ember);
  look->variationsSnow = meshes(Planet::hydro);
  for (const Planet p : blocks::kPlanets) look->materials[static_cast<std::size_t>(p)] = blocks::blockMaterial(p);
  look->meshObject = blocks::meshObject("Mesh", root->transform(), look->variations.front(), look->materials[0]);
  look->curMesh = look->meshObject->getComponent<engine::MeshFilter>();
  look->meshRenderer = look->meshObject->getComponent<engine::MeshRenderer>();
  return look;
}

const engine::TemplateRegistration kGround(blockTemplates::kGround, [] {
  game::tileVariations* look = block(blockTemplates::kGround, blocks::groundMeshes);
  look->isGround = true;
  GameObject* root = look->gameObject();
  root->setTag("ground");
  auto* nearPath = root->addComponent<game::nearPathAsigner>();
  nearPath->placeableArea = placeable(root, "ground", 0.0f);
  nearPath->planeVisualizerScript = root->getComponent<game::planeVisualizer>();
  terrainMarker(root, 0.0f);
  return root;
});

const engine::TemplateRegistration kBorder(blockTemplates::kBorder, [] {
  // The frame around the field: no terrain, so nothing is ever placed on it.
  game::tileVariations* look = block(blockTemplates::kBorder, blocks::borderMeshes);
  look->isGround = true;
  look->borderGround = true;
  return look->gameObject();
});

const engine::TemplateRegistration kMountain(blockTemplates::kMountain, [] {
  game::tileVariations* look = block(blockTemplates::kMountain, blocks::mountainMeshes);
  look->isMountain = true;
  GameObject* root = look->gameObject();
  root->getComponent<game::blockRotation>()->isMountain = true;
  root->setTag("ground");
  for (const Planet p : {Planet::ember, Planet::hydro}) {
    GameObject* extra = blocks::meshObject(p == Planet::ember ? "Ember Spire" : "Ice Crown", root->transform(),
                                  blocks::mountainExtra(p), blocks::blockMaterial(p));
    extra->setActive(false);
    look->mountainBlock[p == Planet::ember ? 0 : 1] = extra;
  }
  placeable(root, "hill", blocks::kMountainTop);
  terrainMarker(root, blocks::kMountainTop);
  return root;
});

const engine::TemplateRegistration kLowland(blockTemplates::kLowland, [] {
  game::tileVariations* look = block(blockTemplates::kLowland, blocks::lowlandMeshes);
  GameObject* root = look->gameObject();
  root->setTag("ground");
  placeable(root, "hole", blocks::kLowlandFloor, 1.56f);
  terrainMarker(root, blocks::kLowlandFloor);
  return root;
});

const engine::TemplateRegistration kWater(blockTemplates::kWater, [] {
  game::tileVariations* look = block(blockTemplates::kWater, blocks::waterBankMeshes);
  GameObject* root = look->gameObject();
  root->setTag("ground");
  GameObject* surface = blocks::meshObject("Water", root->transform(), blocks::waterSurfaceMesh(),
                                  blocks::waterMaterial(Planet::lunar, false));
  surface->transform()->setLocalPosition({0.0f, blocks::kWaterSurface, 0.0f});
  auto* water = surface->addComponent<game::waterOptimization>();
  for (const Planet p : blocks::kPlanets) {
    water->highQualityWater[static_cast<std::size_t>(p)] = blocks::waterMaterial(p, true);
    water->lowQualityWater[static_cast<std::size_t>(p)] = blocks::waterMaterial(p, false);
  }
  placeable(root, "water", blocks::kWaterSurface, 1.56f);
  root->getComponent<game::planeVisualizer>()->water = true;
  terrainMarker(root, blocks::kWaterSurface);
  return root;
});

const engine::TemplateRegistration kPath(blockTemplates::kPath, [] {
  // The path is never turned: its pieces must line up.
  game::tileVariations* look = block(blockTemplates::kPath, [](Planet) -> const blocks::MeshList& {
    return blocks::pathMeshes();
  }, false);
  look->isPath = true;
  look->meshRenderer->setSharedMaterial(blocks::pathMaterial());
  GameObject* root = look->gameObject();
  root->setTag("path");
  root->setLayer(engine::Layers::nameToLayer("path"));
  // The piece itself is the placeable: a ground anchor meets it by its tag.
  auto* box = root->addComponent<engine::BoxCollider>();
  box->setSize({2.0f, blocks::kPathTop + blocks::kBodyDepth, 2.0f});
  box->setCenter({0.0f, (blocks::kPathTop - blocks::kBodyDepth) * 0.5f, 0.0f});
  auto* creator = root->addComponent<game::pathCreator>();
  creator->path = root;
  GameObject* marker = GameObject::create("Way Point", root->transform());
  marker->setTag("wayPoint");
  marker->transform()->setLocalPosition({0.0f, blocks::kPathTop, 0.0f});
  marker->addComponent<game::wayPoint>();
  creator->pathPoints = {marker};
  creator->pathPointRemovers = GameObject::create("Path Point Removers", root->transform());
  return root;
});

}  // namespace
}  // namespace content
