// The weather's looks: rain falling over the field, wind and sand blowing across it from the west,
// the sandstorm's fog, and the lightning bolt with its flash; and the points bolts strike.
#include "content/environment/weatherContent.h"

#include <array>
#include <memory>
#include <string>

#include "content/environment/environmentTable.h"
#include "content/generation/blockMeshes.h"
#include "content/generation/mapLayout.h"
#include "content/looks/particleSheets.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderScene.h"
#include "game/environment/lightning.h"
#include "game/environment/weather.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr const char* kLightning = "Lightning";

// Rain falls from a sheet high over the field (the box's +z points down); wind and sand blow along
// +x, low over the blocks.
const ParticleSheet kRain{"Rain", {0.0f, 16.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {40.0f, 26.0f, 1.0f}, {18.0f, 24.0f},
                          {0.7f, 0.9f}, {0.14f, 0.22f}, {0.42f, 0.52f, 0.74f, 0.85f}, {0.36f, 0.46f, 0.7f, 0.5f},
                          1200.0f, 1300};
const ParticleSheet kWind{"Wind", {-22.0f, 2.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, {26.0f, 5.0f, 1.0f}, {10.0f, 16.0f},
                          {2.6f, 3.6f}, {0.03f, 0.06f}, {1.0f, 1.0f, 1.0f, 0.45f}, {1.0f, 1.0f, 1.0f, 0.0f}, 140.0f, 700};
const ParticleSheet kSand{"Sandstorm", {-22.0f, 2.5f, 0.0f}, {0.0f, 90.0f, 0.0f}, {26.0f, 6.0f, 1.0f}, {7.0f, 13.0f},
                          {3.2f, 5.0f}, {0.08f, 0.2f}, {0.88f, 0.64f, 0.4f, 0.75f}, {0.76f, 0.5f, 0.3f, 0.0f},
                          520.0f, 2600};

// --- the bolt ------------------------------------------------------------------------------------

std::shared_ptr<engine::Material> boltMaterial() {
  static const auto kMaterial = [] {
    const Color white{0.86f, 0.92f, 1.0f, 1.0f};
    auto m = engine::Material::create("Lightning", white, "Unlit");
    m->setEmission(white);
    return m;
  }();
  return kMaterial;
}

// The bolt's path from the cloud to the ground, its kinks fixed so that every bolt reads the same.
constexpr std::array<Vec3, 8> kBoltPath{{{0.5f, 18.0f, 0.2f},
                                         {-0.4f, 14.5f, -0.3f},
                                         {0.6f, 11.0f, 0.1f},
                                         {-0.2f, 8.0f, 0.5f},
                                         {0.5f, 5.5f, -0.2f},
                                         {-0.3f, 3.2f, 0.1f},
                                         {0.2f, 1.4f, -0.1f},
                                         {0.0f, 0.0f, 0.0f}}};

GameObject* bolt() {
  GameObject* root = GameObject::create(kLightning);
  root->setLayer(engine::kIgnoreRaycastLayer);
  root->addComponent<game::lightning>();
  // One cell wide and tall enough for the towers on the mountains.
  auto* reach = root->addComponent<engine::BoxCollider>();
  reach->setTrigger(true);
  reach->setSize({layout::kCellSize, 6.0f, layout::kCellSize});
  reach->setCenter({0.0f, 1.5f, 0.0f});

  static const auto kSegment = engine::Mesh::box({0.12f, 0.12f, 1.0f});
  for (std::size_t i = 0; i + 1 < kBoltPath.size(); ++i) {
    const Vec3 a = kBoltPath[i];
    const Vec3 b = kBoltPath[i + 1];
    const Vec3 along = b - a;
    const float length = glm::length(along);
    GameObject* piece = blocks::meshObject("Streak", root->transform(), kSegment, boltMaterial());
    piece->transform()->setLocalPosition((a + b) * 0.5f);
    piece->transform()->setLocalRotation(engine::lookRotation(along / length, {0.0f, 0.0f, 1.0f}));
    piece->transform()->setLocalScale({1.0f, 1.0f, length});
  }
  // The flash where it strikes: a glowing disc on the ground and a spray of sparks.
  static const auto kDisc = engine::Mesh::cylinder(0.9f, 0.04f, 20);
  blocks::meshObject("Flash", root->transform(), kDisc, boltMaterial())->transform()->setLocalPosition({0.0f, 0.1f, 0.0f});
  GameObject* sparks = GameObject::create("Sparks", root->transform());
  sparks->transform()->setLocalPosition({0.0f, 0.2f, 0.0f});
  auto* p = sparks->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::sphere;
  p->shapeRadius = 0.3f;
  p->looping = false;
  p->duration = 0.2f;
  p->rateOverTime = 0.0f;
  p->bursts = {{0.0f, 40}};
  p->startSpeed = {2.0f, 6.0f};
  p->startLifetime = {0.2f, 0.45f};
  p->startSize = {0.05f, 0.12f};
  p->startColor = {0.9f, 0.95f, 1.0f, 1.0f};
  p->endColor = {0.5f, 0.6f, 1.0f, 0.0f};
  p->gravity = 0.5f;
  // One material for every bolt's sparks: a storm drops a bolt every few seconds.
  static const auto kSparks = [] {
    auto m = engine::Material::create("Lightning sparks", engine::kColorWhite, "Unlit");
    m->setTransparent(true);
    return m;
  }();
  p->material = kSparks;
  return root;
}

const engine::TemplateRegistration kBoltTemplate(kLightning, bolt);

}  // namespace

void addWeatherLooks(game::weather& w) {
  w.rain = particleSheet(kRain);
  w.wind = particleSheet(kWind);
  w.sandstorm = particleSheet(kSand);
  w.lightning = kLightning;
  // Every cell of the field, and a spare last point, which the draw never reaches.
  for (int y = 0; y < layout::kRows; ++y) {
    for (int x = 0; x < layout::kCols; ++x) w.lightningImpactPoints.push_back(layout::cellPosition(x, y));
  }
  w.lightningImpactPoints.push_back(layout::cellPosition(layout::kCols / 2, layout::kRows / 2));
  // The sandstorm switches the fog on; until then it waits in the scene's settings.
  engine::RenderSettings& settings = engine::RenderScene::current().settings();
  settings.fogColor = environment::kSandstormFog;
  settings.fogMode = engine::RenderSettings::FogMode::exponentialSquared;
  settings.fogDensity = environment::kSandstormFogDensity;
}

}  // namespace content
