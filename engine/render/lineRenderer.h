// A line through a list of points (a laser beam, a bolt), drawn as a flat strip facing the camera.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  // Points are world positions, or the object's local ones when false.
  bool useWorldSpace = true;
  // Joins the last point back to the first.
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = kColorWhite;
  Color endColor = kColorWhite;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void setPositionCount(int count);
  const std::vector<Vec3>& positions() const { return positions_; }
  void setPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  // Out-of-range indices change nothing (and read as the origin).
  void setPosition(int index, const Vec3& position);
  Vec3 getPosition(int index) const;
  // The point in world space, whichever space the points are kept in.
  Vec3 worldPosition(int index) const;

  Bounds localBounds() const override;
  Bounds bounds() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int renderSlot_ = -1;  // place in the render scene's list
  std::vector<Vec3> positions_;
};

}  // namespace engine
