// The map's block templates: plains, mountain, water, lowland and border blocks whose look follows
// the planet, the path piece with its way point marker, and the holes, water and steam the
// terrain makes during a battle.
//
// A block is a root carrying its look components, a "Mesh" child that the look sinks or raises,
// and a "Placeable" child whose layer is the block's terrain for tower placement. Blocks a tower
// may stand on carry a "Terrain Marker" that placed towers occupy, and are tagged "ground". Every
// block's root has a trigger through which it hears the towers on it, and shakes.
//
// Sections: parts of a block · the map's blocks · blocks the terrain adds.
#include <memory>
#include <string>
#include <string_view>

#include "content/generation/blockMeshes.h"
#include "content/generation/blockTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderer.h"
#include "game/enemies/wayPoint.h"
#include "game/environment/evaporatedHole.h"
#include "game/environment/evaporation.h"
#include "game/environment/holeToWater.h"
#include "game/environment/shaking.h"
#include "game/environment/waterToHole.h"
#include "game/generation/blockRotation.h"
#include "game/generation/pathCreator.h"
#include "game/generation/tileVariations.h"
#include "game/generation/waterOptimization.h"
#include "game/placement/isBlockTaken.h"
#include "game/placement/nearPathAsigner.h"
#include "game/placement/planeVisualizer.h"
#include "game/ui/effectDestroyer.h"

namespace content {
namespace {

using blocks::Planet;
using engine::GameObject;
using engine::Vec3;

// --- parts of a block ----------------------------------------------------------------------------

// A block's trigger reaches from a little under its surface to a little over it, into the towers
// standing on it and clear of its neighbours' bodies.
constexpr float kTriggerDepth = 0.5f;
constexpr float kTriggerRise = 0.2f;
// Blocks laid edge to edge never touch: a hole reaches this far into each neighbour, deep under
// the surfaces where only the water's contact part lies, so that the water beside it meets it.
constexpr float kHoleReach = 0.1f;
constexpr float kReachTop = blocks::kLowlandFloor - blocks::kBodyDepth + 0.5f;
constexpr float kReachBottom = blocks::kLowlandFloor - blocks::kBodyDepth + 0.05f;
// The water's contact part reaches down past the deepest hole's reach; it stands this far above
// the block, so that the hole the water drains into lies level with the water it replaces.
constexpr float kContactBottom = kReachBottom - 0.5f;
constexpr float kDrainLift = 0.3f;

void triggerBox(GameObject* go, float bottom, float top, float width) {
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setTrigger(true);
  box->setSize({width, top - bottom, width});
  box->setCenter({0.0f, (bottom + top) * 0.5f, 0.0f});
}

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
  const std::string_view terrain = layer;
  state->ground = terrain == "ground";
  state->hill = terrain == "hill";
  state->water = terrain == "water";
  state->hole = terrain == "hole";
  // The tint goes on the block's look; a water block's on its surface, set where it is made.
  if (auto* look = root->getComponent<game::tileVariations>()) state->meshRenderer = look->meshRenderer;
  state->alreadyInstanciated = true;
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

// The root's trigger, the towers it hears touching the block (`type` the block type letter, none
// for blocks nothing stands on) and the shaking that throws down what it touches. The shaking goes
// last: it takes the block's rest position after the turn's height jitter.
void contactsAndShaking(GameObject* root, float top, const char* type = nullptr) {
  triggerBox(root, top - kTriggerDepth, top + kTriggerRise, 2.0f);
  if (type) root->addComponent<game::isBlockTaken>()->type = type;
  root->addComponent<game::shaking>();
}

// White puffs rising from boiling water, gone after a few seconds.
GameObject* steamCloud(engine::Transform* parent) {
  static const auto kMaterial = [] {
    auto m = engine::Material::create("Steam", engine::kColorWhite, "Unlit");
    m->setTransparent(true);
    return m;
  }();
  GameObject* go = GameObject::create(blockTemplates::kSteam, parent);
  go->setLayer(engine::kIgnoreRaycastLayer);
  // The cone points up.
  go->transform()->setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* p = go->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::cone;
  p->shapeRadius = 0.7f;
  p->coneAngle = 20.0f;
  p->looping = false;
  p->duration = 2.0f;
  p->rateOverTime = 35.0f;
  p->startSpeed = {0.6f, 1.4f};
  p->startLifetime = {1.2f, 2.2f};
  p->startSize = {0.25f, 0.6f};
  p->startColor = {0.95f, 0.97f, 1.0f, 0.75f};
  p->endColor = {0.85f, 0.88f, 0.92f, 0.0f};
  p->gravity = -0.03f;
  p->maxParticles = 120;
  p->material = kMaterial;
  go->addComponent<game::effectDestroyer>()->timerToDestroy = 4.5f;
  return go;
}

using MeshSet = const blocks::MeshList& (*)(Planet);

// The root, its look and turn, and the mesh child showing the lunar look until the block starts.
game::tileVariations* block(const char* name, MeshSet meshes, bool turns = true) {
  GameObject* root = GameObject::create(name);
  // Out of the way of rays that see triggers: the root's trigger is for contacts only.
  root->setLayer(engine::kIgnoreRaycastLayer);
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

// The hole of a lowland block: it fills with water, and on the ember planet drains the water it
// touches, only while enabled.
game::holeToWater* hole(GameObject* root, bool enabled) {
  root->setTag("ground");
  placeable(root, "hole", blocks::kLowlandFloor, 1.56f);
  terrainMarker(root, blocks::kLowlandFloor);
  auto* h = root->addComponent<game::holeToWater>();
  h->water = blockTemplates::kFloodWater;
  h->hole = blockTemplates::kEvaporatedHole;
  h->setEnabled(enabled);
  triggerBox(root, kReachBottom, kReachTop, 2.0f + 2.0f * kHoleReach);
  contactsAndShaking(root, blocks::kLowlandFloor, "h");
  return h;
}

// A water block: its surface, its steam for the day it boils away, and the part tagged "water"
// through which a hole beside it fills from it or drains it.
GameObject* waterBlock(const char* name, bool turns) {
  game::tileVariations* look = block(name, blocks::waterBankMeshes, turns);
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
  root->getComponent<game::planeVisualizer>()->meshRenderer = surface->getComponent<engine::MeshRenderer>();
  terrainMarker(root, blocks::kWaterSurface);

  GameObject* steam = steamCloud(root->transform());
  steam->transform()->setLocalPosition({0.0f, blocks::kWaterSurface, 0.0f});
  steam->setActive(false);
  auto* boil = root->addComponent<game::evaporation>();
  boil->steamParticles = steam;
  boil->holeTile = blockTemplates::kEvaporatedHole;
  boil->parentObj = root;
  boil->steamTemplate = blockTemplates::kSteam;

  GameObject* contact = GameObject::create("Water Contact", root->transform());
  contact->setTag("water");
  contact->setLayer(engine::kIgnoreRaycastLayer);
  contact->transform()->setLocalPosition({0.0f, kDrainLift, 0.0f});
  triggerBox(contact, kContactBottom - kDrainLift, blocks::kWaterSurface - kDrainLift, 2.0f);
  contact->addComponent<game::waterToHole>()->hole = blockTemplates::kDrainedHole;

  contactsAndShaking(root, blocks::kWaterSurface, "w");
  return root;
}

// --- the map's blocks ----------------------------------------------------------------------------

const engine::TemplateRegistration kGround(blockTemplates::kGround, [] {
  game::tileVariations* look = block(blockTemplates::kGround, blocks::groundMeshes);
  look->isGround = true;
  GameObject* root = look->gameObject();
  root->setTag("ground");
  auto* nearPath = root->addComponent<game::nearPathAsigner>();
  nearPath->placeableArea = placeable(root, "ground", 0.0f);
  nearPath->planeVisualizerScript = root->getComponent<game::planeVisualizer>();
  terrainMarker(root, 0.0f);
  contactsAndShaking(root, 0.0f, "g");
  return root;
});

const engine::TemplateRegistration kBorder(blockTemplates::kBorder, [] {
  // The frame around the field: no terrain, so nothing is ever placed on it.
  game::tileVariations* look = block(blockTemplates::kBorder, blocks::borderMeshes);
  look->isGround = true;
  look->borderGround = true;
  contactsAndShaking(look->gameObject(), blocks::kBorderTop);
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
  contactsAndShaking(root, blocks::kMountainTop, "m");
  return root;
});

const engine::TemplateRegistration kLowland(blockTemplates::kLowland, [] {
  // A hydro battle opens in the rain: the map's holes would all flood at once, so they stay dry.
  game::tileVariations* look = block(blockTemplates::kLowland, blocks::lowlandMeshes);
  hole(look->gameObject(), false);
  return look->gameObject();
});

const engine::TemplateRegistration kWater(blockTemplates::kWater, [] { return waterBlock(blockTemplates::kWater, true); });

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
  // The path tints red under every tower but those that stand on it; no tower occupies it.
  auto* state = root->addComponent<game::planeVisualizer>();
  state->path = true;
  state->meshRenderer = look->meshRenderer;
  state->alreadyInstanciated = true;
  contactsAndShaking(root, blocks::kPathTop);
  return root;
});

// --- blocks the terrain adds ---------------------------------------------------------------------
// They come unturned, so each lies square on its cell and rests exactly where it was made.

const engine::TemplateRegistration kEvaporatedHole(blockTemplates::kEvaporatedHole, [] {
  game::tileVariations* look = block(blockTemplates::kEvaporatedHole, blocks::lowlandMeshes, false);
  GameObject* root = look->gameObject();
  // Dry for its first 1.5 s, so the water that boiled away here does not fill it again.
  root->addComponent<game::evaporatedHole>()->_holeToWater = hole(root, false);
  return root;
});

const engine::TemplateRegistration kDrainedHole(blockTemplates::kDrainedHole, [] {
  game::tileVariations* look = block(blockTemplates::kDrainedHole, blocks::lowlandMeshes, false);
  hole(look->gameObject(), true);
  return look->gameObject();
});

const engine::TemplateRegistration kFloodWater(blockTemplates::kFloodWater,
                                               [] { return waterBlock(blockTemplates::kFloodWater, false); });

const engine::TemplateRegistration kSteam(blockTemplates::kSteam, [] { return steamCloud(nullptr); });

}  // namespace
}  // namespace content
