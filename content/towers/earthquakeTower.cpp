// The earthquake tower's authored values, one row per form, and its model put together from the
// engine's primitives.
#include "content/towers/earthquakeTower.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/generation/blockMeshes.h"
#include "content/towers/towerParts.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/tween/tween.h"
#include "game/gadgets/earthquake.h"
#include "game/placement/RangeVisualizer.h"
#include "game/ui/effectDestroyer.h"

namespace content::towers {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kPlains = 0;

struct Quake {
  // The evolution node; empty for the basic tower.
  const char* code;
  float range;
  float dps;
  float slowingPercent;
  // 0 shakes for good.
  float duration;
};

// A line's nodes reach at least as far as their parent.
const std::array<Quake, 7> kQuakes{{
    {"", 5.0f, 1.0f, 0.0f, 2.0f},
    {"A1", 5.0f, 1.0f, 0.3f, 2.0f},
    {"B1", 5.0f, 1.6f, 0.3f, 2.0f},
    {"B2", 5.5f, 1.0f, 0.3f, 3.0f},
    {"A2", 5.0f, 1.0f, 0.0f, 0.0f},
    {"B3", 5.0f, 1.6f, 0.0f, 0.0f},
    {"B4", 6.0f, 1.2f, 0.0f, 0.0f},
}};

// The shock wave runs from the plate's edge to most of the quake's reach.
constexpr float kRingStart = 0.6f;
constexpr float kRingEnd = 4.5f;
constexpr float kRingSeconds = 0.7f;

constexpr float kBaseNormal = 0.3f;
constexpr float kBaseUp = 0.7f;
constexpr float kBaseDown = 0.15f;

const Quake& quakeOf(std::string_view code) {
  for (const Quake& q : kQuakes) {
    if (code == q.code) return q;
  }
  return kQuakes[0];
}

std::shared_ptr<engine::Material> paint(const char* name, engine::Color color) {
  return engine::Material::create(name, color);
}


// A plate on the ground, a piston base moving over it and a pylon standing on the base.
void piston(GameObject* root, game::earthquake& q) {
  static const auto kPlate = engine::Mesh::cylinder(0.6f, 0.12f, 16);
  static const auto kBase = engine::Mesh::cylinder(0.45f, 0.3f, 16);
  static const auto kPylon = engine::Mesh::cone(0.3f, 1.1f, 4);
  static const auto kIron = paint("Quake plate", {0.35f, 0.3f, 0.28f, 1.0f});
  static const auto kBronze = paint("Quake piston", {0.6f, 0.42f, 0.25f, 1.0f});
  static const auto kStone = paint("Quake pylon", {0.5f, 0.45f, 0.4f, 1.0f});
  modelPart("Body", root, kPlate, kIron, {0.0f, 0.06f, 0.0f});
  GameObject* base = modelPart("Piston Base", root, kBase, kBronze, {0.0f, kBaseNormal, 0.0f});
  modelPart("Pylon", base, kPylon, kStone, {0.0f, 0.15f, 0.0f});
  q.earthquakeBaseObj = base;
  q.baseNormalPos = kBaseNormal;
  q.baseUpPos = kBaseUp;
  q.baseDownPos = kBaseDown;
}

// Dust thrown up around the plate while the ground shakes.
GameObject* dust(GameObject* root) {
  static const auto kDust = [] {
    auto m = engine::Material::create("Quake dust", {0.7f, 0.6f, 0.45f, 0.6f});
    m->setTransparent(true);
    return m;
  }();
  GameObject* go = GameObject::create("Dust", root->transform());
  auto* p = go->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::sphere;
  p->shapeRadius = 0.8f;
  p->rateOverTime = 25.0f;
  p->startSpeed = {0.3f, 0.9f};
  p->startLifetime = {0.5f, 1.0f};
  p->startSize = {0.08f, 0.2f};
  p->startColor = {0.7f, 0.6f, 0.45f, 0.8f};
  p->endColor = {0.7f, 0.6f, 0.45f, 0.0f};
  p->material = kDust;
  go->setActive(false);
  return go;
}

// A flat ring of sand-coloured light that runs out from the slam and is gone in under a second.
std::shared_ptr<engine::Mesh> ringMesh() {
  constexpr int kSegments = 40;
  constexpr float kInner = 0.88f;
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSegments);
    vertices.emplace_back(std::cos(a), 0.0f, std::sin(a));
    vertices.emplace_back(kInner * std::cos(a), 0.0f, kInner * std::sin(a));
  }
  for (std::uint32_t i = 0; i < kSegments; ++i) {
    const std::uint32_t o = 2 * i, oi = o + 1, n = 2 * ((i + 1) % kSegments), ni = n + 1;
    // Both windings: seen from above or below.
    for (std::uint32_t v : {o, n, oi, oi, n, ni, o, oi, n, oi, ni, n}) indices.push_back(v);
  }
  auto mesh = std::make_shared<engine::Mesh>("Shock Wave Ring");
  mesh->setVertices(std::move(vertices));
  mesh->setTriangles(std::move(indices));
  mesh->recalculateBounds();
  return mesh;
}

const engine::TemplateRegistration kShockWaveTemplate(kShockWave, [] {
  static const auto kRing = ringMesh();
  static const auto kGlow = [] {
    auto m = engine::Material::create("Shock wave", {0.95f, 0.82f, 0.55f, 0.7f}, "Unlit");
    m->setTransparent(true);
    return m;
  }();
  GameObject* go = GameObject::create(kShockWave);
  GameObject* ring = modelPart("Ring", go, kRing, kGlow, {0.0f, 0.05f, 0.0f}, Vec3(kRingStart, 1.0f, kRingStart));
  engine::tween::scale(ring->transform(), Vec3(kRingEnd, 1.0f, kRingEnd), kRingSeconds).setEase(engine::Ease::outQuad);
  go->addComponent<game::effectDestroyer>()->timerToDestroy = kRingSeconds;
  return go;
});

}  // namespace

GameObject* earthquakeTower(const char* name, std::string_view code) {
  GameObject* root = bareTowerRoot(name, kEarthquakeTower, kPlains);
  const Quake& v = quakeOf(code);
  auto* q = root->addComponent<game::earthquake>();
  q->range = v.range;
  q->DPS = v.dps;
  q->slowingPercent = v.slowingPercent;
  q->duration = v.duration;
  piston(root, *q);
  q->hitParticlesObj = dust(root);
  q->shockWaveObj = kShockWave;
  auto* fan = root->addComponent<game::RangeVisualizer>();
  fan->range = v.range;
  fan->rangeMaterial = rangeFanMaterial();
  return root;
}

}  // namespace content::towers
