// The perspective camera: what the renderer draws from, and the conversions between screen
// pixels and the world that taps, clicks and screen-space markers need.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace engine {

struct RenderTexture;

// Looks along its object's local +z with +x to the right of the screen and +y up. Screen points
// are pixels from the bottom-left corner, as InputState gives them; the view size is the
// screen's (InputState::screenSize) unless set.
class Camera final : public Component {
 public:
  // The enabled camera on the oldest active object tagged "MainCamera"; null when there is none.
  static Camera* main();

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  // Cameras draw in increasing depth; the main camera is drawn even when another is deeper.
  int depth = 0;
  // The layers whose objects this camera draws.
  LayerMask cullingMask = kAllLayers;
  // Set: the camera draws into this picture (its view the picture's size) instead of the screen,
  // and never counts as the main camera.
  std::shared_ptr<RenderTexture> targetTexture;

  Vec2 pixelSize() const;
  // Draws into a view of this size instead of the screen's; a zero size follows the screen. A
  // target texture's size comes before either.
  void setPixelSize(Vec2 size) { pixelSize_ = size; }
  float aspect() const;

  // World to camera space: +z is in front of the camera.
  Mat4 worldToCameraMatrix() const;
  // Camera space to clip space (OpenGL's -1..1 depth range).
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // The ray from the near plane through the screen point (x, y; a z is ignored).
  Ray screenPointToRay(const Vec2& screen) const;
  Ray screenPointToRay(const Vec3& screen) const { return screenPointToRay(Vec2(screen)); }
  // Pixels x and y, and z the distance in front of the camera along its forward axis.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // The inverse: the world point at screen (x, y) and z units in front of the camera.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  // 0..1 across the view (bottom left 0, 0), z as for worldToScreenPoint.
  Vec3 worldToViewportPoint(const Vec3& world) const;

  // The camera's matrices and view size taken once, for projecting many points in one frame:
  // the same answers as worldToScreenPoint for as long as the camera and the view stay put.
  struct ScreenProjection {
    Mat4 worldToCamera{1.0f};
    Mat4 projection{1.0f};
    Vec2 pixelSize{1.0f};
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
  };
  ScreenProjection screenProjection() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int renderSlot_ = -1;  // place in the render scene's list
  Vec2 pixelSize_{0.0f};
};

}  // namespace engine
