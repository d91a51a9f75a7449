// Rays, planes and axis-aligned boxes shared by physics, the camera and the render data.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// A half-line from `origin` along `direction`, which is kept at unit length (zero stays zero).
struct Ray {
  Ray() = default;
  Ray(const Vec3& o, const Vec3& d) : origin(o), direction(normalized(d)) {}

  Vec3 getPoint(float distance) const { return origin + direction * distance; }

  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};

 private:
  static Vec3 normalized(const Vec3& d) {
    const float len = glm::length(d);
    return len > 1e-12f ? d / len : Vec3(0.0f);
  }
};

// The plane of the points p with dot(normal, p) + distance = 0.
struct Plane {
  Plane() = default;
  Plane(const Vec3& inNormal, const Vec3& inPoint)
      : normal(glm::normalize(inNormal)), distance(-glm::dot(glm::normalize(inNormal), inPoint)) {}

  float getDistanceToPoint(const Vec3& p) const { return glm::dot(normal, p) + distance; }

  // Where the ray meets the plane: `enter` is the distance along the ray (negative behind its
  // origin, 0 when the ray runs parallel). True only for a meeting in front of the origin.
  bool raycast(const Ray& ray, float& enter) const {
    const float denom = glm::dot(ray.direction, normal);
    if (std::abs(denom) < 1e-9f) {
      enter = 0.0f;
      return false;
    }
    enter = -(glm::dot(ray.origin, normal) + distance) / denom;
    return enter > 0.0f;
  }

  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

// An axis-aligned box given by its centre and half size.
struct Bounds {
  Bounds() = default;
  Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds fromMinMax(const Vec3& mn, const Vec3& mx) {
    Bounds b;
    b.setMinMax(mn, mx);
    return b;
  }

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  void setMinMax(const Vec3& mn, const Vec3& mx) {
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
  }
  void encapsulate(const Vec3& p) { setMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void encapsulate(const Bounds& b) {
    setMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
  bool contains(const Vec3& p) const {
    const Vec3 mn = min();
    const Vec3 mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
  }
  bool intersects(const Bounds& b) const {
    const Vec3 d = glm::abs(center - b.center);
    const Vec3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The box around this one after `m` (a placement matrix) moves, turns and scales it.
  Bounds transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    const glm::mat3 a = glm::mat3(m);
    // Each world half size is the sum of the absolute projections of the local half sizes.
    const Vec3 e{std::abs(a[0].x) * extents.x + std::abs(a[1].x) * extents.y + std::abs(a[2].x) * extents.z,
                 std::abs(a[0].y) * extents.x + std::abs(a[1].y) * extents.y + std::abs(a[2].y) * extents.z,
                 std::abs(a[0].z) * extents.x + std::abs(a[1].z) * extents.y + std::abs(a[2].z) * extents.z};
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
  }

  Vec3 center{0.0f};
  Vec3 extents{0.0f};
};

}  // namespace engine
