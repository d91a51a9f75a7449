/*
 * Runs water blocks through the heat that turns them into holes, and follows the towers that stand
 * on them. A test starts a battle, takes its environment, writes the temperature by hand, places
 * blocks and towers, then lets simulated time pass. The first test walks one block through the
 * whole change, the second starts from the resulting hole, and the third moves one of two towers
 * away beforehand. Ref handles tell whether an object is still there after time has passed.
 */
#include <gtest/gtest.h>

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

class EvaporationTest : public envtest::EnvironmentTest {
 protected:
  GameObject* find(const char* name) { return engine::findObjectByName(name); }
};

}  // namespace

TEST_F(EvaporationTest, WaterBoilsAwayOnlyAtThirtyLeavingAHoleAndSteamAndTakingItsTowersDown) {
  battle(envtest::kLunar);
  game::enviroment* env = environment(false);
  // One degree under the threshold, held for 12 s. That is over twice the 5.5 s the change takes
  // at 30, so a slow boil would show here too.
  env->temperature = 29;
  GameObject* water = block(blocks::kWater, 4, 4);
  const Vec3 at = water->transform()->position();
  const engine::Ref<GameObject> waterRef(water);
  const engine::Ref<GameObject> tower(towerOn(content::towers::kWaterBase, water));
  runSeconds(12.0);
  EXPECT_TRUE(waterRef) << "29 is not enough";
  EXPECT_TRUE(tower);
  EXPECT_EQ(count("Hole Block(Clone)"), 0);

  env->temperature = 30;
  const std::size_t before = map->generatedBlocks.size();
  // Goes frame by frame, at most 360 times, and stops as soon as the tower is gone. A single long
  // run would overshoot the half second in which the water and its hole exist together, which the
  // next checks need.
  for (int i = 0; i < 60 * 6 && tower; ++i) frames(1);
  EXPECT_FALSE(tower) << "within 5.5 s, and without a hook";
  EXPECT_TRUE(waterRef) << "the water lingers half a second";
  GameObject* hole = find("Hole Block(Clone)");
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->transform()->position(), at - Vec3(0.0f, 0.4f, 0.0f));
  EXPECT_EQ(hole->transform()->parent(), game::levelParent());
  EXPECT_EQ(hole->transform()->rotation(), engine::kQuatIdentity);
  // Fatal on mismatch, because back() on the next line needs a non-empty list.
  ASSERT_EQ(map->generatedBlocks.size(), before + 1);
  EXPECT_EQ(map->generatedBlocks.back().get(), hole);
  // The block's own cloud, left behind, and a second one over the hole.
  GameObject* steam = find("Steam");
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->transform()->parent(), nullptr);
  EXPECT_EQ(count("Steam(Clone)"), 1);
  runSeconds(0.6);
  EXPECT_FALSE(waterRef);
  EXPECT_NE(find("Steam"), nullptr) << "the cloud outlives its water";
  env->temperature = 29;
  runSeconds(12.0);
  EXPECT_EQ(count("Hole Block(Clone)"), 1) << "it boils once";
}

TEST_F(EvaporationTest, TheHoleBoiledWaterLeavesStaysDryForOneAndAHalfSeconds) {
  battle(envtest::kLunar);
  game::enviroment* env = environment(false);
  env->temperature = 10;
  game::weather* rain = sky();
  rain->Rain(true);
  GameObject* hole = block(blocks::kEvaporatedHole, 4, 4);
  const engine::Ref<GameObject> tower(towerOn(content::towers::kSoldier, hole));
  const engine::Ref<GameObject> holeRef(hole);
  auto* fill = hole->getComponent<game::holeToWater>();
  runSeconds(1.3);
  EXPECT_FALSE(fill->enabled());
  EXPECT_TRUE(holeRef) << "dry in the rain";
  runSeconds(0.5);
  EXPECT_EQ(count("Flood Water Block(Clone)"), 1) << "enabled, it fills in the rain at once";
  EXPECT_FALSE(holeRef);
  EXPECT_TRUE(tower) << "it came while the hole was dry, so the hole never heard of it";
}

// Both towers start on the same block, so the only difference between them is the move. The one
// left behind proves that the boil did take towers down.
TEST_F(EvaporationTest, ATowerThatLeftTheWaterBeforeItBoilsStaysStanding) {
  battle(envtest::kLunar);
  game::enviroment* env = environment(false);
  env->temperature = 20;
  GameObject* water = block(blocks::kWater, 4, 4);
  const engine::Ref<GameObject> stays(towerOn(content::towers::kWaterBase, water));
  const engine::Ref<GameObject> goes(towerOn(content::towers::kWaterBase, water));
  // Carried off to the next cell, as the hero's tower move will.
  stays->transform()->setPosition(middleOf(water) + Vec3(4.0f, 0.0f, 0.0f));
  frames(3);
  env->temperature = 30;
  runSeconds(6.0);
  EXPECT_EQ(count("Hole Block(Clone)"), 1);
  EXPECT_FALSE(goes);
  EXPECT_TRUE(stays);
}
