// Particles drifting from a sheet over or beside the field: snow and rain falling, dust, wind and
// sand blowing across.
#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/particleSystem.h"

namespace engine {
class GameObject;
}

namespace content {

struct ParticleSheet {
  const char* name;
  // The sheet's box emits along its own +z.
  engine::Vec3 position, euler, box;
  engine::ParticleSystem::Range speed, lifetime, size;
  engine::Color startColor, endColor;
  float rate;
  int maxParticles;
};

// The sheet's object, hidden until its weather or planet shows it.
engine::GameObject* particleSheet(const ParticleSheet& sheet);

}  // namespace content
