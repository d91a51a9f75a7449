// The late battle as the player sees it: 80 towers firing at 400 enemies on a real map, drawn
// with its health bars, numbers and shadows, and the same picture once its shadows are kept.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "sdl/renderFixture.h"
#include "support/battleScene.h"

namespace {

class BattlePictureTest : public testsupport::RenderTest {};

}  // namespace

TEST_F(BattlePictureTest, TheLateBattleShowsItsFightAndLooksTheSameOnceItsShadowsAreKept) {
  benchsupport::battlePreferences();
  benchsupport::openBattle(w(), 7);
  ASSERT_EQ(benchsupport::placeTowersBesidePath(80).size(), 80u);
  ASSERT_EQ(benchsupport::walkEnemies(400).size(), 400u);
  frames(50);
  drawFrames(10);
  // Paused, nothing in the field moves: what was drawn as moving is soon drawn from the kept map.
  w().time().timeScale = 0.0;
  drawFrames(3);
  const testsupport::Picture fighting = shoot();
  const long shadowsWhileMoving = backend().stats().shadowTriangles;
  drawFrames(40);
  const testsupport::Picture resting = shoot();
  EXPECT_LT(backend().stats().shadowTriangles, shadowsWhileMoving / 2) << "most shadows come from the kept map";

  EXPECT_GT(fighting.distinctColors(), 60) << "a field full of towers and enemies";
  const engine::Vec3 barRed{0.9f, 0.22f, 0.2f};
  EXPECT_GT(fighting.count(0, 0, kWidth, kHeight, barRed, 0.12f), 30) << "the hit enemies show their bars";
  // The field, left of the shop and below the money.
  int differing = 0;
  for (int y = 60; y < 330; ++y) {
    for (int x = 140; x < 520; ++x) differing += glm::distance(fighting.at(x, y), resting.at(x, y)) > 0.05f;
  }
  EXPECT_LT(differing, 20) << "kept shadows look as the ones drawn each frame";
}
