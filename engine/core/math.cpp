#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat quatFromEuler(const Vec3& e) {
  const Quat qx = glm::angleAxis(glm::radians(e.x), kVec3Right);
  const Quat qy = glm::angleAxis(glm::radians(e.y), kVec3Up);
  const Quat qz = glm::angleAxis(glm::radians(e.z), kVec3Forward);
  return glm::normalize(qy * qx * qz);
}

namespace {
float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Rounding can leave 360 itself; fold it back.
  if (d >= 360.0f) d -= 360.0f;
  return d + 0.0f;  // turns -0 into 0
}
}  // namespace

Vec3 eulerFromQuat(const Quat& qIn) {
  // R = Ry * Rx * Rz. Reading the rotation matrix of that product:
  //   m[2][1] (row 1, col 2) = -sin(x)
  //   m[2][0], m[2][2] give y;  m[0][1], m[1][1] give z.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row].
  const float r12 = m[2][1];
  const float sx = std::clamp(-r12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  const float len = glm::length(forwardIn);
  if (len < 1e-6f) return kQuatIdentity;
  const Vec3 f = forwardIn / len;
  Vec3 r = glm::cross(upIn, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: any right vector will do; pick a stable one.
    r = glm::cross(std::abs(f.x) < 0.9f ? kVec3Right : kVec3Forward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;  // local +x
  m[1] = u;  // local +y
  m[2] = f;  // local +z
  return glm::normalize(glm::quat_cast(m));
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float inverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace engine
