/*
 * Covers the exchange between holes and water in both directions: rain or neighbouring water fills
 * a hole, and on the ember planet a hole drains water instead. Tests set planet and temperature
 * through one helper, place blocks on grid cells, let time run, and then count or locate the
 * blocks by name. Since a change replaces the block with a new object, Ref handles show the old
 * one gone while the name search finds its successor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/generation/blockTemplates.h"
#include "content/towers/towerTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/environment/enviroment.h"
#include "game/environment/holeToWater.h"
#include "game/environment/weather.h"
#include "game/generation/levelGenerator.h"
#include "support/environmentFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
namespace blocks = content::blockTemplates;

class HoleToWaterTest : public envtest::EnvironmentTest {
 protected:
  // The planet's battle at a temperature, with the weather.
  game::weather* at(int planet, int temperature) {
    // The battle has to exist before its environment is fetched and given a temperature; the
    // weather is handed back so that a test can start the rain itself.
    battle(planet);
    environment(false)->temperature = temperature;
    return sky();
  }
  // Where the block named `name` stands, for each one there is.
  std::vector<Vec3> where(const std::string& name) {
    // Destroyed objects can still be in the world's list, so they are skipped. Positions come out
    // in the list's order, which the chain test relies on when it reads the first one.
    std::vector<Vec3> out;
    for (const auto& go : w().objects()) {
      if (go && !go->isDestroyed() && go->name() == name) out.push_back(go->transform()->position());
    }
    return out;
  }
};

}  // namespace

TEST_F(HoleToWaterTest, RainFillsEveryEnabledHoleBelowThirtyAndDrownsTheTowersInIt) {
  struct Case {
    const char* hole;
    int temperature;
    bool fills;
  };
  const Case cases[] = {{blocks::kDrainedHole, 29, true},
                        {blocks::kDrainedHole, 30, false},
                        {blocks::kLowland, 29, false},
                        {blocks::kLowland, -20, false}};
  for (const Case& c : cases) {
    // Each case gets a new world, so a flood block from the case before cannot be counted in this
    // one.
    restartWorld();
    game::weather* sky = at(envtest::kLunar, c.temperature);
    GameObject* hole = block(c.hole, 6, 3);
    // Copied now, because in the filling case the hole no longer exists when its place is
    // compared.
    const Vec3 spot = hole->transform()->position();
    const engine::Ref<GameObject> holeRef(hole);
    const engine::Ref<GameObject> tower(towerOn(content::towers::kSoldier, hole));
    const std::size_t before = map->generatedBlocks.size();
    sky->Rain(true);
    runSeconds(0.5);
    const std::string what = std::string(c.hole) + " at " + std::to_string(c.temperature);
    EXPECT_EQ(!holeRef, c.fills) << what;
    EXPECT_EQ(!tower, c.fills) << what;
    if (c.fills) {
      // Comparing with a one-element list checks the number and the place together: two blocks, or
      // one block elsewhere, both fail.
      EXPECT_EQ(where("Flood Water Block(Clone)"), std::vector<Vec3>{spot}) << "once, in its place";
      EXPECT_EQ(map->generatedBlocks.size(), before + 1);
    }
  }
}

TEST_F(HoleToWaterTest, WaterBesideAnEnabledHoleFillsItAndTheNewWaterFillsTheNextOne) {
  at(envtest::kLunar, 0);
  GameObject* water = block(blocks::kWater, 4, 4);
  const engine::Ref<GameObject> waterRef(water);
  // Two cells from the water at column 4, so it stays dry until column 5 is filled as well.
  const engine::Ref<GameObject> far(block(blocks::kDrainedHole, 6, 4));
  runSeconds(0.3);
  EXPECT_TRUE(far) << "no water beside it";
  // The position is taken in the same statement that places the hole, since the coming run
  // replaces that block.
  const Vec3 near = block(blocks::kDrainedHole, 5, 4)->transform()->position();
  runSeconds(0.5);
  EXPECT_TRUE(waterRef);
  EXPECT_FALSE(far) << "the water that filled the hole between fills it too";
  EXPECT_EQ(where("Flood Water Block(Clone)").size(), 2u);
  EXPECT_EQ(where("Drained Hole Block(Clone)").size(), 0u);
  // The nearer hole must have filled first, which puts its water ahead in the list.
  EXPECT_EQ(where("Flood Water Block(Clone)").front(), near);
}

TEST_F(HoleToWaterTest, OnTheEmberPlanetAnEnabledHoleDrainsTheWaterItTouchesAndTheNewHolesDrainOn) {
  at(envtest::kEmber, 10);
  GameObject* first = block(blocks::kWater, 2, 4);
  block(blocks::kWater, 3, 4);
  GameObject* last = block(blocks::kWater, 4, 4);
  const engine::Ref<GameObject> stays(towerOn(content::towers::kWaterBase, last));
  const Vec3 firstSpot = first->transform()->position();
  // The hole at column 5 touches only the water at column 4, so the change has to travel 5, 4, 3,
  // 2. One hole placed plus three drained gives the four counted below.
  block(blocks::kDrainedHole, 5, 4);
  runSeconds(0.5);
  EXPECT_EQ(count("Water Block(Clone)"), 0) << "drained one after the other";
  const std::vector<Vec3> holes = where("Drained Hole Block(Clone)");
  EXPECT_EQ(holes.size(), 4u);
  EXPECT_TRUE(std::any_of(holes.begin(), holes.end(), [&](const Vec3& h) { return glm::distance(h, firstSpot) < 1e-5f; }))
      << "level with the water it replaced";
  EXPECT_TRUE(stays) << "draining takes no tower down";
}

TEST_F(HoleToWaterTest, AHoleFillingInTheEmberRainIsNotDrainedByItsOwnNewWater) {
  game::weather* sky = at(envtest::kEmber, 10);
  block(blocks::kDrainedHole, 7, 2);
  const std::size_t before = map->generatedBlocks.size();
  sky->Rain(true);
  // Three seconds leave room for a fill and drain cycle to repeat; a loop would show as extra
  // entries in generatedBlocks even if the last state looked right.
  runSeconds(3.0);
  EXPECT_EQ(count("Flood Water Block(Clone)"), 1);
  EXPECT_EQ(count("Drained Hole Block(Clone)"), 0);
  EXPECT_EQ(map->generatedBlocks.size(), before + 1) << "filled once, then water for good";
}
