// Box and sphere colliders, the body marker of objects that move, and what a contact or a ray
// reports about them.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;
class PhysicsSystem;

// A collider's shape placed in the world: a turned box or a sphere.
struct WorldShape {
  bool sphere = false;
  Vec3 center{0.0f};
  Vec3 axis[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};  // a box's unit axes
  Vec3 half{0.0f};                                                              // its half sizes
  float radius = 0.0f;

  Bounds aabb() const;
};

// What a ray hit.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;

  GameObject* gameObject() const;
  Transform* transform() const;
};

// A collision contact as the other side sees it.
struct Collision {
  Collider* collider = nullptr;  // the other collider

  GameObject* gameObject() const;
  Transform* transform() const;
};

// The collider's object layer decides which queries see it. A collider takes part in queries
// from its Awake (the object's first activation) to its destruction, while it is enabled and its
// object active. Trigger colliders report OnTrigger*, solid ones OnCollision*; see PhysicsSystem.
class Collider : public Component {
 public:
  bool isSphere() const { return sphere_; }
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // Centre in the object's local space.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);

  // The shape as it stands in the world now.
  WorldShape worldShape() const;
  // The world box around the shape.
  Bounds bounds() const { return worldShape().aabb(); }
  // This collider alone, whatever its layer: the nearest entry point within `maxDistance`.
  // A ray that starts inside the collider does not hit it.
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The point of the shape nearest to `point` (the point itself when inside).
  Vec3 closestPoint(const Vec3& point) const;

  void Awake() override;
  // Coming into play or leaving it (enabled, its object activated) is news to the contact step,
  // which keeps the contacts of colliders that stayed put.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Collider(bool sphere) : sphere_(sphere) {}
  // The shape changed: physics refreshes its cached copy before the next query.
  void shapeChanged();

 private:
  friend class PhysicsSystem;
  bool sphere_;
  bool trigger_ = false;
  Vec3 center_{0.0f};
  std::int32_t proxy_ = -1;  // slot in the physics system, -1 while not registered

 protected:
  Vec3 size_{1.0f};      // a box's
  float radius_ = 0.5f;  // a sphere's
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(false) {}
  // Full size along the object's local axes, before the object's scale.
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(true) {}
  // Before the object's scale; the largest scale axis scales it.
  float radius() const { return radius_; }
  void setRadius(float radius);
};

// Marks an object that moves (an enemy, a projectile, a tower in hand). Contacts are looked for
// only in pairs where at least one collider is a trigger or sits on an object with a body; two
// static solid colliders never report each other. The body covers the colliders of its own
// object, not of its children.
class Body final : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
