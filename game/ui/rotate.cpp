/*
 * Turns a globe under a drag and hands a short press to the level point it lands on. Update reads
 * one pointer per frame and keeps isRotating and elapsedTime across frames, so the length of a
 * press decides between turning and picking. Both the start of a turn and the pick go through
 * hitOnGlobe, so colliders outside this globe start neither.
 */
#include "game/ui/rotate.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/tutorial/screenTutorial.h"
#include "game/ui/levelSelector.h"
#include "game/ui/singleLevel.h"

namespace game {

namespace {

// The primary pointer of this frame: the first finger when one touches, else the left button.
struct Pointer {
  bool down = false;
  bool up = false;
  engine::Vec2 position{0.0f};
  engine::Vec2 delta{0.0f};
  int fingerId = -1;
};

Pointer primaryPointer(const engine::InputState& input) {
  Pointer p;
  if (input.touchCount() > 0) {
    const engine::Touch& t = input.getTouch(0);
    p.down = t.phase == engine::TouchPhase::began;
    p.up = t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::cancelled;
    p.position = t.position;
    p.delta = t.deltaPosition;
    p.fingerId = t.fingerId;
    return p;
  }
  p.down = input.getMouseButtonDown(0);
  p.up = input.getMouseButtonUp(0);
  p.position = input.mousePosition();
  p.delta = input.mouseDelta();
  return p;
}

}  // namespace

engine::GameObject* rotate::hitOnGlobe(engine::Vec2 pointer) const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(camera->screenPointToRay(pointer), hit)) return nullptr;
  engine::GameObject* go = hit.collider->gameObject();
  // The globe's own collider and those of its children count; a hit on anything else is treated as
  // a miss.
  if (go != gameObject() && !go->transform()->isChildOf(transform())) return nullptr;
  return go;
}

void rotate::Update() {
  const engine::InputState& input = engine::world().input();
  const Pointer pointer = primaryPointer(input);
  if (pointer.down) {
    if (hitOnGlobe(pointer.position)) isRotating = true;
  } else if (pointer.up) {
    isRotating = false;
    // The press length is read before the next line clears it. The pick uses the position at
    // release, not where the press began.
    if (elapsedTime <= kTapSeconds) pick(pointer.position, input.isPointerOverUI(pointer.fingerId));
    elapsedTime = 0.0f;
  }
  if (!isRotating) return;
  elapsedTime += engine::Time::deltaTime();
  // The press has to outlast kTapSeconds before anything turns: with frames of 0.02 s, the seventh
  // (0.14) still waits and the eighth (0.16) turns.
  if (elapsedTime <= kTapSeconds) return;
  // Dividing by the canvas scale makes a drag turn equally far at every resolution. At scale 2, 40
  // pixels are 40 / (2 * 10) = 2 units, or 20 degrees at the default speed.
  const engine::Vec2 units = pointer.delta / (engine::ui::canvasScaleFor(input.screenSize()) * kPixelsPerUnit);
  transform()->rotate(engine::Vec3(1.0f, 0.0f, 0.0f), units.y * speed, true);
  transform()->rotate(engine::Vec3(0.0f, 1.0f, 0.0f), -units.x * speed, true);
}

void rotate::pick(engine::Vec2 pointer, bool overUi) {
  if (overUi) return;
  engine::GameObject* hit = hitOnGlobe(pointer);
  auto* point = hit ? hit->getComponent<singleLevel>() : nullptr;
  if (!point || point->isCompleted) return;
  // The old point is deselected first, so picking the same point twice leaves it selected; in the
  // reverse order its overlay would end up hidden.
  if (oldSelection) oldSelection->select(false);
  oldSelection = point;
  point->select(true);
  if (levelSelector::instance) levelSelector::instance->showLevelInfo();
  if (tutorialLink && !tutorialLink->isCompleted) tutorialLink->nextStep();
}

void rotate::dumpFields(engine::Json& out) const {
  out["isRotating"] = isRotating;
  out["elapsedTime"] = elapsedTime;
  out["speed"] = speed;
}

}  // namespace game
