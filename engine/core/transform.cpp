/*
 * Keeps each transform's local placement as the source of truth and derives world values from it
 * through the parent chain. Setters change local values and mark the whole subtree dirty; the
 * world matrix is rebuilt only when somebody next reads it. World-space setters convert their
 * argument into the parent's space and then use the local setters. The same marking step raises
 * version numbers and files watched transforms in a shared journal, which takeMoved hands over and
 * empties.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/gameObject.h"

namespace engine {
namespace {
std::vector<Transform*>& moveJournal() {
  static std::vector<Transform*> journal;
  return journal;
}
}  // namespace

Transform::~Transform() {
  if (reported_) {
    auto& j = moveJournal();
    // The entry is nulled in place, and takeMoved drops nulls later. A list already handed out is
    // not corrected here, because reported_ was cleared then, so its taker must finish with it
    // before transforms are destroyed.
    std::replace(j.begin(), j.end(), this, static_cast<Transform*>(nullptr));
  }
}

void Transform::takeMoved(std::vector<Transform*>& out) {
  out.clear();
  // Swapping gives the journal the caller's emptied buffer, so a vector reused between calls saves
  // allocations.
  out.swap(moveJournal());
  std::erase(out, nullptr);
  // Clearing the flag lets the transform report its next move.
  for (Transform* t : out) t->reported_ = false;
}

void Transform::reportChange() {
  if (watchers_ > 0 && !reported_) {
    reported_ = true;
    moveJournal().push_back(this);
  }
}

void Transform::markDirty() {
  // Children are visited even when this one is already dirty: their version must move too.
  dirty_ = true;
  // Reading a matrix clears dirty_ but leaves the version alone, so a watcher can still tell that
  // something moved.
  ++worldVersion_;
  reportChange();
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}
Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation. With scale 2, no rotation and position
    // (5,0,0), local point (1,0,0) lands at (7,0,0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    // The recursive call refreshes stale ancestors first. A clean transform can skip looking
    // upwards because markDirty reaches every descendant.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

// The inverse is recomputed on each call, and a zero scale anywhere in the chain leaves the matrix
// without one.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a turned child
// sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  setLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)));
}

void Transform::setRotation(const Quat& q) {
  if (!parent_) {
    setLocalRotation(q);
    return;
  }
  // World rotation is parent times local, so multiplying by the parent's inverse on the left
  // leaves the local part.
  setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

Vec3 Transform::forward() const { return rotation() * kVec3Forward; }
Vec3 Transform::right() const { return rotation() * kVec3Right; }
Vec3 Transform::up() const { return rotation() * kVec3Up; }

Vec3 Transform::transformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled, so its length stays in world units.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = quatFromEuler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about world axes; the other branch multiplies on the right to
    // turn about the transform's own axes.
    setRotation(q * rotation());
  } else {
    setLocalRotation(localRotation_ * q);
  }
}

void Transform::rotate(const Vec3& axis, float degrees, bool worldSpace) {
  const Quat q = angleAxis(degrees, axis);
  if (worldSpace) {
    setRotation(q * rotation());
  } else {
    setLocalRotation(localRotation_ * q);
  }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - position();
  // Too close to the target there is no usable direction, so the current rotation stays.
  if (glm::length(d) < 1e-6f) return;
  setRotation(lookRotation(d, up));
}

// Leaves the cached matrix untouched; the caller must mark the transform dirty afterwards.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: a transform cannot become a child of its own descendant.
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) return;
  }
  // World values must be read before relinking, since they are computed through the old parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      // Fields are written directly so that the subtree is marked once, at the end, and not once
      // per setter.
      localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(wp, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      const Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 becomes local 3. A zero parent axis cannot be
      // divided by, so the world value is stored as it is.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                         ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when local values were kept, because the new parent changes the world placement.
  markDirty();
  owner_->hierarchyChanged();
}

Transform* Transform::getChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// An empty path returns this transform. Among children of the same name the first one wins, and
// the search never goes back to try another.
Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    // Stopping here is essential: npos + 1 wraps to 0, so the same last name would be searched for
    // again one level down.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The range is taken after removal, so the index means the final position: moving a to 2 in a,
  // b, c gives b, c, a.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
  // The count still includes this transform, so it is one too high and the clamp brings it to the
  // end.
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
