#include "content/scenes/battlefield.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/generation/blockMeshes.h"
#include "content/generation/blockTemplates.h"
#include "content/enemies/enemyTemplates.h"
#include "content/generation/mapLayout.h"
#include "content/looks/particleSheets.h"
#include "content/ui/uiAnimations.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/enemies/waveGenerator.h"
#include "game/generation/borderSpawner.h"
#include "game/generation/groundGenerator.h"
#include "game/generation/levelGenerator.h"
#include "game/generation/levelPlanner.h"
#include "game/run/Base.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace layout = content::layout;

// Sky and fog per planet, lunar, ember, hydro: the black of space over grey dust, a rust dusk over
// the dunes, a pale winter sky over the ice.
struct PlanetAir {
  const char* name;
  Color zenith, horizon, fog;
};
constexpr PlanetAir kAir[3] = {
    {"Lunar", {0.01f, 0.01f, 0.04f, 1}, {0.16f, 0.17f, 0.24f, 1}, {0.09f, 0.10f, 0.15f, 1}},
    {"Ember", {0.42f, 0.18f, 0.12f, 1}, {0.96f, 0.58f, 0.32f, 1}, {0.40f, 0.19f, 0.11f, 1}},
    {"Hydro", {0.38f, 0.55f, 0.78f, 1}, {0.86f, 0.91f, 0.97f, 1}, {0.60f, 0.70f, 0.82f, 1}},
};


std::string cellName(const char* kind, int x, int y) { return engine::cat(kind, " ", x, " ", y); }

void camera() {
  GameObject* go = GameObject::create("Main Camera");
  go->setTag("MainCamera");
  go->transform()->setPosition(layout::kCameraPosition);
  go->transform()->setEulerAngles({layout::kCameraPitch, 0.0f, 0.0f});
  auto* cam = go->addComponent<engine::Camera>();
  cam->fieldOfView = layout::kCameraFieldOfView;
  cam->backgroundColor = kAir[0].horizon;
}

engine::Light* sun() {
  GameObject* go = GameObject::create("Directional Light");
  // From the upper left, behind the camera, so the blocks' faces towards the player are lit.
  go->transform()->setEulerAngles({52.0f, 35.0f, 0.0f});
  auto* light = go->addComponent<engine::Light>();
  light->colorTemperature = 6500.0f;
  return light;
}

// Ambience particles: snow falling from a sheet high over the field (the box's +z points down),
// and dust drifting east on the desert wind, low over the blocks.
const ParticleSheet kEmberDust{"Ember Ambience", {-2.0f, 2.5f, 0.0f}, {0.0f, 90.0f, 0.0f}, {26.0f, 4.0f, 40.0f},
                               {0.6f, 1.4f}, {8.0f, 12.0f}, {0.05f, 0.14f}, {1.0f, 0.72f, 0.42f, 0.8f},
                               {0.9f, 0.5f, 0.3f, 0.0f}, 60.0f, 1000};
const ParticleSheet kHydroSnow{"Hydro Ambience", {0.0f, 14.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {40.0f, 26.0f, 1.0f},
                               {1.2f, 2.0f}, {8.0f, 10.0f}, {0.08f, 0.16f}, {1.0f, 1.0f, 1.0f, 0.9f},
                               {1.0f, 1.0f, 1.0f, 0.5f}, 150.0f, 2000};

// Each kind's own model wears its own copy of the base material.
std::vector<std::shared_ptr<engine::Material>> baseMaterials() {
  std::vector<std::shared_ptr<engine::Material>> list;
  for (int kind = 0; kind < blocks::kBaseKinds; ++kind) {
    auto m = engine::Material::create(engine::cat("Base ", kind), engine::kColorWhite);
    m->setFloat("_Smoothness", 0.35f);
    list.push_back(std::move(m));
  }
  return list;
}

// The guard of base kind 4: a soldier in olive drab beside the dome.
GameObject* soldierProtector(GameObject* base) {
  static const auto kBody = engine::Mesh::cylinder(0.16f, 0.5f, 12);
  static const auto kHead = engine::Mesh::sphere(0.13f, 8, 12);
  static const auto kMaterial = engine::Material::create("Soldier Protector", Color(0.36f, 0.42f, 0.22f, 1.0f));
  GameObject* go = blocks::meshObject("Soldier Protector", base->transform(), kBody, kMaterial);
  go->transform()->setLocalPosition({0.95f, 0.55f, -0.55f});
  blocks::meshObject("Head", go->transform(), kHead, kMaterial)->transform()->setLocalPosition({0.0f, 0.38f, 0.0f});
  go->setActive(false);
  return go;
}

GameObject* base(bool continuedRun) {
  GameObject* go = blocks::meshObject("Base", nullptr, blocks::baseMesh(), blocks::baseMaterial());
  go->setTag("base");
  go->setLayer(engine::Layers::nameToLayer("tower"));
  auto* b = go->addComponent<game::Base>();
  b->loadedLevel = continuedRun;
  b->isLoadedLevel = continuedRun;
  b->meshFilter = go->getComponent<engine::MeshFilter>();
  b->meshRenderer = go->getComponent<engine::MeshRenderer>();
  b->models = blocks::baseMeshes();
  b->materials = baseMaterials();
  b->soldierProtector = soldierProtector(go);
  b->damageNumber = enemies::kDamageNumber;
  b->slider = enemies::addHealthBar(go, 2.6f, 1.6f);
  b->fadingCanvasGroup = b->slider;
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({1.8f, 2.2f, 1.8f});
  box->setCenter({0.0f, 1.1f, 0.0f});
  // What an enemy walks into at the base: it reaches the dome's ring before it is taken.
  auto* reach = go->addComponent<engine::BoxCollider>();
  reach->setTrigger(true);
  reach->setSize({1.2f, 2.2f, 1.2f});
  reach->setCenter({0.0f, 1.1f, 0.0f});
  // Until the route places it, it waits in the middle of the field, under the loading overlay.
  go->transform()->setPosition(layout::cellPosition(layout::kCols / 2, layout::kRows / 2));
  return go;
}

GameObject* arrows(const char* name, const Vec3& position) {
  GameObject* go = blocks::meshObject(name, nullptr, blocks::arrowMesh(), blocks::arrowMaterial());
  go->transform()->setPosition(position);
  // Lying flat and pointing along +x, into the field from its entry.
  go->transform()->setEulerAngles({-90.0f, 0.0f, 0.0f});
  return go;
}

// The most enemies of each level a wave brings; past it a level grows in health. Level 0's count
// stops growing at 51 on its own.
constexpr game::waveComposition kWaveCaps{60, 45, 40, 35, 30, 26, 22, 18, 15, 12};

// A ring of violet sparks swirling up where the path enters the field.
GameObject* spawnAnimation(engine::Transform* at) {
  GameObject* go = GameObject::create("Spawn Animation");
  go->transform()->setPosition(at->position());
  go->transform()->setEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* ps = go->addComponent<engine::ParticleSystem>();
  // Its cone points up (local +z turned to world +y).
  ps->shape = engine::ParticleSystem::Shape::cone;
  ps->shapeRadius = 0.7f;
  ps->coneAngle = 12.0f;
  ps->startSpeed = {0.6f, 1.4f};
  ps->startLifetime = {0.6f, 1.1f};
  ps->startSize = {0.06f, 0.14f};
  ps->startColor = {0.75f, 0.45f, 1.0f, 0.9f};
  ps->endColor = {0.4f, 0.2f, 1.0f, 0.0f};
  ps->rateOverTime = 40.0f;
  ps->maxParticles = 120;
  auto material = engine::Material::create("Spawn Animation particles", engine::kColorWhite, "Unlit");
  material->setTransparent(true);
  ps->material = material;
  go->setActive(false);
  return go;
}

bool isEntry(int x, int y) { return y == layout::kEntryRow && x < 0; }

}  // namespace

game::Base* addBase(bool continuedRun) {
  GameObject* go = base(continuedRun);
  if (auto* route = engine::world().findObjectOfType<game::wayPointsFinder>(true)) route->_Base = go;
  return go->getComponent<game::Base>();
}

engine::Light* buildBattlefield(bool continuedRun) {
  engine::RenderSettings& settings = engine::RenderScene::current().settings();
  settings.ambientColor = {0.40f, 0.40f, 0.45f, 1.0f};
  settings.skyColor = kAir[0].horizon;
  camera();
  engine::Light* light = sun();

  // The map builder first: its start lays the path before the border anchors append theirs.
  GameObject* level = GameObject::create("Level");
  auto* map = level->addComponent<game::levelGenerator>();
  if (!continuedRun) level->addComponent<game::levelPlanner>();
  map->isLoadedLevel = continuedRun;
  map->primaryLight = light;
  map->pathObject = blockTemplates::kPath;
  map->borders = {blockTemplates::kBorder};
  map->grounds = blockTemplates::lunarGrounds();
  map->groundsEmber = blockTemplates::emberGrounds();
  map->groundsHydro = blockTemplates::hydroGrounds();

  GameObject* grid = GameObject::create("Grid");
  for (int y = 0; y < layout::kRows; ++y) {
    std::vector<GameObject*>& row = *map->row(y);
    for (int x = 0; x < layout::kCols; ++x) {
      GameObject* anchor = GameObject::create(cellName("Cell", x, y), grid->transform());
      anchor->transform()->setPosition(layout::cellPosition(x, y));
      row.push_back(anchor);
    }
  }

  if (!continuedRun) {
    GameObject* grounds = GameObject::create("Ground Anchors");
    for (int y = 0; y < layout::kRows; ++y) {
      for (int x = 0; x < layout::kCols; ++x) {
        GameObject* anchor = GameObject::create(cellName("Ground Anchor", x, y), grounds->transform());
        anchor->transform()->setPosition(layout::cellPosition(x, y));
        // Out of every ray's way; a trigger so that the path piece on its cell meets it.
        anchor->setLayer(engine::kIgnoreRaycastLayer);
        anchor->addComponent<game::groundGenerator>();
        auto* box = anchor->addComponent<engine::BoxCollider>();
        box->setTrigger(true);
        box->setSize(Vec3(1.0f));
      }
    }
    GameObject* borders = GameObject::create("Border Anchors");
    const int r = layout::kBorderRings;
    for (int y = -r; y < layout::kRows + r; ++y) {
      for (int x = -r; x < layout::kCols + r; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < layout::kCols && y < layout::kRows;
        if (inside || isEntry(x, y)) continue;
        GameObject* anchor = GameObject::create(cellName("Border Anchor", x, y), borders->transform());
        anchor->transform()->setPosition(layout::cellPosition(x, y));
        anchor->addComponent<game::borderSpawner>();
      }
    }
  }

  // The causeway enemies come in by, through the border to the path's first cell.
  for (int x = -layout::kBorderRings; x < 0; ++x) {
    GameObject* entry = blocks::meshObject("Entry", nullptr, blocks::pathMeshes()[static_cast<std::size_t>(-x)],
                                   blocks::pathMaterial());
    entry->transform()->setPosition(layout::cellPosition(x, layout::kEntryRow));
  }

  // The mist the floating field stands in.
  GameObject* fog = GameObject::create("Fog");
  fog->transform()->setPosition({0.0f, -3.0f, 0.0f});
  fog->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::plane(400.0f, 400.0f));
  auto* fogRenderer = fog->addComponent<engine::MeshRenderer>();
  map->fogRenderer = fogRenderer;
  for (std::size_t i = 0; i < 3; ++i) {
    map->skyboxes[i] = engine::Material::create(std::string(kAir[i].name) + " sky", kAir[i].zenith, "Skybox");
    map->skyboxes[i]->setColor("_GroundColor", kAir[i].horizon);
    map->fogMaterials[i] = engine::Material::create(std::string(kAir[i].name) + " fog", kAir[i].fog, "Unlit");
  }
  fogRenderer->setSharedMaterial(map->fogMaterials[0]);
  // Each planet's ambience in its desktop and phone variants.
  auto ambience = [](const ParticleSheet& sheet) {
    engine::GameObject* effect = effectVariants(sheet.name, [&sheet](float share) {
      ParticleSheet variant = sheet;
      variant.rate *= share;
      variant.maxParticles = static_cast<int>(static_cast<float>(variant.maxParticles) * share);
      return particleSheet(variant);
    });
    effect->setActive(false);
    return effect;
  };
  map->particlesAmbiance = {ambience(kEmberDust), ambience(kHydroSnow)};

  GameObject::create("Way Points")->addComponent<game::wayPointsFinder>();

  GameObject* waves = GameObject::create("Wave Generator");
  auto* generator = waves->addComponent<game::waveGenerator>();
  GameObject* spawn = GameObject::create("Spawn Point", waves->transform());
  spawn->transform()->setPosition(layout::cellPosition(-layout::kBorderRings, layout::kEntryRow) +
                                  Vec3(0.0f, blocks::kPathTop, 0.0f));
  generator->spawnPoint = spawn->transform();
  generator->spawnPoint2 = GameObject::create("Spawn Point 2", waves->transform())->transform();
  generator->arrowsObj = arrows("Arrows", layout::cellPosition(-1, layout::kEntryRow) + Vec3(0.0f, blocks::kPathTop, 0.0f));
  generator->arrowsObj2 = arrows("Arrows 2", Vec3(0.0f));
  generator->arrowsObj2->setActive(false);
  const auto& levels = enemies::levelTemplates();
  std::copy(levels.begin(), levels.end(), generator->enemies.begin());
  generator->maxWaveSize = kWaveCaps;
  generator->miniBosses = enemies::miniBossTemplates();
  generator->bosses = enemies::bossTemplates();
  generator->spawnAnimation = spawnAnimation(spawn->transform());
  return light;
}

}  // namespace content
