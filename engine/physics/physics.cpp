/*
 * Forwards each static query to the PhysicsSystem of the current world, which brings moved and
 * changed colliders up to date before it searches, so a query sees moves made since the last step.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"

namespace engine {
namespace {
PhysicsSystem& physics() { return world().system<PhysicsSystem>(); }
}  // namespace

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers) {
  // hit is written only when something is hit; a negative maxDistance or a non-finite origin
  // returns false and leaves it as it was.
  return physics().raycast(ray, maxDistance, mask, triggers, &hit);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  return physics().raycast(Ray(origin, direction), maxDistance, mask, triggers, &hit);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  // Null skips filling in a hit; the walk still looks for the nearest one.
  return physics().raycast(Ray(origin, direction), maxDistance, mask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  physics().raycastAll(ray, maxDistance, mask, triggers, out);
  return out;
}

void Physics::raycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, LayerMask mask,
                         QueryTriggers triggers) {
  physics().raycastAll(ray, maxDistance, mask, triggers, out);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> out;
  physics().overlapSphere(center, radius, mask, triggers, out);
  return out;
}

int Physics::overlapSphere(const Vec3& center, float radius, std::span<Collider*> results, LayerMask mask,
                           QueryTriggers triggers) {
  // All matches are collected and sorted before copying: with five touching and room for three,
  // the three oldest are written and 3 is returned.
  return physics().overlapSphere(center, radius, mask, triggers, results);
}

bool Physics::checkSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
  // A radius of 0 tests a point; a negative or NaN one returns false.
  return physics().checkSphere(center, radius, mask, triggers);
}

}  // namespace engine
