// The environment acting on the guns: temperature bands, the cataclysm collector's boost and the
// core gun that lives on radiation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "game/environment/coldStutter.h"
#include "game/environment/enviroment.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/placement/RangeVisualizer.h"
#include "game/run/Base.h"
#include "support/towerFixture.h"

namespace {

using towertest::Rig;

// Drives the guns' reactions by writing temperature, cataclysm and radioactivity straight into env
// and then letting time pass.
class EnvironmentModifiersTest : public towertest::TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    // Switched off before its start, the environment keeps the values a test gives it.
    engine::GameObject* go = engine::GameObject::create("Environment");
    env = go->addComponent<game::enviroment>();
    env->setEnabled(false);
  }

  // A gun with a fan and a cold stutter, its baselines 10 damage, 1 s, range 5.
  game::ShootingSystem* bandGun() {
    // The parts refer to each other, so all are added and wired inside one batch. One frame runs
    // before the gun is returned, so a test's first change meets a gun that is already live.
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Band Gun");
    go->addComponent<game::TowerBehaviour>()->isPlaced = true;
    go->addComponent<game::RangeVisualizer>();
    // Each call overwrites stutter, so it belongs to the gun built last.
    stutter = go->addComponent<game::coldStutter>();
    auto* shot = go->addComponent<game::ShootingSystem>();
    auto* aim = go->addComponent<game::Targeting>();
    shot->targetingScript = aim;
    shot->damage = 10.0f;
    shot->fireRate = 1.0f;
    shot->secondDamage = 4.0f;
    shot->secondFireRate = 2.0f;
    aim->ShootingSystemScript = shot;
    aim->range = 5.0f;
    w().endBatch();
    frames(1);
    return shot;
  }

  // Sets the temperature and runs past the next 2 s check.
  void at(int temperature) {
    env->temperature = temperature;
    // The extra 0.1 s makes a check fall inside the wait wherever the timer stands in its 2 s
    // period.
    runSeconds(2.1);
  }

  game::enviroment* env = nullptr;
  game::coldStutter* stutter = nullptr;
};

// Each band multiplies the stored baselines, not the current values. From 21 down to 15 the damage
// goes from 10 x 0.5 = 5 to 10 x 0.8 = 8; scaling what was left would give 4. Cold leaves the
// damage alone and lengthens the time between shots instead, by 1.4 or, when freezing, 1.6.
TEST_F(EnvironmentModifiersTest, TemperatureBandsScaleFromTheBaselines) {
  struct Step {
    int temperature;
    float damage, secondDamage, fireRate, range;
    bool stutterOn;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Temperatures are whole degrees, so close values pin the borders: 21 is hot and 20 warm, 10 is
  // mild, -11 and -20 are cold, -21 is freezing. Warm reached from mild keeps range 5, as at 20;
  // warm reached from hot keeps the shortened 4, as at 15.
  const std::vector<Case> cases{
      // The warm band after a hot one leaves the hot range until the temperature turns mild.
      {"hot, warm, mild", {{21, 5.0f, 2.0f, 1.0f, 4.0f, false}, {15, 8.0f, 3.2f, 1.0f, 4.0f, false},
                           {0, 10.0f, 4.0f, 1.0f, 5.0f, false}}},
      {"freezing, cold, freezing", {{-25, 10.0f, 4.0f, 1.6f, 5.0f, true}, {-15, 10.0f, 4.0f, 1.4f, 5.0f, false},
                                    {-25, 10.0f, 4.0f, 1.6f, 5.0f, true}}},
      {"edges of the grades", {{20, 8.0f, 3.2f, 1.0f, 5.0f, false}, {10, 10.0f, 4.0f, 1.0f, 5.0f, false},
                               {-11, 10.0f, 4.0f, 1.4f, 5.0f, false}, {-20, 10.0f, 4.0f, 1.4f, 5.0f, false},
                               {-21, 10.0f, 4.0f, 1.6f, 5.0f, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to mild before the gun is built: the second case ends at -25, and the next gun should
    // not spend its first frame in that cold.
    env->temperature = 0;
    game::ShootingSystem* gun = bandGun();
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.temperature);
      at(s.temperature);
      EXPECT_FLOAT_EQ(gun->damage, s.damage);
      EXPECT_FLOAT_EQ(gun->secondDamage, s.secondDamage);
      EXPECT_FLOAT_EQ(gun->fireRate, s.fireRate);
      EXPECT_FLOAT_EQ(gun->secondFireRate, 2.0f * s.fireRate);
      EXPECT_FLOAT_EQ(gun->targetingScript->range, s.range);
      EXPECT_FLOAT_EQ(gun->targetingScript->rangeVisualizer->range, s.range);
      EXPECT_EQ(stutter->loops() > 0, s.stutterOn);
      // The baseline itself must survive each band, or the next step would scale from the wrong
      // number.
      EXPECT_FLOAT_EQ(gun->savedDamage, 10.0f);
    }
    engine::destroy(gun->gameObject());
    frames(1);
  }
}

// The two waits add up to 2.1 s. At 1.5 s no check has come yet, so 25 degrees has no effect; the
// next 0.6 s crosses the 2 s mark and halves the damage.
TEST_F(EnvironmentModifiersTest, TheBandWaitsForTheTwoSecondCheck) {
  game::ShootingSystem* gun = bandGun();
  env->temperature = 25;
  runSeconds(1.5);
  EXPECT_FLOAT_EQ(gun->damage, 10.0f);
  runSeconds(0.6);
  EXPECT_FLOAT_EQ(gun->damage, 5.0f);
  EXPECT_TRUE(gun->weakened1);
}

// At cataclysm 10 the boost multiplies both damages by 2.5, 10 to 25 and 4 to 10, and cuts both
// fire rates to 0.4 of their baselines, 1 to 0.4 and 2 to 0.8.
TEST_F(EnvironmentModifiersTest, TheCollectorsBoostGrowsWithTheCataclysmAndEndsAtTheBaselines) {
  game::ShootingSystem* gun = bandGun();
  auto* collector = engine::GameObject::create("Collector")->addComponent<game::cataclysmCollector>();
  env->cataclysm = 10.0f;
  collector->activeBoost = true;
  frames(2);
  EXPECT_TRUE(gun->boosted);
  EXPECT_FLOAT_EQ(gun->damage, 25.0f);
  EXPECT_FLOAT_EQ(gun->secondDamage, 10.0f);
  EXPECT_FLOAT_EQ(gun->fireRate, 0.4f);
  EXPECT_FLOAT_EQ(gun->secondFireRate, 0.8f);

  // A hot spell under the boost halves from the baseline; the boost's end then leaves the
  // baseline until the grade changes.
  at(25);
  EXPECT_FLOAT_EQ(gun->damage, 5.0f);
  collector->activeBoost = false;
  frames(2);
  EXPECT_FALSE(gun->boosted);
  EXPECT_FLOAT_EQ(gun->damage, 10.0f);
  EXPECT_FLOAT_EQ(gun->fireRate, 1.0f);
  runSeconds(2.1);
  EXPECT_FLOAT_EQ(gun->damage, 10.0f);

  // Without a collector nothing boosts.
  engine::destroy(collector->gameObject());
  frames(2);
  EXPECT_FALSE(gun->boosted);
}

class CoreGunTest : public EnvironmentModifiersTest {
 protected:
  // The bonuses add up as radioactivity reaches their borders: 10 damage becomes 12 from 50 on and
  // 12 + 3 = 15 from 70 on. A placed core blows up once radioactivity is below its explosion
  // border.
  game::ShootingSystem* coreGun(int border, float range = 6.0f) {
    return gun(engine::Vec3(0.0f), Rig{.range = range, .damage = 10.0f, .gun = [border](game::ShootingSystem& g) {
                                         g.core = true;
                                         g.radioactivityExplosionBorder = border;
                                         g.radioactivityDamageBonusBorders = {50.0f, 70.0f};
                                         g.radioactivityDamageBonus = {2.0f, 3.0f};
                                       }});
  }
  engine::GameObject* tower(const engine::Vec3& at, bool placed) {
    // Too short-sighted to hit anything itself.
    game::ShootingSystem* g = gun(at, Rig{.range = 0.1f, .placed = placed});
    g->gameObject()->setTag("tower");
    return g->gameObject();
  }
};

// 29.9 is just under the border of 30, so the core goes off. Its range is 6: the towers at 3 and 4
// are taken and the foe at 5 loses 100, while the tower at 9 and the foe at 8 stay whole. The
// tower at 2 is close enough but not placed, so it is spared.
TEST_F(CoreGunTest, ABlastBelowTheBorderTakesThePlacedTowersAroundAndHurtsTheEnemies) {
  env->radioactivity = 29.9f;
  engine::GameObject* near = tower({3.0f, 0.0f, 0.0f}, true);
  engine::GameObject* inHand = tower({2.0f, 0.0f, 0.0f}, false);
  engine::GameObject* far = tower({9.0f, 0.0f, 0.0f}, true);
  // A trench stands on the map by its units, its own component never placed.
  engine::GameObject* trench = tower({0.0f, 0.0f, 4.0f}, false);
  auto* trenchTower = trench->getComponent<game::TowerBehaviour>();
  trenchTower->isTrench = true;
  engine::GameObject* unit = engine::GameObject::create("Unit", trench->transform());
  unit->addComponent<game::TowerBehaviour>()->isPlaced = true;
  trenchTower->trenchUnitsObjects.push_back(unit);
  game::EnemyHealth* hit = foe({.at = {0.0f, 0.6f, 5.0f}, .maxHealth = 500.0f});
  game::EnemyHealth* spared = foe({.at = {0.0f, 0.6f, 8.0f}, .maxHealth = 500.0f});
  auto* base = engine::GameObject::create("Base")->addComponent<game::Base>();
  base->towersPlaced = 4;
  engine::Ref<engine::GameObject> core = coreGun(30)->gameObject();
  // A Ref turns false once its object is destroyed, which lets the test ask about towers that are
  // gone; the plain pointers to them would dangle.
  engine::Ref<engine::GameObject> nearRef = near, inHandRef = inHand, farRef = far, trenchRef = trench;
  frames(2);
  EXPECT_FALSE(core);
  EXPECT_FLOAT_EQ(hit->maxHealth - hit->currentHealth, 100.0f);
  EXPECT_FLOAT_EQ(spared->currentHealth, spared->maxHealth);
  EXPECT_EQ(base->towersPlaced, 2);
  EXPECT_EQ(env->core, 0);
  // The towers go 0.5 s later, as a sale does.
  EXPECT_TRUE(nearRef);
  runSeconds(0.6);
  EXPECT_FALSE(nearRef);
  EXPECT_FALSE(trenchRef);
  EXPECT_TRUE(inHandRef);
  EXPECT_TRUE(farRef);
}

TEST_F(CoreGunTest, CountsBonusesAndTheWarning) {
  env->radioactivity = 50.0f;
  game::ShootingSystem* core = coreGun(30);
  engine::GameObject* icon = engine::GameObject::create("Warning");
  core->warningIcon = icon;
  frames(2);
  EXPECT_EQ(env->core, 1);
  EXPECT_FALSE(icon->activeSelf());
  struct Step {
    float radioactivity;
    float damage;
    bool warning;
  };
  // Standing exactly on a border keeps its bonus; it goes only below.
  const std::vector<Step> steps{{50.0f, 12.0f, false}, {75.0f, 15.0f, false}, {70.0f, 15.0f, false},
                                {69.9f, 12.0f, false}, {40.0f, 10.0f, true},  {41.0f, 10.0f, false},
                                {30.0f, 10.0f, true}};
  // The steps run on one gun, each starting from the one before. The icon shows at 40 but not at
  // 41, so with a border of 30 it warns from 10 above it. At exactly 30 the core warns but still
  // stands.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.radioactivity);
    env->radioactivity = s.radioactivity;
    frames(2);
    EXPECT_FLOAT_EQ(core->damage, s.damage);
    // A core's bonus moves the saved baseline along with the damage, unlike a temperature band,
    // which leaves savedDamage at 10.
    EXPECT_FLOAT_EQ(core->savedDamage, s.damage);
    EXPECT_EQ(icon->activeSelf(), s.warning);
  }
  EXPECT_FALSE(core->playedNuke);

  // A core that needs little radiation counts apart; each count goes with its gun.
  env->radioactivity = 60.0f;
  // Radioactivity had to be raised to 60 first: the last step left it at 30, under this gun's
  // border of 45, where a placed core blows up.
  game::ShootingSystem* strong = coreGun(45);
  frames(2);
  EXPECT_EQ(env->strengthCore, 1);
  engine::destroy(strong->gameObject());
  engine::destroy(core->gameObject());
  frames(1);
  EXPECT_EQ(env->core, 0);
  EXPECT_EQ(env->strengthCore, 0);
}

// Being placed is what arms the blast. At 10, well below the border of 30, three frames in hand
// change nothing; setting isPlaced then destroys the gun within two frames.
TEST_F(CoreGunTest, ACoreInHandDoesNotBlowUp) {
  env->radioactivity = 10.0f;
  game::ShootingSystem* core = gun(engine::Vec3(0.0f), Rig{.placed = false, .gun = [](game::ShootingSystem& g) {
                                                             g.core = true;
                                                             g.radioactivityExplosionBorder = 30;
                                                           }});
  engine::Ref<engine::GameObject> ref = core->gameObject();
  frames(3);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(core->playedNuke);
  core->towerBehaviourScript->isPlaced = true;
  frames(2);
  EXPECT_FALSE(ref);
}

// The top part has to travel from hiddenPos to readyPos, 1 unit higher. After 0.5 s it is still
// rising and the foe, though in range at 2, is unhurt; after 1.5 s in all it has arrived and shots
// have landed.
TEST_F(CoreGunTest, FiresOnlyWithItsTopPartRisen) {
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}});
  // A border of 0 keeps the blast out of this test.
  game::ShootingSystem* core = coreGun(0);
  env->radioactivity = 50.0f;
  engine::GameObject* top = engine::GameObject::create("Top");
  engine::GameObject* hidden = engine::GameObject::create("Hidden");
  engine::GameObject* ready = engine::GameObject::create("Ready");
  ready->transform()->setPosition({0.0f, 1.0f, 0.0f});
  core->topPart = top;
  core->hiddenPos = hidden->transform();
  core->readyPos = ready->transform();
  runSeconds(0.5);
  EXPECT_TRUE(core->movingUp);
  EXPECT_FLOAT_EQ(e->currentHealth, e->maxHealth);
  runSeconds(1.0);
  EXPECT_FALSE(core->movingUp);
  EXPECT_LT(e->currentHealth, e->maxHealth);
}

}  // namespace
