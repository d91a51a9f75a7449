/*
 * Turns anchors, pivot and size delta into rectangles and keeps the resulting place in the
 * object's Transform. Sizes are worked out on request by walking up the parents. The anchored
 * position is not stored but read back from the local position, so a change of anchors, pivot or
 * size must re-place the whole subtree through changeKeepingAnchoredPositions. Lookups of the
 * parent and of sibling components are cached per object and go stale when the global generation
 * moves.
 */
#include "engine/ui/rectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layoutGroup.h"

namespace engine::ui {
namespace {

// Starts at 1 so that a fresh cache (generation 0) is always stale.
std::uint64_t g_structureGeneration = 1;

// The defaults serve a rectangle without a parent rectangle: with a zero parent size the anchors
// add nothing, and the size is the size delta alone.
struct ParentGeometry {
  Vec2 size{0.0f};
  Vec2 pivot{0.5f};
};

ParentGeometry parentGeometry(const RectTransform& r) {
  if (const RectTransform* p = r.parentRect()) return {p->size(), p->pivot()};
  return {};
}

// Lists a parent before its children. The descent stops at an object without a RectTransform, as
// rectangles below it see no parent rectangle and so don't depend on this one's size.
void collectSubtree(RectTransform* r, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  out.emplace_back(r, r->anchoredPosition());
  for (Transform* child : r->transform()->children()) {
    if (auto* cr = child->gameObject()->getComponent<RectTransform>()) collectSubtree(cr, out);
  }
}

}  // namespace

RectTransform* rectOf(GameObject* go) {
  if (!go) return nullptr;
  if (auto* r = go->getComponent<RectTransform>()) return r;
  return go->addComponent<RectTransform>();
}

std::uint64_t uiStructureGeneration() { return g_structureGeneration; }
UiStructureMark::UiStructureMark() { ++g_structureGeneration; }
UiStructureMark::~UiStructureMark() { ++g_structureGeneration; }

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform()->parent();
  // Two checks guard the cache: the parent pointer catches reparenting, the generation catches a
  // RectTransform made or freed on the same parent.
  if (p != parentKey_ || parentGeneration_ != g_structureGeneration) {
    parentKey_ = p;
    parentRect_ = p ? p->gameObject()->getComponent<RectTransform>() : nullptr;
    parentGeneration_ = g_structureGeneration;
  }
  return parentRect_;
}

const UiParts& RectTransform::parts() const {
  // The pointers held here are valid only for the generation they were gathered in; any interface
  // component made or freed forces a new gathering.
  if (partsGeneration_ == g_structureGeneration) return parts_;
  partsGeneration_ = g_structureGeneration;
  parts_.graphics.clear();
  parts_.group = nullptr;
  parts_.mask = nullptr;
  parts_.canvas = nullptr;
  parts_.layout = nullptr;
  parts_.text = nullptr;
  for (const auto& c : gameObject()->components()) {
    Component* k = c.get();
    if (auto* g = dynamic_cast<Graphic*>(k)) {
      parts_.graphics.push_back(g);
      if (auto* t = dynamic_cast<Text*>(g); t && !parts_.text) parts_.text = t;
    } else if (auto* grp = dynamic_cast<CanvasGroup*>(k)) {
      if (!parts_.group) parts_.group = grp;
    } else if (auto* m = dynamic_cast<RectMask*>(k)) {
      if (!parts_.mask) parts_.mask = m;
    } else if (auto* cv = dynamic_cast<Canvas*>(k)) {
      if (!parts_.canvas) parts_.canvas = cv;
    } else if (auto* l = dynamic_cast<LayoutGroup*>(k)) {
      if (!parts_.layout) parts_.layout = l;
    }
  }
  return parts_;
}

// Recurses up to the topmost rectangle. Anchors 0 to 1 in a parent 400 wide with a size delta of
// -20 give 380.
Vec2 RectTransform::size() const {
  const ParentGeometry pg = parentGeometry(*this);
  return (anchorMax_ - anchorMin_) * pg.size + sizeDelta_;
}

Rect RectTransform::rectIn(Vec2 parentSize) const {
  const Vec2 s = sizeIn(parentSize);
  return {-pivot_ * s, (Vec2(1.0f) - pivot_) * s};
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return {-pivot_ * s, (Vec2(1.0f) - pivot_) * s};
}

// Interpolates between the two anchors by this rectangle's own pivot. For a parent 200 wide with
// pivot 0.5, anchors 0 and 1 lie at -100 and 100, and a pivot of 0.25 puts the reference at -50.
Vec2 RectTransform::anchorReference(Vec2 parentSize, Vec2 parentPivot) const {
  const Vec2 parentMin = -parentPivot * parentSize;
  const Vec2 lo = parentMin + anchorMin_ * parentSize;
  const Vec2 hi = parentMin + anchorMax_ * parentSize;
  return lo + (hi - lo) * pivot_;
}

Vec2 RectTransform::anchoredPosition() const {
  const ParentGeometry pg = parentGeometry(*this);
  const Vec3& local = transform()->localPosition();
  return Vec2(local.x, local.y) - anchorReference(pg.size, pg.pivot);
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  const ParentGeometry pg = parentGeometry(*this);
  const Vec2 p = anchorReference(pg.size, pg.pivot) + position;
  const Vec3& local = transform()->localPosition();
  if (local.x == p.x && local.y == p.y) return;
  transform()->setLocalPosition({p.x, p.y, local.z});
}

// Reads the subtree's anchored positions under the old geometry, applies the change, then writes
// them back under the new one. Without this the local positions would stay put and the anchored
// positions would shift. Each call touches only the entries from its own base on, so a nested call
// leaves the outer one's entries intact.
template <class Fn>
void RectTransform::changeKeepingAnchoredPositions(Fn&& change) {
  // Geometry changes are rare (layout rebuilds, resizes); one buffer serves them all.
  static thread_local std::vector<std::pair<RectTransform*, Vec2>> saved;
  const std::size_t base = saved.size();
  collectSubtree(this, saved);
  change();
  // Parents come before their children, so each child sees its parent's new size.
  for (std::size_t i = base; i < saved.size(); ++i) saved[i].first->setAnchoredPosition(saved[i].second);
  saved.resize(base);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  changeKeepingAnchoredPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::setPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  changeKeepingAnchoredPositions([&] { pivot_ = pivot; });
}

void RectTransform::setSizeDelta(Vec2 sizeDelta) {
  if (sizeDelta == sizeDelta_) return;
  changeKeepingAnchoredPositions([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::setSize(int axis, float size) {
  const ParentGeometry pg = parentGeometry(*this);
  Vec2 d = sizeDelta_;
  const int a = axis == 0 ? 0 : 1;
  // Solves the size formula for the delta: a size of 150 with anchors 0 to 0.5 in a parent 400
  // wide needs 150 - 200 = -50.
  d[a] = size - (anchorMax_[a] - anchorMin_[a]) * pg.size[a];
  setSizeDelta(d);
}

void RectTransform::setSize(Vec2 size) {
  const ParentGeometry pg = parentGeometry(*this);
  setSizeDelta(size - (anchorMax_ - anchorMin_) * pg.size);
}

// Offsets 10 and -30 in a parent 200 wide give a size delta of -40, so a width of 160. With pivot
// 0.5 the anchored position is 10 - 20 = -10, which leaves 10 free on the left and 30 on the
// right.
void RectTransform::stretch(Vec2 offsetMin, Vec2 offsetMax) {
  changeKeepingAnchoredPositions([&] {
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(1.0f);
    sizeDelta_ = offsetMax - offsetMin;
  });
  // With the pivot p, the rectangle spans [offsetMin, parent + offsetMax].
  setAnchoredPosition(offsetMin + (offsetMax - offsetMin) * pivot_);
}

// As anchor and pivot coincide, an anchor of (1, 1) with position (-10, -10) sets the top right
// corner 10 units inside the parent's. The position is written last because the change itself
// restores the old one.
void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
  changeKeepingAnchoredPositions([&] {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    pivot_ = anchor;
    sizeDelta_ = size;
  });
  setAnchoredPosition(position);
}

std::array<Vec2, 4> RectTransform::screenCorners() const { return screenCorners(rect()); }

std::array<Vec2, 4> RectTransform::screenCorners(const Rect& r) const {
  const Mat4& m = transform()->localToWorldMatrix();
  const Vec2 c[4] = {{r.min.x, r.min.y}, {r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}};
  std::array<Vec2, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec4 w = m * Vec4(c[i].x, c[i].y, 0.0f, 1.0f);
    out[i] = Vec2(w.x, w.y);
  }
  return out;
}

// Takes the extremes of all four corners, since a rotation or a negative scale can make any of
// them the lowest.
Rect RectTransform::screenRect() const {
  const auto c = screenCorners();
  Rect out{c[0], c[0]};
  for (const Vec2& p : c) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

Vec2 RectTransform::screenToLocal(Vec2 screenPoint) const {
  const Vec3 l = transform()->inverseTransformPoint({screenPoint.x, screenPoint.y, transform()->position().z});
  return {l.x, l.y};
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
  const Vec3 s = transform()->lossyScale();
  // A zero scale flattens the rectangle and can't be inverted, so it contains no point.
  if (s.x == 0.0f || s.y == 0.0f) return false;
  return rect().contains(screenToLocal(screenPoint));
}

void RectTransform::setParent(RectTransform* parent, bool worldPositionStays) {
  Transform* target = parent ? parent->transform() : nullptr;
  if (!worldPositionStays) {
    transform()->setParent(target, false);
    return;
  }
  // Measured before the move, because a stretched rectangle's size depends on its parent. One that
  // filled a parent 400 wide and moves under one 1000 wide, all at scale 1, gets a size delta of
  // -600 and stays 400 wide.
  const Vec3 scaleBefore = transform()->lossyScale();
  const Vec2 worldSize = size() * Vec2(scaleBefore.x, scaleBefore.y);
  const Vec3 pivotWorld = transform()->position();
  transform()->setParent(target, true);
  // The Transform kept position, rotation and scale; a stretched rectangle also needs its size.
  const Vec3 scaleAfter = transform()->lossyScale();
  if (scaleAfter.x != 0.0f && scaleAfter.y != 0.0f) setSize(worldSize / Vec2(scaleAfter.x, scaleAfter.y));
  transform()->setPosition(pivotWorld);
}

}  // namespace engine::ui
