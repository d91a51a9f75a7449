/*
 * Plans the enemy path by a random search with backtracking that writes straight into `field`.
 * planField sets the bounds and runs path, which repeats generate from the start cell until enough
 * cells are marked or the attempt limit is passed. The timed check in reloadLevel looks at the
 * same grid later and loads the scene again if the path is too short.
 */
#include "game/generation/levelPlanner.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace game {

levelPlanner* levelPlanner::Instance = nullptr;

void levelPlanner::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void levelPlanner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

levelPlanner::Grid& levelPlanner::planField(int Min, int Max) {
  startRoutine(reloadLevel());
  min = Min;
  max = Max;
  // Must be set before path runs: inside tests against these sizes, and at their initial 0 it
  // would refuse every cell.
  rows = static_cast<std::int32_t>(field.size());
  cols = static_cast<std::int32_t>(field[0].size());
  path();
  return field;
}

int levelPlanner::pathCellCount() const {
  int count = 0;
  for (const auto& row : field) {
    for (const std::int32_t cell : row) count += cell == 1 ? 1 : 0;
  }
  return count;
}

void levelPlanner::path() {
  int count = pathCellCount();
  while (count < min) {
    ++whileCount;
    if (whileCount > kLimit) {
      engine::logError("While loop limit reached. Possible infinite loop.");
      return;
    }
    generate(kStart, 1);
    count = pathCellCount();
  }
}

// Marks the cell and tries to extend the path from it; `length` counts the cells up to and
// including this one. With max = 30 it succeeds at the 30th cell, and true passes up through all
// callers, which leaves their cells marked. A dead end clears its mark, and the caller tries its
// next direction.
bool levelPlanner::generate(GridCell cell, int length) {
  ++recursionCount;
  // Once the limit is passed every further call fails at once, so the search unwinds instead of
  // going deeper.
  if (recursionCount > kLimit) {
    engine::logError("Recursion limit reached. Possible infinite loop.");
    return false;
  }
  at(cell) = 1;
  if (length >= max) return true;
  for (const GridCell direction : GetShuffledDirections()) {
    const GridCell next = cell + direction;
    if (!isDirectionValid(next, cell)) continue;
    at(next) = 1;
    if (generate(next, length + 1)) return true;
    at(next) = 0;
  }
  // The start cell stays marked after a failed attempt: the next attempt starts from it.
  if (length > 1) at(cell) = 0;
  return false;
}

std::array<GridCell, 4> levelPlanner::GetShuffledDirections() const {
  std::array<GridCell, 4> left = kDirections;
  std::array<GridCell, 4> result{};
  int remaining = static_cast<int>(left.size());
  for (std::size_t i = 0; i < result.size(); ++i) {
    // Any of the remaining directions may come next, so every order is equally likely.
    const int pick = engine::Random::range(0, remaining);
    result[i] = left[static_cast<std::size_t>(pick)];
    // Closes the gap left by the pick: taking index 1 from 0 1 2 3 leaves 0 2 3, and the shrinking
    // `remaining` hides the stale last slot.
    for (int j = pick; j + 1 < remaining; ++j) left[static_cast<std::size_t>(j)] = left[static_cast<std::size_t>(j + 1)];
    --remaining;
  }
  return result;
}

// Accepts a free cell on the grid whose only path neighbour is `parent`. Coming from (3,4), the
// cell (4,4) is refused if (4,5) is already path. This keeps the path from touching itself, which
// levelGenerator::TracePath relies on to find a single way on.
bool levelPlanner::isDirectionValid(GridCell cell, GridCell parent) const {
  if (!inside(cell) || at(cell) == 1) return false;
  for (const GridCell direction : kDirections) {
    const GridCell neighbour = cell + direction;
    if (inside(neighbour) && at(neighbour) == 1 && !(neighbour == parent)) return false;
  }
  return true;
}

engine::Routine levelPlanner::reloadLevel() {
  co_await engine::wait(2.0);
  const int count = pathCellCount();
  if (count < min) {
    engine::logWarning(engine::cat("The planned path has ", count, " cells, fewer than ", min, "; the battle starts over"));
    engine::SceneManager::loadScene(engine::SceneManager::activeSceneName());
  }
}

void levelPlanner::dumpFields(engine::Json& out) const {
  out["min"] = min;
  out["max"] = max;
  out["recursionCount"] = recursionCount;
  out["whileCount"] = whileCount;
  engine::Json grid = engine::Json::array();
  for (const auto& row : field) {
    engine::Json cells = engine::Json::array();
    for (const std::int32_t cell : row) cells.push_back(cell);
    grid.push_back(std::move(cells));
  }
  out["field"] = std::move(grid);
}

}  // namespace game
