// The touch camera of the battle on phones: one finger drags the ground under it, two fingers
// pinch to zoom toward the point between them and twist to turn the camera about the vertical.
#pragma once

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace game {

// Lives for one battle scene; its object stands at ground height, which makes the ground plane.
class ScrollAndPinch : public engine::Component {
 public:
  static ScrollAndPinch* Instance;

  engine::Ref<engine::Camera> camera;
  bool Rotate = true;
  float DecreaseCameraPanSpeed = 1.0f;
  // The settings screen's pan toggle writes it at once.
  bool isPanAllowed = true;
  float ZoomSpeed = 2.0f;
  float CameraUpperHeightBound = 10.0f;
  float CameraLowerHeightBound = 5.0f;
  float RotationSpeed = 100.0f;
  float minX = -18.0f, maxX = 18.0f, minZ = -5.0f, maxZ = 20.5f;
  engine::Vec3 cameraStartPosition{0.0f};
  engine::Vec3 lastSingleTouchPosition{0.0f};
  bool isDragging = false;
  engine::Vec2 lastTouch1Pos{0.0f}, lastTouch2Pos{0.0f};
  float lastPinchDistance = 0.0f;
  bool isPinching = false;
  engine::Vec3 pinchCenter{0.0f};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  bool IsPointerOverUIObject() const;
  // The ground point under a screen point; the origin when the ray misses the plane.
  engine::Vec3 GetWorldPositionOnPlane(float screenX, float screenY) const;
  engine::Vec3 GetCameraLookAtPoint() const;

 private:
  void oneFinger(const engine::Touch& touch);
  void twoFingers(const engine::Touch& a, const engine::Touch& b);
  void zoomBy(float ratio);
  void twist(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2);
};

}  // namespace game
