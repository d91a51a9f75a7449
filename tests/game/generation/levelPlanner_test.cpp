/*
 * Checks the path planner both alone and inside a loaded battle. A plan is judged by its grid: a 1
 * marks a path cell, and the tests count neighbours and walk the cells to prove a single chain.
 * The failure tests preset recursionCount and whileCount close to kLimit, because planning carries
 * on from the values it finds and runs out of budget early. They then read the log, the counters
 * and the cells left over.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/generation/levelGenerator.h"
#include "game/generation/levelPlanner.h"
#include "support/worldFixture.h"

namespace {

using game::GridCell;
using game::levelPlanner;

class LevelPlannerTest : public testsupport::WorldTest {
 protected:
  // Returns a planner in an otherwise bare world that no frame has run on, so a test that skips
  // planField fills in rows and cols itself.
  levelPlanner* planner() { return engine::GameObject::create("Planner")->addComponent<levelPlanner>(); }
};

// Counts path cells on the four sides, corners excluded. The bounds test must come before the
// lookup, which would otherwise read outside the grid; the grid is indexed row first, as f[y][x].
int pathNeighbours(const levelPlanner::Grid& f, GridCell c) {
  int n = 0;
  for (const GridCell d : levelPlanner::kDirections) {
    const GridCell m = c + d;
    if (m.x >= 0 && m.y >= 0 && m.x < levelPlanner::kCols && m.y < levelPlanner::kRows && f[m.y][m.x] == 1) ++n;
  }
  return n;
}

}  // namespace

TEST_F(LevelPlannerTest, EveryPlanIsOneUntouchingChainOfExactLengthFromTheStartCell) {
  int diagonalContacts = 0;
  for (const int sides : {1, 2}) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
      engine::Random::seed(seed);
      levelPlanner* p = planner();
      const int max = sides == 1 ? 30 : 50;
      // The minimum is well below max here, yet each plan is expected to reach max exactly.
      const levelPlanner::Grid& f = p->planField(sides == 1 ? 10 : 30, max);
      ASSERT_EQ(&f, &p->field) << "the planner hands out its own grid";
      EXPECT_EQ(p->pathCellCount(), max) << "seed " << seed;
      ASSERT_EQ(f[4][0], 1) << "seed " << seed;
      EXPECT_EQ(pathNeighbours(f, levelPlanner::kStart), 1) << "seed " << seed;
      int ends = 0;
      for (int y = 0; y < levelPlanner::kRows; ++y) {
        for (int x = 0; x < levelPlanner::kCols; ++x) {
          if (f[y][x] != 1) continue;
          const int n = pathNeighbours(f, {x, y});
          EXPECT_GE(n, 1) << "seed " << seed << " cell " << x << "," << y;
          EXPECT_LE(n, 2) << "seed " << seed << " cell " << x << "," << y;
          ends += n == 1 ? 1 : 0;
          // Two path cells that meet only at a corner.
          for (const int dx : {-1, 1}) {
            // Looking only at the row above counts each corner pair once. The two cells between
            // the pair must be empty, otherwise the path simply turns there.
            const int nx = x + dx, ny = y + 1;
            if (nx >= 0 && nx < levelPlanner::kCols && ny < levelPlanner::kRows && f[ny][nx] == 1 && f[y][nx] == 0 &&
                f[ny][x] == 0) {
              ++diagonalContacts;
            }
          }
        }
      }
      EXPECT_EQ(ends, 2) << "a chain has two ends; seed " << seed;
      // Connected: walking the chain from the start reaches every path cell.
      std::set<std::pair<int, int>> seen{{0, 4}};
      // Neighbour counts alone would also accept a shorter chain with a closed loop beside it, so
      // the walk has to reach all max cells from the start.
      std::vector<GridCell> todo{levelPlanner::kStart};
      while (!todo.empty()) {
        const GridCell c = todo.back();
        todo.pop_back();
        for (const GridCell d : levelPlanner::kDirections) {
          const GridCell m = c + d;
          if (m.x < 0 || m.y < 0 || m.x >= levelPlanner::kCols || m.y >= levelPlanner::kRows || f[m.y][m.x] != 1) continue;
          if (seen.insert({m.x, m.y}).second) todo.push_back(m);
        }
      }
      EXPECT_EQ(static_cast<int>(seen.size()), max) << "seed " << seed;
      EXPECT_EQ(engine::Log::count("limit reached"), 0);
    }
  }
  EXPECT_GT(diagonalContacts, 0) << "path cells may touch at a corner";
}

TEST_F(LevelPlannerTest, ShuffledDirectionsComeInEveryOrder) {
  levelPlanner* p = planner();
  std::set<std::array<int, 4>> orders;
  std::array<int, 4> firsts{};
  for (int i = 0; i < 2400; ++i) {
    const auto order = p->GetShuffledDirections();
    std::array<int, 4> key{};
    for (std::size_t k = 0; k < 4; ++k) {
      for (int d = 0; d < 4; ++d) {
        if (order[k] == levelPlanner::kDirections[static_cast<std::size_t>(d)]) key[k] = d;
      }
    }
    std::array<int, 4> sorted = key;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::array<int, 4>{0, 1, 2, 3})) << "each direction once";
    orders.insert(key);
    ++firsts[static_cast<std::size_t>(key[0])];
  }
  // 2400 shuffles give about 100 for each of the 4! = 24 orders and about 600 for each leading
  // direction, so a fair shuffle clears the bound of 450 with ease.
  EXPECT_EQ(orders.size(), 24u) << "every permutation of the four directions";
  for (const int n : firsts) EXPECT_GT(n, 450) << "each direction leads about a quarter of the time";
}

TEST_F(LevelPlannerTest, ANewCellMayTouchThePathOnlyAtTheCellItExtends) {
  levelPlanner* p = planner();
  p->rows = levelPlanner::kRows;
  p->cols = levelPlanner::kCols;
  // An L of path cells: (0,4) (1,4) (1,5).
  p->field[4][0] = p->field[4][1] = p->field[5][1] = 1;
  struct Case {
    GridCell cell;
    GridCell parent;
    bool valid;
  };
  const Case cases[] = {
      {{-1, 4}, {0, 4}, false},  // left of the grid
      {{0, 9}, {0, 8}, false},   // above the last row
      {{15, 0}, {14, 0}, false}, // right of the last column
      {{1, 4}, {0, 4}, false},   // already path
      {{2, 5}, {1, 5}, true},    // touches only its parent
      {{0, 5}, {1, 5}, false},   // touches (0,4) besides its parent
      {{2, 3}, {2, 2}, true},    // meets (1,4) only at a corner
      {{2, 4}, {2, 3}, false},   // touches (1,4) beside it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p->isDirectionValid(c.cell, c.parent), c.valid) << c.cell.x << "," << c.cell.y;
  }
}

TEST_F(LevelPlannerTest, AFailedAttemptLeavesOnlyTheStartCell) {
  levelPlanner* p = planner();
  // Too few calls left for 50 cells: the first attempt digs, hits the limit and unwinds.
  p->recursionCount = levelPlanner::kLimit - 40;
  // 40 calls cannot dig 50 cells. A minimum of 1 is already met by the start cell, so one attempt
  // is enough and whileCount ends at 1.
  p->planField(1, 50);
  EXPECT_EQ(p->whileCount, 1) << "one marked cell is a plan of at least 1";
  EXPECT_EQ(p->pathCellCount(), 1);
  EXPECT_EQ(p->field[4][0], 1);
  EXPECT_GE(engine::Log::count("Recursion limit reached. Possible infinite loop."), 1);
}

TEST_F(LevelPlannerTest, PastTheRecursionLimitEachAttemptLogsOnceUntilTheAttemptsRunOut) {
  levelPlanner* p = planner();
  p->rows = levelPlanner::kRows;
  p->cols = levelPlanner::kCols;
  p->min = 30;
  p->max = 30;
  // As a failed attempt left it: the start cell marked, the call budget spent, five attempts left.
  p->field[4][0] = 1;
  p->recursionCount = levelPlanner::kLimit + 1;
  p->whileCount = levelPlanner::kLimit - 5;
  // Calling path directly keeps the preset grid and limits. With one cell against a minimum of 30
  // it tries again: whileCount goes up six times, from kLimit - 5 to kLimit + 1, for five failed
  // attempts and the step that ends the loop.
  p->path();
  EXPECT_EQ(engine::Log::count("Recursion limit reached. Possible infinite loop."), 5);
  EXPECT_EQ(engine::Log::count("While loop limit reached. Possible infinite loop."), 1);
  EXPECT_EQ(p->whileCount, levelPlanner::kLimit + 1);
  EXPECT_EQ(p->pathCellCount(), 1);
}

TEST_F(LevelPlannerTest, AShortPlanReloadsTheBattleTwoSecondsLater) {
  engine::Prefs::setInt("doubleSided", 1);
  w().loadSceneNow("SampleScene");
  levelPlanner* first = levelPlanner::Instance;
  ASSERT_NE(first, nullptr);
  // Set after the load but before the first frame, in which the planner does its work; 30 calls
  // cannot reach 50 cells, and few attempts are left.
  first->recursionCount = levelPlanner::kLimit - 30;
  first->whileCount = levelPlanner::kLimit - 3;
  frames(1);
  EXPECT_EQ(first->pathCellCount(), 1);
  ASSERT_NE(game::levelGenerator::Instance, nullptr);
  EXPECT_EQ(game::levelGenerator::Instance->generatedPath, 1) << "the one cell still gets its path piece";
  // With the frame above, this ends one frame short of 2 s, so the old planner must still be
  // there.
  runSeconds(2.0 - 2.0 / 60.0);
  EXPECT_EQ(levelPlanner::Instance, first);
  ASSERT_NE(game::waveGenerator::Instance, nullptr);
  EXPECT_FALSE(game::waveGenerator::Instance->positionPlaced) << "no far end on a one-marker route";
  EXPECT_FALSE(engine::Log::contains("fewer than"));
  frames(2);
  EXPECT_TRUE(engine::Log::contains("The planned path has 1 cells, fewer than 30"));
  // The log line comes first, and the new scene's planner has its plan one frame later.
  frames(1);
  ASSERT_NE(levelPlanner::Instance, nullptr);
  EXPECT_EQ(levelPlanner::Instance->pathCellCount(), 50) << "the new battle's planner planned afresh";
  EXPECT_LT(levelPlanner::Instance->recursionCount, levelPlanner::kLimit);
}
