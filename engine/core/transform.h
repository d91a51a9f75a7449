// Position, rotation and scale of a game object, and its place in the object hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/pool.h"

namespace engine {

class GameObject;

// Owned by its GameObject and lives exactly as long. World matrices are computed lazily.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local values, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& degrees);

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const;
  void setEulerAngles(const Vec3& degrees);
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const;
  Vec3 inverseTransformDirection(const Vec3& world) const;

  void translate(const Vec3& delta, bool worldSpace = false);
  // Turns by Euler angles about the local axes (or the world axes).
  void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void rotate(const Vec3& axis, float degrees, bool worldSpace = false);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& target, const Vec3& up = kVec3Up);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when `worldPositionStays`.
  void setParent(Transform* parent, bool worldPositionStays = true);
  const PooledVector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* getChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform* ancestor) const;
  Transform* root();

  // Increases whenever this transform's world placement may have changed (its own values or an
  // ancestor's). Physics uses it to refresh collider bounds only for what moved.
  std::uint64_t worldVersion() const { return worldVersion_; }

  // Change journal: a watched transform reports itself once after it or an ancestor moved, or
  // its object changed layer, until the watcher takes the list. Physics watches the transforms
  // that carry colliders, so a query refreshes only what changed. The journal is process-wide,
  // like the one world at a time.
  void addWatch() { ++watchers_; }
  void removeWatch() {
    if (watchers_ > 0) --watchers_;
  }
  // Puts a watched transform in the journal without moving it (its object's layer changed).
  void reportChange();
  // Moves the reported transforms into `out` (cleared first) and empties the journal.
  static void takeMoved(std::vector<Transform*>& out);

 private:
  friend class GameObject;
  friend class World;
  void markDirty();
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  PooledVector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  bool reported_ = false;  // in the move journal
  std::uint32_t watchers_ = 0;
  std::uint64_t worldVersion_ = 1;
};

}  // namespace engine
