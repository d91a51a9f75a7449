// The puff of dust under a tower the moment it is placed.
#include "content/shop/shopTable.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/particleSystem.h"
#include "game/ui/effectDestroyer.h"

namespace content::shop {
namespace {

const engine::TemplateRegistration kPlaceEffect(kPlaceEffectTemplate, [] {
  // A static local, so the material is made on the first spawn and shared by all later puffs.
  static const auto kMaterial = [] {
    auto m = engine::Material::create("Place Effect", engine::kColorWhite, "Unlit");
    m->setTransparent(true);
    return m;
  }();
  engine::GameObject* go = engine::GameObject::create(kPlaceEffectTemplate);
  auto* p = go->addComponent<engine::ParticleSystem>();
  p->shape = engine::ParticleSystem::Shape::sphere;
  p->shapeRadius = 0.5f;
  p->looping = false;
  p->duration = 0.2f;
  p->rateOverTime = 0.0f;
  // The steady rate is zero, so the whole puff is this one burst of 24 grains at time 0.
  p->bursts = {{0.0f, 24}};
  p->startSpeed = {1.0f, 2.2f};
  p->startLifetime = {0.3f, 0.6f};
  p->startSize = {0.12f, 0.3f};
  p->startColor = {0.95f, 0.92f, 0.85f, 0.9f};
  p->endColor = {0.8f, 0.78f, 0.72f, 0.0f};
  p->gravity = 0.3f;
  p->material = kMaterial;
  // The longest-lived grain is gone after 0.6 s, so removing the object at 1.0 cuts none of them
  // short.
  go->addComponent<game::effectDestroyer>()->timerToDestroy = 1.0f;
  return go;
});

}  // namespace
}  // namespace content::shop
