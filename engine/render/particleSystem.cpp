/*
 * Simulates a particle effect in one block of floats, with a run of slots for each field. New
 * particles are appended at the end of the runs, and a slot counts as dead once its age reaches
 * its lifetime. Dead slots stay in place, counted by dead_, until compact() closes the gaps, so
 * code that reads slots by index has to compact first. A step ages and moves what exists before it
 * emits, so a new particle first moves in the following step.
 */
#include "engine/render/particleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/renderScene.h"

namespace engine {
namespace {
// A range with equal ends takes no random number, so fixing a setting also shifts the sequence
// later draws see.
float draw(const ParticleSystem::Range& r) { return r.min == r.max ? r.min : Random::range(r.min, r.max); }
}  // namespace

void ParticleSystem::play() {
  // Calling this while already playing changes nothing; only a start from rest begins a new cycle.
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
  count_ = 0;
  dead_ = 0;
}

// Works in place: w never passes r, so no slot is overwritten before it is read. With lifetimes of
// 2 and ages 3, 1, 0, slot 1 moves to 0, slot 2 to 1, and count_ becomes 2.
void ParticleSystem::compact() const {
  if (dead_ == 0) return;
  const float* age = field(kAge);
  const float* life = field(kLife);
  std::size_t w = 0;
  for (std::size_t r = 0; r < count_; ++r) {
    if (age[r] >= life[r]) continue;
    if (w != r) {
      for (int f = 0; f < kFields; ++f) field(f)[w] = field(f)[r];
    }
    ++w;
  }
  count_ = w;
  dead_ = 0;
}

const std::vector<Particle>& ParticleSystem::particles() const {
  compact();
  // The same vector is refilled on each call, so a reference held by a caller shows the newer
  // contents afterwards.
  view_.resize(count_);
  for (std::size_t i = 0; i < count_; ++i) {
    view_[i] = {{field(kPx)[i], field(kPy)[i], field(kPz)[i]},
                {field(kVx)[i], field(kVy)[i], field(kVz)[i]},
                field(kSize)[i], field(kAge)[i], field(kLife)[i]};
  }
  return view_;
}

void ParticleSystem::emit(int count) {
  // The limit counts the living only, so count_, which includes dead slots, can exceed
  // maxParticles.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  Vec3 pos{0.0f};
  Vec3 dir{0.0f, 0.0f, 1.0f};
  switch (shape) {
    case Shape::sphere: {
      pos = Random::insideUnitSphere() * shapeRadius;
      const float len = glm::length(pos);
      // Too near the centre there is no usable outward direction, so a random one stands in for
      // the division.
      dir = len > 1e-6f ? pos / len : Random::onUnitSphere();
      break;
    }
    case Shape::cone: {
      const Vec2 disc = Random::insideUnitCircle() * shapeRadius;
      pos = {disc.x, disc.y, 0.0f};
      // Spread grows toward the rim, as a cone's sides lean out by coneAngle.
      const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
      // At the rim the lean is the full tangent, about 0.47 for 25 degrees, and halfway out it is
      // half that. A zero radius emits straight along +z.
      const Vec2 lean = shapeRadius > 0.0f ? disc / shapeRadius * spread : Vec2(0.0f);
      dir = glm::normalize(Vec3(lean.x, lean.y, 1.0f));
      break;
    }
    case Shape::box:
      pos = {Random::range(-0.5f, 0.5f) * shapeSize.x, Random::range(-0.5f, 0.5f) * shapeSize.y,
             Random::range(-0.5f, 0.5f) * shapeSize.z};
      break;
  }
  // A lifetime above zero means the particle is born alive and colorOf() never divides by zero.
  const float lifetime = std::max(1e-3f, draw(startLifetime));
  const float size = draw(startSize);
  Vec3 velocity = dir * draw(startSpeed);
  if (worldSpace) {
    pos = transform()->transformPoint(pos);
    velocity = transform()->transformDirection(velocity);
  }
  if (count_ == room_) {
    // The block doubles: one allocation for every field.
    const std::size_t room = std::max<std::size_t>(16, room_ * 2);
    // field() finds a run through room_, so the copy must finish before room_ changes. Growing
    // from 16 to 32 moves the kVx run from offset 48 to 96.
    PooledVector<float> grown(room * kFields);
    for (int f = 0; f < kFields; ++f) std::copy_n(field(f), count_, grown.data() + static_cast<std::size_t>(f) * room);
    fields_.swap(grown);
    room_ = room;
  }
  const std::size_t i = count_++;
  const float values[kFields] = {pos.x, pos.y, pos.z, velocity.x, velocity.y, velocity.z, size, 0.0f, lifetime};
  for (int f = 0; f < kFields; ++f) field(f)[i] = values[f];
}

void ParticleSystem::simulate(float dt) {
  // Written this way round, the test turns away NaN as well as zero and negative steps.
  if (!(dt > 0.0f)) return;
  // Age and move the living; the dead are dropped now and then, keeping the order of the living.
  const Vec3 fall = (worldSpace ? kVec3Up : transform()->inverseTransformDirection(kVec3Up)) * (-9.81f * gravity);
  const Vec3 pull = fall * dt;
  // Without a branch, so the loops run wide: the dead move on too, but nothing reads them.
  const std::size_t n = count_;
  float* age = field(kAge);
  const float* life = field(kLife);
  std::size_t died = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // A dead slot keeps ageing, so only the step that crosses the lifetime may count it; otherwise
    // dead_ would grow every step.
    const bool wasAlive = age[i] < life[i];
    age[i] += dt;
    died += static_cast<std::size_t>(wasAlive & (age[i] >= life[i]));
  }
  dead_ += died;
  for (int axis = 0; axis < 3; ++axis) {
    float* p = field(kPx + axis);
    float* v = field(kVx + axis);
    const float pulled = pull[axis];
    if (pulled != 0.0f) {
      for (std::size_t i = 0; i < n; ++i) {
        v[i] += pulled;
        p[i] += v[i] * dt;
      }
    } else {
      // Rain and snow fall at their own speed, without gravity: their speeds stay as they are.
      for (std::size_t i = 0; i < n; ++i) p[i] += v[i] * dt;
    }
  }
  // Of 100 slots, 25 dead are left in place and 26 trigger the compaction.
  if (dead_ * 4 > n) compact();
  if (!playing_) return;

  const float before = time_;
  time_ += dt;
  for (const Burst& b : bursts) {
    // The start of the step is included and its end is not, so a burst exactly on the boundary
    // fires in one step, not two.
    if (b.time >= before && b.time < time_) emit(b.count);
  }
  emitDebt_ += rateOverTime * dt;
  // Frame times sum with rounding: ten a second for sixty frames of 1/60 s must make ten.
  const int due = static_cast<int>(emitDebt_ + 1e-4f);
  // The fraction carries over: a debt of 2.7 emits 2 and leaves 0.7. The whole part is paid even
  // when maxParticles held emission back, so those particles are not made up later.
  emitDebt_ -= static_cast<float>(due);
  emit(due);
  if (time_ >= duration) {
    if (looping && duration > 0.0f) {
      // With a duration of 5, a time of 5.2 wraps to 0.2. Bursts before 0.2 fire here, because the
      // next step starts looking from 0.2.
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
  if (count_ == 0) return Bounds(transform()->position(), Vec3(0.0f));
  const auto at = [this](std::size_t i) { return Vec3(field(kPx)[i], field(kPy)[i], field(kPz)[i]); };
  Bounds b = Bounds::fromMinMax(at(0), at(0));
  for (std::size_t i = 1; i < count_; ++i) b.encapsulate(at(i));
  // Local particles are boxed in local space first, then the box is carried into the world.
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
