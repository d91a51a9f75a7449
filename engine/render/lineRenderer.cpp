/*
 * Stores the line's points in a single list and converts them on demand. worldPosition() and both
 * bounds methods check useWorldSpace to learn which space the list is in. The boxes are worked out
 * from the points on each call, so they follow changed points and widths without a refresh.
 */
#include "engine/render/lineRenderer.h"

#include <algorithm>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/render/renderScene.h"

namespace engine {

// A negative count is taken as zero, which removes every point.
void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::setPosition(int index, const Vec3& position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

Vec3 LineRenderer::worldPosition(int index) const {
  const Vec3 p = getPosition(index);
  return useWorldSpace ? p : transform()->transformPoint(p);
}

namespace {
Bounds around(const std::vector<Vec3>& points, float halfWidth) {
  if (points.empty()) return Bounds();
  Bounds b = Bounds::fromMinMax(points[0], points[0]);
  for (const Vec3& p : points) b.encapsulate(p);
  // Padded on all three axes, since the strip turns to the camera and its width can point any way.
  b.extents += Vec3(halfWidth);
  return b;
}
}  // namespace

Bounds LineRenderer::localBounds() const {
  if (!useWorldSpace) return around(positions_, std::max(startWidth, endWidth) * 0.5f);
  std::vector<Vec3> local;
  local.reserve(positions_.size());
  for (const Vec3& p : positions_) local.push_back(transform()->inverseTransformPoint(p));
  return around(local, std::max(startWidth, endWidth) * 0.5f);
}

Bounds LineRenderer::bounds() const {
  if (!useWorldSpace) return Renderer::bounds();
  // World points are already in the space asked for, so they skip the trip through local space.
  return around(positions_, std::max(startWidth, endWidth) * 0.5f);
}

void LineRenderer::OnEnable() { world().system<RenderScene>().add(this); }
void LineRenderer::OnDisable() { world().system<RenderScene>().remove(this); }

}  // namespace engine
