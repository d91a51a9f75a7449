/*
 * Checks how a tower sizes its click collider from its model, how random freezes start and stop,
 * and how submarines float. The collider and submarine tests build a bare tower with a box for a
 * body, while the freeze test uses the fixture's complete gun, because the freeze is read from its
 * aiming script. Flags are set before the frame that starts the tower, and results are read after
 * it.
 */
#include "game/towers/TowerBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "support/towerFixture.h"

namespace {

struct Kind {
  bool isSub = false;
  bool isMine = false;
  int placeableOn = 0;
  bool isWaterBasePlatform = false;
};

class TowerBehaviourTest : public towertest::TowerTest {
 protected:
  // A tower at (5, 0, 5) whose model is a 1 x 2 x 1 box standing on its feet.
  game::TowerBehaviour* tower(const Kind& k) {
    static const auto kBox = engine::Mesh::box({1.0f, 2.0f, 1.0f});
    // The flags and the body are both set inside the batch, before the frame runs, because the
    // collider depends on each of them.
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Tower");
    go->transform()->setPosition({5.0f, 0.0f, 5.0f});
    go->addComponent<engine::BoxCollider>();
    auto* t = go->addComponent<game::TowerBehaviour>();
    t->isSub = k.isSub;
    t->isMine = k.isMine;
    t->placeableOn = k.placeableOn;
    t->isWaterBasePlatform = k.isWaterBasePlatform;
    engine::GameObject* body = engine::GameObject::create("Body", go->transform());
    body->transform()->setLocalPosition({0.0f, 1.0f, 0.0f});
    body->addComponent<engine::MeshFilter>()->setSharedMesh(kBox);
    body->addComponent<engine::MeshRenderer>();
    w().endBatch();
    frames(1);
    return t;
  }
};

TEST_F(TowerBehaviourTest, TheClickColliderFitsTheModel) {
  struct Case {
    const char* what;
    Kind kind;
    engine::Vec3 size;
    float centreY;
  };
  // Submarines double the 1 x 2 x 1 model and mines scale it by 3.5, giving 3.5 x 7 x 3.5; a tower
  // that is both follows the submarine rule. The centre starts at 1.0, half the model's height.
  // Ground kinds 1 and 4 lower it by 0.1, and a water platform on kind 4 by 0.4, but on kind 2 it
  // stays at 1.0.
  const Case cases[]{
      {"plains", {}, {1.0f, 2.0f, 1.0f}, 1.0f},
      {"submarine", {.isSub = true}, {2.0f, 4.0f, 2.0f}, 1.0f},
      {"mine", {.isMine = true}, {3.5f, 7.0f, 3.5f}, 1.0f},
      {"a submarine mine is sized as a submarine", {.isSub = true, .isMine = true}, {2.0f, 4.0f, 2.0f}, 1.0f},
      {"mountains", {.placeableOn = 1}, {1.0f, 2.0f, 1.0f}, 0.9f},
      {"plains or mountains", {.placeableOn = 4}, {1.0f, 2.0f, 1.0f}, 0.9f},
      {"water platform on mountains", {.placeableOn = 4, .isWaterBasePlatform = true}, {1.0f, 2.0f, 1.0f}, 0.6f},
      {"water platform on water", {.placeableOn = 2, .isWaterBasePlatform = true}, {1.0f, 2.0f, 1.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::TowerBehaviour* t = tower(c.kind);
    ASSERT_NE(t->towerCollider, nullptr);
    ASSERT_NE(t->meshFilter, nullptr);
    const engine::Vec3 size = t->towerCollider->size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    EXPECT_NEAR(t->towerCollider->center().y, c.centreY, 1e-4f);
    EXPECT_NEAR(t->towerCollider->center().x, 0.0f, 1e-4f);
  }
}

TEST_F(TowerBehaviourTest, StutterFreezesOnlyAPlacedTowerAndEndsAtOnce) {
  game::ShootingSystem* shot = gun(engine::Vec3(0.0f), towertest::Rig{.placed = false});
  game::Targeting* aim = shot->targetingScript;
  auto* t = shot->gameObject()->getComponent<game::TowerBehaviour>();
  frames(1);
  // Freezing is switched on while the tower is still in hand. It must have no effect there, yet
  // work after placing without a second call.
  t->stutter(true);
  for (int i = 0; i < 60 * 45; ++i) {
    frames(1);
    ASSERT_FALSE(aim->stutter) << "froze in hand at frame " << i;
  }

  t->isPlaced = true;
  int waited = 0;
  // The frame limit turns a freeze that never comes into a failed assertion instead of an endless
  // loop.
  while (!aim->stutter && waited < 60 * 25) {
    frames(1);
    ++waited;
  }
  ASSERT_TRUE(aim->stutter);
  EXPECT_TRUE(t->frozen());
  int frozenFor = 0;
  while (aim->stutter && frozenFor < 60 * 10) {
    frames(1);
    ++frozenFor;
  }
  // A freeze lasts from about 60 to 300 frames; the bounds leave a frame or two for when the
  // change is noticed.
  EXPECT_GE(frozenFor, 59);
  EXPECT_LE(frozenFor, 60 * 5 + 2);

  while (!aim->stutter) frames(1);
  t->stutter(false);
  // No frame runs between the call and this check, so the call itself has to end the freeze.
  EXPECT_FALSE(aim->stutter);
  EXPECT_FALSE(t->frozen());
  // 1500 frames is the same span in which a freeze had to come earlier, so a leftover one would
  // show up here.
  for (int i = 0; i < 60 * 25; ++i) {
    frames(1);
    ASSERT_FALSE(aim->stutter);
  }
}

TEST_F(TowerBehaviourTest, ALiftedSubmarineInHandCountsAsFlying) {
  game::TowerBehaviour* t = tower({.isSub = true});
  frames(1);
  EXPECT_FALSE(t->flyingSub);
  // The tower is put exactly at the limit, so the comparison must include it. isPlaced stays
  // false, as the rule is for a tower in hand.
  t->transform()->setPosition({5.0f, game::TowerBehaviour::kFlyingSubHeight, 5.0f});
  frames(1);
  EXPECT_TRUE(t->flyingSub);
}

TEST_F(TowerBehaviourTest, APlacedSubmarineBobsAboutItsHeight) {
  game::TowerBehaviour* t = tower({.isSub = true});
  t->isPlaced = true;
  t->subFloat();
  // Both start values lie outside the possible heights, so the first frame replaces them.
  float low = 10.0f, high = -10.0f;
  for (int i = 0; i < 180; ++i) {
    frames(1);
    low = std::min(low, t->transform()->position().y);
    high = std::max(high, t->transform()->position().y);
  }
  // The tower was placed at y 0, so the swing runs from its own height up to 0.05 and never dips
  // below it. 180 frames must be enough to reach both ends.
  EXPECT_NEAR(low, 0.0f, 2e-3f);
  EXPECT_NEAR(high, 0.05f, 2e-3f);
}

}  // namespace
