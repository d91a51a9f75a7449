/*
 * Samples many freshly started blocks to check the random turn and height offset each one gets,
 * and that both kinds of block use up the same random draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/generation/blockRotation.h"
#include "support/worldFixture.h"

class BlockRotationTest : public testsupport::WorldTest {};

TEST_F(BlockRotationTest, BlocksTurnByZeroOneOrTwoQuartersNeverThreeAndJitterInTheirBand) {
  for (const bool mountain : {false, true}) {
    std::vector<engine::GameObject*> blocks;
    for (int i = 0; i < 300; ++i) {
      auto* go = engine::GameObject::create("Block");
      go->transform()->setPosition({0.0f, 1.0f, 0.0f});
      go->addComponent<game::blockRotation>()->isMountain = mountain;
      blocks.push_back(go);
    }
    frames(1);
    std::set<int> turns;
    float highest = 0.0f;
    for (engine::GameObject* go : blocks) {
      // Rounding comes before the modulo, so an angle read back as 359.99 counts as 0 rather than
      // 359.
      const int yaw = static_cast<int>(std::lround(go->transform()->eulerAngles().y)) % 360;
      turns.insert(yaw);
      highest = std::max(highest, std::abs(go->transform()->position().y - 1.0f));
    }
    EXPECT_EQ(turns, (std::set<int>{0, 90, 180})) << "never 270";
    const float band = mountain ? 0.1f : 0.049f;
    EXPECT_LE(highest, band + 1e-6f);
    // Among 300 blocks the largest offset should come close to the band's edge; this fails if the
    // offset is missing or too narrow.
    EXPECT_GT(highest, band * 0.8f);
  }
}

TEST_F(BlockRotationTest, MountainsAndPlainsDrawAlike) {
  // Both offsets are drawn either way, so what follows a block's start does not hang on its kind.
  int next[2] = {};
  for (const bool mountain : {false, true}) {
    engine::Random::seed(77);
    engine::GameObject::create("Block")->addComponent<game::blockRotation>()->isMountain = mountain;
    frames(1);
    // A draw more or less in either kind would shift this next number.
    next[mountain ? 1 : 0] = engine::Random::range(0, 1000000);
  }
  EXPECT_EQ(next[0], next[1]);
}
