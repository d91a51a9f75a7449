/*
 * Drives 3D views outside the battle: one object spins through an endless tween, another follows a
 * drag, and a set of models shows one at a time. The drag is read anew each frame, and inside lets
 * it count only while the pointer is over the visible area. Start settles once whether touches or
 * the mouse are read.
 */
#include "game/ui/rotatingViews.h"

#include "engine/core/gameObject.h"
#include "engine/core/input.h"
#include "engine/core/platform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"

namespace game {

void RotatingCamera::Start() {
  // Linear easing keeps the speed even where one loop meets the next. The default of 10 seconds
  // gives 36 degrees per second.
  turn_ = engine::tween::rotate(transform(), {0.0f, 360.0f, 0.0f}, rotationSpeed, engine::RotateMode::fullTurn)
              .setEase(engine::Ease::linear)
              .setLoops(-1, engine::LoopType::restart);
}


void RotateObjectController::Start() { isMobile = engine::Platform::isAndroid(); }

bool RotateObjectController::inside(engine::Vec2 screenPoint) const {
  const engine::ui::RectTransform* area = rotationPoint ? rotationPoint.get() : renderTextureRectTransform.get();
  // A hidden view is no place to drag: the screen that held it is shut.
  if (!area || !area->gameObject()->activeInHierarchy()) return false;
  const engine::ui::Rect r = area->rect();
  const engine::Vec2 p = area->screenToLocal(screenPoint);
  // The left and bottom edges belong to the area, the right and top ones do not: with min.x -50
  // and width 100, -50 is inside and 50 is outside.
  return p.x >= r.min.x && p.x < r.min.x + r.size().x && p.y >= r.min.y && p.y < r.min.y + r.size().y;
}

void RotateObjectController::Update() {
  const engine::InputState& in = engine::world().input();
  if (isMobile) {
    if (in.touchCount() == 0) return;
    const engine::Touch& t = in.getTouch(0);
    if (t.phase != engine::TouchPhase::moved || !inside(t.position)) return;
    transform()->rotate(engine::Vec3(t.deltaPosition.y * rotationSpeed, -t.deltaPosition.x * rotationSpeed, 0.0f),
                        true);
    return;
  }
  if (!in.getMouseButton(0) || !inside(in.mousePosition())) return;
  // Mouse axes: the frame's movement in pixels of the 1280 x 720 view, times 0.1.
  const engine::Vec2 axes = in.mouseDelta() / engine::ui::canvasScaleFor(in.screenSize()) * 0.1f;
  // The factor 10 cancels the 0.1 above, so one pixel of the reference view turns one degree at
  // rotationSpeed 1.
  transform()->rotate(engine::Vec3(axes.y * rotationSpeed * 10.0f, axes.x * rotationSpeed * -10.0f, 0.0f), true);
}

bool modelChoice::show(int index) const {
  // An index out of range and a null entry both end as null, so both lead to the flat pictures.
  engine::GameObject* chosen = index >= 0 && index < static_cast<int>(models.size()) ? models[static_cast<std::size_t>(index)] : nullptr;
  for (engine::GameObject* model : models) {
    // The chosen model is skipped, so one that is already showing is not switched off and on
    // again.
    if (model && model != chosen) model->setActive(false);
  }
  if (chosen) chosen->setActive(true);
  if (view) view->setActive(chosen != nullptr);
  for (engine::ui::Image* image : flat) {
    if (image) image->gameObject()->setActive(chosen == nullptr);
  }
  return chosen != nullptr;
}

}  // namespace game
