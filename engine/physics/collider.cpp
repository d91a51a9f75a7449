/*
 * Turns a collider's local settings and its object's transform into a world shape, answers ray and
 * nearest-point questions from it, and tells the physics system when something changed. Awake
 * registers the collider, setters and enabling or disabling report through shapeChanged, and
 * OnDestroy removes it.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physicsSystem.h"
#include "engine/physics/shapes.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

void Collider::setTrigger(bool trigger) {
  trigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

WorldShape Collider::worldShape() const {
  WorldShape s;
  const Transform* t = transform();
  // Mirrored objects have negative scale, but sizes must stay positive: size 2 at scale -3 gives a
  // half size of 3.
  const Vec3 scale = glm::abs(t->lossyScale());
  s.center = t->transformPoint(center_);
  s.sphere = sphere_;
  if (sphere_) {
    // A sphere stays round under uneven scale: radius 0.5 at scale (1, 4, 2) becomes 2.
    s.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    return s;
  }
  const Quat r = t->rotation();
  s.axis[0] = r * kVec3Right;
  s.axis[1] = r * kVec3Up;
  s.axis[2] = r * kVec3Forward;
  s.half = glm::abs(size_) * scale * 0.5f;
  return s;
}

bool Collider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  float t = 0.0f;
  Vec3 n{0.0f};
  // Turns away a zero direction, whose dot product is 0; a unit one gives 1. On any miss `hit` is
  // left untouched.
  if (glm::dot(ray.direction, ray.direction) < 0.5f) return false;
  if (!shapes::rayShape(ray.origin, ray.direction, worldShape(), maxDistance, t, n)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = ray.getPoint(t);
  hit.normal = n;
  return true;
}

Vec3 Collider::closestPoint(const Vec3& point) const { return shapes::closestPoint(worldShape(), point); }

void Collider::Awake() { world().system<PhysicsSystem>().add(*this); }

void Collider::OnEnable() { shapeChanged(); }
void Collider::OnDisable() { shapeChanged(); }

void Collider::OnDestroy() {
  // findSystem, unlike system(), does not create a physics system just to leave it.
  if (auto* physics = world().findSystem<PhysicsSystem>()) physics->remove(*this);
}

void Collider::shapeChanged() {
  // Before registration there is no slot to refresh, so setters merely store their values.
  if (proxy_ < 0) return;
  if (auto* physics = world().findSystem<PhysicsSystem>()) physics->shapeChanged(*this);
}

void Body::Awake() { world().system<PhysicsSystem>().bodyChanged(*gameObject(), nullptr); }

void Body::OnDestroy() {
  // The body still exists while OnDestroy runs, so it passes itself where Awake passes null.
  if (auto* physics = world().findSystem<PhysicsSystem>()) physics->bodyChanged(*gameObject(), this);
}

}  // namespace engine
