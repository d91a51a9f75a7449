/*
 * Sizes and centres a root canvas over the screen and keeps its entry in the UiSystem. Awake makes
 * the first fit; further calls to fitScreen do their work only when the screen size differs from
 * the last one fitted. The canvas is registered while enabled, and a new sorting order re-sorts
 * the canvases only in that state.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiSystem.h"

namespace engine::ui {
namespace {
long long g_enableSerial = 0;
}

float canvasScaleFor(Vec2 screen) {
  // The negated tests also catch NaN. At 2560 x 720 the logs are 1 and 0, so the scale is 2^0.5,
  // about 1.41.
  if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
  const float w = std::log2(screen.x / kReferenceWidth);
  const float h = std::log2(screen.y / kReferenceHeight);
  return std::exp2((w + h) * 0.5f);
}

void Canvas::setSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  if (isActiveAndEnabled()) uiSystem().sortCanvases();
}

void Canvas::fitScreen(Vec2 screen) {
  // A canvas inside another interface tree is laid out by it.
  if (rectOf(gameObject())->parentRect()) return;
  if (screen == fittedSize_) return;
  fittedSize_ = screen;
  scaleFactor_ = canvasScaleFor(screen);
  RectTransform* r = rectOf(gameObject());
  r->setAnchors(Vec2(0.5f), Vec2(0.5f));
  r->setPivot(Vec2(0.5f));
  r->setSizeDelta(screen / scaleFactor_);
  transform()->setPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
  transform()->setRotation(kQuatIdentity);
  const Transform* parent = transform()->parent();
  // Dividing by the parent's scale cancels it, so scaleFactor_ alone sets the canvas's size; a
  // zero component counts as 1 to avoid a division by zero.
  const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
  const auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
  transform()->setLocalScale({scaleFactor_ / safe(parentScale.x), scaleFactor_ / safe(parentScale.y),
                              1.0f / safe(parentScale.z)});
}

void Canvas::Awake() {
  rectOf(gameObject());
  fitScreen(world().input().screenSize());
}

void Canvas::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  uiSystem().addCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* s = world().findSystem<UiSystem>()) s->removeCanvas(this);
}

}  // namespace engine::ui
