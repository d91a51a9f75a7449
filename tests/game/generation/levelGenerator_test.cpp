/*
 * Loads whole battle scenes and checks what the map builder leaves behind: the order and position
 * of the blocks, the look of each planet and the moment the battle counts as ready. Choices reach
 * the scene through Prefs and the seed through Random, so they are set before loadSceneNow. One
 * frame then lets the map builder work before levelGenerator::Instance is read. Later stages
 * follow on a clock, with ground at 2.5 s and readiness at 4 s, so the tests step time to just
 * before and just past those moments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "game/generation/levelGenerator.h"
#include "game/generation/levelPlanner.h"
#include "game/generation/pathCreator.h"
#include "support/worldFixture.h"

namespace {

using game::GridCell;
using game::levelGenerator;

class LevelGeneratorTest : public testsupport::WorldTest {
 protected:
  // Destroyed objects can still sit in the world's list, so they are skipped along with empty
  // slots. rfind with position 0 matches the prefix only at the start of the name.
  int countNamed(const std::string& prefix) {
    int n = 0;
    for (const auto& go : w().objects()) {
      if (go && !go->isDestroyed() && go->name().rfind(prefix, 0) == 0) ++n;
    }
    return n;
  }
};

// Compares only x and z, so blocks at different heights still share a cell.
bool sameCell(const engine::Vec3& a, const engine::Vec3& b) {
  return std::abs(a.x - b.x) < 0.5f && std::abs(a.z - b.z) < 0.5f;
}

}  // namespace

TEST_F(LevelGeneratorTest, PathPiecesComeFirstInPathOrderAndNoGroundBlockStandsUnderOne) {
  for (const int sides : {0, 1}) {
    for (const std::uint64_t seed : {11u, 12u, 13u}) {
      engine::Random::seed(seed);
      engine::Prefs::setInt("doubleSided", sides);
      engine::Prefs::setInt("selectedPlanet", 1);
      engine::Prefs::setInt("tutorial", 1);
      w().loadSceneNow("SampleScene");
      frames(1);
      levelGenerator* map = levelGenerator::Instance;
      ASSERT_NE(map, nullptr);
      const int length = sides == 1 ? 50 : 30;
      std::vector<GridCell> cells;
      map->TracePath(game::levelPlanner::kStart, cells);
      // Fatal on mismatch, because the loop below indexes cells up to length.
      ASSERT_EQ(static_cast<int>(cells.size()), length) << "seed " << seed;
      EXPECT_TRUE(map->isEnd);
      EXPECT_EQ(map->generatedPath, length);
      ASSERT_GT(static_cast<int>(map->generatedBlocks.size()), length);
      for (int i = 0; i < length; ++i) {
        engine::GameObject* piece = map->generatedBlocks[static_cast<std::size_t>(i)].get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->name(), "Path Block(Clone)");
        EXPECT_EQ(piece->transform()->parent(), game::levelParent());
        const GridCell c = cells[static_cast<std::size_t>(i)];
        // The grid is addressed by row first: y picks the row and x the entry within it.
        EXPECT_EQ(piece->transform()->position(), (*map->row(c.y))[static_cast<std::size_t>(c.x)]->transform()->position())
            << "piece " << i << " stands on the path's " << i << "th cell";
      }
      const std::size_t beforeGround = map->generatedBlocks.size();
      // The frame already run plus 2.4 s stays short of 2.5 s; the next 0.2 s crosses it.
      runSeconds(2.4);
      EXPECT_EQ(map->generatedBlocks.size(), beforeGround) << "no ground before 2.5 s";
      runSeconds(0.2);
      // Every grid cell now holds exactly one block: its path piece or its ground block.
      std::vector<engine::Vec3> pieces;
      for (int i = 0; i < length; ++i) pieces.push_back(map->generatedBlocks[static_cast<std::size_t>(i)]->transform()->position());
      int ground = 0;
      for (std::size_t i = beforeGround; i < map->generatedBlocks.size(); ++i) {
        const engine::Vec3 p = map->generatedBlocks[i]->transform()->position();
        for (const engine::Vec3& q : pieces) EXPECT_FALSE(sameCell(p, q)) << "a ground block on a path cell";
        ++ground;
      }
      // The grid has 15 columns by 9 rows, 135 cells, leaving 105 ground blocks beside a path of
      // 30 and 85 beside one of 50.
      EXPECT_EQ(ground, 135 - length) << "seed " << seed;
      EXPECT_GT(countNamed("Ground Anchor "), 0);
      runSeconds(1.0);
      EXPECT_EQ(countNamed("Ground Anchor "), 0) << "anchors go 1 s after their block";
      EXPECT_EQ(countNamed("Border Anchor "), 0);
    }
  }
}

// Particles change only the ambience: planet 2 keeps its sky, fog and light with them off.
// Selection 7 matches no planet, so all three flags stay false and the log must say so.
TEST_F(LevelGeneratorTest, ThePlanetSetsItsFlagsSkyFogLightAndAmbience) {
  struct Case {
    int selected;
    int particles;
    bool lunar, ember, hydro;
    const char* sky;
    const char* fog;
    float kelvin, intensity;
    bool emberAmbience, hydroAmbience;
  };
  // The hydro planet's storm follows its look at once: its rain lights the map builder's 6800 K at
  // 0.6 as 7900 K at 0.3.
  const Case cases[] = {
      {0, 1, false, false, true, "Hydro sky", "Hydro fog", 7900.0f, 0.3f, false, true},
      {1, 1, true, false, false, "Lunar sky", "Lunar fog", 6500.0f, 1.0f, false, false},
      {2, 1, false, true, false, "Ember sky", "Ember fog", 6500.0f, 1.0f, true, false},
      {2, 0, false, true, false, "Ember sky", "Ember fog", 6500.0f, 1.0f, false, false},
      {0, 0, false, false, true, "Hydro sky", "Hydro fog", 7900.0f, 0.3f, false, false},
      {7, 1, false, false, false, "", "Lunar fog", 6500.0f, 1.0f, false, false},
  };
  for (const Case& c : cases) {
    engine::Prefs::setInt("selectedPlanet", c.selected);
    engine::Prefs::setInt("ParticlesEnabled", c.particles);
    // Clears the lines of earlier rows, as the last check wants the warning absent for valid
    // planets.
    engine::Log::clear();
    engine::Prefs::setInt("tutorial", 1);
    w().loadSceneNow("SampleScene");
    frames(1);
    const levelGenerator* map = levelGenerator::Instance;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->lunar, c.lunar) << c.selected;
    EXPECT_EQ(map->ember, c.ember) << c.selected;
    EXPECT_EQ(map->hydro, c.hydro) << c.selected;
    const auto& sky = engine::RenderScene::current().settings().skybox;
    EXPECT_EQ(sky ? sky->name() : "", c.sky) << c.selected;
    EXPECT_EQ(map->fogRenderer->sharedMaterial()->name(), c.fog) << "without a planet the scene's own fog stays";
    EXPECT_FLOAT_EQ(map->primaryLight->colorTemperature, c.kelvin) << c.selected;
    EXPECT_FLOAT_EQ(map->primaryLight->intensity, c.intensity) << c.selected;
    EXPECT_EQ(map->particlesAmbiance[0]->activeSelf(), c.emberAmbience) << c.selected << " " << c.particles;
    EXPECT_EQ(map->particlesAmbiance[1]->activeSelf(), c.hydroAmbience) << c.selected << " " << c.particles;
    EXPECT_EQ(engine::Log::contains("not 0..2"), !*c.sky) << c.selected;
  }
}

TEST_F(LevelGeneratorTest, TheBattleIsReadyAtFourSecondsInANewAndAContinuedRun) {
  // The order matters: the second scene restores the run that the first one has just saved.
  for (const char* scene : {"SampleScene", "Loaded level"}) {
    engine::Prefs::setInt("selectedPlanet", 2);
    engine::Prefs::setInt("tutorial", 1);
    w().loadSceneNow(scene);
    frames(1);
    // The ready and stop routines began in this first frame.
    const double start = engine::Time::time();
    levelGenerator* map = levelGenerator::Instance;
    ASSERT_NE(map, nullptr);
    const bool continued = std::string(scene) == "Loaded level";
    EXPECT_EQ(map->isLoadedLevel, continued);
    EXPECT_EQ(game::levelPlanner::Instance == nullptr, continued) << scene;
    EXPECT_EQ(map->generatedPath, continued ? 0 : 30) << scene;
    EXPECT_TRUE(map->isEnd) << scene << ": laid by the map builder, or restored from the run just saved";
    EXPECT_TRUE(map->ember) << "the planet look applies in both";
    // generatedPath is 0 when continued, so only the new run is sure to have a path piece at the
    // front of generatedBlocks.
    if (!continued) {
      const auto* piece = map->generatedBlocks.front()->getComponent<game::pathCreator>();
      ASSERT_NE(piece, nullptr);
      frames(1);
      EXPECT_FALSE(piece->forceStop) << "copied at the piece's start";
    }
    while (engine::Time::time() + 1.0 / 60.0 < start + 4.0 - 1e-4) frames(1);
    // The loop stops one frame short of 4 s, with 1e-4 absorbing rounding, so both flags must
    // still be false here and turn true in the single frame that follows.
    EXPECT_FALSE(map->isGenerated) << scene;
    EXPECT_FALSE(map->forceStop) << scene;
    frames(1);
    EXPECT_TRUE(map->isGenerated) << scene;
    EXPECT_TRUE(map->forceStop) << scene;
  }
}
