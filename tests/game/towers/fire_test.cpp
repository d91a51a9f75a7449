/*
 * Checks what an area of flames or gas does to an enemy that enters it, stays, leaves, or is
 * inside when the area is switched off. Each test builds a trigger box with a fire component,
 * moves a foe into it from outside and reads the burning and gas state off the foe's EnemyHealth.
 * The frames run after each move let the physics notice the entry or exit.
 */
#include "game/towers/fire.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "support/towerFixture.h"

namespace {

using towertest::Foe;

class FireTest : public towertest::TowerTest {
 protected:
  // A 2 x 2 x 2 flame area around `at`.
  game::fire* area(const engine::Vec3& at, float gasEffect = 0.0f) {
    engine::GameObject* go = engine::GameObject::create("Flames");
    go->transform()->setPosition(at);
    auto* box = go->addComponent<engine::BoxCollider>();
    box->setTrigger(true);
    box->setSize({2.0f, 2.0f, 2.0f});
    auto* f = go->addComponent<game::fire>();
    f->DPS = 4.0f;
    // This stays true in the gas case as well, so a gasEffect above 0 is enough to make the area
    // gas without burning anyone.
    f->setOnFire = true;
    f->burnDuration = 3.0f;
    f->gasEffect = gasEffect;
    f->gasEffectDuration = 5.0f;
    return f;
  }
  // The foe first lives two frames at x = 10, well outside the box, which reaches 1 from its
  // centre, so the move is a real entry.
  game::EnemyHealth* walkIn(game::fire* f) {
    game::EnemyHealth* e = foe({.at = {10.0f, 0.6f, 0.0f}});
    frames(2);
    e->transform()->setPosition(f->transform()->position());
    frames(2);
    return e;
  }
};

TEST_F(FireTest, FlamesSetEnemiesBurningAndGasOnlyGasses) {
  struct Case {
    const char* what;
    float gasEffect;
    bool inFire, onGas;
  };
  for (const Case c : {Case{"flames", 0.0f, true, false}, Case{"gas", 1.5f, false, true}}) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::fire* f = area({0.0f, 0.6f, 0.0f}, c.gasEffect);
    game::EnemyHealth* e = walkIn(f);
    EXPECT_EQ(e->inFire, c.inFire);
    EXPECT_EQ(e->inFireAnim, c.inFire);
    EXPECT_EQ(e->onGas, c.onGas);
    if (c.onGas) {
      EXPECT_FLOAT_EQ(e->gasEffectMultiplier, 1.5f);
    }
    runSeconds(2.0);
    EXPECT_EQ(e->currentHealth < e->maxHealth, c.inFire);
  }
}

// fireDmg is taken from DPS on entry and held: raising DPS to 20 leaves it at 4. Leaving ends the
// burning within two frames, long before the 3 s burnDuration.
TEST_F(FireTest, AnEnemyKeepsTheBurnItGotOnEnteringAndStopsOnLeaving) {
  game::fire* f = area({0.0f, 0.6f, 0.0f});
  game::EnemyHealth* e = walkIn(f);
  EXPECT_FLOAT_EQ(e->fireDmg, 4.0f);
  f->DPS = 20.0f;
  frames(5);
  EXPECT_FLOAT_EQ(e->fireDmg, 4.0f);
  e->transform()->setPosition({10.0f, 0.6f, 0.0f});
  frames(2);
  EXPECT_FALSE(e->inFire);
}

TEST_F(FireTest, PuttingOutTheFlamesStopsTheBurningOfThoseInside) {
  game::fire* f = area({0.0f, 0.6f, 0.0f});
  game::EnemyHealth* e = walkIn(f);
  ASSERT_TRUE(e->inFire);
  f->gameObject()->setActive(false);
  // No frame runs in between, so switching off has to put out the foe at once.
  EXPECT_FALSE(e->inFire);
}

}  // namespace
