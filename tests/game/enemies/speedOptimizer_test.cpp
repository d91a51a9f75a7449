/*
 * Checks the swap between an enemy's usual material and a lite one as the game speed changes. The
 * optimizer is attached while the enemy is being built, the time scale is then set, and one frame
 * lets it react. The swap depends on a preference, which is written before the enemy exists.
 */
#include "game/enemies/speedOptimizer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "support/enemyFixture.h"

namespace {

using enemytest::Parts;

class SpeedOptimizerTest : public enemytest::EnemyTest {
 protected:
  // An enemy wearing `normal`, with the optimizer between it and `lite`.
  engine::MeshRenderer* optimized(bool withRenderer = true) {
    // The hook fills in both materials during the build, so the optimizer has them when it starts.
    game::EnemyHealth* h = enemy(10.0f, Parts().health([&](game::EnemyHealth& e) {
      engine::GameObject* go = e.gameObject();
      if (withRenderer) {
        go->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::box());
        go->addComponent<engine::MeshRenderer>()->setSharedMaterial(normal);
      }
      auto* o = go->addComponent<game::speedOptimizer>();
      o->normalMaterial = normal;
      o->liteMaterial = lite;
    }));
    return h->gameObject()->getComponent<engine::MeshRenderer>();
  }

  std::shared_ptr<engine::Material> normal = engine::Material::create("Normal");
  std::shared_ptr<engine::Material> lite = engine::Material::create("Lite", engine::kColorWhite, "Unlit");
};

}  // namespace

TEST_F(SpeedOptimizerTest, AtSpeedFourTheLiteMaterialShowsAndTheTintedOneComesBack) {
  engine::Prefs::setInt("optimizeSpeed", 1);
  battle({enemytest::kEmber});
  engine::MeshRenderer* renderer = optimized();
  // Read after the start, since the enemy wears a tinted copy by then. Going back to the plain
  // normal material at speed 2 would lose the planet's tint, so the same copy has to return.
  const auto tinted = renderer->sharedMaterial();
  EXPECT_NE(tinted, normal) << "the enemy's own tinted copy";
  EXPECT_EQ(tinted->emission(), engine::Color(0.4245283f, 0.1952814f, 0.03404236f, 0.5f));
  engine::Time::setTimeScale(4.0f);
  frames(1);
  EXPECT_EQ(renderer->sharedMaterial(), lite);
  engine::Time::setTimeScale(2.0f);
  frames(1);
  EXPECT_EQ(renderer->sharedMaterial(), tinted);
}

TEST_F(SpeedOptimizerTest, WithoutThePreferenceNothingChanges) {
  battle();
  engine::MeshRenderer* renderer = optimized();
  const auto worn = renderer->sharedMaterial();
  engine::Time::setTimeScale(4.0f);
  frames(1);
  EXPECT_EQ(renderer->sharedMaterial(), worn);
}

TEST_F(SpeedOptimizerTest, AnEnemyWithoutARendererIsReported) {
  engine::Prefs::setInt("optimizeSpeed", 1);
  battle();
  optimized(false);
  // Asks for the lite material with nothing to put it on: one logged message is expected, and no
  // crash.
  engine::Time::setTimeScale(4.0f);
  frames(1);
  EXPECT_EQ(engine::Log::count("EnemyMaterialSwitcher: No Renderer found on this object or children."), 1);
}
