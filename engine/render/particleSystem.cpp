#include "engine/render/particleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/renderScene.h"

namespace engine {
namespace {
float draw(const ParticleSystem::Range& r) { return r.min == r.max ? r.min : Random::range(r.min, r.max); }
}  // namespace

void ParticleSystem::play() {
  if (!playing_) {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
  }
  playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() {
  particles_.clear();
  dead_ = 0;
}

void ParticleSystem::compact() const {
  if (dead_ == 0) return;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  dead_ = 0;
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  Vec3 pos{0.0f};
  Vec3 dir{0.0f, 0.0f, 1.0f};
  switch (shape) {
    case Shape::sphere: {
      pos = Random::insideUnitSphere() * shapeRadius;
      const float len = glm::length(pos);
      dir = len > 1e-6f ? pos / len : Random::onUnitSphere();
      break;
    }
    case Shape::cone: {
      const Vec2 disc = Random::insideUnitCircle() * shapeRadius;
      pos = {disc.x, disc.y, 0.0f};
      // Spread grows toward the rim, as a cone's sides lean out by coneAngle.
      const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
      const Vec2 lean = shapeRadius > 0.0f ? disc / shapeRadius * spread : Vec2(0.0f);
      dir = glm::normalize(Vec3(lean.x, lean.y, 1.0f));
      break;
    }
    case Shape::box:
      pos = {Random::range(-0.5f, 0.5f) * shapeSize.x, Random::range(-0.5f, 0.5f) * shapeSize.y,
             Random::range(-0.5f, 0.5f) * shapeSize.z};
      break;
  }
  Particle p;
  p.lifetime = std::max(1e-3f, draw(startLifetime));
  p.size = draw(startSize);
  const Vec3 velocity = dir * draw(startSpeed);
  if (worldSpace) {
    p.position = transform()->transformPoint(pos);
    p.velocity = transform()->transformDirection(velocity);
  } else {
    p.position = pos;
    p.velocity = velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0.0f)) return;
  // Age and move the living; the dead are dropped now and then, keeping the order of the living.
  const Vec3 fall = (worldSpace ? kVec3Up : transform()->inverseTransformDirection(kVec3Up)) * (-9.81f * gravity);
  const Vec3 pull = fall * dt;
  for (Particle& p : particles_) {
    if (p.age >= p.lifetime) continue;
    p.age += dt;
    if (p.age >= p.lifetime) {
      ++dead_;
      continue;
    }
    p.velocity += pull;
    p.position += p.velocity * dt;
  }
  if (dead_ * 4 > particles_.size()) compact();
  // A system's first particles take its room at once rather than doubling their way to it.
  if (particles_.capacity() == 0 && maxParticles > 0) particles_.reserve(static_cast<std::size_t>(std::min(maxParticles, 4096)));
  if (!playing_) return;

  const float before = time_;
  time_ += dt;
  for (const Burst& b : bursts) {
    if (b.time >= before && b.time < time_) emit(b.count);
  }
  emitDebt_ += rateOverTime * dt;
  // Frame times sum with rounding: ten a second for sixty frames of 1/60 s must make ten.
  const int due = static_cast<int>(emitDebt_ + 1e-4f);
  emitDebt_ -= static_cast<float>(due);
  emit(due);
  if (time_ >= duration) {
    if (looping && duration > 0.0f) {
      time_ = std::fmod(time_, duration);
      for (const Burst& b : bursts) {
        if (b.time < time_) emit(b.count);
      }
    } else {
      playing_ = false;
    }
  }
}

Bounds ParticleSystem::bounds() const {
  compact();
  if (particles_.empty()) return Bounds(transform()->position(), Vec3(0.0f));
  Bounds b = Bounds::fromMinMax(particles_[0].position, particles_[0].position);
  for (const Particle& p : particles_) b.encapsulate(p.position);
  if (!worldSpace) b = b.transformed(transform()->localToWorldMatrix());
  return b;
}

void ParticleSystem::OnEnable() {
  world().system<RenderScene>().add(this);
  if (playOnAwake) play();
}

void ParticleSystem::OnDisable() {
  world().system<RenderScene>().remove(this);
  stop(true);
}

}  // namespace engine
