/*
 * Turns touches into camera movement on Android, choosing the gesture each frame by the number of
 * fingers. One finger pans by the difference between two ground points, while two fingers compare
 * their positions with those of the frame before to zoom and twist. The first frame of a pinch
 * therefore only records a baseline. Points that miss the ground come back as the origin, which
 * the gestures test with isUnsetPoint before using them. On other platforms the object registers
 * itself but leaves the camera alone.
 */
#include "game/ui/ScrollAndPinch.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/run/Base.h"
#include "game/ui/CameraControl.h"

namespace game {

namespace {

engine::Json vec3Json(const engine::Vec3& v) { return engine::Json::array({v.x, v.y, v.z}); }

}  // namespace

ScrollAndPinch* ScrollAndPinch::Instance = nullptr;

void ScrollAndPinch::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  if (!engine::Platform::isAndroid()) return;
  if (!camera) camera = engine::Camera::main();
  if (camera) cameraStartPosition = camera->transform()->position();
}

void ScrollAndPinch::Start() {
  if (!engine::Platform::isAndroid()) return;
  isPanAllowed = engine::Prefs::getInt("CameraPanAllowed", 1) == 1;
}

void ScrollAndPinch::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// With a finger down the question is asked for that finger's id; without one it falls back to the
// general pointer.
bool ScrollAndPinch::IsPointerOverUIObject() const {
  const engine::InputState& in = engine::world().input();
  if (in.touchCount() == 0) return in.isPointerOverUI();
  return in.isPointerOverUI(in.getTouch(0).fingerId);
}

engine::Vec3 ScrollAndPinch::GetWorldPositionOnPlane(float screenX, float screenY) const {
  if (!camera) return engine::Vec3(0.0f);
  const engine::Ray ray = camera->screenPointToRay(engine::Vec2(screenX, screenY));
  const float groundY = transform()->position().y;
  if (std::abs(ray.direction.y) < 1e-6f) return engine::Vec3(0.0f);
  // Distance along the ray to the ground height: from a height of 12 to ground at 0 with a
  // downward slope of -0.6 it is 20. Level rays were turned away above, as the division would blow
  // up.
  const float distance = (groundY - ray.origin.y) / ray.direction.y;
  // The plane lies behind the ray, as when the finger points above the horizon.
  if (distance <= 0.0f) return engine::Vec3(0.0f);
  return ray.getPoint(distance);
}

engine::Vec3 ScrollAndPinch::GetCameraLookAtPoint() const {
  engine::Transform* t = camera->transform();
  engine::RaycastHit hit;
  if (engine::Physics::raycast(engine::Ray(t->position(), t->forward()), hit)) return hit.point;
  // With nothing ahead to hit, looks as far forward as this object is from the camera.
  return t->position() + t->forward() * glm::distance(t->position(), transform()->position());
}

void ScrollAndPinch::Update() {
  if (!engine::Platform::isAndroid() || Base::gameIsEnded || !camera) return;
  const engine::InputState& in = engine::world().input();
  if (in.touchCount() == 1) {
    oneFinger(in.getTouch(0));
  } else if (in.touchCount() == 0) {
    isDragging = false;
    isPinching = false;
  } else {
    twoFingers(in.getTouch(0), in.getTouch(1));
  }
}

void ScrollAndPinch::oneFinger(const engine::Touch& touch) {
  if (IsPointerOverUIObject() || !isPanAllowed) return;
  switch (touch.phase) {
    case engine::TouchPhase::began:
      isDragging = true;
      lastSingleTouchPosition = GetWorldPositionOnPlane(touch.position.x, touch.position.y);
      break;
    case engine::TouchPhase::moved: {
      // A pinch clears isDragging, so the finger left after it doesn't pan until a new touch
      // begins.
      if (!isDragging) break;
      const engine::Vec3 c = GetWorldPositionOnPlane(touch.position.x, touch.position.y);
      if (isUnsetPoint(lastSingleTouchPosition) || isUnsetPoint(c)) break;
      engine::Transform* t = camera->transform();
      // Moves the camera opposite to the finger's path over the ground, which keeps the grabbed
      // point under the finger at a pan speed of 1. Both points share the ground height, so the
      // camera's height stays.
      engine::Vec3 p = t->position() + (lastSingleTouchPosition - c) * DecreaseCameraPanSpeed;
      p.x = std::clamp(p.x, minX, maxX);
      p.z = std::clamp(p.z, minZ, maxZ);
      t->setPosition(p);
      // Must be worked out again after the move. If the finger went from x 1 to x 3, the camera
      // shifted by -2 and the ground under the finger is at x 1 again; keeping 3 would spoil the
      // next step.
      lastSingleTouchPosition = GetWorldPositionOnPlane(touch.position.x, touch.position.y);
      break;
    }
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      isDragging = false;
      break;
    default:
      break;
  }
}

void ScrollAndPinch::twoFingers(const engine::Touch& a, const engine::Touch& b) {
  using engine::TouchPhase;
  const float d = glm::distance(a.position, b.position);
  const bool began = a.phase == TouchPhase::began || b.phase == TouchPhase::began;
  // A finger that has just landed always goes to the other branch, so distances of two different
  // pinches are never compared.
  if (!began && isPinching) {
    const bool moved = a.phase == TouchPhase::moved || b.phase == TouchPhase::moved;
    if (!moved) {
      const auto lifted = [](TouchPhase p) { return p == TouchPhase::ended || p == TouchPhase::cancelled; };
      if (lifted(a.phase) || lifted(b.phase)) isPinching = false;
      return;
    }
    // Fingers that almost touched would make the ratio explode. The zoom uses the centre saved on
    // the frame before; the new one is stored at the end.
    if (lastPinchDistance > 0.1f) zoomBy(d / lastPinchDistance);
    if (Rotate) twist(a.position, b.position, lastTouch1Pos, lastTouch2Pos);
  } else {
    isPinching = true;
    isDragging = false;
  }
  lastTouch1Pos = a.position;
  lastTouch2Pos = b.position;
  lastPinchDistance = d;
  const engine::Vec2 middle = (a.position + b.position) * 0.5f;
  pinchCenter = GetWorldPositionOnPlane(middle.x, middle.y);
}

void ScrollAndPinch::zoomBy(float ratio) {
  if (isUnsetPoint(pinchCenter)) return;
  engine::Transform* t = camera->transform();
  const engine::Vec3 toCamera = t->position() - pinchCenter;
  const float s = glm::length(toCamera);
  const engine::Vec3 u = s > 1e-5f ? toCamera / s : engine::Vec3(0.0f);
  // The step grows with the distance to the pinch centre. Fingers spreading from 200 to 220 pixels
  // give a ratio of 1.1, and at 20 units with a ZoomSpeed of 2 the camera comes 0.4 nearer.
  const float amount = (ratio - 1.0f) * ZoomSpeed * s * 0.1f;
  const float height = t->position().y - u.y * amount;
  const float start = cameraStartPosition.y;
  // A step past a limit is dropped whole, so the camera never slides along the limit.
  if (height <= 1.0f || height < start - CameraLowerHeightBound || height > start + CameraUpperHeightBound) return;
  t->setPosition(t->position() - u * amount);
}

// Real frame time, as the desktop camera's: the twist keeps its pace at any game speed.
void ScrollAndPinch::twist(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2) {
  const engine::Vec2 v = p2 - p1;
  const engine::Vec2 w = q2 - q1;
  const float lv = glm::length(v), lw = glm::length(w);
  if (lv < 0.01f || lw < 0.01f) return;
  float degrees = 0.0f;
  if (static_cast<double>(lv) * lw >= 1e-15) {
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(v, w) / (lv * lw), -1.0f, 1.0f);
    degrees = glm::degrees(std::acos(cosine));
  }
  // The arc cosine has no direction, so the cross product supplies it: from (1, 0) to (0, 1) it is
  // 1, a positive turn.
  const float sign = v.y * w.x - v.x * w.y >= 0.0f ? 1.0f : -1.0f;
  camera->transform()->rotateAround(GetCameraLookAtPoint(), engine::Vec3(0.0f, 1.0f, 0.0f),
                                    sign * degrees * RotationSpeed * 0.01f * engine::Time::unscaledDeltaTime());
}

void ScrollAndPinch::dumpFields(engine::Json& out) const {
  out["enabled"] = enabled();
  out["isPanAllowed"] = isPanAllowed;
  out["isDragging"] = isDragging;
  out["isPinching"] = isPinching;
  out["lastPinchDistance"] = lastPinchDistance;
  out["pinchCenter"] = vec3Json(pinchCenter);
  if (camera) {
    out["cameraPosition"] = vec3Json(camera->transform()->position());
    out["cameraYaw"] = camera->transform()->eulerAngles().y;
  }
}

}  // namespace game
