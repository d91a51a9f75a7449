/*
 * Checks that a tower can be switched off and on, and that the random pick leaves one tower off at
 * a time. disableTower acts on the Targeting and ShootingSystem found on the same object and
 * records the state in isDisabled; disableOneAtRandom works across the towers in the world.
 */
#include "game/towers/towerDisabler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "support/towerFixture.h"

namespace {

class TowerDisablerTest : public towertest::TowerTest {};

TEST_F(TowerDisablerTest, SwitchesOnlyThePartsATowerHas) {
  struct Case {
    const char* what;
    bool targeting, shooting;
  };
  for (const Case c : {Case{"gun", true, true}, Case{"aim only", true, false}, Case{"special tower", false, false}}) {
    SCOPED_TRACE(c.what);
    rebattle();
    engine::GameObject* go = engine::GameObject::create("Tower");
    auto* aim = c.targeting ? go->addComponent<game::Targeting>() : nullptr;
    auto* shot = c.shooting ? go->addComponent<game::ShootingSystem>() : nullptr;
    auto* d = go->addComponent<game::towerDisabler>();
    frames(1);
    d->disableTower(true);
    EXPECT_TRUE(d->isDisabled);
    // A part the tower lacks is a null pointer here, and the check then passes without touching
    // it.
    EXPECT_TRUE(!aim || !aim->enabled());
    EXPECT_TRUE(!shot || !shot->enabled());
    d->disableTower(false);
    EXPECT_FALSE(d->isDisabled);
    EXPECT_TRUE(!aim || aim->enabled());
    EXPECT_TRUE(!shot || shot->enabled());
  }
}

TEST_F(TowerDisablerTest, OneTowerAtATimeIsDisabled) {
  // The first call comes with no tower in the world and must simply return.
  game::towerDisabler::disableOneAtRandom();
  std::vector<game::towerDisabler*> towers;
  for (int i = 0; i < 4; ++i) {
    towers.push_back(gun({2.0f * static_cast<float>(i), 0.0f, 0.0f})->gameObject()->addComponent<game::towerDisabler>());
  }
  frames(1);
  for (int wave = 0; wave < 6; ++wave) {
    game::towerDisabler::disableOneAtRandom();
    int disabled = 0;
    for (const auto* t : towers) disabled += t->isDisabled ? 1 : 0;
    // Still one after six calls, so a new pick must release the tower disabled before.
    EXPECT_EQ(disabled, 1) << "after wave " << wave;
  }
}

TEST_F(TowerDisablerTest, ADisabledGunStopsFiring) {
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}});
  game::ShootingSystem* shot = gun(engine::Vec3(0.0f));
  auto* d = shot->gameObject()->addComponent<game::towerDisabler>();
  frames(1);
  d->disableTower(true);
  // Read after the switch, because the gun may already have fired in the frame before it.
  const float before = e->currentHealth;
  runSeconds(2.0);
  EXPECT_FLOAT_EQ(e->currentHealth, before);
}

}  // namespace
