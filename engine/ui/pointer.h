// Pointer events of the interface: what a widget receives from the mouse or a finger.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum PointerEventKind : unsigned {
  kPointerEnter = 1u << 0,
  kPointerExit = 1u << 1,
  kPointerDown = 1u << 2,
  kPointerUp = 1u << 3,
  kPointerClick = 1u << 4,
  kBeginDrag = 1u << 5,
  kDrag = 1u << 6,
  kEndDrag = 1u << 7,
  kScroll = 1u << 8,
};

struct PointerEventData {
  // -1 the mouse, else the finger id.
  int pointerId = -1;
  // Screen pixels, origin bottom left.
  Vec2 position{0.0f};
  Vec2 delta{0.0f};
  Vec2 pressPosition{0.0f};
  float scrollDelta = 0.0f;
  bool dragging = false;
};

// Implemented by components that react to the pointer. An event goes to the nearest object,
// from the one under the pointer up to its root, that has a handler for that kind; every enabled
// handler of that kind on that object receives it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The PointerEventKind bits this handler wants.
  virtual unsigned pointerEvents() const = 0;
  virtual void onPointerEnter(const PointerEventData&) {}
  virtual void onPointerExit(const PointerEventData&) {}
  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  virtual void onPointerClick(const PointerEventData&) {}
  virtual void onBeginDrag(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onEndDrag(const PointerEventData&) {}
  virtual void onScroll(const PointerEventData&) {}
};

}  // namespace engine::ui
