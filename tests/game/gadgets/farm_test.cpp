/*
 * Checks what a farm pays, heals and discounts by building one in a battle at wave 3, raising the
 * wave by hand and running enough time for the farm to notice. Payouts are read from playerStats,
 * the tower XP table, the prefs and the base's health, and discounts from the evolution prices of
 * towers nearby. The order matters: prefs are cleared before start(), which sets up the battle,
 * and farmAt() runs the farm's first frame before the wave is changed, so that its count begins at
 * wave 3.
 */
#include "game/gadgets/farm.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "support/enemyFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using Material = game::farm::MaterialType;

// Defaults describe a farm that is due every wave but gives nothing, so a case names just the
// fields it is about. farmAt() copies them onto the component, where two of them have longer
// names.
struct FarmValues {
  int perRound = 1;
  int xp = 0;
  int money = 0;
  int materialCount = 0;
  bool allMaterial = false;
  int otherMaterialCount = 0;
  bool highDiscount = false;
  bool modernised = false;
};

class FarmTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    start();
  }
  // The wave here is the one a farm made right afterwards counts from. The XP entry is reset
  // because xp() reads it with at(), and the money because it is static and outlives a battle.
  void start(enemytest::Battle b = {.wave = 3}) {
    rebattle(b);
    game::savingTowerXp::Instance->towersXp["Mine"] = 0;
    game::playerStats::money = 0;
    // The planet flags a test sets itself; the map's own start never runs here.
    game::levelGenerator::Instance->lunar = false;
  }
  void setWave(int wave) { game::waveGenerator::Instance->wave = wave; }

  game::farm* farmAt(const engine::Vec3& at, const FarmValues& v, bool placed = true) {
    w().beginBatch();
    GameObject* go = GameObject::create("Farm");
    go->setTag("tower");
    go->transform()->setPosition(at);
    go->addComponent<game::TowerBehaviour>()->isPlaced = placed;
    auto* f = go->addComponent<game::farm>();
    f->source = "Mine";
    f->perRound = v.perRound;
    f->xp = v.xp;
    f->money = v.money;
    f->materialCount = v.materialCount;
    f->allMaterial = v.allMaterial;
    f->otherMaterialCount = v.otherMaterialCount;
    f->highDiscountEnabled = v.highDiscount;
    f->isModernizedCollector = v.modernised;
    w().endBatch();
    // Without this frame a setWave() straight after the call would come before the farm had
    // started, and its count would begin at the later wave.
    frames(1);
    return f;
  }
  // A tower whose two evolutions cost `first` and `second`.
  game::evolutions* towerAt(const engine::Vec3& at, int first, int second) {
    GameObject* go = GameObject::create("Tower");
    go->setTag("tower");
    go->transform()->setPosition(at);
    // The farm rewrites these two prices in place, and the discount flags the tests read sit on
    // the same component.
    auto* data = go->addComponent<game::evolutions>();
    data->firstEvolution.cost = first;
    data->secondEvolution.cost = second;
    return data;
  }
  int xp() const { return game::savingTowerXp::Instance->towersXp.at("Mine"); }
};

TEST_F(FarmTest, APayoutComesEveryFewWavesFromTheWaveOfCreationWithItsMoneyAndXp) {
  struct Case {
    const char* what;
    const char* enhancements;
    const char* modifier;
    int money;
    int xp;
    int paidMoney;
    int paidXp;
  };
  // XP is halved to a whole number in a plain run, so 5 pays 2, but a set modifier pays all 5. The
  // enhancement raises the money by a fifth and leaves the XP alone: 15 becomes 18 and 10 XP still
  // pays 5.
  const Case cases[]{
      {"a plain run halves the XP", "", nullptr, 15, 5, 15, 2},
      {"a run modifier pays it in full", "", "hardcore", 15, 5, 15, 5},
      {"/E5 raises 10 to 12", "/E5", nullptr, 10, 10, 12, 5},
      {"/E5 raises 15 to 18", "/E5", nullptr, 15, 10, 18, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::deleteAll();
    Prefs::setString("enhancements", c.enhancements);
    start();
    if (c.modifier) Prefs::setInt(c.modifier, 1);
    // With perRound 2 and a start in wave 3, wave 4 is too early and wave 5 is the first to pay.
    game::farm* f = farmAt({0.0f, 0.0f, 0.0f}, {.perRound = 2, .xp = c.xp, .money = c.money});
    setWave(4);
    runSeconds(1.5);
    EXPECT_EQ(game::playerStats::money, 0) << "one wave after its creation in wave 3";
    setWave(5);
    runSeconds(1.5);
    EXPECT_EQ(game::playerStats::money, c.paidMoney);
    EXPECT_EQ(xp(), c.paidXp);
    EXPECT_EQ(f->curWave, 5);
    runSeconds(3.0);
    EXPECT_EQ(game::playerStats::money, c.paidMoney) << "once per wave reached";
  }
}

TEST_F(FarmTest, AFarmInHandPaysNothing) {
  farmAt({0.0f, 0.0f, 0.0f}, {.xp = 10, .money = 30}, false);
  // Six waves past its start, a placed farm with perRound 1 would be due.
  setWave(9);
  runSeconds(2.5);
  EXPECT_EQ(game::playerStats::money, 0);
  EXPECT_EQ(xp(), 0);
}

TEST_F(FarmTest, MaterialsGoToTheProfileOnlyOnAPlanetWithAFlag) {
  struct Case {
    const char* what;
    bool lunar, ember, hydro;
    FarmValues values;
    int lunarium, emberstone, hydrolith;
  };
  // The first flag set, with lunar ahead, picks the planet's own material, paid by materialCount.
  // allMaterial adds otherMaterialCount of the other two, but only when an own material is paid:
  // on an ember planet 1 and 3 give 1 emberstone and 3 of each other kind, while an own count of 0
  // pays nothing.
  const Case cases[]{
      {"no planet flag pays no material at all", false, false, false,
       {.materialCount = 1, .allMaterial = true, .otherMaterialCount = 1}, 0, 0, 0},
      {"lunar pays lunarium", true, false, false, {.materialCount = 1}, 1, 0, 0},
      {"lunar comes first of the flags", true, true, true, {.materialCount = 2}, 2, 0, 0},
      {"all three: the other two too", false, true, false,
       {.materialCount = 1, .allMaterial = true, .otherMaterialCount = 3}, 3, 1, 3},
      {"no own material, no other either", false, false, true,
       {.materialCount = 0, .allMaterial = true, .otherMaterialCount = 3}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Materials are kept in the prefs, so the sums of an earlier case would be added to this one.
    Prefs::deleteAll();
    start();
    auto* map = game::levelGenerator::Instance;
    // All three flags are written in each case, as start() resets only lunar.
    map->lunar = c.lunar;
    map->ember = c.ember;
    map->hydro = c.hydro;
    farmAt({0.0f, 0.0f, 0.0f}, c.values);
    setWave(4);
    runSeconds(1.5);
    EXPECT_EQ(Prefs::getInt("lunarium"), c.lunarium);
    EXPECT_EQ(Prefs::getInt("emberstone"), c.emberstone);
    EXPECT_EQ(Prefs::getInt("hydrolith"), c.hydrolith);
  }
}

TEST_F(FarmTest, TheModernisedCollectorWithE6HealsTheBaseOnlyBelowItsTop) {
  struct Case {
    const char* what;
    const char* enhancements;
    bool modernised;
    float health;
    float healed;
  };
  // The healing adds 1 and depends on the health before it: 49.5 is below 50 and becomes 50.5,
  // whereas a base at exactly 50 is left alone.
  const Case cases[]{
      {"full health gains nothing", "/E6", true, 50.0f, 50.0f},
      {"49.5 of 50 ends past the top", "/E6", true, 49.5f, 50.5f},
      {"a collector not modernised never heals", "/E6", false, 20.0f, 20.0f},
      {"without /E6 no healing", "", true, 20.0f, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::deleteAll();
    Prefs::setString("enhancements", c.enhancements);
    start();
    auto* base = GameObject::create("Base")->addComponent<game::Base>();
    // Disabled, the base serves only as a holder for its two health values.
    base->setEnabled(false);
    base->maxHealth = 50.0f;
    base->currentHealth = c.health;
    farmAt({0.0f, 0.0f, 0.0f}, {.money = 15, .modernised = c.modernised});
    setWave(4);
    runSeconds(1.5);
    EXPECT_FLOAT_EQ(base->currentHealth, c.healed);
  }
}

TEST_F(FarmTest, DiscountsRoundHalvesToEvenAndTheHighOneWins) {
  struct Case {
    const char* what;
    bool low, high;
    int first, second;
  };
  // A low farm takes a fifth off, so 150 and 125 become 120 and 100. A high one takes half, 75 and
  // 62.5, and the tie goes to the even 62. Where both reach the tower the discounts do not add up.
  const Case cases[]{
      {"low", true, false, 120, 100},
      {"high: 62.5 rounds to 62", false, true, 75, 62},
      {"between a low and a high farm: high", true, true, 75, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    game::evolutions* tower = towerAt({0.0f, 0.0f, 0.0f}, 150, 125);
    game::farm* high = nullptr;
    // A perRound of 99 keeps payouts out of the way. Both farms stand within the reach of 3, the
    // high one exactly on its edge.
    if (c.low) farmAt({2.0f, 0.0f, 0.0f}, {.perRound = 99});
    if (c.high) high = farmAt({-3.0f, 0.0f, 0.0f}, {.perRound = 99, .highDiscount = true});
    runSeconds(1.5);
    EXPECT_EQ(tower->firstEvolution.cost, c.first);
    EXPECT_EQ(tower->secondEvolution.cost, c.second);
    EXPECT_EQ(tower->highDiscounted, c.high);
    EXPECT_EQ(tower->lowDiscounted, !c.high);
    if (!high) continue;
    engine::destroy(high->gameObject());
    // In the last row the low farm still stands 2 away, yet the tower is expected at its full
    // prices and without a low discount after this time.
    runSeconds(1.5);
    EXPECT_EQ(tower->firstEvolution.cost, 150) << "the leaving farm takes the whole discount with it";
    EXPECT_EQ(tower->secondEvolution.cost, 125);
    EXPECT_FALSE(tower->lowDiscounted);
  }
}

TEST_F(FarmTest, ATowerLeavingTheReachGetsItsPricesBackAndOneFarEnoughNeverLosesThem) {
  game::evolutions* near = towerAt({3.0f, 0.0f, 0.0f}, 150, 125);
  // A hundredth beyond the reach of 3, this tower keeps its price of 300 and stays off the farm's
  // list.
  game::evolutions* far = towerAt({3.01f, 0.0f, 0.0f}, 300, 200);
  game::farm* f = farmAt({0.0f, 0.0f, 0.0f}, {.perRound = 99});
  runSeconds(1.5);
  EXPECT_EQ(near->firstEvolution.cost, 120) << "the reach is inclusive";
  EXPECT_EQ(far->firstEvolution.cost, 300);
  EXPECT_EQ(f->towersInRange.size(), 1u);
  near->transform()->setPosition({5.0f, 0.0f, 0.0f});
  // The price comes back when the farm next looks at its surroundings, not at the moment of the
  // move, so time has to pass first.
  runSeconds(1.5);
  EXPECT_EQ(near->firstEvolution.cost, 150);
  EXPECT_TRUE(f->towersInRange.empty());
}

}  // namespace
