// A scroll view: content larger than its viewport, moved by dragging or the wheel and set by a
// normalised position (0 left or bottom, 1 right or top).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/signal.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
 public:
  Signal<Vec2> onValueChanged;

  void setContent(RectTransform* content) { content_ = content; }
  RectTransform* content() const { return content_; }
  // The visible window; the scroll view's own rectangle when none is set.
  void setViewport(RectTransform* viewport) { viewport_ = viewport; }
  RectTransform* viewport() const;
  bool horizontal = true;
  bool vertical = true;
  // Canvas units a wheel notch moves.
  float scrollSensitivity = 40.0f;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x);
  void setVerticalNormalizedPosition(float y);

  unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag | kScroll; }
  void onBeginDrag(const PointerEventData&) override {}
  void onDrag(const PointerEventData& e) override;
  void onScroll(const PointerEventData& e) override;

 private:
  // Moves the content by `delta` canvas units, kept inside the viewport's bounds.
  void moveContent(Vec2 delta);
  float normalizedAxis(int axis) const;
  void setNormalizedAxis(int axis, float value);
  RectTransform* content_ = nullptr;
  RectTransform* viewport_ = nullptr;
};

}  // namespace engine::ui
