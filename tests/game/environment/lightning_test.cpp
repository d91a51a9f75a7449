/*
 * Drops lightning bolts on enemies and towers and checks what each one does to them. A test builds
 * its targets, lets frames pass so their colliders are in place, then calls strike, which spawns a
 * bolt and waits for its contacts. Damage is read from the enemy's health, and the fate of towers
 * from Ref handles. The last test covers two towers whose removal has consequences elsewhere: one
 * has boosts to take back, the other holds a shop button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/towers/towerTemplates.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/environment/lightning.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/trainingBase.h"
#include "game/gadgets/weatherControl.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "support/enemyFixture.h"
#include "support/towerHelpers.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class LightningTest : public enemytest::EnemyTest {
 protected:
  // A bolt where a storm would drop one; its contacts come in the next physics steps.
  void strike(const Vec3& at) {
    engine::instantiate("Lightning", at, engine::kQuatIdentity);
    // The bolt works through physics contacts, so checking right after instantiate would find
    // nothing changed yet.
    frames(3);
  }
};

}  // namespace

TEST_F(LightningTest, ABoltHurtsEveryEnemyUnderItOnceByThePlanetsRule) {
  struct Case {
    int planet;
    float taken;
  };
  // Lightning passes the hydro enemies by and hits the ember ones twice as hard.
  const Case cases[] = {{enemytest::kLunar, 50.0f}, {enemytest::kHydro, 0.0f}, {enemytest::kEmber, 100.0f}};
  for (const Case& c : cases) {
    rebattle({c.planet});
    // With 1000 health the enemy outlives even the 100 of the ember planet, so the loss can be
    // read off afterwards.
    game::EnemyHealth* enemy = this->enemy(1000.0f);
    GameObject* go = enemy->gameObject();
    go->setLayer(engine::Layers::nameToLayer("enemy"));
    go->addComponent<engine::SphereCollider>()->setRadius(0.4f);
    // A second collider of the same enemy, as a shielded or a big enemy has.
    GameObject* part = GameObject::create("Part", go->transform());
    part->setTag("Enemy");
    // Both colliders lie under the bolt. Were damage dealt per contact, the lunar case would lose
    // 100 instead of 50.
    part->addComponent<engine::SphereCollider>()->setRadius(0.3f);
    frames(1);
    strike({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(1000.0f - enemy->currentHealth, c.taken) << c.planet;
    // Far from another bolt, nothing.
    strike({8.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(1000.0f - enemy->currentHealth, c.taken);
  }
}

TEST_F(LightningTest, ABoltThrowsDownThePlacedTowersItStrikesAndSparesTheOthers) {
  struct Case {
    const char* what;
    // A function and not a finished tower, because the world is rebuilt for each case and the
    // object must be made after that.
    std::function<GameObject*()> make;
    bool gone;
  };
  const Vec3 at{0.0f, 0.0f, 0.0f};
  const auto placed = [at](std::function<void(GameObject&)> extra = {}) {
    // Captures by copy, since the returned lambda runs long after this call and its parameter are
    // gone.
    return [at, extra] {
      GameObject* t = testsupport::placeTower(content::towers::kSoldier, at);
      if (extra) extra(*t);
      return t;
    };
  };
  const Case cases[] = {
      {"a placed gun", placed(), true},
      {"a placed trench, whose units are what is placed", [at] { return testsupport::placeTower(content::towers::kTrench, at); },
       true},
      {"a tower in hand", [at] { return engine::instantiate(content::towers::kSoldier, at, engine::kQuatIdentity); },
       false},
      {"a weather-control tower", placed([](GameObject& t) { t.addComponent<game::weatherControl>(); }), false},
      {"an earthquake tower not yet placed",
       placed([](GameObject& t) {
         t.addComponent<game::earthquake>();
         // The helper returns a placed tower, so the flag is taken back here to get one that is
         // not yet placed.
         t.getComponent<game::TowerBehaviour>()->isPlaced = false;
       }),
       false},
      {"the base",
       [at] {
         GameObject* base = GameObject::create("Base");
         base->setTag("base");
         // On the tower layer, with a collider right at the strike point, so the base is spared
         // for what it is and not because the bolt missed it.
         base->setLayer(engine::Layers::nameToLayer("tower"));
         base->transform()->setPosition(at);
         base->addComponent<engine::BoxCollider>()->setSize({1.8f, 2.2f, 1.8f});
         return base;
       },
       false},
  };
  for (const Case& c : cases) {
    rebattle();
    const engine::Ref<GameObject> tower(c.make());
    frames(2);
    strike(at);
    EXPECT_EQ(!tower, c.gone) << c.what;
  }
}

TEST_F(LightningTest, ABoltKeepsATrainingBaseForItsLastTickAndFreesTheCollectorsShopButton) {
  auto* shop = GameObject::create("Shop")->addComponent<game::Shop>();
  shop->setEnabled(false);
  // Created active, so that finding it inactive at the end shows the change made by the
  // collector's loss.
  shop->cataCross = GameObject::create("Collector Cross");
  frames(1);
  const Vec3 at{0.0f, 0.0f, 0.0f};
  GameObject* training = testsupport::placeTower(content::towers::kSoldier, at);
  training->addComponent<game::trainingBase>();
  // Four units away, clear of the spot where the first two bolts are aimed.
  GameObject* collector = testsupport::placeTower(content::towers::kSoldier, {4.0f, 0.0f, 0.0f});
  collector->addComponent<game::cataclysmCollector>();
  const engine::Ref<GameObject> trainingRef(training), collectorRef(collector);
  frames(2);

  strike(at);
  ASSERT_TRUE(trainingRef) << "its next tick must take its boosts back";
  // The bolt only marks the training base with toSell and leaves the removal to its own tick.
  // Destroying it at once would leave its boosts on the towers that got them.
  EXPECT_TRUE(training->getComponent<game::trainingBase>()->toSell);
  // A second bolt on it meanwhile changes nothing.
  strike(at);
  ASSERT_TRUE(trainingRef);
  // Long enough for that tick to come, after which the base is gone like any other struck tower.
  runSeconds(0.5);
  EXPECT_FALSE(trainingRef);

  // The collector has no such last step, so it is already gone when strike returns.
  strike({4.0f, 0.0f, 0.0f});
  EXPECT_FALSE(collectorRef);
  EXPECT_FALSE(shop->cataCross->activeSelf()) << "the collector can be bought again";
}
