// Where the battlefield stands: the grid's cell size and placement, the border ring, the path's
// entry, and the fixed camera that frames it all.
#pragma once

#include "engine/core/math.h"

namespace content::layout {

inline constexpr int kRows = 9;
inline constexpr int kCols = 15;
// A block is kCellSize wide; anchors stand that far apart, so blocks meet edge to edge.
inline constexpr float kCellSize = 2.0f;
// Rings of border blocks around the grid.
inline constexpr int kBorderRings = 2;
// The path always starts in column 0 of this row; enemies come in from the cells left of it.
inline constexpr int kEntryRow = 4;

// The centre of grid cell (x, y) at ground level; the grid is centred on the origin, columns
// along +x and rows along +z.
inline engine::Vec3 cellPosition(int x, int y) {
  return {(static_cast<float>(x) - (kCols - 1) * 0.5f) * kCellSize, 0.0f,
          (static_cast<float>(y) - (kRows - 1) * 0.5f) * kCellSize};
}

// The fixed battle camera, looking north over the field from the south. On the 1280 x 720 canvas
// the grid lies between the bottom-left panels and the shop column at the right, a little left
// of the middle, and clear of the money display above and the placement buttons below.
inline const engine::Vec3 kCameraPosition{-0.5f, 41.0f, -21.0f};
inline constexpr float kCameraPitch = 60.0f;
inline constexpr float kCameraFieldOfView = 40.0f;

}  // namespace content::layout
