/*
 * Exercises the laboratory, where research points (RP) buy weaker radiation and cataclysm swings,
 * lower radioactivity, temperature upgrades and a gamble on global protection. Tests give the
 * laboratory points, call the method behind a purchase, and compare the points left with the
 * ranges in the shared environment. Prices and restored levels are settled as the laboratory
 * starts, so those tests build the base first, then a laboratory, and let frames pass before
 * checking. Static money, stored enhancements and the random seed live outside the laboratory and
 * are set by the tests that use them.
 */
#include "game/environment/laboratory.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/environment/enviroment.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"
#include "support/environmentFixture.h"

namespace {

using game::laboratory;

class LaboratoryTest : public envtest::EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    // Money is static, so a sum left by another test would carry over without this.
    game::playerStats::money = 0;
    battle(envtest::kLunar);
    env = environment(false);
    // The start range (10) and the current range (12) differ on purpose: a check that finds 10
    // after switching off proves the value came from radioFluctTemp, not from what was held
    // before.
    env->radioFluctTemp = 10.0f;
    env->radioFluct = 12.0f;
    env->cataclysmFluctTemp = 2.0f;
    env->cataclysmFluct = 2.0f;
  }
  // A fresh battle whose base is of `kind` (a continued run's when `continued`) and whose
  // laboratory starts after it.
  laboratory* labWithBase(int kind, bool continued = false) {
    // The order matters: the new world comes first, then the base with its kind and continued
    // flag, then the environment's ranges, and the laboratory last so that it finds them all in
    // place.
    restartWorld();
    auto* base = engine::GameObject::create("Base")->addComponent<game::Base>();
    // Disabled, so the base serves here as a holder of its fields.
    base->setEnabled(false);
    base->baseIndex = kind;
    base->loadedLevel = continued;
    env = environment(false);
    env->radioFluctTemp = 10.0f;
    env->radioFluct = 12.0f;
    env->cataclysmFluctTemp = 2.0f;
    // 0.3 matches none of the ranges that levels 3, 4 and 5 give (1.0, 0.2 and 0), so an untouched
    // range can be told from a re-established one.
    env->cataclysmFluct = 0.3f;
    return engine::GameObject::create("Laboratory")->addComponent<laboratory>();
  }
  // Five buy buttons, four locks and the two branch locks, as the panel has them.
  void catPanel() {
    // upgradesSetup runs last, once the buttons and locks it works on are assigned.
    for (std::size_t i = 0; i < 5; ++i) {
      lab->catSupObj[i] = engine::ui::createButton("Level", nullptr, "", engine::kColorWhite)->gameObject();
    }
    for (auto& lock : lab->catSupBlocker) lock = engine::GameObject::create("Lock");
    lab->cataFirstPathCompleteBlocker = engine::GameObject::create("Branch Lock");
    lab->cataSecondPathCompleteBlocker = engine::GameObject::create("Branch Lock");
    lab->cataFirstPathCompleteBlocker->setActive(false);
    lab->cataSecondPathCompleteBlocker->setActive(false);
    lab->upgradesSetup();
  }
  // Which cataclysm levels (1..5) can be pressed now: shown and not locked.
  std::vector<int> offered() const {
    std::vector<int> levels;
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* go = lab->catSupObj[static_cast<std::size_t>(i)];
      // Both conditions count: a hidden button may still be interactable, and a shown one may be
      // locked.
      if (go->activeSelf() && go->getComponent<engine::ui::Button>()->interactable()) levels.push_back(i + 1);
    }
    return levels;
  }
  game::enviroment* env = nullptr;
};

TEST_F(LaboratoryTest, TheEnhancementAndBaseKindOneLowerThePricesButNeverBelowOne) {
  struct Case {
    int price;
    bool b1;
    bool kind1;
    int expected;
  };
  // The numbers fit a fifth off for b1 and half off for kind1, cut to a whole number and held at 1
  // or more. So 5 becomes 4 with b1 and 2 with both, while 1 with both would be 0.4 and stays 1.
  const Case cases[]{
      {5, true, false, 4}, {5, true, true, 2}, {5, false, true, 2}, {1, true, true, 1}, {12, false, false, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(laboratory::discounted(c.price, c.b1, c.kind1), c.expected) << c.price;

  // "/B1" is owned only as a whole code.
  for (const char* codes : {"/B1", "/B10"}) {
    SCOPED_TRACE(codes);
    engine::Prefs::setString("enhancements", codes);
    laboratory* l = labWithBase(1);
    engine::ui::Text* label = engine::ui::createText("Price", nullptr, "5", 20.0f);
    auto* updator = label->gameObject()->addComponent<game::labUpgradesPriceUpdator>();
    updator->text = label;
    l->priceLabels = {updator};
    frames(1);
    const bool b1 = std::string(codes) == "/B1";
    EXPECT_EQ(l->radSupCost, (std::array<std::int32_t, 2>{1, 2}));
    // The last level tells the two codes apart best: 12 halved is 6, while a fifth off first gives
    // 9.6, then 4.8, cut to 4.
    EXPECT_EQ(l->catSupCost, b1 ? (std::array<std::int32_t, 5>{1, 2, 3, 3, 4}) : (std::array<std::int32_t, 5>{1, 2, 4, 4, 6}));
    EXPECT_EQ(l->radDecCost[0], 1);
    // The temperature upgrade keeps its full price of 6 under either code.
    EXPECT_EQ(l->tempHotCost, 6);
    EXPECT_EQ(label->text(), "2");
  }
  engine::Prefs::setString("enhancements", "");
}

TEST_F(LaboratoryTest, SuppressionIsPaidOnSwitchingAndAfterEveryWaveAndGoesDownFreeButNotBelowLevelOnesPrice) {
  lab->RP = 20;
  // Level 2 costs 5 points at once, 20 to 15, and the wave charge below takes the same 5 again.
  lab->radioSupressActivator(2);
  EXPECT_EQ(lab->RP, 15);
  EXPECT_EQ(lab->radSupLvl, 2);
  EXPECT_FLOAT_EQ(env->radioFluct, 1.0f);
  lab->radioSupSubscription();
  EXPECT_EQ(lab->RP, 10);

  lab->RP = 2;
  lab->radioSupressActivator(1);
  EXPECT_EQ(lab->radSupLvl, 2) << "going down needs level one's price";
  lab->RP = 3;
  lab->radioSupressActivator(1);
  EXPECT_EQ(lab->RP, 3) << "but costs nothing";
  EXPECT_EQ(lab->radSupLvl, 1);
  EXPECT_FLOAT_EQ(env->radioFluct, 5.0f);
  // Choosing the level already held switches the suppression off. The range follows the level from
  // the start value of 10: a tenth at level 2, half at level 1, all of it when off.
  lab->radioSupressActivator(1);
  EXPECT_EQ(lab->radSupLvl, 0);
  EXPECT_EQ(lab->RP, 3);
  EXPECT_FLOAT_EQ(env->radioFluct, 10.0f);
  lab->radioSupSubscription();
  EXPECT_EQ(lab->RP, 3) << "off costs nothing";
}

TEST_F(LaboratoryTest, AWaveChargeThePointsCannotCoverSwitchesTheSuppressionOffAndRestoresTheStartRange) {
  lab->RPtext = engine::ui::createText("RP", nullptr, "", 20.0f);
  lab->RP = 9;
  lab->radioSupressActivator(2);
  ASSERT_EQ(lab->RP, 4);
  // Four points cannot pay the charge of 5, so nothing is taken and the level drops to 0 instead
  // of the points going negative.
  lab->radioSupSubscription();
  EXPECT_EQ(lab->radSupLvl, 0);
  EXPECT_EQ(lab->RP, 4);
  EXPECT_FLOAT_EQ(env->radioFluct, 10.0f);
  // The refusal shows as red text that is white again within half a second; one frame is enough
  // for the red to appear.
  frames(1);
  EXPECT_EQ(lab->RPtext->color(), (engine::Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
  runSeconds(0.5);
  EXPECT_EQ(lab->RPtext->color(), (engine::Vec4{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(LaboratoryTest, DecreasesAndBoughtPointsGrowDearerWithEveryUse) {
  lab->RP = 12;
  env->radioactivity = 3.0f;
  // The prices are 2, 4 and 6, so 12 points run out exactly. Each use takes 5 off the
  // radioactivity: 3 - 15 = -12.
  for (int expected : {10, 6, 0}) {
    lab->radioDecrease();
    EXPECT_EQ(lab->RP, expected);
  }
  EXPECT_FLOAT_EQ(env->radioactivity, -12.0f) << "unclamped until the next step";
  lab->radioDecrease();
  // The counter starts at 1 and grows only on a paid use: three uses make 4, and the refused one
  // leaves it there.
  EXPECT_EQ(lab->radDecAmount, 4) << "refused at a price of 8";

  game::playerStats::money = 320;
  // Points cost 50, 100, then 150 in money, and the fourth at 200 is refused with 20 left. RP was
  // 0 before, so three purchases make 3.
  for (int expected : {270, 170, 20}) {
    lab->buyRP();
    EXPECT_EQ(game::playerStats::money, expected);
  }
  lab->buyRP();
  EXPECT_EQ(game::playerStats::money, 20);
  EXPECT_EQ(lab->RP, 3);
  EXPECT_EQ(lab->RPbought, 4);
}

TEST_F(LaboratoryTest, CataclysmSuppressionOffersOnlyTheNextLevelOfEitherBranch) {
  catPanel();
  lab->RP = 100;
  EXPECT_EQ(offered(), (std::vector<int>{1}));
  // Each cut is measured from the start range of 2.0, not from the range left by the level before:
  // 0.8 of it here, then a half, a tenth and nothing.
  lab->catacSupress(1);
  EXPECT_FLOAT_EQ(env->cataclysmFluct, 1.6f);
  EXPECT_EQ(offered(), (std::vector<int>{2}));
  lab->catacSupress(2);
  EXPECT_FLOAT_EQ(env->cataclysmFluct, 1.0f) << "half the range held before level 1";
  EXPECT_EQ(offered(), (std::vector<int>{3, 4}));
  lab->catacSupress(4);
  EXPECT_FLOAT_EQ(env->cataclysmFluct, 0.2f) << "a tenth of it";
  EXPECT_EQ(offered(), (std::vector<int>{5}));
  lab->catacSupress(5);
  EXPECT_FLOAT_EQ(env->cataclysmFluct, 0.0f);
  EXPECT_TRUE(lab->fullClearance);
  EXPECT_FALSE(lab->boostedCataCollector);
  EXPECT_EQ(offered(), (std::vector<int>{}));
  EXPECT_EQ(lab->RP, 100 - 3 - 5 - 8 - 12);

  restartWorld();
  battle(envtest::kLunar);
  env = environment(false);
  catPanel();
  // Exactly 3 + 5 + 8, the prices of levels 1 to 3, so the run down the first branch ends at 0.
  lab->RP = 16;
  lab->catacSupress(1);
  lab->catacSupress(2);
  lab->catacSupress(3);
  EXPECT_EQ(lab->RP, 0);
  EXPECT_TRUE(lab->boostedCataCollector);
  EXPECT_EQ(offered(), (std::vector<int>{})) << "the second branch is locked";
  // Called directly, without going through the locked button, so the method itself has to refuse.
  lab->catacSupress(4);
  EXPECT_EQ(lab->catSupLvl, 3) << "refused for points";
}

TEST_F(LaboratoryTest, TemperatureUpgradesAreBoughtOnceAndRefusedAfter) {
  lab->RP = 13;
  lab->buyTempUpgrade(1);
  // Seven points remain, enough for another 6, so the refusal comes from the upgrade being owned
  // and not from a lack of points.
  lab->buyTempUpgrade(1);
  lab->buyTempUpgrade(3);
  EXPECT_EQ(lab->RP, 7);
  EXPECT_TRUE(lab->tempHotUpgrade);
  lab->buyTempUpgrade(2);
  EXPECT_EQ(lab->RP, 1);
  EXPECT_TRUE(lab->tempColdUpgrade);
}

TEST_F(LaboratoryTest, GlobalProtectionEitherShieldsTheRunOrDestroysAStandingTower) {
  // Seeds whose first draw of 0..99 is a success (at most 20) and a failure.
  int success = -1, failure = -1;
  // Searches for seeds by result instead of fixing two numbers, so the test holds whatever
  // sequence the generator yields. It stops once it has one of each.
  for (int seed = 1; seed < 200 && (success < 0 || failure < 0); ++seed) {
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    (engine::Random::range(0, 100) <= 20 ? success : failure) = seed;
  }
  ASSERT_GE(success, 0);
  ASSERT_GE(failure, 0);

  auto* save = engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
  save->setEnabled(false);
  engine::GameObject* standing = engine::GameObject::create("Soldier");
  engine::GameObject* inHand = engine::GameObject::create("Cannon");
  inHand->addComponent<game::TowerBehaviour>()->setEnabled(false);
  frames(1);
  inHand->getComponent<game::TowerBehaviour>()->isPlacing = true;
  // The tower in hand is first in the list, so a pick that ignored isPlacing could hit it.
  save->generatedTowers = {engine::Ref<engine::GameObject>(inHand), engine::Ref<engine::GameObject>(standing)};

  lab->RP = 9;
  lab->buyGlobalProtection();
  EXPECT_EQ(lab->RP, 9) << "refused under 10 points";

  lab->RP = 25;
  // Seeding comes right before the call, so that the purchase's own draw is the one tested above.
  // An extra draw in between would change the outcome.
  engine::Random::seed(static_cast<std::uint64_t>(success));
  lab->buyGlobalProtection();
  EXPECT_TRUE(lab->radWholeProtection);
  EXPECT_FALSE(standing->isDestroyed());

  engine::Random::seed(static_cast<std::uint64_t>(failure));
  lab->buyGlobalProtection();
  // Each attempt costs 10 whether it succeeds or not: 25, 15, 5.
  EXPECT_EQ(lab->RP, 5);
  EXPECT_TRUE(standing->isDestroyed()) << "the only tower standing on the map";
  EXPECT_FALSE(inHand->isDestroyed());

  // With no tower standing the failure only says so.
  frames(1);
  lab->RP = 10;
  engine::Random::seed(static_cast<std::uint64_t>(failure));
  lab->buyGlobalProtection();
  EXPECT_EQ(lab->RP, 0);
  EXPECT_FALSE(inHand->isDestroyed());
}

TEST_F(LaboratoryTest, AContinuedRunReestablishesWhatItsRestoredLevelsBought) {
  struct Case {
    int radSupLvl;
    int catSupLvl;
    float radioFluct;
    float cataclysmFluct;
    bool boosted;
    bool clearance;
  };
  // Level 3 gives half of 2.0 and the boost, level 4 a tenth without it, level 5 nothing left and
  // full clearance. With radSupLvl 0 the radiation range keeps its 12 and is not reset to 10.
  const Case cases[]{
      {1, 3, 5.0f, 1.0f, true, false},
      {2, 5, 1.0f, 0.0f, false, true},
      {0, 4, 12.0f, 0.2f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catSupLvl);
    laboratory* l = labWithBase(0, true);
    // As the run save restores them, before the laboratory's first frame is out.
    l->radSupLvl = c.radSupLvl;
    l->catSupLvl = c.catSupLvl;
    l->RPbought = 1;
    frames(3);
    EXPECT_FLOAT_EQ(env->radioFluct, c.radioFluct);
    EXPECT_NEAR(env->cataclysmFluct, c.cataclysmFluct, 1e-5f);
    EXPECT_EQ(l->boostedCataCollector, c.boosted);
    EXPECT_EQ(l->fullClearance, c.clearance);
    // Restoring must not count as a purchase, or the next point would be dearer after each
    // continued run.
    EXPECT_EQ(l->RPbought, 1);
  }
  // A new run leaves the ranges alone.
  laboratory* l = labWithBase(0, false);
  l->catSupLvl = 5;
  frames(3);
  EXPECT_FLOAT_EQ(env->cataclysmFluct, 0.3f);
  EXPECT_FALSE(l->fullClearance);
}

}  // namespace
