/*
 * Scrolls by moving the content's Transform inside the viewport, and derives the normalised
 * position from where the content lies instead of storing it. Drags and the wheel arrive as deltas
 * through moveContent, script calls as normalised values through setNormalizedPosition; both
 * report a change once, after both axes are done. An axis whose content fits the viewport doesn't
 * move and reads 0.
 */
#include "engine/ui/scrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/ui/rectTransform.h"

namespace engine::ui {
namespace {

// The content's rectangle in its parent's (the viewport's) local units.
Rect contentBounds(const RectTransform& content) {
  // Scale counts here but rotation doesn't: content 300 wide at scale 0.5 spans 150.
  const Rect r = content.rect();
  const Vec3& p = content.transform()->localPosition();
  const Vec3& s = content.transform()->localScale();
  const Vec2 pos(p.x, p.y);
  const Vec2 scale(s.x, s.y);
  return {pos + r.min * scale, pos + r.max * scale};
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  return viewport_ ? viewport_ : gameObject()->getComponent<RectTransform>();
}

// The share of the hidden length that lies before the viewport's near edge. A viewport from -50 to
// 50 over content from -150 to 150 hides 200, which gives (-50 + 150) / 200 = 0.5.
float ScrollRect::normalizedAxis(int a) const {
  const RectTransform* view = viewport();
  if (!content_ || !view) return 0.0f;
  const Rect v = view->rect();
  const Rect c = contentBounds(*content_);
  const float hidden = c.size()[a] - v.size()[a];
  if (hidden <= 0.0f) return 0.0f;
  return (v.min[a] - c.min[a]) / hidden;
}

void ScrollRect::setNormalizedAxis(int a, float value) {
  const RectTransform* view = viewport();
  // A NaN would pass through the clamp and end up in the content's position.
  if (!content_ || !view || !std::isfinite(value)) return;
  const Rect v = view->rect();
  const Rect c = contentBounds(*content_);
  const float hidden = c.size()[a] - v.size()[a];
  if (hidden <= 0.0f) return;
  const float target = v.min[a] - std::clamp(value, 0.0f, 1.0f) * hidden;
  Vec3 p = content_->transform()->localPosition();
  // Shifts by the difference of near edges, so the content's pivot doesn't matter. In the example
  // of normalizedAxis, 0.25 asks for a near edge at -100 and moves the content by 50.
  p[a] += target - c.min[a];
  content_->transform()->setLocalPosition(p);
}

Vec2 ScrollRect::normalizedPosition() const { return {normalizedAxis(0), normalizedAxis(1)}; }

void ScrollRect::setNormalizedPosition(Vec2 position) {
  const Vec2 before = normalizedPosition();
  setNormalizedAxis(0, position.x);
  setNormalizedAxis(1, position.y);
  const Vec2 after = normalizedPosition();
  if (after != before) onValueChanged.invoke(after);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedAxis(1)}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedAxis(0), y}); }

void ScrollRect::moveContent(Vec2 delta) {
  const RectTransform* view = viewport();
  if (!content_ || !view) return;
  const Vec2 before = normalizedPosition();
  const Rect v = view->rect();
  const Rect c = contentBounds(*content_);
  Vec3 p = content_->transform()->localPosition();
  const bool axisOn[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    const float hidden = c.size()[a] - v.size()[a];
    if (!axisOn[a] || hidden <= 0.0f) continue;
    // The content's near edge stays between the viewport's edges: no gap opens at either end.
    const float newMin = std::clamp(c.min[a] + delta[a], v.min[a] - hidden, v.min[a]);
    // Adds only the part of the delta that the clamp let through. With 200 hidden and the
    // viewport's edge at -50, content at -150 dragged by 150 stops at -50, a move of 100.
    p[a] += newMin - c.min[a];
  }
  content_->transform()->setLocalPosition(p);
  const Vec2 after = normalizedPosition();
  if (after != before) onValueChanged.invoke(after);
}

void ScrollRect::onDrag(const PointerEventData& e) {
  const RectTransform* view = viewport();
  if (!view) return;
  const Vec3 s = view->transform()->lossyScale();
  if (s.x == 0.0f || s.y == 0.0f) return;
  // The drag comes in screen pixels: at scale 2, 10 pixels move the content 5 units, so it stays
  // under the pointer.
  moveContent(e.delta / Vec2(s.x, s.y));
}

void ScrollRect::onScroll(const PointerEventData& e) {
  // The wheel scrolls vertically when it can, else along the row; up goes toward the start.
  if (vertical) {
    // The signs differ because the start is the top here but the left in a row: a positive delta
    // lowers the content in a column and moves it right in a row.
    moveContent({0.0f, -e.scrollDelta * scrollSensitivity});
  } else if (horizontal) {
    moveContent({e.scrollDelta * scrollSensitivity, 0.0f});
  }
}

}  // namespace engine::ui
