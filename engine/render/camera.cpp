/*
 * Derives the view and projection matrices from the camera's transform and fields on each call,
 * and converts points between world, viewport and screen with them. The conversions take their
 * view size from pixelSize(), so aspect, matrices and pixel results agree. World-to-screen methods
 * go through a ScreenProjection taken on the spot, while the reverse ones work from the matrices
 * directly.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderTexture.h"

namespace engine {

Camera* Camera::main() { return world().system<RenderScene>().mainCamera(); }

Vec2 Camera::pixelSize() const {
  if (targetTexture && !targetTexture->empty()) {
    return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
  }
  if (pixelSize_.x > 0.0f && pixelSize_.y > 0.0f) return pixelSize_;
  const Vec2 screen = world().input().screenSize();
  // At least one pixel each way, so aspect() and the divisions by the view size stay finite while
  // the screen has no size.
  return {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
}

float Camera::aspect() const {
  const Vec2 s = pixelSize();
  return s.x / s.y;
}

Mat4 Camera::worldToCameraMatrix() const {
  // The placement without scale: a scaled camera object must not squash the view.
  const Transform* t = transform();
  const Mat4 placement = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(placement);
}

Mat4 Camera::projectionMatrix() const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
  const float nearZ = std::max(1e-5f, nearClipPlane);
  // The far plane is kept beyond the near one, as equal planes would divide by zero: near 0.3 with
  // far 0.1 gives a far plane of 0.30003.
  const float farZ = std::max(nearZ * 1.0001f, farClipPlane);
  return glm::perspectiveLH_NO(fov, aspect(), nearZ, farZ);
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
  const Vec2 size = pixelSize();
  // Pixels map to -1..1: on a view 800 pixels wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
  const Vec2 ndc{screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f};
  const Mat4 inv = glm::inverse(viewProjectionMatrix());
  auto unproject = [&inv](const Vec2& p, float z) {
    const Vec4 v = inv * Vec4(p, z, 1.0f);
    return Vec3(v) / v.w;
  };
  const Vec3 nearPoint = unproject(ndc, -1.0f);
  const Vec3 farPoint = unproject(ndc, 1.0f);
  return Ray(nearPoint, farPoint - nearPoint);
}

Camera::ScreenProjection Camera::screenProjection() const {
  return {worldToCameraMatrix(), projectionMatrix(), pixelSize()};
}

Vec3 Camera::ScreenProjection::worldToViewportPoint(const Vec3& world) const {
  const Vec4 view = worldToCamera * Vec4(world, 1.0f);
  const Vec4 clip = projection * view;
  // A point exactly in the camera's plane has no screen position; keep it finite.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  // z is the depth in camera space, not clip depth: a negative z marks a point behind the camera,
  // whose x and y come out mirrored.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::ScreenProjection::worldToScreenPoint(const Vec3& world) const {
  const Vec3 v = worldToViewportPoint(world);
  return {v.x * pixelSize.x, v.y * pixelSize.y, v.z};
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const { return screenProjection().worldToViewportPoint(world); }

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return screenProjection().worldToScreenPoint(world); }

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  const Vec2 size = pixelSize();
  const Vec2 ndc{screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f};
  // Camera space at depth z: x and y scale with the depth through the projection.
  const Mat4 proj = projectionMatrix();
  // With a 60 degree field of view proj[1][1] is about 1.732, so the top edge (ndc.y = 1) at depth
  // 10 lies about 5.77 up.
  const Vec3 local{ndc.x * screen.z / proj[0][0], ndc.y * screen.z / proj[1][1], screen.z};
  return transform()->position() + transform()->rotation() * local;
}

void Camera::OnEnable() { world().system<RenderScene>().add(this); }
void Camera::OnDisable() { world().system<RenderScene>().remove(this); }

}  // namespace engine
