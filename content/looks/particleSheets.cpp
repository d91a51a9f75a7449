/*
 * Turns a ParticleSheet's plain values into an inactive game object with a box-shaped particle
 * system and its own transparent, unlit white material.
 */
#include "content/looks/particleSheets.h"

#include <memory>
#include <string>

#include "engine/core/gameObject.h"
#include "engine/render/material.h"

namespace content {

engine::GameObject* particleSheet(const ParticleSheet& s) {
  engine::GameObject* go = engine::GameObject::create(s.name);
  // Switched off before the component is added, so the fields below are filled in while the object
  // is inactive.
  go->setActive(false);
  go->transform()->setPosition(s.position);
  go->transform()->setEulerAngles(s.euler);
  auto* ps = go->addComponent<engine::ParticleSystem>();
  ps->shape = engine::ParticleSystem::Shape::box;
  ps->shapeSize = s.box;
  ps->startSpeed = s.speed;
  ps->startLifetime = s.lifetime;
  ps->startSize = s.size;
  ps->startColor = s.startColor;
  ps->endColor = s.endColor;
  ps->rateOverTime = s.rate;
  ps->maxParticles = s.maxParticles;
  // The std::string is needed: two C strings cannot be joined with +.
  auto material = engine::Material::create(std::string(s.name) + " particles", engine::kColorWhite, "Unlit");
  material->setTransparent(true);
  ps->material = material;
  return go;
}

}  // namespace content
