// Vector and rotation helpers shared by the engine and the game (Y up, angles in degrees).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Vec3 kVec3Zero{0.0f, 0.0f, 0.0f};
inline const Vec3 kVec3One{1.0f, 1.0f, 1.0f};
inline const Vec3 kVec3Up{0.0f, 1.0f, 0.0f};
inline const Vec3 kVec3Forward{0.0f, 0.0f, 1.0f};
inline const Vec3 kVec3Right{1.0f, 0.0f, 0.0f};
inline const Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles (x, y, z) in degrees, applied z about Z, then x about X, then y about Y.
// A positive y turns +z toward +x, so a yaw of atan2(dx, dz) faces the point (dx, dz).
Quat quatFromEuler(const Vec3& eulerDegrees);
// The inverse of quatFromEuler, each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kVec3Up);

float distance(const Vec3& a, const Vec3& b);
// Moves `current` toward `target` by at most `maxDelta`, never past it.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float inverseLerp(float a, float b, float value);
float clamp01(float v);
// Shortest difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float repeat(float t, float length);

// a + b held to the int range: counters and balances stop at their ends instead of wrapping.
inline int saturatingAdd(int a, std::int64_t b) {
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
  // b itself may be near the int64 ends; clamp it first so the sum cannot overflow.
  return static_cast<int>(std::clamp<std::int64_t>(a + std::clamp(b, 2 * kLowest, 2 * kHighest), kLowest, kHighest));
}

}  // namespace engine
