// The selected-tower panel on real tower templates: level prices and sell steps, the effect of
// each level, sales with their counters, evolutions behind their nodes, the tower move, paid
// levels given back, and the radioactivity the towers' data applies.
#include "game/towers/Upgrades.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "game/gadgets/trenchPlaceableArea.h"
#include "game/placement/TowerPlacement.h"
#include "game/placement/cantPlaceVisualizer.h"
#include "game/placement/planeVisualizer.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/shop/TurretBlueprint.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/environment/hazardRemoval.h"
#include "support/towerHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;
using game::Upgrades;

constexpr const char* kSoldier = "Soldier Tower";
constexpr const char* kTrench = "Trench";

class UpgradesTest : public testsupport::WorldTest {
 protected:
  // The base fixture is set up first because the objects created here need its world. The tower
  // panel starts closed, and select() opens it once there is a tower to show.
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* holder = GameObject::create("Panel Holder");
    panel = holder->addComponent<Upgrades>();
    GameObject* shown = GameObject::create("Tower Panel");
    shown->addComponent<game::towerPanelOpener>();
    shown->setActive(false);
    panel->panel = shown;
    game::playerStats::money = 0;
  }
  // Money is static and outlives the world, so it is cleared here too, or the sum would leak into
  // other tests.
  void TearDown() override {
    game::playerStats::money = 0;
    WorldTest::TearDown();
  }

  // A tower placed and started, selected and its panel opened.
  GameObject* select(const char* templateName) {
    GameObject* tower = testsupport::placeTower(templateName, engine::Vec3(0.0f));
    frames(1);
    // The tower is chosen before the panel opens, because opening fills in the levels and
    // evolution slots that tests read straight afterwards, without another frame.
    Upgrades::currentTower = tower;
    panel->panel->setActive(true);
    return tower;
  }
  // Dereferences the component directly, so the object passed must have one; the same goes for
  // gunOf().
  static game::evolutions& data(GameObject* tower) { return *tower->getComponent<game::evolutions>(); }
  static game::ShootingSystem& gunOf(GameObject* tower) { return *tower->getComponent<game::ShootingSystem>(); }

  // Writes the debuff straight into the component instead of waiting for a draw. The frame comes
  // first so that the component has started before its fields are set.
  void drawDebuff(int number) {
    GameObject* go = GameObject::create("Debuffs");
    auto* d = go->addComponent<game::debuffs>();
    frames(1);
    d->applyDebuff = true;
    d->selectedDebuff = number;
  }

  Upgrades* panel = nullptr;
};

TEST_F(UpgradesTest, FiveLevelsCost1500AndRaiseTheSellValueBy1000ThenTheButtonIsDone) {
  GameObject* tower = select(kSoldier);
  ASSERT_TRUE(panel->isOpen());
  EXPECT_EQ(panel->curDmg, 0);
  game::playerStats::money = 2000;
  const int sellBefore = data(tower).sellCost;
  // The five levels take 1500 of the 2000. The sell value grows by less, 100 + 150 + 200 + 250 +
  // 300 = 1000, so upgrading and then selling loses money.
  for (int i = 0; i < 5; ++i) panel->UpgradeDmg();
  EXPECT_EQ(game::playerStats::money, 500);
  EXPECT_EQ(data(tower).sellCost, sellBefore + 1000);
  EXPECT_EQ(gunOf(tower).curDmg, 5);
  EXPECT_FLOAT_EQ(gunOf(tower).damage, 4.0f + 5 * 0.2f);
  EXPECT_FLOAT_EQ(gunOf(tower).savedDamage, gunOf(tower).damage);
  // A sixth call with 500 still in hand shows that the level limit, and not the money, refuses it.
  panel->UpgradeDmg();
  EXPECT_EQ(game::playerStats::money, 500) << "a maxed stat buys nothing";
  EXPECT_EQ(gunOf(tower).curDmg, 5);

  // Too little money: nothing changes, whatever the level.
  game::playerStats::money = 99;
  // 99 is one short of the 100 that the move test below pays for a first level. A refused purchase
  // must leave the money, the level and the range alike untouched.
  panel->UpgradeRng();
  EXPECT_EQ(game::playerStats::money, 99);
  EXPECT_EQ(gunOf(tower).curRng, 0);
  EXPECT_FLOAT_EQ(tower->getComponent<game::Targeting>()->range, 5.0f);
}

TEST_F(UpgradesTest, SpeedLevelsStepATenthAndStopAtAQuarterOfTheStartRate) {
  GameObject* tower = select(kSoldier);
  game::ShootingSystem& gun = gunOf(tower);
  // The rate a level sees is the live one: set as if the template had 0.6 from the start.
  gun.fireRate = gun.savedFireRate = 0.6f;
  // A quarter of 0.6. It is set by hand because the tower has already started and the rate was
  // changed after that.
  gun.minRate = 0.15f;
  game::playerStats::money = 10000;
  // Each level takes 0.1 off the rate. The fifth would go from 0.2 to 0.1, but the floor holds it
  // at 0.15, and the level still counts, so curSpd reaches 5.
  const float expected[] = {0.5f, 0.4f, 0.3f, 0.2f, 0.15f};
  for (float e : expected) {
    panel->UpgradeSpd();
    EXPECT_NEAR(gun.fireRate, e, 1e-5f);
    // The saved rate has to follow the live one, or a later restore would take back the levels.
    EXPECT_NEAR(gun.savedFireRate, e, 1e-5f);
  }
  EXPECT_EQ(gun.curSpd, 5);
}

TEST_F(UpgradesTest, ATrenchOfThreeUnitsLevelsEveryUnitAndShowsItsSpeedThreeTimes) {
  GameObject* tower = testsupport::placeTower(kTrench, engine::Vec3(0.0f));
  auto* behaviour = tower->getComponent<game::TowerBehaviour>();
  // A third unit, a copy of the first one's gun.
  GameObject* third = GameObject::create("Trench Unit", tower->transform());
  third->addComponent<game::TowerBehaviour>()->isPlaced = true;
  auto* gun = third->addComponent<game::ShootingSystem>();
  gun->fireRate = 0.25f;
  third->addComponent<game::Targeting>()->range = 4.5f;
  // The unit joins the list before the first frame and before the panel opens, so both the tower's
  // start and the upgrades find three units.
  behaviour->trenchUnitsObjects.push_back(third);
  frames(1);
  Upgrades::currentTower = tower;
  panel->panel->setActive(true);
  game::playerStats::money = 10000;
  // The shown values are read as a baseline after the panel opens, so the test checks only the
  // change each purchase makes.
  const float shownSpeed = data(tower).curSpd;
  const float shownDamage = data(tower).curDmg;
  panel->UpgradeSpd();
  panel->UpgradeDmg();
  panel->UpgradeRng();
  // One purchase takes 0.1 off each of three units, and the panel's figure adds these up to 0.3.
  // Damage differs: every unit gains its level, but the shown figure rises by a single 0.2.
  EXPECT_NEAR(data(tower).curSpd, shownSpeed - 0.3f, 1e-5f) << "each unit's step shown";
  EXPECT_NEAR(data(tower).curDmg, shownDamage + 0.2f, 1e-5f) << "damage shown once";
  for (GameObject* unit : behaviour->trenchUnitsObjects) {
    const auto* g = unit->getComponent<game::ShootingSystem>();
    // From 0.25 one speed level leads to 0.15, and from 4.5 one range level leads to 4.7. A unit
    // left out of the loop in the upgrade code would keep its old values.
    EXPECT_NEAR(g->fireRate, 0.15f, 1e-5f);
    EXPECT_EQ(g->curSpd, 1);
    EXPECT_EQ(g->curDmg, 1);
    EXPECT_EQ(g->curRng, 1);
    EXPECT_NEAR(unit->getComponent<game::Targeting>()->range, 4.7f, 1e-5f);
  }
}

TEST_F(UpgradesTest, SalesPayUnlessDebuffThirteenOrWithoutMoneyAndTheThousandthEarnsTheLetter) {
  struct Case {
    bool debuff13;
    bool withoutMoney;
    int paid;
    int sold;
  };
  GameObject* base = GameObject::create("Base");
  auto* placed = base->addComponent<game::Base>();
  auto* save = GameObject::create("Save")->addComponent<game::savingSystem>();
  // Debuff 13 last: once drawn it stays.
  for (const Case c : {Case{false, false, 50, 1}, Case{false, true, 0, 0}, Case{true, false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.debuff13 << c.withoutMoney);
    engine::Prefs::setString("achievements_ready", "");
    game::playerStats::money = 0;
    // The count of placed towers must fall to 0 in all three cases, since the tower leaves the
    // field whether or not it is paid for.
    placed->towersPlaced = 1;
    // One short of a thousand, so a single paid sale reaches 1000 and earns the letter "m". Unpaid
    // removals do not count as sales and leave 999.
    save->towersSold = 999;
    if (c.debuff13) drawDebuff(13);
    GameObject* tower = select(kSoldier);
    // A paid sale gives 50, the soldier's sell value. The other two cases pay nothing but still
    // take the tower away and close the panel.
    panel->Sell(c.withoutMoney);
    EXPECT_EQ(game::playerStats::money, c.paid);
    EXPECT_EQ(save->towersSold, 999 + c.sold);
    EXPECT_EQ(engine::Prefs::getString("achievements_ready"), c.sold ? "m" : "");
    EXPECT_EQ(placed->towersPlaced, 0);
    EXPECT_FALSE(panel->isOpen());
    // Not sold again, not selectable, gone half a second later.
    EXPECT_TRUE(game::awaitingRemoval(*tower));
    // Selling leaves the tower in the world for half a second. Selecting it again by hand shows
    // that a second sale in that time is refused and does not pay twice.
    Upgrades::currentTower = tower;
    panel->Sell(false);
    EXPECT_EQ(game::playerStats::money, c.paid);
    // The reference turns false once the object is gone, so it can be tested where a plain pointer
    // could not.
    engine::Ref<GameObject> ref(tower);
    runSeconds(0.6);
    EXPECT_FALSE(ref);
  }
}

TEST_F(UpgradesTest, EvolutionSlotsShowTheirLocksAndAnEvolutionReplacesTheTowerAtItsPrice) {
  auto* xp = GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
  frames(1);
  // The string lists the evolutions already unlocked for this tower type. With only A1 in it, slot
  // 1 is open and slot 2 is locked.
  xp->towersUpgrades["Soldier"] = "00A1";
  GameObject* tower = select(kSoldier);
  EXPECT_EQ(panel->evolutionCount, 2);
  EXPECT_EQ(panel->firstEvolution.level, "A1");
  EXPECT_EQ(panel->secondEvolution.level, "A2");
  EXPECT_TRUE(data(tower).checkStatus(1));
  EXPECT_FALSE(data(tower).checkStatus(2));
  EXPECT_FALSE(data(tower).checkStatus(3));
  // The string changes after the tower has started, and checkStatus() must see it at once, so the
  // lock is looked up on each call and not stored. The order of the codes does not matter: A2 now
  // stands before A1.
  xp->towersUpgrades["Soldier"] = "00A2A1";
  EXPECT_TRUE(data(tower).checkStatus(2));

  // Too little money: nothing; under debuff 16 nothing either.
  game::playerStats::money = panel->firstEvolution.cost - 1;
  // One coin below the price, to test the exact limit.
  panel->evolution(1);
  frames(1);
  EXPECT_FALSE(engine::Ref<GameObject>(tower) == nullptr);
  game::playerStats::money = 5000;
  // This tower has two evolutions, so slot 3 is empty and asking for it must cost nothing even
  // with plenty of money.
  panel->evolution(3);
  EXPECT_EQ(game::playerStats::money, 5000);
  panel->evolution(2);
  // The frame lets the new tower start and the old one disappear, which the lookups by name below
  // rely on.
  frames(1);
  EXPECT_EQ(game::playerStats::money, 5000 - panel->secondEvolution.cost);
  GameObject* evolved = engine::findObjectByName("Soldier Tower A2(Clone)");
  ASSERT_NE(evolved, nullptr);
  EXPECT_TRUE(evolved->getComponent<game::TowerBehaviour>()->isPlaced);
  EXPECT_EQ(data(evolved).type, "Soldier");
  EXPECT_EQ(data(evolved).evolutionCount, 2) << "B3 and B4 grow from A2";
  EXPECT_EQ(data(evolved).firstEvolution.level, "B3");
  // Half of everything spent: 100 for the soldier and 300 for the evolution give 200.
  EXPECT_EQ(data(evolved).sellCost, (100 + 300) / 2);
  EXPECT_EQ(engine::findObjectByName("Soldier Tower(Clone)"), nullptr);
}

TEST_F(UpgradesTest, DebuffSixteenBlocksEvolutions) {
  drawDebuff(16);
  select(kSoldier);
  game::playerStats::money = 5000;
  panel->evolution(1);
  frames(1);
  EXPECT_EQ(game::playerStats::money, 5000);
  // An evolution replaces the object by one with another name, so finding the old name shows that
  // the tower was left alone.
  EXPECT_NE(engine::findObjectByName("Soldier Tower(Clone)"), nullptr);
}

TEST_F(UpgradesTest, PaidLevelsComeBackWithTheirEffectsAndSellStepsOnceTheTowerHasStarted) {
  GameObject* tower = engine::instantiate(kSoldier, engine::Vec3(0.0f), engine::kQuatIdentity);
  // The levels are in the order damage, speed, range. They are attached before the first frame, as
  // the tower applies them only after its own start has set the base values.
  tower->addComponent<game::paidLevels>()->levels = {2, 1, 9};
  frames(2);
  const game::ShootingSystem& gun = gunOf(tower);
  EXPECT_EQ(gun.curDmg, 2);
  EXPECT_EQ(gun.curSpd, 1);
  EXPECT_EQ(gun.curRng, 5) << "a stored level is held to 5";
  // Two levels on a base of 4 give 4.4, one speed level leads from 0.5 to 0.4, and the range level
  // of 9, cut to 5, gives 5 + 5 x 0.2 = 6.
  EXPECT_FLOAT_EQ(gun.damage, 4.4f);
  EXPECT_FLOAT_EQ(gun.savedDamage, 4.4f);
  EXPECT_NEAR(gun.fireRate, 0.4f, 1e-5f);
  EXPECT_NEAR(tower->getComponent<game::Targeting>()->savedRange, 6.0f, 1e-5f);
  // 50 + (100 + 150) + 100 + (100 + 150 + 200 + 250 + 300).
  EXPECT_EQ(data(tower).sellCost, 50 + 250 + 100 + 1000);
  // The component removes itself when done; if it stayed, the levels could be added a second time.
  EXPECT_EQ(tower->getComponent<game::paidLevels>(), nullptr);
}

TEST_F(UpgradesTest, TheMoveCarriesTheTowerItBeganWithAndKeepsItsLevelsValueModeAndCount) {
  GameObject* placementObj = GameObject::create("Placement");
  auto* placement = placementObj->addComponent<game::TowerPlacement>();
  GameObject* spawn = GameObject::create("Spawn");
  placement->baseTowerSpawnPos = spawn->transform();
  GameObject* tower = select(kSoldier);
  game::playerStats::money = 1000;
  panel->UpgradeDmg();
  tower->getComponent<game::Targeting>()->targetMode = "strong";
  // Both the old and the new tower point to this local record, so it has to live until the test
  // ends.
  game::TurretBlueprint record;
  record.placedAmmount = 3;
  tower->getComponent<game::blueprintAsigner>()->blueprint = &record;
  // Read after the purchase, so it includes the step for one level, which the moved tower must
  // neither lose nor gain twice.
  const int value = data(tower).sellCost;
  panel->moveTower();
  EXPECT_TRUE(panel->airMoverInAction);
  // Another tower tapped meanwhile changes nothing for the move.
  GameObject* other = testsupport::placeTower(kSoldier, engine::Vec3(6.0f, 0.0f, 0.0f));
  Upgrades::currentTower = other;
  // The move takes time and finishes within 4.1 s. It must remember its tower from the start,
  // because currentTower names another one by now.
  runSeconds(4.1);
  EXPECT_FALSE(panel->airMoverInAction);
  EXPECT_TRUE(game::awaitingRemoval(*tower));
  EXPECT_FALSE(game::awaitingRemoval(*other));
  GameObject* inHand = placement->currentPlacingTower.get();
  ASSERT_NE(inHand, nullptr);
  // The tower in hand is a new object, and it needs this frame to start and take over the carried
  // levels.
  frames(1);
  EXPECT_EQ(gunOf(inHand).curDmg, 1);
  EXPECT_FLOAT_EQ(gunOf(inHand).damage, 4.2f);
  EXPECT_EQ(data(inHand).sellCost, value);
  EXPECT_EQ(inHand->getComponent<game::Targeting>()->targetMode, "strong");
  EXPECT_EQ(inHand->getComponent<game::blueprintAsigner>()->blueprint, &record);
  EXPECT_EQ(record.placedAmmount, 3) << "a move is not a sale for the inflation count";
  // 1000 less the 100 for the damage level. The move itself neither charges nor refunds.
  EXPECT_EQ(game::playerStats::money, 900) << "nothing paid back";

  // A move whose tower goes meanwhile ends without carrying anything.
  placement->discardPlacement();
  // The placement was emptied just before, so an empty hand at the end can only mean that the
  // second move brought nothing.
  Upgrades::currentTower = other;
  panel->moveTower();
  engine::destroy(other);
  runSeconds(4.1);
  // The flag must clear even though the tower is gone, or the panel would go on as if a move were
  // running.
  EXPECT_FALSE(panel->airMoverInAction);
  EXPECT_EQ(placement->currentPlacingTower.get(), nullptr);
}

TEST_F(UpgradesTest, RadioactivityStuttersAbove30HalvesAbove60AndRemovesMarkedTowersAbove90) {
  GameObject* tower = testsupport::placeTower(kSoldier, engine::Vec3(0.0f));
  frames(1);
  game::evolutions& d = data(tower);
  game::ShootingSystem& gun = gunOf(tower);
  struct Step {
    float r;
    bool stutter, weak, past90;
    float damage;
  };
  // The limits are strict: exactly 30, 60 and 90 do not trigger, while 30.5, 61 and 91 do. Damage
  // is halved once, from 4 to 2, and stays 2 at 90 and 91. The last two steps go down again and
  // must give back the full 4 and then end the stutter.
  const Step steps[] = {{30.0f, false, false, false, 4.0f}, {30.5f, true, false, false, 4.0f},
                        {60.0f, true, false, false, 4.0f},  {61.0f, true, true, false, 2.0f},
                        {90.0f, true, true, false, 2.0f},   {91.0f, true, true, true, 2.0f},
                        {60.0f, true, false, false, 4.0f},  {10.0f, false, false, false, 4.0f}};
  for (const Step& s : steps) {
    // The step is called directly with no frames between, so each row depends on the state left by
    // the one before and their order matters.
    d.radioactivityStep(s.r);
    EXPECT_EQ(d.activated1, s.stutter) << s.r;
    EXPECT_EQ(d.activated2, s.weak) << s.r;
    EXPECT_EQ(d.activated3, s.past90) << s.r;
    EXPECT_FLOAT_EQ(gun.damage, s.damage) << s.r;
  }
  EXPECT_FALSE(d.leaving) << "a soldier is not removed";

  // In hand at 70 the tower stutters but keeps its damage until it is placed.
  GameObject* held = engine::instantiate(kSoldier, engine::Vec3(4.0f, 0.0f, 0.0f), engine::kQuatIdentity);
  frames(1);
  // 70 is above both the 30 and the 60 limit, so the two effects can be told apart: the stutter
  // applies in hand, the weakening does not.
  data(held).radioactivityStep(70.0f);
  EXPECT_TRUE(data(held).activated1);
  EXPECT_FALSE(data(held).activated2);
  EXPECT_FLOAT_EQ(gunOf(held).damage, 4.0f);
  held->getComponent<game::TowerBehaviour>()->isPlaced = true;
  // The same level is applied again after placing. The halving held back earlier must now happen,
  // so the step may not treat an unchanged value as already dealt with.
  data(held).radioactivityStep(70.0f);
  EXPECT_FLOAT_EQ(gunOf(held).damage, 2.0f);

  // An evolved laser goes half a second after 90 is passed.
  GameObject* laser = testsupport::placeTower("Laser Tower A1", engine::Vec3(8.0f, 0.0f, 0.0f));
  frames(1);
  // The mark comes from the template's own data. Without it the removal below would not be
  // expected, so the test stops here if it is missing.
  ASSERT_TRUE(data(laser).destroy);
  data(laser).radioactivityStep(95.0f);
  engine::Ref<GameObject> ref(laser);
  runSeconds(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(UpgradesTest, SellValueEnhancementsActAtStartAndB11IsAWholeCode) {
  struct Case {
    const char* codes;
    bool temp;
    int value;
  };
  // E3 halves the value of 50 to 25, but only on a temporary tower. B11 doubles it to 100, and
  // with both the result is 50 again. "/B110" leaves 50, because it is a different code that
  // merely begins with B11.
  for (const Case c : {Case{"/E3/B11", true, 50}, Case{"/E3", true, 25}, Case{"/B11", false, 100},
                       Case{"/B110", false, 50}, Case{"/E3", false, 50}}) {
    engine::Prefs::setString("enhancements", c.codes);
    GameObject* tower = engine::instantiate(kSoldier, engine::Vec3(0.0f), engine::kQuatIdentity);
    // Set before the first frame, because the enhancements are worked into the sell value when the
    // tower starts.
    data(tower).isTemp = c.temp;
    frames(1);
    EXPECT_EQ(data(tower).sellCost, c.value) << c.codes << " " << c.temp;
    engine::destroy(tower);
    frames(1);
  }
}

}  // namespace
