/*
 * Drives enemy abilities through a simulated battle and checks what they do to the player's money,
 * the environment, the sky, the shop and other enemies. The fixture opens a lunar battle at wave
 * 25, and foe() assembles an enemy, lets the test set its abilities and runs one frame so that it
 * starts. Tests then advance time with frames() or runSeconds() and read the shared objects the
 * abilities act on. Those objects have to exist before the enemy starts, so tests create the shop,
 * sky, environment and towers first.
 */
#include "game/enemies/EnemyAbilities.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/weather.h"
#include "game/gadgets/weatherControl.h"
#include "game/progression/savingSystem.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "support/environmentFixture.h"

namespace {

using game::EnemyAbilities;
using game::EnemyHealth;

class EnemyAbilitiesTest : public envtest::EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    // Money is global and outlives a test, so the last test's amount would carry over without
    // this.
    game::playerStats::money = 0;
    battle(envtest::kLunar);
    // Past the early waves, whose enemies start with less health.
    waves->wave = 25;
  }
  // An enemy with a solid sphere at `at`, its abilities as `set` makes them, started.
  EnemyHealth* foe(engine::Vec3 at, const std::function<void(EnemyAbilities&)>& set = {}, float maxHealth = 100.0f) {
    // The enemy is assembled inside one batch and `set` runs before it closes, so the ability
    // fields hold their values when the components start.
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Enemy");
    go->setTag("Enemy");
    go->transform()->setPosition(at);
    go->addComponent<engine::SphereCollider>()->setRadius(0.4f);
    auto* a = go->addComponent<EnemyAbilities>();
    if (set) set(*a);
    auto* h = go->addComponent<EnemyHealth>();
    h->maxHealth = maxHealth;
    // With no chance to spawn a lower form, the enemy is not drawn as a recurring one and the
    // tests stay free of that random roll.
    h->chanceToSpawn = 0;
    w().endBatch();
    // This frame runs the start step. It also moves the clock, so anything an ability does at once
    // has already happened when the caller gets the pointer.
    frames(1);
    return h;
  }
  game::Shop* shop() {
    auto* s = engine::GameObject::create("Shop")->addComponent<game::Shop>();
    // Disabled so that the shop's own logic stays out of the way; the tests need only its lock
    // object.
    s->setEnabled(false);
    s->shopLock = engine::GameObject::create("Shop Lock");
    s->shopLock->setActive(false);
    frames(1);
    return s;
  }
};

TEST_F(EnemyAbilitiesTest, GreedDrainsTheMoneyOnItsBeatAndStopsAtZero) {
  game::playerStats::money = 20;
  foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) {
    a.greed = true;
    a.greedQuantity = 30;
    a.secondsToActivate = 5;
  });
  // The beat is 5 s, so nothing is taken at 4.9 s. By 5.1 s one beat has passed: 20 - 30 would be
  // -10, and the money stops at 0. The last wait crosses the second beat at 10 s with nothing left
  // to take.
  runSeconds(4.9);
  EXPECT_EQ(game::playerStats::money, 20);
  runSeconds(0.2);
  EXPECT_EQ(game::playerStats::money, 0);
  runSeconds(5.0);
  EXPECT_EQ(game::playerStats::money, 0);
}

TEST_F(EnemyAbilitiesTest, ATemperatureShifterAddsItsDegreesOnItsBeatUnclamped) {
  game::enviroment* env = environment(false);
  env->temperature = -28;
  foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) {
    a.temp = true;
    a.amount = -2;
    a.howOften = 3;
  });
  // Beats fall at 3, 6 and 9 s, so -28 becomes -30, -32 and then -34.
  runSeconds(10.0);
  EXPECT_EQ(env->temperature, -34) << "three changes in 10 s, beyond -30 until the next step";
}

TEST_F(EnemyAbilitiesTest, AStormBringerRemovesTheWeatherTowersAndItsRemovalEndsEveryStorm) {
  game::weather* sky = this->sky();
  sky->storm(true);  // the map's own storm
  auto* save = engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
  save->setEnabled(false);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> weatherTower(engine::GameObject::create("Weather Tower"));
  weatherTower->addComponent<game::weatherControl>()->setEnabled(false);
  engine::GameObject* soldier = engine::GameObject::create("Soldier");
  frames(1);
  // One listed tower carries weatherControl and the other does not, so the test can tell a
  // selective removal from clearing the whole list.
  save->generatedTowers = {weatherTower, engine::Ref<engine::GameObject>(soldier)};
  EnemyHealth* bringer = foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) { a.thunderstorm = true; });
  frames(1);
  EXPECT_FALSE(weatherTower);
  EXPECT_FALSE(soldier->isDestroyed());
  EXPECT_EQ(save->generatedTowers.size(), 1u);
  EXPECT_EQ(sky->loops(), 1) << "its storm comes half a second later";
  runSeconds(0.6);
  EXPECT_EQ(sky->loops(), 2);
  engine::destroy(bringer->gameObject());
  frames(2);
  // The map's own storm was started separately, yet it ends together with the one the bringer
  // added.
  EXPECT_FALSE(sky->isStorm);
  EXPECT_FALSE(sky->isRain);
}

TEST_F(EnemyAbilitiesTest, TheFirstShopLockerRemovedUnlocksTheShop) {
  game::Shop* s = shop();
  EnemyHealth* first = foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) { a.disableShop = true; });
  EnemyHealth* second = foe({5.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) { a.disableShop = true; });
  // The lock is a plain on/off state and not a count of lockers, so removing one of two opens the
  // shop while the other still lives.
  EXPECT_TRUE(s->shopLock->activeSelf());
  engine::destroy(first->gameObject());
  frames(1);
  EXPECT_FALSE(s->shopLock->activeSelf());
  EXPECT_FALSE(second->gameObject()->isDestroyed());
}

TEST_F(EnemyAbilitiesTest, ALockerOrStormBringerGoingWithItsSceneTouchesNothingGone) {
  shop();
  sky();
  foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) {
    a.disableShop = true;
    a.thunderstorm = true;
  });
  // One second is past the storm's half-second delay, so both the lock and the storm are in force
  // when the world is torn down.
  runSeconds(1.0);
  // Every object goes at once; the enemy may be the last to hear of it.
  restartWorld();
  // There is nothing left to inspect after the restart; the test passes by getting through the
  // teardown without a crash.
  SUCCEED();
}

TEST_F(EnemyAbilitiesTest, TheHealAuraHealsOthersOncePerColliderUpToTheirMaximum) {
  EnemyHealth* nearlyFull = foe({1.0f, 0.6f, 0.0f});
  EnemyHealth* hurt = foe({-1.0f, 0.6f, 0.0f});
  // A second collider on the same enemy: healed once for each.
  hurt->gameObject()->addComponent<engine::SphereCollider>()->setRadius(0.3f);
  EnemyHealth* far = foe({9.0f, 0.6f, 0.0f});
  // These values are set before the healer is built, because its first pulse already happens
  // inside foe().
  nearlyFull->currentHealth = 99.5f;
  hurt->currentHealth = 50.0f;
  far->currentHealth = 50.0f;
  EnemyHealth* healer = foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) {
    a.healAura = true;
    a.range = 2.0f;
  });
  healer->currentHealth = 50.0f;
  EXPECT_FLOAT_EQ(nearlyFull->currentHealth, 100.0f) << "the first pulse comes at once, capped";
  const float afterFirst = hurt->currentHealth;
  // A pulse gives one point per collider. The hurt enemy has two, so it goes from 50 to 52 on the
  // first pulse and to 54 on the second, a second later. The far enemy stands 9 away, outside the
  // range of 2.
  runSeconds(1.02);
  EXPECT_FLOAT_EQ(nearlyFull->currentHealth, 100.0f);
  EXPECT_FLOAT_EQ(afterFirst, 52.0f);
  EXPECT_FLOAT_EQ(hurt->currentHealth, 54.0f);
  EXPECT_FLOAT_EQ(far->currentHealth, 50.0f);
  EXPECT_FLOAT_EQ(healer->currentHealth, 50.0f) << "the healer never heals itself";
}

TEST_F(EnemyAbilitiesTest, StartCopiesTheImmunitiesAndHandsRegenerationToTheHealth) {
  EnemyHealth* h = foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) {
    a.regeneration = true;
    a.heat = true;
    a.physical = true;
    a.shield = true;
  });
  const auto* a = h->gameObject()->getComponent<EnemyAbilities>();
  EXPECT_TRUE(a->savedHeat);
  EXPECT_TRUE(a->savedPhysical);
  EXPECT_TRUE(a->savedShield);
  EXPECT_FALSE(a->savedExplosion);
  EXPECT_FALSE(a->savedWeather);
  EXPECT_EQ(a->_enemyHealth, h);
  EXPECT_TRUE(h->regeneration);
  EXPECT_TRUE(h->savedRegeneration);
  h->currentHealth = 50.0f;
  runSeconds(2.0);
  // Regeneration gives about a point a second, so roughly 52 is reached; the bound of 51 leaves
  // slack for frame steps.
  EXPECT_GT(h->currentHealth, 51.0f);
}

TEST_F(EnemyAbilitiesTest, AnEnemyImmuneToStatusEffectsStillTakesTheSandstorm) {
  game::weather* sky = this->sky();
  sky->Sandstorm(true);
  EnemyHealth* h = foe({0.0f, 0.6f, 0.0f}, [](EnemyAbilities& a) { a.debuffs = true; });
  // The lunar sandstorm takes 0.2 a second, about 0.6 in this time, which is enough for one
  // half-point batch to land.
  runSeconds(3.0);
  EXPECT_LT(h->currentHealth, h->maxHealth);
}

}  // namespace
