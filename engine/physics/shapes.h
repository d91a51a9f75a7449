// Exact tests between rays, spheres and turned boxes, as the physics queries and contacts use
// them. Queries count touching as hitting; contacts need the shapes to overlap by more than
// kContactSlop, so blocks laid edge to edge never report each other.
#pragma once

#include "engine/physics/collider.h"

namespace engine::shapes {

inline constexpr float kContactSlop = 1e-4f;

// Nearest entry of the ray (unit `dir`) into the shape with 0 <= t <= maxT; false when the
// ray misses or starts inside the shape.
bool rayShape(const Vec3& origin, const Vec3& dir, const WorldShape& s, float maxT, float& t, Vec3& normal);
// The ray against an axis-aligned box: the entry distance, or false when it misses within maxT.
bool rayAabb(const Vec3& origin, const Vec3& invDir, const Vec3& mn, const Vec3& mx, float maxT, float& tEnter);
// The sphere touches or overlaps the shape.
bool sphereTouches(const Vec3& center, float radius, const WorldShape& s);
// The shapes overlap by more than kContactSlop.
bool overlap(const WorldShape& a, const WorldShape& b);
Vec3 closestPoint(const WorldShape& s, const Vec3& p);

}  // namespace engine::shapes
