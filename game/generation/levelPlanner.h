// Depth-first planner of the enemy path on the 9 x 15 battle grid.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"

namespace game {

// A cell of the battle grid: x the column 0..14, y the row 0..8.
struct GridCell {
  int x = 0;
  int y = 0;
  friend bool operator==(GridCell, GridCell) = default;
  friend GridCell operator+(GridCell a, GridCell b) { return {a.x + b.x, a.y + b.y}; }
};

// Lives for one battle scene. A reload brings a fresh planner, counters at 0 and a grid of zeros;
// within one planner the counters never reset, so the limits bound all attempts together.
class levelPlanner : public engine::Component {
 public:
  static constexpr int kRows = 9;
  static constexpr int kCols = 15;
  // Above this many calls of generate, or attempts of path, planning gives up.
  static constexpr std::int32_t kLimit = 100000;
  // field[row][column]: 0 free, 1 path.
  using Grid = std::array<std::array<std::int32_t, kCols>, kRows>;

  static levelPlanner* Instance;
  // The four steps in the order the planner knows them: up, down, left, right.
  static constexpr std::array<GridCell, 4> kDirections{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
  static constexpr GridCell kStart{0, 4};

  std::int32_t min = 10;
  std::int32_t max = 30;
  std::int32_t recursionCount = 0;
  std::int32_t whileCount = 0;
  Grid field{};
  std::int32_t rows = 0;
  std::int32_t cols = 0;

  void Awake() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Plans a path of exactly Max cells from the start cell, or leaves one cell when the limits
  // are reached (the reload check then restarts the battle). Returns the planner's own grid.
  Grid& planField(int Min, int Max);
  void path();
  bool generate(GridCell cell, int length);
  // A random order of the four directions, drawn anew for every call.
  std::array<GridCell, 4> GetShuffledDirections() const;
  bool isDirectionValid(GridCell cell, GridCell parent) const;
  engine::Routine reloadLevel();

  int pathCellCount() const;

 private:
  bool inside(GridCell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < cols && cell.y < rows; }
  std::int32_t& at(GridCell cell) { return field[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)]; }
  std::int32_t at(GridCell cell) const {
    return field[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
  }
};

}  // namespace game
