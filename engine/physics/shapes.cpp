/*
 * Answers ray, sphere and box questions by projecting onto the box's own axes, which lets turned
 * boxes be tested without changing coordinate frames. Ray tests split by shape into a quadratic
 * for spheres and slab clipping for boxes. Sphere-against-box tests measure the distance to the
 * closest point, and two boxes are tested for a separating axis. Nothing is kept between calls;
 * unit, perpendicular box axes are assumed, not checked.
 */
#include "engine/physics/shapes.h"

#include <cmath>
#include <limits>

namespace engine {

Bounds WorldShape::aabb() const {
  Bounds b;
  b.center = center;
  if (sphere) {
    b.extents = Vec3(radius);
    return b;
  }
  // Each turned half-edge adds the size of its world component: a cube of half size 1 turned 45
  // degrees about y gets extents of about 1.414, 1 and 1.414.
  for (int i = 0; i < 3; ++i) {
    b.extents[i] = std::abs(axis[0][i]) * half.x + std::abs(axis[1][i]) * half.y + std::abs(axis[2][i]) * half.z;
  }
  return b;
}

namespace shapes {
namespace {

bool raySphere(const Vec3& o, const Vec3& d, const WorldShape& s, float maxT, float& t, Vec3& normal) {
  const Vec3 oc = o - s.center;
  const float c = glm::dot(oc, oc) - s.radius * s.radius;
  // An origin inside the sphere sees no surface to enter.
  if (c < 0.0f) return false;
  // With the origin outside, a positive b means the ray is moving away. From 5 units out, aimed at
  // the centre of a radius 1 sphere, b is -5, c is 24, disc is 1 and the hit is at 4.
  const float b = glm::dot(oc, d);
  if (b > 0.0f) return false;
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  const float hit = -b - std::sqrt(disc);
  if (hit < 0.0f || hit > maxT) return false;
  t = hit;
  const Vec3 n = o + d * hit - s.center;
  const float len = glm::length(n);
  // A zero-radius sphere can be hit exactly at its centre, where there is no direction to
  // normalise.
  normal = len > 1e-12f ? n / len : -d;
  return true;
}

bool rayBox(const Vec3& o, const Vec3& d, const WorldShape& s, float maxT, float& t, Vec3& normal) {
  const Vec3 rel = o - s.center;
  // Starting below zero, unlike rayAabb, lets an origin inside the box end with a negative tNear,
  // which the last check rejects.
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  float nearSign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float oi = glm::dot(rel, s.axis[i]);
    const float di = glm::dot(d, s.axis[i]);
    const float h = s.half[i];
    if (std::abs(di) < 1e-12f) {
      if (oi < -h || oi > h) return false;
      continue;
    }
    float t1 = (-h - oi) / di;
    float t2 = (h - oi) / di;
    // Entering through the face on the -axis side when moving along +axis.
    float sign = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    // The slab entered last holds the face that is hit; on a tie the earlier axis keeps it.
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = i;
      nearSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // No slab constrained the ray (a degenerate box), or the origin is inside the box.
  if (nearAxis < 0 || tNear < 0.0f || tNear > maxT) return false;
  t = tNear;
  normal = s.axis[nearAxis] * nearSign;
  return true;
}

// Half the box's shadow on axis `l`.
float projectedRadius(const WorldShape& s, const Vec3& l) {
  return s.half.x * std::abs(glm::dot(s.axis[0], l)) + s.half.y * std::abs(glm::dot(s.axis[1], l)) +
         s.half.z * std::abs(glm::dot(s.axis[2], l));
}

bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
  const Vec3 between = b.center - a.center;
  auto separates = [&](Vec3 l) {
    const float len = glm::length(l);
    // Parallel edges give no axis of their own; the face axes cover that case.
    if (len < 1e-6f) return false;
    l /= len;
    // Touching counts as apart: with half sizes of 1 and centres 2 apart along a face axis, 2 >=
    // 1.9999 separates them, while 1.9 does not.
    return std::abs(glm::dot(between, l)) >= projectedRadius(a, l) + projectedRadius(b, l) - kContactSlop;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(a.axis[i]) || separates(b.axis[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separates(glm::cross(a.axis[i], b.axis[j]))) return false;
    }
  }
  return true;
}

}  // namespace

bool rayShape(const Vec3& origin, const Vec3& dir, const WorldShape& s, float maxT, float& t, Vec3& normal) {
  return s.sphere ? raySphere(origin, dir, s, maxT, t, normal) : rayBox(origin, dir, s, maxT, t, normal);
}

bool rayAabb(const Vec3& origin, const Vec3& invDir, const Vec3& mn, const Vec3& mx, float maxT, float& tEnter) {
  // Starting at zero makes an origin inside the box enter at distance 0.
  float tNear = 0.0f;
  float tFar = maxT;
  for (int i = 0; i < 3; ++i) {
    // A zero direction component has an infinite inverse, and multiplying it by a zero offset
    // would give NaN, so this axis is only checked for containment.
    if (std::isinf(invDir[i])) {
      if (origin[i] < mn[i] || origin[i] > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - origin[i]) * invDir[i];
    float t2 = (mx[i] - origin[i]) * invDir[i];
    if (t1 > t2) std::swap(t1, t2);
    tNear = std::max(tNear, t1);
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  tEnter = tNear;
  return true;
}

Vec3 closestPoint(const WorldShape& s, const Vec3& p) {
  if (s.sphere) {
    const Vec3 d = p - s.center;
    const float len = glm::length(d);
    if (len <= s.radius) return p;
    return s.center + d / len * s.radius;
  }
  const Vec3 rel = p - s.center;
  Vec3 q = s.center;
  for (int i = 0; i < 3; ++i) q += s.axis[i] * std::clamp(glm::dot(rel, s.axis[i]), -s.half[i], s.half[i]);
  return q;
}

bool sphereTouches(const Vec3& center, float radius, const WorldShape& s) {
  if (s.sphere) {
    const float r = radius + s.radius;
    const Vec3 d = center - s.center;
    return glm::dot(d, d) <= r * r;
  }
  const Vec3 d = center - closestPoint(s, center);
  return glm::dot(d, d) <= radius * radius;
}

bool overlap(const WorldShape& a, const WorldShape& b) {
  if (a.sphere && b.sphere) {
    const float r = a.radius + b.radius - kContactSlop;
    const Vec3 d = a.center - b.center;
    // Without the sign check, squaring a negative r would let two tiny spheres with the same
    // centre overlap.
    return r > 0.0f && glm::dot(d, d) < r * r;
  }
  if (a.sphere || b.sphere) {
    const WorldShape& sphere = a.sphere ? a : b;
    const WorldShape& box = a.sphere ? b : a;
    const float r = sphere.radius - kContactSlop;
    if (r <= 0.0f) return false;
    // A sphere centre inside the box is its own closest point, so the distance is zero and they
    // overlap.
    const Vec3 d = sphere.center - closestPoint(box, sphere.center);
    return glm::dot(d, d) < r * r;
  }
  return boxesOverlap(a, b);
}

}  // namespace shapes
}  // namespace engine
