// A placed tower occupies the block under it, which sends later taps to a free block, and frees
// it when it goes; a water tower takes only water blocks.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/placement/cantPlaceVisualizer.h"
#include "game/placement/planeVisualizer.h"
#include "game/placement/smartSnapping.h"
#include "game/towers/TowerBehaviour.h"
#include "support/blockHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::Vec3;

// Blocks come from layBlock and towers from tower(). Each tower carries a TowerBehaviour, whose
// isPlaced the tests flip by hand, and a cantPlaceVisualizer, which marks the block beneath.
// Marking happens as frames run, so each check follows a call to frames().
class OccupationTest : public testsupport::WorldTest {
 protected:
  game::planeVisualizer* block(const char* layer, float x, bool water = false) {
    return testsupport::layBlock(layer, x, 0.0f, water);
  }
  engine::GameObject* tower(float x, bool water = false) {
    engine::GameObject* go = engine::GameObject::create("Tower");
    go->transform()->setPosition({x, 0.5f, 0.0f});
    go->addComponent<game::TowerBehaviour>();
    auto* occupation = go->addComponent<game::cantPlaceVisualizer>();
    occupation->onBlockPlaced = true;
    occupation->water = water;
    return go;
  }
  // The occupation moves the layer of placingObj, so that object is read and not the block's root.
  static int layerOf(game::planeVisualizer* b) { return b->placingObj->layer(); }
};

TEST_F(OccupationTest, APlacedTowerOccupiesItsBlockUntilItGoes) {
  game::planeVisualizer* taken = block("ground", 0.0f);
  game::planeVisualizer* free = block("ground", 2.0f);
  // At 0.3 the tower stands off centre, yet still far nearer the block at 0 than the one at 2.
  engine::GameObject* t = tower(0.3f);
  frames(2);
  EXPECT_EQ(taken->ocupied, 0) << "a tower in hand occupies nothing";
  t->getComponent<game::TowerBehaviour>()->isPlaced = true;
  frames(1);
  EXPECT_EQ(taken->ocupied, 1);
  EXPECT_EQ(layerOf(taken), game::kOcupiedLayer);
  EXPECT_EQ(free->ocupied, 0);

  // The ray falls straight on the occupied block's centre. A spot with x of at least 1 lies past
  // the midpoint between the blocks at 0 and 2, so it can only belong to the free one.
  game::smartSnapping plains;
  plains.applyTerrainRule();
  const auto spot = plains.chooseSpot(engine::Ray({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
  ASSERT_TRUE(spot) << "a tap on the occupied block snaps";
  EXPECT_GE(spot->x, 1.0f) << "onto the free block beside it";

  engine::destroy(t);
  frames(1);
  EXPECT_EQ(taken->ocupied, 0);
  EXPECT_EQ(layerOf(taken), engine::Layers::nameToLayer("ground"));
}

TEST_F(OccupationTest, WaterTowersTakeOnlyWaterBlocksAndTheOthersNone) {
  struct Case {
    const char* what;
    bool waterTower, waterBlock;
    int occupied;
  };
  const Case cases[] = {
      {"a water tower on water", true, true, 1},
      {"a plains tower beside water", false, true, 0},
      {"a water tower's marker search on plains", true, false, 0},
  };
  for (const Case& c : cases) {
    // Each case lays its block and tower at x = 0, so the world starts anew to keep an earlier
    // pair from counting.
    restartWorld();
    game::planeVisualizer* b = block(c.waterBlock ? "water" : "ground", 0.0f, c.waterBlock);
    engine::GameObject* t = tower(0.0f, c.waterTower);
    frames(1);
    t->getComponent<game::TowerBehaviour>()->isPlaced = true;
    frames(1);
    EXPECT_EQ(b->ocupied, c.occupied) << c.what;
  }
}

}  // namespace
