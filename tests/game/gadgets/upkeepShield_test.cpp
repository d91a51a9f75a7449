/*
 * Follows the upkeep shields from the towers they mark to the wave payout they reduce. shieldAt
 * builds a shield on an ordinary tower and runs two frames, after which marks and cost sums can be
 * read. A change in money is given a little over two seconds, enough for a tick, before the next
 * check. waveGenerator holds separate sums for the two kinds, and payout subtracts both from the
 * pay of a plain base.
 */
#include "game/gadgets/upkeepShield.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/waveGenerator.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"
#include "support/enemyFixture.h"

namespace {

using engine::GameObject;

class UpkeepShieldTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    start();
  }
  // Kept apart from SetUp so that a table loop can restart between rows. Money is shared static
  // state, and the previous row leaves it at 100.
  void start() {
    rebattle();
    game::playerStats::money = 1000;
  }
  // A tower with a click collider, as the shields' sphere finds them.
  GameObject* towerAt(const engine::Vec3& at, bool placed = true) {
    GameObject* go = GameObject::create("Tower");
    go->setTag("tower");
    go->setLayer(11);
    go->transform()->setPosition(at);
    go->addComponent<engine::BoxCollider>();
    go->addComponent<game::TowerBehaviour>()->isPlaced = placed;
    return go;
  }
  template <class Shield>
  Shield* shieldAt(const engine::Vec3& at, int cost, bool placed = true) {
    w().beginBatch();
    GameObject* go = towerAt(at, placed);
    auto* s = go->addComponent<Shield>();
    // Cost and radius are set inside the batch, ahead of the two frames in which the shield marks
    // towers and adds its upkeep.
    s->costPerWave = cost;
    s->radius = 3.0f;
    w().endBatch();
    frames(2);
    return s;
  }
  game::waveGenerator& waves() { return *game::waveGenerator::Instance; }
  // What the next clear of a plain base pays, as the wave cycle reads the two sums.
  int payout() { return 100 - waves().reflectorCosts - waves().tempCosts; }
};

TEST_F(UpkeepShieldTest, TwoReflectorsAndATemperatureShieldTakeTheirUpkeepOffThePayout) {
  // At distances 1, 1 and about 2.2 from the shields, this tower lies inside the radius of 3 of
  // all three.
  GameObject* guarded = towerAt({1.0f, 0.0f, 0.0f});
  shieldAt<game::reflector>({0.0f, 0.0f, 0.0f}, 10);
  shieldAt<game::reflector>({2.0f, 0.0f, 0.0f}, 10);
  shieldAt<game::autoTemp>({0.0f, 0.0f, 2.0f}, 5);
  EXPECT_EQ(waves().reflectorCosts, 20);
  EXPECT_EQ(waves().tempCosts, 5);
  auto* behaviour = guarded->getComponent<game::TowerBehaviour>();
  EXPECT_TRUE(behaviour->radioShielded);
  EXPECT_TRUE(behaviour->tempShielded);
  runSeconds(5.0);
  EXPECT_EQ(waves().reflectorCosts, 20) << "each counted once";
  EXPECT_EQ(payout(), 75);
}

TEST_F(UpkeepShieldTest, BrokeShieldsStopShieldingAndCostingUntilMoneyComesBack) {
  struct Case {
    const char* what;
    bool reflector;
    int cost;
    bool shieldsWhileBroke;
  };
  const Case cases[]{
      {"a reflector", true, 10, false},
      {"a reflector of upkeep 0 still stops", true, 0, false},
      {"a temperature shield", false, 5, false},
      {"a temperature shield of upkeep 0 keeps on", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    auto* guarded = towerAt({1.0f, 0.0f, 0.0f})->getComponent<game::TowerBehaviour>();
    game::upkeepShield* s = c.reflector ? static_cast<game::upkeepShield*>(shieldAt<game::reflector>({}, c.cost))
                                        : shieldAt<game::autoTemp>({}, c.cost);
    // A pointer to member lets one loop body check either mark.
    bool game::TowerBehaviour::*mark = c.reflector ? &game::TowerBehaviour::radioShielded
                                                   : &game::TowerBehaviour::tempShielded;
    ASSERT_TRUE(guarded->*mark);
    game::playerStats::money = 0;
    runSeconds(2.1);
    EXPECT_EQ(guarded->*mark, c.shieldsWhileBroke);
    // With upkeep 0 the sum is 0 in either state, so only the mark tells the two kinds apart
    // there.
    EXPECT_EQ(waves().reflectorCosts + waves().tempCosts, c.shieldsWhileBroke ? c.cost : 0);
    EXPECT_EQ(payout(), c.shieldsWhileBroke ? 100 - c.cost : 100) << "the next payout is full";
    game::playerStats::money = 100;
    runSeconds(2.1);
    EXPECT_TRUE(guarded->*mark) << "working again at the first tick with money";
    EXPECT_EQ(s->priceSent, true);
  }
}

TEST_F(UpkeepShieldTest, AShieldInHandCostsNothingAndATowerMarkedTwiceLosesItWithEitherShield) {
  game::reflector* inHand = shieldAt<game::reflector>({}, 10, false);
  runSeconds(2.1);
  EXPECT_EQ(waves().reflectorCosts, 0);
  engine::destroy(inHand->gameObject());
  frames(1);
  // The unplaced shield never added its 10, so removing it must not pull the sum to -10.
  EXPECT_EQ(waves().reflectorCosts, 0) << "a discard changes no sum";

  auto* guarded = towerAt({1.0f, 0.0f, 0.0f})->getComponent<game::TowerBehaviour>();
  game::reflector* first = shieldAt<game::reflector>({0.0f, 0.0f, 0.0f}, 10);
  shieldAt<game::reflector>({2.0f, 0.0f, 0.0f}, 10);
  ASSERT_TRUE(guarded->radioShielded);
  // Both reflectors cover the tower, yet destroying one clears the shared mark and takes 10 off
  // the sum of 20. The tower stays unmarked until the remaining reflector ticks.
  engine::destroy(first->gameObject());
  frames(1);
  EXPECT_FALSE(guarded->radioShielded);
  EXPECT_EQ(waves().reflectorCosts, 10);
  runSeconds(2.1);
  EXPECT_TRUE(guarded->radioShielded) << "the other marks it again at its next tick";
}

}  // namespace
