/*
 * Pins down what a training base does to nearby towers: which values each step moves, which towers
 * it reaches and what is taken back on sale. A test restarts the battle, builds towers, then a
 * base from a set of flags, and runs simulated time so that the base's own tick applies the steps.
 * Values are read from the components before and after the sale. The expected figures are
 * absolute, so they depend on the starting values that the fixtures and components supply, and a
 * changed default breaks them as surely as a changed step.
 */
#include "game/gadgets/trainingBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/towers/evolutions.h"
#include "game/towers/towerDisabler.h"
#include "support/towerFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct Flags {
  bool rngI = false, dmgI = false, spdI = false, dmgII = false, spdII = false;
};

// The builders are public because the case tables' lambdas call them through a TrainingBaseTest
// reference; from inside a test's derived class, protected members could not be reached that way.
class TrainingBaseTest : public towertest::TowerTest {
 public:
  // A training base of range 4 at the origin, itself tagged as a tower.
  game::trainingBase* base(Flags f, bool placed = true) {
    w().beginBatch();
    GameObject* go = GameObject::create("Training Base");
    go->setTag("tower");
    go->addComponent<game::TowerBehaviour>()->isPlaced = placed;
    auto* t = go->addComponent<game::trainingBase>();
    t->rngI = f.rngI;
    t->dmgI = f.dmgI;
    t->spdI = f.spdI;
    t->dmgII = f.dmgII;
    t->spdII = f.spdII;
    w().endBatch();
    return t;
  }
  // A bare tower tagged "tower" at `at`, its parts added by `build`.
  GameObject* tower(Vec3 at, const std::function<void(GameObject&)>& build) {
    w().beginBatch();
    GameObject* go = GameObject::create("Tower");
    go->setTag("tower");
    go->transform()->setPosition(at);
    go->addComponent<game::TowerBehaviour>()->isPlaced = true;
    build(*go);
    w().endBatch();
    frames(1);
    return go;
  }
  game::ShootingSystem* taggedGun(Vec3 at, float fireRate, bool flames = false) {
    game::ShootingSystem* g = gun(at, {.fireRate = fireRate, .gun = [flames](game::ShootingSystem& s) {
                                          s.useFlames = flames;
                                        }});
    g->gameObject()->setTag("tower");
    g->gameObject()->addComponent<game::evolutions>()->ignoreRadioactivity = true;
    frames(1);
    return g;
  }
  // A trench of two units, each with its own gun of interval `fireRate`.
  GameObject* trench(Vec3 at, float fireRate) {
    return tower(at, [fireRate](GameObject& go) {
      auto* behaviour = go.getComponent<game::TowerBehaviour>();
      behaviour->isTrench = true;
      for (float x : {-0.5f, 0.5f}) {
        // The units carry no tag of their own; only the parent is a "tower", which is why a trench
        // fills one entry of affectedTowers and not three.
        GameObject* unit = GameObject::create("Unit", go.transform());
        unit->transform()->setLocalPosition({x, 0.0f, 0.0f});
        auto* shot = unit->addComponent<game::ShootingSystem>();
        auto* aim = unit->addComponent<game::Targeting>();
        shot->targetingScript = aim;
        shot->fireRate = fireRate;
        aim->ShootingSystemScript = shot;
        aim->range = 3.0f;
        // Push order matters to the expectations: the unit at x = 0.5 comes last and is the one
        // that takes each step twice.
        behaviour->trenchUnitsObjects.push_back(unit);
      }
    });
  }
  // Sells the base and waits for the take-back. Callers may still read the base's affectedTowers
  // afterwards, so the wait must not outlast the sold object.
  void sellAndTick(game::trainingBase* t) {
    t->sell();
    runSeconds(0.45);
  }
};

TEST_F(TrainingBaseTest, EachKindGetsItsStepsOnceAndLosesThemWhenTheBaseIsSold) {
  // Read: the values a step moves, in a fixed order per kind.
  struct Case {
    const char* what;
    std::function<GameObject*(TrainingBaseTest&)> make;
    std::function<std::vector<float>(GameObject&)> read;
    std::vector<float> boosted;
    std::vector<float> afterSale;
  };
  auto gunRead = [](GameObject& go) {
    auto* s = go.getComponent<game::ShootingSystem>();
    auto* a = go.getComponent<game::Targeting>();
    auto* e = go.getComponent<game::evolutions>();
    return std::vector<float>{a->range,       a->savedRange,       s->damage,   s->savedDamage, s->secondDamage,
                              s->fireRate,    s->savedFireRate,    s->secondFireRate, e->curDmg, e->curSpd,
                              e->curRng};
  };
  // The gun row, step by step: range 5.0 + 0.1, damage 1.0 + 0.2, second damage 1.0 + 0.1,
  // interval 0.6 - 0.1 and second interval 0.6 - 0.05. The saved baselines move along with the
  // live values. curDmg and curSpd record 0.1 each, while curRng stays 0 although the range grew.
  // For flames the rate step adds another 0.05 damage, hence 1.25.
  const Case cases[]{
      {"a gun: range, damage and rate, its baselines with them",
       [](TrainingBaseTest& t) { return t.taggedGun({2.0f, 0.0f, 0.0f}, 0.6f)->gameObject(); }, gunRead,
       {5.1f, 5.1f, 1.2f, 1.2f, 1.1f, 0.5f, 0.5f, 0.55f, 0.1f, 0.1f, 0.0f},
       {5.0f, 5.0f, 1.0f, 1.0f, 1.0f, 0.6f, 0.6f, 0.6f, 0.0f, 0.0f, 0.0f}},
      {"a flamethrower's rate step also burns hotter",
       [](TrainingBaseTest& t) { return t.taggedGun({0.0f, 0.0f, 3.0f}, 0.6f, true)->gameObject(); }, gunRead,
       {5.1f, 5.1f, 1.25f, 1.25f, 1.1f, 0.5f, 0.5f, 0.55f, 0.1f, 0.1f, 0.0f},
       {5.0f, 5.0f, 1.0f, 1.0f, 1.0f, 0.6f, 0.6f, 0.6f, 0.0f, 0.0f, 0.0f}},
      {"an earthquake tower: reach and, from both steps, damage",
       [](TrainingBaseTest& t) {
         return t.tower({0.0f, 0.0f, 4.0f}, [](GameObject& go) { go.addComponent<game::earthquake>(); });
       },
       [](GameObject& go) {
         auto* q = go.getComponent<game::earthquake>();
         return std::vector<float>{q->range, q->DPS};
       },
       {5.1f, 1.2f}, {5.0f, 1.0f}},
      {"a nanobot tower: reach, damage and chance",
       [](TrainingBaseTest& t) {
         return t.tower({1.0f, 0.0f, 1.0f}, [](GameObject& go) { go.addComponent<game::nanobot>(); });
       },
       [](GameObject& go) {
         auto* n = go.getComponent<game::nanobot>();
         return std::vector<float>{n->range, n->dps, n->chanceToApply};
       },
       {2.1f, 0.6f, 62.0f}, {2.0f, 0.5f, 60.0f}},
      {"a blockade keeps its grown box",
       [](TrainingBaseTest& t) {
         return t.tower({-1.0f, 0.0f, 0.0f}, [](GameObject& go) {
           // The reach of a blockade is the size of its box, so a range step turns 2.0 into 2.1
           // and the sale leaves it there, while dps goes from 1.0 to 1.15 and back.
           auto* b = go.addComponent<game::blockade>();
           b->dps = 1.0f;
           auto* box = go.addComponent<engine::BoxCollider>();
           box->setTrigger(true);
           box->setSize({2.0f, 2.0f, 2.0f});
           b->rangeCollider = box;
         });
       },
       [](GameObject& go) {
         auto* b = go.getComponent<game::blockade>();
         return std::vector<float>{b->rangeCollider->size().x, b->dps};
       },
       {2.1f, 1.15f}, {2.1f, 1.0f}},
      {"a trench's last unit is its own gun too: stepped twice",
       [](TrainingBaseTest& t) { return t.trench({0.0f, 0.0f, -2.0f}, 0.6f); },
       [](GameObject& go) {
         std::vector<float> v;
         for (GameObject* unit : go.getComponent<game::TowerBehaviour>()->trenchUnitsObjects) {
           auto* s = unit->getComponent<game::ShootingSystem>();
           // Three values per unit, first unit first: one step gives 3.1, 1.2 and 0.5, two steps
           // give 3.2, 1.4 and 0.4. After the sale both units are back at the same figures, so the
           // take-back runs twice on the last one as well.
           v.insert(v.end(), {unit->getComponent<game::Targeting>()->range, s->damage, s->fireRate});
         }
         return v;
       },
       {3.1f, 1.2f, 0.5f, 3.2f, 1.4f, 0.4f}, {3.0f, 1.0f, 0.6f, 3.0f, 1.0f, 0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    GameObject* go = c.make(*this);
    game::trainingBase* t = base({.rngI = true, .dmgI = true, .spdI = true});
    // Other cases see a boost after 0.5 s, so 2 s leaves time for a repeated step to show up as a
    // wrong value.
    runSeconds(2.0);
    const std::vector<float> boosted = c.read(*go);
    ASSERT_EQ(boosted.size(), c.boosted.size());
    for (std::size_t i = 0; i < boosted.size(); ++i) EXPECT_NEAR(boosted[i], c.boosted[i], 1e-4f) << "value " << i;
    ASSERT_EQ(t->affectedTowers.size(), 2u) << "the tower and the base itself, once each";
    sellAndTick(t);
    const std::vector<float> back = c.read(*go);
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], c.afterSale[i], 1e-4f) << "value " << i;
    EXPECT_TRUE(t->affectedTowers.empty());
  }
}

// fireRate is an interval, so a boost lowers it. The step takes off 0.1 only above 0.19, whereas
// the sale adds 0.1 to a gun above 0.09 whether or not it was lowered: 0.15 stays 0.15, then
// becomes 0.25.
TEST_F(TrainingBaseTest, TheRateStepStopsAtTheFloorAndTakingBackHasThresholdsOfItsOwn) {
  struct Case {
    const char* what;
    bool trenchUnit;
    float fireRate;
    float boosted;
    float afterSale;
  };
  const Case cases[]{
      {"a gun above the floor", false, 0.6f, 0.5f, 0.6f},
      {"a gun at 0.19 is not lowered", false, 0.19f, 0.19f, 0.29f},
      {"between 0.09 and 0.19 the take-back raises what was never lowered", false, 0.15f, 0.15f, 0.25f},
      {"a gun at 0.09 gets nothing back", false, 0.09f, 0.09f, 0.09f},
      {"a trench unit at 0.09 still gets it back", true, 0.09f, 0.09f, 0.19f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::ShootingSystem* s = nullptr;
    if (c.trenchUnit) {
      GameObject* t = trench({2.0f, 0.0f, 0.0f}, c.fireRate);
      // The front unit takes each step once; the last one would be stepped twice and miss the
      // table's figures.
      s = t->getComponent<game::TowerBehaviour>()->trenchUnitsObjects.front()->getComponent<game::ShootingSystem>();
    } else {
      s = taggedGun({2.0f, 0.0f, 0.0f}, c.fireRate);
    }
    game::trainingBase* t = base({.spdI = true});
    runSeconds(0.5);
    EXPECT_NEAR(s->fireRate, c.boosted, 1e-4f);
    EXPECT_NEAR(s->secondFireRate, 0.55f, 1e-4f) << "the second interval moves regardless";
    sellAndTick(t);
    EXPECT_NEAR(s->fireRate, c.afterSale, 1e-4f);
    EXPECT_NEAR(s->secondFireRate, 0.6f, 1e-4f);
  }
}

TEST_F(TrainingBaseTest, WhoGetsBoostedAndWhen) {
  rebattle();
  // Distance 4.0 equals the base's range and counts as inside; 4.05 on the next line is outside.
  game::ShootingSystem* near = taggedGun({0.0f, 0.0f, 4.0f}, 0.6f);
  game::ShootingSystem* far = taggedGun({0.0f, 0.0f, 4.05f}, 0.6f);
  game::trainingBase* idle = base({.dmgI = true, .dmgII = true}, false);
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(near->damage, 1.0f) << "a base in hand trains nobody";
  engine::destroy(idle->gameObject());
  frames(1);

  game::trainingBase* t = base({.dmgI = true, .dmgII = true});
  runSeconds(2.0);
  EXPECT_NEAR(near->damage, 1.4f, 1e-4f) << "both damage flags: two steps, once";
  EXPECT_FLOAT_EQ(far->damage, 1.0f);
  // Far outside the range of 4, this gun must keep its boost now and still give it back on sale,
  // so the take-back cannot go by distance.
  near->transform()->setPosition({20.0f, 0.0f, 0.0f});
  runSeconds(1.0);
  EXPECT_NEAR(near->damage, 1.4f, 1e-4f) << "a moved tower keeps its boost";

  // Switched off by the debuff only its frame step stops; the tick goes on.
  t->gameObject()->addComponent<game::towerDisabler>();
  frames(1);
  t->gameObject()->getComponent<game::towerDisabler>()->disableTower(true);
  // Built after the base was disabled, so its boost can only come from a tick that still runs.
  game::ShootingSystem* late = taggedGun({1.0f, 0.0f, 0.0f}, 0.6f);
  runSeconds(0.5);
  EXPECT_NEAR(late->damage, 1.4f, 1e-4f);

  t->sell();
  // taggedGun runs one frame itself, so this gun already stands in range before the wait for the
  // take-back begins.
  game::ShootingSystem* newcomer = taggedGun({-1.0f, 0.0f, 0.0f}, 0.6f);
  runSeconds(0.45);
  EXPECT_FLOAT_EQ(newcomer->damage, 1.0f) << "arriving in the take-back tick: neither boosted nor reduced";
  EXPECT_NEAR(near->damage, 1.0f, 1e-4f) << "taken back out of range too";
  EXPECT_NEAR(late->damage, 1.0f, 1e-4f);
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(newcomer->damage, 1.0f);
}

}  // namespace
