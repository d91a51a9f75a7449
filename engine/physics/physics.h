// The physics queries game code calls: rays, sphere overlaps and sphere checks against the
// colliders of the current world. See PhysicsSystem for what they see and in which order.
#pragma once

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physicsSystem.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = PhysicsSystem::kInfinity;

  // The nearest hit within maxDistance, on the mask's layers.
  static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::collide);
  static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::collide);
  // Whether anything is hit at all.
  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::collide);

  // Every hit, nearest first (ties in creation order).
  static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            LayerMask mask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::collide);
  // The same into a caller's list (cleared first), which keeps its storage between calls.
  static void raycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                         LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::collide);

  // Every collider touching the sphere, in creation order.
  static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::collide);
  // The first results.size() of them in creation order; returns how many were written.
  static int overlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                           LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::collide);
  static bool checkSphere(const Vec3& center, float radius, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggers triggers = QueryTriggers::collide);
};

}  // namespace engine
