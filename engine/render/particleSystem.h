// Particle effects (rain, sand, sparks, smoke) simulated on the CPU, so the backend only draws
// the particles and tests can count them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

// Its colour follows from its age (ParticleSystem::colorOf), worked out only when it is drawn.
struct Particle {
  Vec3 position{0.0f};  // world space, or the system's local space when not worldSpace
  Vec3 velocity{0.0f};
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

// Plays on enable when playOnAwake is set; deactivating the object stops it and clears its
// particles. Emission draws from engine::Random, so a seed replays an effect too. Simulated once
// per frame after LateUpdate, in game time (or real time with unscaledTime).
class ParticleSystem final : public Component {
 public:
  struct Range {
    float min;
    float max;
  };
  enum class Shape {
    sphere,  // from inside a sphere of shapeRadius, outward
    cone,    // from a disc of shapeRadius, along local +z, spread by coneAngle
    box,     // from inside a box of shapeSize, along local +z
  };
  struct Burst {
    float time;  // seconds into each cycle
    int count;
  };

  // Settings (authored in content).
  float duration = 5.0f;  // one cycle; a system that does not loop stops emitting after it
  bool looping = true;
  bool playOnAwake = true;
  bool worldSpace = true;  // particles stay where they were emitted when the object moves
  bool unscaledTime = false;
  Range startLifetime{1.0f, 1.0f};
  Range startSpeed{1.0f, 1.0f};
  Range startSize{0.2f, 0.2f};
  Color startColor = kColorWhite;
  Color endColor = kColorWhite;  // the colour at the end of a particle's life; between, a blend
  float gravity = 0.0f;  // multiples of 9.81 units/s^2 downward
  float rateOverTime = 10.0f;
  PooledVector<Burst> bursts;
  int maxParticles = 1000;
  Shape shape = Shape::cone;
  float shapeRadius = 1.0f;
  float coneAngle = 25.0f;
  Vec3 shapeSize{1.0f};
  std::shared_ptr<Material> material;

  void play();
  // Stops emitting; the particles alive live out their lives (or go at once with clear).
  void stop(bool clear = false);
  void clear();
  // Emits `count` particles at once (up to maxParticles), playing or not.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || particleCount() > 0; }
  int particleCount() const { return static_cast<int>(count_ - dead_); }
  // The living, oldest first (gathered for the caller: the system keeps them field by field).
  const std::vector<Particle>& particles() const;
  // From startColor at its birth to endColor at the end of its life.
  Color colorOf(const Particle& p) const { return glm::mix(startColor, endColor, p.age / p.lifetime); }
  float time() const { return time_; }

  // Advances by `dt` seconds: ages and moves the particles, then emits.
  void simulate(float dt);
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int renderSlot_ = -1;  // place in the render scene's list
  void emitOne();
  // Drops the dead, keeping the order of the living.
  void compact() const;

  // Field by field in one block (each field `room_` floats), so a frame's step runs over plain
  // arrays. The dead stay in place until a quarter of them are dead or the particles are read:
  // the oldest die first, and dropping them every frame would move all the others each time.
  enum Field { kPx, kPy, kPz, kVx, kVy, kVz, kSize, kAge, kLife, kFields };
  float* field(int f) const { return fields_.data() + static_cast<std::size_t>(f) * room_; }
  mutable PooledVector<float> fields_;
  std::size_t room_ = 0;
  mutable std::size_t count_ = 0;
  mutable std::size_t dead_ = 0;
  mutable std::vector<Particle> view_;
  float time_ = 0.0f;  // within the current cycle
  float emitDebt_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
