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
  for (auto* field : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &size_, &age_, &life_}) field->clear();
  dead_ = 0;
}

void ParticleSystem::compact() const {
  if (dead_ == 0) return;
  std::size_t w = 0;
  for (std::size_t r = 0, n = age_.size(); r < n; ++r) {
    if (age_[r] >= life_[r]) continue;
    if (w != r) {
      for (auto* field : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &size_, &age_, &life_}) (*field)[w] = (*field)[r];
    }
    ++w;
  }
  for (auto* field : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &size_, &age_, &life_}) field->resize(w);
  dead_ = 0;
}

const std::vector<Particle>& ParticleSystem::particles() const {
  compact();
  view_.resize(age_.size());
  for (std::size_t i = 0; i < age_.size(); ++i) {
    view_[i] = {{px_[i], py_[i], pz_[i]}, {vx_[i], vy_[i], vz_[i]}, size_[i], age_[i], life_[i]};
  }
  return view_;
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
  const float lifetime = std::max(1e-3f, draw(startLifetime));
  const float size = draw(startSize);
  Vec3 velocity = dir * draw(startSpeed);
  if (worldSpace) {
    pos = transform()->transformPoint(pos);
    velocity = transform()->transformDirection(velocity);
  }
  if (age_.capacity() == 0 && maxParticles > 0) {
    // A system's first particles take its room at once rather than doubling their way to it.
    const auto room = static_cast<std::size_t>(std::min(maxParticles, 4096));
    for (auto* field : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &size_, &age_, &life_}) field->reserve(room);
  }
  px_.push_back(pos.x);
  py_.push_back(pos.y);
  pz_.push_back(pos.z);
  vx_.push_back(velocity.x);
  vy_.push_back(velocity.y);
  vz_.push_back(velocity.z);
  size_.push_back(size);
  age_.push_back(0.0f);
  life_.push_back(lifetime);
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0.0f)) return;
  // Age and move the living; the dead are dropped now and then, keeping the order of the living.
  const Vec3 fall = (worldSpace ? kVec3Up : transform()->inverseTransformDirection(kVec3Up)) * (-9.81f * gravity);
  const Vec3 pull = fall * dt;
  // Without a branch, so the loops run wide: the dead move on too, but nothing reads them.
  const std::size_t n = age_.size();
  std::size_t died = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const bool wasAlive = age_[i] < life_[i];
    age_[i] += dt;
    died += static_cast<std::size_t>(wasAlive & (age_[i] >= life_[i]));
  }
  dead_ += died;
  const auto step = [n, dt](std::vector<float>& position, std::vector<float>& velocity, float pull) {
    float* p = position.data();
    float* v = velocity.data();
    for (std::size_t i = 0; i < n; ++i) {
      v[i] += pull;
      p[i] += v[i] * dt;
    }
  };
  step(px_, vx_, pull.x);
  step(py_, vy_, pull.y);
  step(pz_, vz_, pull.z);
  if (dead_ * 4 > n) compact();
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
  if (age_.empty()) return Bounds(transform()->position(), Vec3(0.0f));
  Bounds b = Bounds::fromMinMax({px_[0], py_[0], pz_[0]}, {px_[0], py_[0], pz_[0]});
  for (std::size_t i = 1; i < age_.size(); ++i) b.encapsulate({px_[i], py_[i], pz_[i]});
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
