// The interface's placement of an object: anchors in its parent's rectangle, pivot, size and
// anchored position. The object's Transform carries the result, so a move or scale of the
// Transform (a tween) moves the widget too.
//
// Units are canvas units: pixels of the 1280 x 720 reference screen. The canvas scales them to
// the window; world positions of interface objects are screen pixels, origin bottom left.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask;
class Text;

// Counts the making and freeing of interface components. The per-frame walks keep what they
// found on each object until it moves on, so they never search component lists frame by frame.
std::uint64_t uiStructureGeneration();

// A member of every interface component: its birth and its end move the count above.
class UiStructureMark {
 public:
  UiStructureMark();
  ~UiStructureMark();
  UiStructureMark(const UiStructureMark&) = delete;
  UiStructureMark& operator=(const UiStructureMark&) = delete;
};

// The interface components of one object (the first of each kind; every graphic).
struct UiParts {
  std::vector<Graphic*> graphics;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  Canvas* canvas = nullptr;
  LayoutGroup* layout = nullptr;
  Text* text = nullptr;
};

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
 public:
  const Vec2& anchorMin() const { return anchorMin_; }
  const Vec2& anchorMax() const { return anchorMax_; }
  const Vec2& pivot() const { return pivot_; }
  const Vec2& sizeDelta() const { return sizeDelta_; }
  // Where the pivot sits relative to the anchors' reference point.
  Vec2 anchoredPosition() const;

  // Each of these keeps the anchored position of this rectangle and of every one below it, as
  // the parent's size is what moved.
  void setAnchors(Vec2 min, Vec2 max);
  void setAnchorMin(Vec2 min) { setAnchors(min, anchorMax_); }
  void setAnchorMax(Vec2 max) { setAnchors(anchorMin_, max); }
  void setPivot(Vec2 pivot);
  void setSizeDelta(Vec2 sizeDelta);
  void setAnchoredPosition(Vec2 position);
  // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
  void setSize(int axis, float size);
  void setSize(Vec2 size);

  // Fills the parent, inset by `offsetMin` (left, bottom) and `offsetMax` (right, top, usually <= 0).
  void stretch(Vec2 offsetMin = Vec2(0.0f), Vec2 offsetMax = Vec2(0.0f));
  // Point anchors at `anchor` of the parent, with the pivot there too, at `position` from it.
  void place(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f));

  // Size in local canvas units.
  Vec2 size() const;
  // The size and rectangle for a parent of `parentSize`, for walks that know it already.
  Vec2 sizeIn(Vec2 parentSize) const { return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_; }
  Rect rectIn(Vec2 parentSize) const;
  // The rectangle in local units around the pivot: min = -pivot x size.
  Rect rect() const;
  // Screen corners, bottom left first, then top left, top right, bottom right.
  std::array<Vec2, 4> screenCorners() const;
  std::array<Vec2, 4> screenCorners(const Rect& local) const;
  // Axis-aligned screen bounds of the corners.
  Rect screenRect() const;
  // Whether a screen point falls inside the rectangle (exact under rotation and scale).
  bool containsScreenPoint(Vec2 screenPoint) const;
  // A screen point in this rectangle's local units (relative to the pivot).
  Vec2 screenToLocal(Vec2 screenPoint) const;

  RectTransform* parentRect() const;
  const UiParts& parts() const;
  // Reparents; `worldPositionStays` keeps the screen place and size, as the tutorial's lifting
  // of a widget above its overlay needs.
  void setParent(RectTransform* parent, bool worldPositionStays = true);

  // Local reference point of the anchors for a parent of `parentSize` and `parentPivot`.
  Vec2 anchorReference(Vec2 parentSize, Vec2 parentPivot) const;

 private:
  template <class Fn>
  void changeKeepingAnchoredPositions(Fn&& change);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};

  UiStructureMark mark_;
  mutable UiParts parts_;
  mutable std::uint64_t partsGeneration_ = 0;
  mutable const Transform* parentKey_ = nullptr;
  mutable RectTransform* parentRect_ = nullptr;
  mutable std::uint64_t parentGeneration_ = 0;
};

// The object's RectTransform, added when it has none.
RectTransform* rectOf(GameObject* object);

}  // namespace engine::ui
