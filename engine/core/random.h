// The one seedable random source of the game; every draw of game code goes through it.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Process-wide, seeded by the application (--seed) or by a test. Not reset on scene load,
// so a seed and a script replay a whole session.
class Random {
 public:
  static void seed(std::uint64_t seed);
  static std::uint64_t currentSeed();

  // Integer draw: includes a, excludes b. Equal bounds give a; a > b draws from a down to b + 1.
  static int range(int a, int b);
  // Real draw: includes both bounds.
  static float range(float a, float b);
  // Uniform in [0, 1], both ends included.
  static float value();
  static glm::vec2 insideUnitCircle();
  static glm::vec3 insideUnitSphere();
  static glm::vec3 onUnitSphere();

  // Raw 64 bits, for engine code that needs more than the game-facing draws.
  static std::uint64_t next();
};

}  // namespace engine
