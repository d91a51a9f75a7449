#include "content/scenes/mainMenuWorld.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/progression/screenParts.h"
#include "content/ui/paint.h"
#include "content/ui/uiAnimations.h"
#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ui/rotatingViews.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "game/ui/mainMenu.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

const Vec3 kCameraPosition{0.0f, 3.5f, -12.0f};
// Tilted up a little, so that the horizon sits low and the sky holds the title.
const Vec3 kCameraEuler{-6.0f, 0.0f, 0.0f};

const Color kZenith{0.05f, 0.05f, 0.14f, 1.0f};
const Color kHorizon{0.78f, 0.42f, 0.25f, 1.0f};
// The sun is low, behind the camera on the left: the dunes' faces toward the player catch it and
// the hollows between them stay in shade, which shows their shape.
const Vec3 kTowardSun{-0.55f, 0.3f, -0.78f};

// The ship's loop over the dunes on the right of the view, clear of the title and the buttons.
const Vec3 kShipPoints[] = {{2.0f, 6.0f, 6.0f}, {9.0f, 7.5f, 10.0f}, {5.0f, 5.0f, 3.0f}};

const Vec3 kMoonPosition{72.0f, 52.0f, 132.0f};
constexpr float kMoonRadius = 25.0f;

// The sand from a little behind the camera to far beyond what the haze lets through.
constexpr float kSandNear = -14.0f;
constexpr float kSandFar = 200.0f;
constexpr float kSandHalfWidth = 232.0f;
constexpr int kSandColumns = 116;
constexpr int kSandRows = 90;
// Distance over which the dunes fade into the evening haze.
constexpr float kHazeDistance = 160.0f;

struct Sand {
  float height;
  // 0 deep in a hollow or on a slip face, 1 on a crest: the shade baked into the sand's colour.
  float exposure;
};

// Rows of dunes across the view, as the wind builds them: a long gentle rise toward the crest,
// then a short steep slip face behind it; taller the farther they are.
Sand sandAt(float x, float z) {
  const float u = (z + 4.0f * std::sin(x * 0.06f) + 2.0f * std::sin(x * 0.17f + 1.0f)) / 24.0f;
  const float row = std::floor(u);
  const float p = u - row;
  constexpr float kCrest = 0.72f;
  constexpr float kHalfPi = 1.5707963f;
  const float shape = p < kCrest ? std::sin(p / kCrest * kHalfPi)
                                 : std::pow(std::cos((p - kCrest) / (1.0f - kCrest) * kHalfPi), 2.0f);
  const float size = 0.55f + 0.45f * paint::valueNoise(x / 30.0f, row * 7.0f);
  const float amplitude = 2.0f + 11.0f * glm::smoothstep(20.0f, 110.0f, z);
  const float height =
      amplitude * shape * size + 1.2f * paint::valueNoise(x / 25.0f + 3.0f, z / 25.0f + 8.0f) - 0.6f;
  return {height, p < kCrest ? shape : 0.35f * shape};
}

std::shared_ptr<engine::Mesh> sandMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    engine::MeshBuilder b;
    for (int row = 0; row < kSandRows; ++row) {
      // Rows closer together near the camera, where a dune covers more of the screen.
      const float t = static_cast<float>(row) / (kSandRows - 1);
      const float z = kSandNear + (kSandFar - kSandNear) * std::pow(t, 1.6f);
      for (int column = 0; column <= kSandColumns; ++column) {
        const float x = -kSandHalfWidth + 2.0f * kSandHalfWidth * static_cast<float>(column) / kSandColumns;
        const Sand here = sandAt(x, z);
        const Vec3 p{x, here.height, z};
        const Color grain = glm::mix(Color(0.62f, 0.38f, 0.22f, 1.0f), Color(0.82f, 0.56f, 0.34f, 1.0f),
                                     paint::valueNoise(x / 9.0f, z / 9.0f));
        const Color sand = grain * (0.55f + 0.6f * here.exposure);
        const float haze = 0.7f * (1.0f - std::exp(-glm::length(p - kCameraPosition) / kHazeDistance));
        b.addVertex(p, engine::kVec3Up, {x, z}, glm::mix(sand, kHorizon, haze));
      }
    }
    const auto at = [](int row, int column) {
      return static_cast<std::uint32_t>(row * (kSandColumns + 1) + column);
    };
    for (int row = 0; row + 1 < kSandRows; ++row) {
      for (int column = 0; column < kSandColumns; ++column) {
        b.addTriangle(at(row, column), at(row + 1, column), at(row, column + 1));
        b.addTriangle(at(row, column + 1), at(row + 1, column), at(row + 1, column + 1));
      }
    }
    auto built = b.build("menu dunes");
    built->recalculateNormals();
    return built;
  }();
  return mesh;
}

// The lunar planet: grey highlands, dark plains and bright-rimmed craters painted on the sphere.
std::shared_ptr<engine::Mesh> moonMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    auto built = engine::Mesh::sphere(1.0f, 32, 64);
    std::vector<Color> colors;
    colors.reserve(built->vertices().size());
    for (const Vec3& v : built->vertices()) {
      const Vec3 n = glm::normalize(v);
      float albedo = 0.55f + 0.3f * paint::valueNoise(n.x * 4.0f + n.z * 2.0f + 2.0f, n.y * 4.0f + 5.0f);
      if (paint::valueNoise(n.x * 2.5f + n.z * 1.5f + 40.0f, n.y * 2.5f + 12.0f) > 0.6f) albedo *= 0.65f;
      const float crater = paint::valueNoise(n.x * 11.0f + n.z * 5.0f + 70.0f, n.y * 11.0f + 90.0f);
      if (crater > 0.7f) albedo *= crater > 0.74f ? 0.75f : 1.2f;
      // Cool grey, so that the warm evening light leaves it grey rather than brown.
      colors.emplace_back(0.82f * albedo, 0.88f * albedo, 1.0f * albedo, 1.0f);
    }
    built->setColors(std::move(colors));
    return built;
  }();
  return mesh;
}

// A small saucer-shaped shuttle: it reads the same from every side, so it needs no turning.
std::shared_ptr<engine::Mesh> shipMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    engine::MeshBuilder b;
    b.addMesh(*engine::Mesh::sphere(1.0f, 10, 28), glm::scale(engine::Mat4(1.0f), Vec3(1.0f, 0.26f, 1.0f)));
    // The hull, with the drive housing under it; then the glass dome; then the rim lights.
    b.addMesh(*engine::Mesh::cylinder(0.32f, 0.3f, 20), glm::translate(engine::Mat4(1.0f), Vec3(0.0f, -0.2f, 0.0f)));
    b.beginSubMesh();
    b.addMesh(*engine::Mesh::sphere(0.42f, 8, 20), glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.16f, 0.0f)));
    b.beginSubMesh();
    constexpr int kLights = 8;
    for (int i = 0; i < kLights; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kLights;
      b.addMesh(*engine::Mesh::sphere(0.07f, 4, 8),
                glm::translate(engine::Mat4(1.0f), Vec3(0.86f * std::cos(a), -0.04f, 0.86f * std::sin(a))));
    }
    return b.build("menu ship");
  }();
  return mesh;
}

std::shared_ptr<engine::Material> glowing(const char* name, Color color, Color glow) {
  auto m = engine::Material::create(name, color);
  m->setEmission(glow);
  return m;
}

engine::GameObject* meshObject(const char* name, std::shared_ptr<engine::Mesh> mesh,
                               std::vector<std::shared_ptr<engine::Material>> materials) {
  auto* go = engine::GameObject::create(name);
  go->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
  go->addComponent<engine::MeshRenderer>()->setSharedMaterials(std::move(materials));
  return go;
}

void buildSandstorm(engine::GameObject* sandstorm, float share) {
  // Blows from left to right across the dunes in front of the camera.
  sandstorm->transform()->setPosition({0.0f, 1.8f, 14.0f});
  sandstorm->transform()->setEulerAngles({0.0f, 90.0f, 0.0f});
  auto* p = sandstorm->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::box;
  p->shapeSize = {30.0f, 3.5f, 60.0f};
  p->startLifetime = {4.0f, 7.0f};
  p->startSpeed = {5.0f, 9.0f};
  p->startSize = {0.08f, 0.24f};
  p->startColor = {0.86f, 0.64f, 0.4f, 0.4f};
  p->endColor = {0.86f, 0.6f, 0.36f, 0.0f};
  p->rateOverTime = 240.0f * share;
  p->maxParticles = static_cast<int>(1800.0f * share);
  auto sand = engine::Material::create("menu sand grains", engine::kColorWhite);
  sand->setTransparent(true);
  p->material = std::move(sand);
}

}  // namespace

void buildMainMenuWorld(game::mainMenu& menu) {
  auto* camera = engine::GameObject::create("Main Camera");
  camera->setTag("MainCamera");
  camera->transform()->setPosition(kCameraPosition);
  camera->transform()->setEulerAngles(kCameraEuler);
  auto* view = camera->addComponent<engine::Camera>();
  view->backgroundColor = kHorizon;
  // The profile screens' models stand on a stage of their own, seen only by their views.
  view->cullingMask = ~(engine::LayerMask{1} << progression::kModelViewLayer);

  auto* sun = engine::GameObject::create("Sun");
  sun->transform()->setRotation(engine::lookRotation(-glm::normalize(kTowardSun)));
  auto* light = sun->addComponent<engine::Light>();
  light->colorTemperature = 3000.0f;
  light->intensity = 1.15f;

  engine::RenderSettings& settings = engine::world().system<engine::RenderScene>().settings();
  auto sky = engine::Material::create("menu sky", kZenith, "Skybox");
  sky->setColor("_GroundColor", kHorizon);
  settings.skybox = std::move(sky);
  settings.skyColor = kHorizon;
  settings.ambientColor = {0.42f, 0.3f, 0.3f, 1.0f};

  meshObject("Dunes", sandMesh(), {engine::Material::create("menu sand", engine::kColorWhite)});
  // A faint glow keeps its night side from going flat black against the sky.
  auto* moon =
      meshObject("Lunar Planet", moonMesh(), {glowing("menu moon", engine::kColorWhite, {0.03f, 0.03f, 0.04f, 1.0f})});
  moon->transform()->setPosition(kMoonPosition);
  moon->transform()->setLocalScale(Vec3(kMoonRadius));
  // One slow turn every two minutes.
  moon->addComponent<game::RotatingCamera>()->rotationSpeed = 120.0f;

  auto* points = engine::GameObject::create("Ship Points");
  int index = 0;
  for (const Vec3& p : kShipPoints) {
    auto* point = engine::GameObject::create(engine::cat("Ship Point ", ++index), points->transform());
    point->transform()->setPosition(p);
    menu.shipPoints.emplace_back(point);
  }
  auto* ship = meshObject("Ship", shipMesh(),
                          {engine::Material::create("menu ship hull", {0.62f, 0.64f, 0.7f, 1.0f}),
                           glowing("menu ship dome", {0.3f, 0.75f, 1.0f, 1.0f}, {0.15f, 0.5f, 0.8f, 1.0f}),
                           glowing("menu ship lights", {1.0f, 0.7f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.2f, 1.0f})});
  ship->transform()->setLocalScale(Vec3(1.0f));
  // It sets off from the last point toward the first.
  ship->transform()->setPosition(kShipPoints[2]);
  menu.ship = ship;

  menu.sandstorm = effectVariants("Sandstorm", [](float share) {
    auto* variant = engine::GameObject::create("Sandstorm");
    buildSandstorm(variant, share);
    return variant;
  });
}

}  // namespace content
