#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/enemies/waveGenerator.h"
#include "support/worldFixture.h"

class WaveGeneratorTest : public testsupport::WorldTest {};

TEST_F(WaveGeneratorTest, OnATwoSidedMapTheSecondSpawnPointAndItsSignStandAtThePathsFarEnd) {
  for (const int sides : {0, 1}) {
    engine::Prefs::setInt("doubleSided", sides);
    w().loadSceneNow("SampleScene");
    frames(3);
    const game::waveGenerator* waves = game::waveGenerator::Instance;
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->doubleSided, sides == 1);
    EXPECT_TRUE(waves->positionPlaced);
    EXPECT_EQ(waves->arrowsObj2->activeSelf(), sides == 1);
    if (sides == 0) continue;
    const auto& markers = game::wayPointsFinder::Instance->wayPoints;
    ASSERT_EQ(markers.size(), 50u);
    const engine::Vec3 last = markers.back()->position();
    EXPECT_EQ(waves->spawnPoint2->position(), last);
    const engine::Transform* sign = waves->arrowsObj2->transform();
    EXPECT_EQ(sign->position(), last);
    // The sign's arrows run along its +x; they point along the path into the map.
    engine::Vec3 along = markers[48]->position() - last;
    along.y = 0.0f;
    EXPECT_GT(glm::dot(sign->right(), glm::normalize(along)), 0.999f);
    EXPECT_NEAR(sign->up().y, 0.0f, 1e-5f) << "lying flat";
  }
}
