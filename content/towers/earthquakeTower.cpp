// The earthquake tower's authored values, one row per form, and its model put together from the
// engine's primitives.
#include "content/towers/earthquakeTower.h"

#include <array>
#include <memory>

#include "content/generation/blockMeshes.h"
#include "content/shop/shopTable.h"
#include "content/towers/towerParts.h"
#include "engine/core/gameObject.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "game/gadgets/earthquake.h"
#include "game/placement/RangeVisualizer.h"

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
  q->shockWaveObj = shop::kPlaceEffectTemplate;
  auto* fan = root->addComponent<game::RangeVisualizer>();
  fan->range = v.range;
  fan->rangeMaterial = rangeFanMaterial();
  return root;
}

}  // namespace content::towers
