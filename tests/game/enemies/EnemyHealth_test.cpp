/*
 * Checks an enemy's health from its start through damage, status effects and regeneration to its
 * death and rewards. A test opens a battle with battle() or rebattle(), giving planet, wave and
 * debuff, then builds a started enemy with enemy(), whose Parts callbacks fill in fields before
 * the start step reads them. Hits go in through takeDamage() or dealt(), while lasting effects are
 * set as fields and worked off as frames pass. Outcomes are read from the enemy and from shared
 * singletons such as savingSystem, waveGenerator and savingTowerXp. Preferences must be set before
 * a battle's first enemy starts, because their values are cached from then on.
 */
#include "game/enemies/EnemyHealth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/environment/weather.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/playerStats.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/ui/floatingNumbers.h"
#include "support/enemyFixture.h"
#include "support/enemyHelpers.h"

namespace {

using enemytest::Battle;
using enemytest::Parts;
using game::EnemyAbilities;
using game::EnemyHealth;

class EnemyHealthTest : public enemytest::EnemyTest {
 protected:
  // Without a floatingNumbers instance the count is 0, so tests that expect no numbers can ask
  // before one has ever been shown.
  int shownNumbers() const {
    return game::floatingNumbers::Instance ? game::floatingNumbers::Instance->shownCount() : 0;
  }
  // Looks through all Text objects for clones of the number template and keeps the last match, so
  // it is meant for moments with one number on screen. The result is empty when there is none.
  std::string lastNumberText() const {
    std::string text;
    for (auto* t : engine::world().findObjectsOfType<engine::ui::Text>()) {
      if (t->gameObject()->name() == std::string(enemytest::kNumber) + "(Clone)") text = t->text();
    }
    return text;
  }
  // A child object standing for an effect, hidden until the enemy shows it.
  static engine::GameObject* effectOn(EnemyHealth& h, const char* name) {
    engine::GameObject* go = engine::GameObject::create(name, h.transform());
    // Starting inactive means that an active effect later on can only be the enemy's doing.
    go->setActive(false);
    return go;
  }
  // at() throws for a kind the map lacks, so a missing kind has to be tested with count() instead.
  static int xpOf(const char* kind) { return game::savingTowerXp::Instance->towersXp.at(kind); }
};

}  // namespace

TEST_F(EnemyHealthTest, HealthFollowsTheWaveBandsAndDoublesUnderDebuffOne) {
  struct Case {
    int wave;
    float factor;
  };
  // Bands are probed on both sides of their edges, such as 10 and 11 or 99 and 100, and waves 400
  // and 1000 show that the last band has no upper end. For example, wave 11 under debuff 1 gives
  // 300 / 1.5 * 2 = 400.
  const Case cases[] = {{1, 0.5f},   {10, 0.5f},  {11, 1.0f / 1.5f}, {20, 1.0f / 1.5f}, {21, 1.0f},
                        {99, 1.0f},  {100, 1.5f}, {199, 1.5f},       {200, 2.0f},       {299, 2.0f},
                        {300, 3.0f}, {400, 4.0f}, {1000, 4.0f}};
  for (const int debuff : {-1, 1}) {
    for (const Case c : cases) {
      rebattle({enemytest::kLunar, c.wave, debuff});
      EnemyHealth* h = enemy(300.0f);
      const float expected = 300.0f * c.factor * (debuff == 1 ? 2.0f : 1.0f);
      EXPECT_FLOAT_EQ(h->maxHealth, expected) << "wave " << c.wave << " debuff " << debuff;
      EXPECT_FLOAT_EQ(h->currentHealth, expected) << "wave " << c.wave;
    }
  }
}

TEST_F(EnemyHealthTest, WithoutAWaveGeneratorTheTemplateHealthStands) {
  // No battle was opened, so there is no wave to scale by; at wave 1 the same enemy would start
  // with 150.
  EnemyHealth* h = enemy(300.0f);
  EXPECT_FLOAT_EQ(h->maxHealth, 300.0f);
  EXPECT_FLOAT_EQ(h->currentHealth, 300.0f);
}

TEST_F(EnemyHealthTest, DamageIntakeAppliesPlanetImmunitiesDebuffsAndMultipliersInOrder) {
  // The defaulted fields let a row name only what differs from a plain hit: no immunity, no gas,
  // no nanobots and no collector.
  struct Case {
    const char* what;
    int planet;
    int debuff;
    const char* source;
    const char* kind;
    float damage;
    float expected;
    const char* immune = "";
    bool gas = false;
    float intake = 0.0f;
    float cataclysm = -1.0f;  // the collector's damage mode at this cataclysm; < 0: no collector
  };
  using enemytest::kEmber;
  using enemytest::kHydro;
  using enemytest::kLunar;
  // Lightning and sandstorm share source and kind, so the amount tells them apart: on hydro a hit
  // of 50 becomes 0 while a batch of 0.5 lands whole. Reductions and raises multiply. Ember with
  // debuff 4 gives 15 * 0.5 / 1.5 = 5, and gas, nanobots and collector together give 10 * 1.1 * 2
  // * 2.2 = 48.4.
  const Case cases[] = {
      {"lightning on hydro", kHydro, -1, "Weather", "weather", 50.0f, 0.0f},
      {"lightning on ember", kEmber, -1, "Weather", "weather", 50.0f, 100.0f},
      {"lightning on lunar", kLunar, -1, "Weather", "weather", 50.0f, 50.0f},
      {"sandstorm batch on hydro", kHydro, -1, "Weather", "weather", 0.5f, 0.5f},
      {"explosion on ember", kEmber, -1, "Cannon", "explosion", 10.0f, 5.0f},
      {"heat on ember", kEmber, -1, "Flamethrower", "heat", 10.0f, 5.0f},
      {"physical on ember", kEmber, -1, "Soldier", "physical", 10.0f, 10.0f},
      {"explosion on lunar", kLunar, -1, "Cannon", "explosion", 10.0f, 10.0f},
      {"charged against physical immunity", kLunar, -1, "Soldier", "physical_charged", 10.0f, 10.0f, "physical"},
      {"physical against physical immunity", kLunar, -1, "Soldier", "physical", 10.0f, 0.0f, "physical"},
      {"heat immunity", kLunar, -1, "Flamethrower", "heat", 10.0f, 0.0f, "heat"},
      {"explosion immunity", kLunar, -1, "Cannon", "explosion", 10.0f, 0.0f, "explosion"},
      {"weather immunity", kLunar, -1, "Weather", "weather", 10.0f, 0.0f, "weather"},
      {"energetic against the Laser source", kLunar, -1, "Laser", "physical", 10.0f, 0.0f, "energetic"},
      {"energetic against the Core source", kLunar, -1, "Core", "explosion", 10.0f, 0.0f, "energetic"},
      {"energetic against the laser kind", kLunar, -1, "Soldier", "laser", 10.0f, 0.0f, "energetic"},
      {"energetic against a plain shot", kLunar, -1, "Soldier", "physical", 10.0f, 10.0f, "energetic"},
      {"debuff 4 on explosion", kLunar, 4, "Cannon", "explosion", 15.0f, 10.0f},
      {"debuff 4 leaves weather", kLunar, 4, "Weather", "weather", 15.0f, 15.0f},
      {"debuff 5 on weather", kLunar, 5, "Weather", "weather", 15.0f, 10.0f},
      {"ember and debuff 4", kEmber, 4, "Cannon", "explosion", 15.0f, 5.0f},
      {"gas", kLunar, -1, "Soldier", "physical", 10.0f, 11.0f, "", true},
      {"nanobot intake", kLunar, -1, "Soldier", "physical", 10.0f, 20.0f, "", false, 2.0f},
      {"collector at cataclysm 10", kLunar, -1, "Soldier", "physical", 10.0f, 22.0f, "", false, 0.0f, 10.0f},
      {"collector at cataclysm 0", kLunar, -1, "Soldier", "physical", 10.0f, 12.0f, "", false, 0.0f, 0.0f},
      {"gas, nanobots and collector", kLunar, -1, "Soldier", "physical", 10.0f, 10.0f * 1.1f * 2.0f * 2.2f, "", true,
       2.0f, 10.0f},
  };
  for (const Case& c : cases) {
    // A new battle for each row keeps debuffs and collectors from leaking into the next. Wave 25
    // lies in the band with factor 1, so the enemy keeps its 1000 health and outlives the hit.
    rebattle({c.planet, 25, c.debuff});
    if (c.cataclysm >= 0.0f) {
      auto* env = engine::GameObject::create("Environment")->addComponent<game::enviroment>();
      // Kept from starting, which would roll values of its own.
      env->setEnabled(false);
      env->cataclysm = c.cataclysm;
      engine::GameObject::create("Collector")->addComponent<game::cataclysmCollector>()->activeDamage = true;
    }
    // Copied into a std::string so that the comparisons below compare text; with const char* they
    // would compare addresses.
    const std::string immune = c.immune;
    EnemyHealth* h = enemy(1000.0f, Parts().abilities([&](EnemyAbilities& a) {
      a.heat = immune == "heat";
      a.explosion = immune == "explosion";
      a.physical = immune == "physical";
      a.weather = immune == "weather";
      a.energetic = immune == "energetic";
    }));
    h->onGas = c.gas;
    // Zero stands for no nanobots and not for a factor of zero: the rows that leave it at 0 still
    // take their full damage.
    h->nanobotIntake = c.intake;
    // The loss is a difference of floats near 1000, where rounding shows in the later decimals,
    // hence the tolerance.
    EXPECT_NEAR(dealt(h, c.damage, c.source, c.kind), c.expected, 1e-3f) << c.what;
  }
}

TEST_F(EnemyHealthTest, HitsBeforeTheStartStepAreIgnored) {
  battle();
  engine::GameObject* go = engine::GameObject::create("Enemy");
  auto* h = go->addComponent<EnemyHealth>();
  h->maxHealth = 50.0f;
  // Set by hand because the start step, which would fill it from maxHealth, has not run yet.
  h->currentHealth = 50.0f;
  h->takeDamage(20.0f, "Soldier", "physical", 0.0f);
  EXPECT_FLOAT_EQ(h->currentHealth, 50.0f);
  // The early hit takes no health but still records its source.
  EXPECT_EQ(h->sourceOfDeath, "Soldier");
  // The first frame runs the start step; from here on hits count, and 50 - 20 leaves 30.
  frames(1);
  h->takeDamage(20.0f, "Cannon", "explosion", 0.0f);
  EXPECT_FLOAT_EQ(h->currentHealth, 30.0f);
  EXPECT_EQ(h->sourceOfDeath, "Cannon");
}

TEST_F(EnemyHealthTest, ADodgedHitLeavesTheSourceOfDeathAndAnImmuneHitSetsIt) {
  battle();
  EnemyHealth* dodger = enemy(100.0f, Parts().abilities([](EnemyAbilities& a) {
    a.notRecieveDmg = true;
    a.chance = 100;
  }));
  EXPECT_TRUE(dodger->notDmg);
  EXPECT_EQ(dodger->notDmgChance, 100);
  EXPECT_FLOAT_EQ(dealt(dodger, 10.0f, "Cannon", "explosion"), 0.0f);
  // A dodge is decided before the source is recorded, while immunity is applied after it. That is
  // why the dodger keeps its initial source and the heat-immune enemy below names the
  // flamethrower.
  EXPECT_EQ(dodger->sourceOfDeath, "Soldier") << "as constructed";

  EnemyHealth* immune = enemy(100.0f, Parts().abilities([](EnemyAbilities& a) { a.heat = true; }));
  EXPECT_FLOAT_EQ(dealt(immune, 10.0f, "Flamethrower", "heat"), 0.0f);
  EXPECT_EQ(immune->sourceOfDeath, "Flamethrower");

  // A half chance dodges about half of the hits; no chance never dodges.
  EnemyHealth* half = enemy(100000.0f, Parts().abilities([](EnemyAbilities& a) {
    a.notRecieveDmg = true;
    a.chance = 50;
  }));
  EnemyHealth* never = enemy(100000.0f, Parts().abilities([](EnemyAbilities& a) { a.notRecieveDmg = true; }));
  int landed = 0;
  int landedNever = 0;
  // With 400 hits at a half chance about 200 land, with a standard deviation of 10, so the bounds
  // of 150 and 250 lie five deviations out. The large health pool keeps both enemies alive
  // throughout.
  for (int i = 0; i < 400; ++i) {
    landed += dealt(half, 1.0f, "Soldier", "physical") > 0.0f ? 1 : 0;
    landedNever += dealt(never, 1.0f, "Soldier", "physical") > 0.0f ? 1 : 0;
  }
  EXPECT_GT(landed, 150);
  EXPECT_LT(landed, 250);
  EXPECT_EQ(landedNever, 400);
}

TEST_F(EnemyHealthTest, NumbersShowOnlyUpToDoubleSpeedAndContinuousDamageShowsItsRateOncePerCooldown) {
  battle();
  EnemyHealth* h = enemy(100000.0f, Parts().health([](EnemyHealth& e) { e.damageNumber = enemytest::kNumber; }));
  engine::Time::setTimeScale(3.0f);
  h->takeDamage(10.0f, "Soldier", "physical", 0.0f);
  frames(1);
  EXPECT_EQ(shownNumbers(), 0) << "no numbers above double speed";
  engine::Time::setTimeScale(2.0f);
  h->takeDamage(12.5f, "Soldier", "physical", 0.0f);
  frames(1);
  EXPECT_EQ(shownNumbers(), 1);
  // The fraction is not shown: 12.5 appears as 12.
  EXPECT_EQ(lastNumberText(), "12");
  engine::Time::setTimeScale(1.0f);
  // The old number has to be gone before the beam starts, because the loop below recognises a new
  // number by a rise in the count.
  runSeconds(1.0);
  EXPECT_EQ(shownNumbers(), 0) << "a number floats away";

  // A beam of 6 per second, ticking every frame: its number shows 6, about once a second.
  std::vector<int> shownAt;
  int last = 0;
  for (int frame = 0; frame < 150; ++frame) {
    // The last argument is the rate to display. Single hits pass 0 and show their own damage; here
    // each frame deals 0.1, yet the number has to read 6.
    h->takeDamage(0.1f, "Laser", "", 6.0f);
    frames(1);
    const int now = shownNumbers();
    if (now > last) shownAt.push_back(frame);
    last = now;
  }
  // 150 frames are 2.5 s at 60 a second, so numbers appear near frames 0, 60 and 120. The 0.99 s
  // cooldown is about 59.4 frames, hence the lower bound of 59 between them.
  ASSERT_EQ(shownAt.size(), 3u);
  for (std::size_t i = 1; i < shownAt.size(); ++i) EXPECT_GE(shownAt[i] - shownAt[i - 1], 59) << "0.99 s apart";
  EXPECT_EQ(lastNumberText(), "6");
}

TEST_F(EnemyHealthTest, DamageNumbersSwitchedOffOrWithoutATemplateShowNothing) {
  // Written before the battle, since the first enemy to start reads the setting for all of them.
  engine::Prefs::setInt("damageNumbers", 0);
  battle();
  EnemyHealth* off = enemy(100.0f, Parts().health([](EnemyHealth& e) { e.damageNumber = enemytest::kNumber; }));
  EnemyHealth* none = enemy(100.0f);
  off->takeDamage(10.0f, "Soldier", "physical", 0.0f);
  none->takeDamage(10.0f, "Soldier", "physical", 0.0f);
  frames(1);
  EXPECT_EQ(shownNumbers(), 0);
  // Hiding the number does not touch the damage itself.
  EXPECT_FLOAT_EQ(off->currentHealth, 90.0f);
}

TEST_F(EnemyHealthTest, TheSettingsAreReadOnceABattleAndAgainInTheNext) {
  battle();
  auto numbered = [](EnemyHealth& e) { e.damageNumber = enemytest::kNumber; };
  EnemyHealth* first = enemy(100.0f, Parts().health(numbered));
  EXPECT_TRUE(EnemyHealth::s_settingsCached);
  // The cache is static and was filled when the first enemy started, so this change must not reach
  // the second enemy.
  engine::Prefs::setInt("damageNumbers", 0);
  EnemyHealth* second = enemy(100.0f, Parts().health(numbered));
  second->takeDamage(5.0f, "Soldier", "physical", 0.0f);
  frames(1);
  EXPECT_EQ(shownNumbers(), 1) << "the battle keeps what its first enemy read";
  first->takeDamage(5.0f, "Soldier", "physical", 0.0f);

  // The cache would otherwise outlive the battle, and the next one would go on showing numbers
  // despite the changed preference.
  w().loadSceneNow("Level Selector");
  EXPECT_FALSE(EnemyHealth::s_settingsCached) << "a scene load empties the cache";
  battle();
  EnemyHealth* next = enemy(100.0f, Parts().health(numbered));
  next->takeDamage(5.0f, "Soldier", "physical", 0.0f);
  frames(1);
  EXPECT_EQ(shownNumbers(), 0);
}

TEST_F(EnemyHealthTest, TheBarShowsWhileHitAndFadesTwoSecondsAfterTheLastHit) {
  battle();
  engine::GameObject* barObject = nullptr;
  EnemyHealth* h = enemy(80.0f, Parts().health([&](EnemyHealth& e) {
    barObject = engine::GameObject::create("Bar", e.transform());
    auto* bar = barObject->addComponent<game::healthBar>();
    // One healthBar component fills both roles, the value display and the fading group.
    e.slider = bar;
    e.fadingCanvasGroup = bar;
  }));
  game::healthBar* bar = h->slider;
  EXPECT_FLOAT_EQ(bar->maxValue(), 80.0f);
  // Leaves time for a fade at the start to run out, so that the hit below is what brings the bar
  // back.
  runSeconds(1.1);
  EXPECT_FLOAT_EQ(bar->alpha(), 0.0f) << "hidden from the start";
  h->takeDamage(20.0f, "Soldier", "physical", 0.0f);
  EXPECT_FLOAT_EQ(bar->value(), 60.0f);
  // Counted from the hit, the checks fall at 1.05, 1.95 and 3.05 s. The bar is still fully opaque
  // just before 2 s and fully gone about a second after that.
  runSeconds(1.05);
  EXPECT_FLOAT_EQ(bar->alpha(), 1.0f);
  runSeconds(0.9);
  EXPECT_FLOAT_EQ(bar->alpha(), 1.0f) << "nearly 2 s after the hit it still shows";
  runSeconds(1.1);
  EXPECT_FLOAT_EQ(bar->alpha(), 0.0f);
}

TEST_F(EnemyHealthTest, EnemiesTakeTheirPlanetsTintOnTheirOwnMaterial) {
  struct Case {
    int planet;
    engine::Color emission;
  };
  // Lunar sets the emission to black, whereas a battle without a planet leaves the material's own
  // grey of 0.2.
  const Case cases[] = {{enemytest::kLunar, {0.0f, 0.0f, 0.0f, 1.0f}},
                        {enemytest::kEmber, {0.4245283f, 0.1952814f, 0.03404236f, 0.5f}},
                        {enemytest::kHydro, {0.03428711f, 0.14316675f, 0.3160377f, 0.5f}},
                        {enemytest::kNoPlanet, {0.2f, 0.2f, 0.2f, 1.0f}}};
  for (const Case& c : cases) {
    rebattle({c.planet});
    // Shared by whatever uses the template, so tinting it directly would colour other objects too.
    // The enemy therefore has to tint a copy, which the pointer comparison below confirms.
    auto shared = engine::Material::create("Shared");
    shared->setEmission({0.2f, 0.2f, 0.2f, 1.0f});
    EnemyHealth* h = enemy(10.0f, Parts().health([&](EnemyHealth& e) {
      engine::GameObject* go = e.gameObject();
      go->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::box());
      go->addComponent<engine::MeshRenderer>()->setSharedMaterial(shared);
    }));
    ASSERT_NE(h->material, nullptr);
    EXPECT_NE(h->material, shared);
    EXPECT_EQ(h->material->emission(), c.emission) << c.planet;
    EXPECT_EQ(shared->emission(), engine::Color(0.2f, 0.2f, 0.2f, 1.0f)) << "the template's material stays";
  }
}

TEST_F(EnemyHealthTest, FireDealsItsRateInBatchesOfAHalfAndShowsTheRate) {
  battle();
  EnemyHealth* h = enemy(1000.0f, Parts().health([this](EnemyHealth& e) {
    e.inFireAnimation = effectOn(e, "Fire");
    e.damageNumber = enemytest::kNumber;
  }));
  h->inFire = true;
  h->fireDmg = 2.0f;
  std::vector<float> batches;
  std::vector<int> shownAt;
  int lastShown = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const float before = h->currentHealth;
    frames(1);
    // Health drops only on frames where a batch lands, so each recorded difference is one batch.
    if (h->currentHealth < before) batches.push_back(before - h->currentHealth);
    if (shownNumbers() > lastShown) shownAt.push_back(frame);
    lastShown = shownNumbers();
  }
  ASSERT_GE(batches.size(), 7u);
  ASSERT_LE(batches.size(), 8u) << "a batch every quarter second";
  // At 2 damage a second a frame adds about 0.033. The batch lands on the frame where the sum
  // reaches 0.5, so it overshoots by less than one frame's share, to about 0.533 at most.
  for (float b : batches) {
    EXPECT_GE(b, 0.5f);
    EXPECT_LT(b, 0.55f);
  }
  EXPECT_EQ(h->sourceOfDeath, "Flamethrower");
  ASSERT_EQ(shownAt.size(), 2u);
  EXPECT_GE(shownAt[1] - shownAt[0], 59);
  // The number gives the rate of 2 a second and not the half point of a single batch.
  EXPECT_EQ(lastNumberText(), "2");
  h->inFire = false;
  const float after = h->currentHealth;
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(h->currentHealth, after);
}

TEST_F(EnemyHealthTest, BurningHitsOnceASecondForItsDuration) {
  struct Case {
    float duration;
    int hits;
  };
  battle();
  // Hits fall at 0, 1 and 2 s while the duration lasts, so 2.5 s gives as many as 3 s, and 1 s
  // ends before a second hit.
  for (const Case c : {Case{3.0f, 3}, Case{2.5f, 3}, Case{1.0f, 1}}) {
    EnemyHealth* h = enemy(100.0f, Parts().health([this](EnemyHealth& e) { e.inFireAnimation = effectOn(e, "Fire"); }));
    h->putOnFire(c.duration);
    EXPECT_FLOAT_EQ(h->currentHealth, 99.0f) << "the first hit at once";
    EXPECT_TRUE(h->inFireAnim);
    // putOnFire() raises the flag and deals the first hit immediately, but the effect object is
    // checked only after a frame has passed.
    frames(1);
    EXPECT_TRUE(h->inFireAnimation->activeSelf());
    // The margin takes the 2.5 s burn to 3.1 s, past its end, before the flag and the effect are
    // checked.
    runSeconds(c.duration + 0.6);
    EXPECT_FLOAT_EQ(h->currentHealth, 100.0f - static_cast<float>(c.hits)) << c.duration;
    EXPECT_FALSE(h->inFireAnim);
    EXPECT_FALSE(h->inFireAnimation->activeSelf());
  }
  EnemyHealth* unburnable = enemy(100.0f);
  unburnable->putOnFire(3.0f);
  EXPECT_FLOAT_EQ(unburnable->currentHealth, 100.0f) << "no burning effect, no burning";
}

TEST_F(EnemyHealthTest, StatusImmunityStopsFireGasAndNanobotsButNotTheSandstorm) {
  battle();
  auto* sky = engine::GameObject::create("Weather")->addComponent<game::weather>();
  sky->isSandstorm = true;
  // All three effect objects are supplied, because an enemy without a fire effect does not burn
  // anyway and the immunity would not be what stops it.
  EnemyHealth* h = enemy(100.0f, Parts()
                                     .health([this](EnemyHealth& e) {
                                       e.inFireAnimation = effectOn(e, "Fire");
                                       e.inGasAnimation = effectOn(e, "Gas");
                                       e.inNanobotsAnimation = effectOn(e, "Nanobots");
                                     })
                                     .abilities([](EnemyAbilities& a) { a.debuffs = true; }));
  h->putOnFire(3.0f);
  h->putGasEffect();
  h->inFire = true;
  h->fireDmg = 10.0f;
  h->nanobotDps = 10.0f;
  runSeconds(5.0);
  EXPECT_FALSE(h->onGas);
  EXPECT_FALSE(h->inNanobotsAnimation->activeSelf());
  // The storm takes 0.2 * 5 = 1 point. Up to half a point may still be waiting in an unfinished
  // batch, which the tolerance allows for. Fire or nanobots at 10 a second would have taken far
  // more.
  EXPECT_NEAR(h->currentHealth, 99.0f, 0.51f) << "only the lunar sandstorm: 0.2 a second";
  EXPECT_EQ(h->sourceOfDeath, "Weather");
}

TEST_F(EnemyHealthTest, TheSandstormHurtsByPlanetUnlessImmuneToWeather) {
  struct Case {
    int planet;
    bool weatherImmune;
    float perSecond;
  };
  const Case cases[] = {{enemytest::kHydro, false, 0.4f},
                        {enemytest::kLunar, false, 0.2f},
                        {enemytest::kNoPlanet, false, 0.2f},
                        {enemytest::kEmber, false, 0.0f},
                        {enemytest::kHydro, true, 0.0f}};
  for (const Case& c : cases) {
    rebattle({c.planet});
    engine::GameObject::create("Weather")->addComponent<game::weather>()->isSandstorm = true;
    EnemyHealth* h = enemy(100.0f, Parts().abilities([&](EnemyAbilities& a) { a.weather = c.weatherImmune; }));
    runSeconds(10.0);
    const float lost = 100.0f - h->currentHealth;
    // Over 10 s hydro should lose 4 points, but a remainder below half a point has not landed yet,
    // so the loss lies between 3.5 and 4. Ember takes nothing even without immunity.
    EXPECT_LE(lost, c.perSecond * 10.0f + 1e-3f) << c.planet;
    EXPECT_GE(lost, c.perSecond * 10.0f - 0.5f) << c.planet << ": batches of a half";
  }
  rebattle({enemytest::kHydro});
  // The weather object exists but its sandstorm flag stays off, and hydro is the planet where a
  // storm would hurt the most.
  engine::GameObject::create("Weather")->addComponent<game::weather>();
  EnemyHealth* calm = enemy(100.0f);
  runSeconds(3.0);
  EXPECT_FLOAT_EQ(calm->currentHealth, 100.0f) << "no sandstorm";
}

TEST_F(EnemyHealthTest, GasRaisesEveryHitForItsDurationAndItsEffectHidesAboveDoubleSpeed) {
  battle();
  EnemyHealth* h = enemy(1000.0f, Parts().health([this](EnemyHealth& e) { e.inGasAnimation = effectOn(e, "Gas"); }));
  h->gasEffectMultiplier = 1.5f;
  h->gasEffectDuration = 2.0f;
  h->putGasEffect();
  frames(1);
  EXPECT_TRUE(h->inGasAnimation->activeSelf());
  EXPECT_FLOAT_EQ(dealt(h, 10.0f, "Soldier", "physical"), 15.0f);
  // Speed only hides the effect object; the gas itself must keep running, which the onGas check
  // confirms.
  engine::Time::setTimeScale(3.0f);
  frames(1);
  EXPECT_FALSE(h->inGasAnimation->activeSelf()) << "hidden at speed 3, still gassed";
  EXPECT_TRUE(h->onGas);
  engine::Time::setTimeScale(1.0f);
  // The frames already passed plus these 2 s carry the gas past its duration, after which a hit of
  // 10 deals 10 again and not 15.
  runSeconds(2.0);
  EXPECT_FALSE(h->onGas);
  EXPECT_FALSE(h->inGasAnimation->activeSelf());
  EXPECT_FLOAT_EQ(dealt(h, 10.0f, "Soldier", "physical"), 10.0f);
}

TEST_F(EnemyHealthTest, NanobotsEatAndWeakenTheBaseDamageOnceMoreGentlyOnHydro) {
  struct Case {
    int planet;
    float factor;
  };
  for (const Case c : {Case{enemytest::kHydro, 0.9f}, Case{enemytest::kLunar, 0.8f}}) {
    rebattle({c.planet});
    // movement() is needed here because the nanobots weaken the damage stored in the EnemyMovement
    // component.
    EnemyHealth* h = enemy(
        100.0f, Parts().movement().health([this](EnemyHealth& e) { e.inNanobotsAnimation = effectOn(e, "Nanobots"); }));
    auto* walk = h->gameObject()->getComponent<game::EnemyMovement>();
    const float before = walk->damage;
    h->nanobotWeakness = 0.8f;
    h->nanobotDps = 1.0f;
    frames(1);
    EXPECT_NEAR(walk->damage, before * c.factor, 1e-5f) << c.planet;
    EXPECT_TRUE(h->inNanobotsAnimation->activeSelf());
    // A second application would multiply again, for instance 0.8 * 0.5 = 0.4 on lunar. The
    // unchanged damage shows that the weakening is applied once, with the value in force at that
    // time.
    h->nanobotWeakness = 0.5f;
    frames(1);
    EXPECT_NEAR(walk->damage, before * c.factor, 1e-5f) << "once per enemy";
    runSeconds(2.0);
    // About 2 points are due at 1 a second, with up to half a point still held in the batch.
    EXPECT_NEAR(h->currentHealth, 98.0f, 0.51f);
    EXPECT_EQ(h->sourceOfDeath, "Nanobot");
    h->nanobotDps = 0.0f;
    frames(1);
    EXPECT_FALSE(h->inNanobotsAnimation->activeSelf());
  }
}

TEST_F(EnemyHealthTest, RegenerationRegainsAPointASecondUpToTheMaximum) {
  battle();
  EnemyHealth* h = enemy(100.0f, Parts().health([](EnemyHealth& e) { e.regeneration = true; }));
  EXPECT_TRUE(h->savedRegeneration);
  // 100 - 3 = 97, so 2 s of regeneration reach 99. Another 2 s would give 101, which the maximum
  // cuts to 100.
  h->takeDamage(3.0f, "Soldier", "physical", 0.0f);
  runSeconds(2.0);
  EXPECT_NEAR(h->currentHealth, 99.0f, 0.05f);
  runSeconds(2.0);
  EXPECT_FLOAT_EQ(h->currentHealth, 100.0f);
}

TEST_F(EnemyHealthTest, DeathStartsOnceCountsTheKillAndPays) {
  battle();
  EnemyHealth* h = enemy(10.0f, Parts().health([](EnemyHealth& e) { e.moneyAfterDeath = 7; }));
  // Taken while the enemy is alive, so that its removal can be seen without touching a dead
  // pointer.
  engine::Ref<engine::GameObject> ref(h->gameObject());
  h->takeDamage(15.0f, "Soldier", "physical", 0.0f);
  EXPECT_TRUE(h->executingDeath);
  // The enemy is still there until the frame ends, so this hit takes it from -5 to -20. Death must
  // not run again: the kill count stays at 1 and the money at 7 instead of 14.
  h->takeDamage(15.0f, "Soldier", "physical", 0.0f);
  EXPECT_FLOAT_EQ(h->currentHealth, -20.0f) << "later hits still land";
  EXPECT_EQ(game::savingSystem::Instance->enemyKills, 1);
  EXPECT_EQ(game::savingSystem::Instance->bossKills, 0);
  EXPECT_EQ(game::playerStats::money, 7);
  frames(1);
  EXPECT_FALSE(ref) << "removed at the end of the frame";
  // An ordinary enemy earns no research point; bosses do.
  EXPECT_EQ(game::laboratory::Instance->RP, 0);
}

TEST_F(EnemyHealthTest, TowerXpIsHalvedWithoutModifiersAndAtLeastOneForSturdyEnemies) {
  struct Case {
    int xp;
    float maxHealth;
    bool modifier;
    int expected;
  };
  // Halving is integer division, so 7 becomes 3 and 1 becomes 0. An enemy with 10 health is then
  // raised to at least 1, while those with 4 or 5 health may pay 0.
  const Case cases[] = {{1, 10.0f, false, 1}, {1, 5.0f, false, 0}, {7, 10.0f, false, 3}, {8, 10.0f, false, 4},
                        {7, 10.0f, true, 7},  {0, 10.0f, true, 1}, {0, 4.0f, true, 0}};
  for (const Case& c : cases) {
    restartWorld();
    // This preference counts as a modifier, and any modifier makes the kill pay its XP whole. It
    // is set before the battle so that the enemy sees it at its start.
    engine::Prefs::setInt("inflation", c.modifier ? 1 : 0);
    battle({enemytest::kLunar, 25});
    EnemyHealth* h = enemy(c.maxHealth, Parts().health([&](EnemyHealth& e) { e.xpAfterDeath = c.xp; }));
    EXPECT_EQ(h->halvedXp, !c.modifier);
    h->takeDamage(100.0f, "Soldier", "physical", 0.0f);
    EXPECT_EQ(xpOf("Soldier"), c.expected) << c.xp << " xp, " << c.maxHealth << " hp";
  }
  // A lightning kill feeds the weather-control kind; a source the dictionary lacks earns nothing.
  EnemyHealth* struck = enemy(10.0f, Parts().health([](EnemyHealth& e) { e.xpAfterDeath = 4; }));
  // The last row left the modifier on and this battle is still running, so the 4 XP are paid
  // whole.
  struck->takeDamage(60.0f, "Weather", "weather", 0.0f);
  EXPECT_EQ(xpOf("Weather"), 4);
  EnemyHealth* unknown = enemy(10.0f, Parts().health([](EnemyHealth& e) { e.xpAfterDeath = 4; }));
  unknown->takeDamage(60.0f, "Mortar", "explosion", 0.0f);
  // count() checks that the unknown source did not get an entry of its own, where a lookup with
  // at() would throw.
  EXPECT_EQ(game::savingTowerXp::Instance->towersXp.count("Mortar"), 0u);
}

TEST_F(EnemyHealthTest, DebuffEighteenPaysNoKillMoneyButStillXp) {
  battle({enemytest::kLunar, 25, 18});
  EnemyHealth* h = enemy(10.0f, Parts().health([](EnemyHealth& e) {
    e.moneyAfterDeath = 20;
    e.xpAfterDeath = 5;
  }));
  h->takeDamage(100.0f, "Laser", "laser", 0.0f);
  // The enemy was worth 20, so a balance of 0 shows that the debuff withheld the payment.
  EXPECT_EQ(game::playerStats::money, 0);
  EXPECT_EQ(xpOf("Laser"), 5) << "a hardcore run pays whole XP";
}

TEST_F(EnemyHealthTest, ARecurringEnemyBecomesItsLowerFormWhereItStandsOnItsRoute) {
  // The second pass sends the enemy through reSetup() first, so that the lower form has to take
  // over the route actually being walked and not the one its template would start with.
  for (const bool farEnd : {false, true}) {
    rebattle();
    testsupport::layRoute(12);
    EnemyHealth* h = enemy(10.0f, Parts().movement().health([](EnemyHealth& e) {
      // A chance of 100 makes the recurring draw certain.
      e.chanceToSpawn = 100;
      e.lowerEnemy = enemytest::kLowerForm;
      e.recurringEffect = enemytest::kBurst;
    }));
    ASSERT_TRUE(h->recurringEnemy);
    auto* walk = h->gameObject()->getComponent<game::EnemyMovement>();
    if (farEnd) {
      walk->ReSetup = true;
      walk->reSetup();
    }
    // The two values differ so that mixing them up while handing them over would show.
    walk->wayPointIndex = 5;
    walk->point = 4;
    h->transform()->setPosition({3.0f, 0.6f, 1.0f});
    engine::Ref<engine::GameObject> first(h->gameObject());
    h->takeDamage(50.0f, "Soldier", "physical", 0.0f);
    frames(1);
    engine::GameObject* lower = engine::findObjectByName(std::string(enemytest::kLowerForm) + "(Clone)");
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(engine::findObjectByName(std::string(enemytest::kBurst) + "(Clone)"), nullptr);
    EXPECT_EQ(lower->transform()->parent(), nullptr);
    // The lower form has already moved for part of a frame, which the tolerance allows for.
    EXPECT_NEAR(lower->transform()->position().z, 1.0f, 0.1f) << "where the first form stood, a step on";
    const auto& spawned = game::waveGenerator::Instance->spawnedEnemies;
    ASSERT_EQ(spawned.size(), 1u) << "the wave waits for the lower form too";
    EXPECT_EQ(spawned[0].get(), lower);
    auto* lowerWalk = lower->getComponent<game::EnemyMovement>();
    EXPECT_EQ(lowerWalk->wayPointIndex, 5) << (farEnd ? "far end" : "near end");
    EXPECT_EQ(lowerWalk->point, 4);
    // Reading `walk` after the death works only because the first form is still alive here; the
    // wait further down removes it.
    EXPECT_EQ(lowerWalk->wayPoints, walk->wayPoints) << "the same route";
    EXPECT_TRUE(first) << "the first form lingers a moment";
    runSeconds(0.25);
    EXPECT_FALSE(first);
  }
}

TEST_F(EnemyHealthTest, DebuffFourteenMakesEveryEnemyRecurring) {
  battle({enemytest::kLunar, 25, 14});
  EnemyHealth* h = enemy(10.0f);
  // The same enemy without a debuff would depend on its own chance; here no chance was set by the
  // test.
  EXPECT_TRUE(h->recurringEnemy);
  rebattle();
  int recurring = 0;
  for (int i = 0; i < 200; ++i) {
    // At 5 percent, 200 draws give about 10 with a deviation near 3, so the bounds are wide enough
    // to hold for nearly any run of the generator.
    recurring += enemy(10.0f, Parts().health([](EnemyHealth& e) { e.chanceToSpawn = 5; }))->recurringEnemy ? 1 : 0;
  }
  EXPECT_GT(recurring, 2);
  EXPECT_LT(recurring, 25) << "about one in twenty";
}

TEST_F(EnemyHealthTest, MinionsOfOneDrawnTemplateComeOutOnTheRouteAndJoinTheWave) {
  bool sawA = false;
  bool sawB = false;
  std::vector<int> counts;
  // Forty different seeds give the template draw and the count draw enough variety for both
  // templates and both end counts to turn up, while each run stays repeatable.
  for (int seed = 1; seed <= 40; ++seed) {
    rebattle();
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    testsupport::layRoute(12);
    EnemyHealth* h = enemy(10.0f, Parts().movement().abilities([](EnemyAbilities& a) {
      a.spawnAfterDeath = true;
      a.minions = {enemytest::kMinionA, enemytest::kMinionB};
      a.quantityMin = 2;
      a.quantityMax = 5;
      a.spawnAnimation = enemytest::kBurst;
    }));
    auto* walk = h->gameObject()->getComponent<game::EnemyMovement>();
    walk->wayPointIndex = 6;
    walk->point = 6;
    h->takeDamage(50.0f, "Soldier", "physical", 0.0f);
    frames(1);
    const auto& spawned = game::waveGenerator::Instance->spawnedEnemies;
    counts.push_back(static_cast<int>(spawned.size()));
    ASSERT_GE(spawned.size(), 2u);
    // Bounds of 2 and 5 give 2, 3 or 4 minions.
    ASSERT_LE(spawned.size(), 4u) << "the upper count is excluded";
    const std::string kind = spawned[0]->name();
    for (const auto& minion : spawned) {
      EXPECT_EQ(minion->name(), kind) << "one template for all";
      auto* m = minion->getComponent<game::EnemyMovement>();
      EXPECT_EQ(m->wayPointIndex, 6);
      // Unlike a recurring enemy's lower form, which takes over both values, a minion gets only
      // the way point index from its parent.
      EXPECT_EQ(m->point, 0) << "the way points passed stay the template's";
    }
    sawA = sawA || kind == std::string(enemytest::kMinionA) + "(Clone)";
    sawB = sawB || kind == std::string(enemytest::kMinionB) + "(Clone)";
    engine::Ref<engine::GameObject> burst(engine::findObjectByName(std::string(enemytest::kBurst) + "(Clone)"));
    EXPECT_TRUE(burst);
    runSeconds(0.25);
    EXPECT_FALSE(burst) << "the spawn animation goes after 0.2 s";
  }
  EXPECT_TRUE(sawA);
  EXPECT_TRUE(sawB);
  EXPECT_NE(std::find(counts.begin(), counts.end(), 2), counts.end());
  EXPECT_NE(std::find(counts.begin(), counts.end(), 4), counts.end());
}

TEST_F(EnemyHealthTest, WithEffectsOffMinionsComeWithoutTheirAnimation) {
  // Has to come before battle(), like the other settings read by the first enemy.
  engine::Prefs::setInt("EffectsEnabled", 0);
  battle();
  EnemyHealth* h = enemy(10.0f, Parts().abilities([](EnemyAbilities& a) {
    a.spawnAfterDeath = true;
    a.minions = {enemytest::kMinionA};
    // The upper count is normally excluded, which would leave an empty range here; the draw then
    // falls back to the lower bound of 3.
    a.quantityMin = 3;
    a.quantityMax = 3;
    a.spawnAnimation = enemytest::kBurst;
  }));
  h->takeDamage(50.0f, "Soldier", "physical", 0.0f);
  frames(1);
  EXPECT_EQ(game::waveGenerator::Instance->spawnedEnemies.size(), 3u) << "equal bounds give the lower";
  EXPECT_EQ(engine::findObjectByName(std::string(enemytest::kBurst) + "(Clone)"), nullptr);
}

TEST_F(EnemyHealthTest, BossesBindTheBossBarAndTheirDeathCountsAndGrantsAResearchPoint) {
  struct Case {
    bool mini;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    rebattle();
    // The enemy gets no pointer to this tree and has to find the bar in the scene at its start, so
    // the tree is built first.
    engine::GameObject* canvas = engine::ui::createCanvas("Boss UI");
    engine::GameObject* bossBar = engine::ui::createRect("bossBar", canvas->transform());
    auto* barHealth = bossBar->addComponent<game::healthBar>();
    engine::GameObject* bar = engine::ui::createRect("bar", bossBar->transform());
    engine::GameObject* area = engine::ui::createRect("Area", bar->transform());
    engine::ui::Image* fill = engine::ui::createImage("Fill", area->transform(), engine::kColorWhite);
    engine::ui::Image* design = engine::ui::createImage("Design", bar->transform(), engine::kColorWhite);
    engine::ui::Text* name = engine::ui::createText("Name", bar->transform(), "", 20.0f);
    barHealth->fillImage = fill;
    // Hidden beforehand, so that seeing it active later proves the boss opened it.
    bar->setActive(false);
    auto frame = std::make_shared<engine::ui::Sprite>();
    frame->name = "frame";

    EnemyHealth* boss = enemy(1000.0f, Parts().health([&](EnemyHealth& e) {
      e.isBoss = true;
      // A mini-boss carries both flags. Which wave counter rises depends on this one, while the
      // boss kill and the research point come either way.
      e.isMiniBoss = c.mini;
      e.bossName = "Colossus";
      e.hpBarFillColor = {0.1f, 0.2f, 0.3f, 1.0f};
      e.hpBarDesign = frame;
      e.bossEffect = engine::GameObject::create("Aura", e.transform());
      e.bossEffect->setActive(false);
    }));
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(name->text(), "Colossus");
    EXPECT_EQ(fill->color(), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(design->sprite(), frame);
    EXPECT_EQ(boss->slider, barHealth);
    EXPECT_FLOAT_EQ(barHealth->maxValue(), 1000.0f);
    EXPECT_TRUE(boss->bossEffect->activeSelf()) << "effects are on";
    boss->takeDamage(250.0f, "Soldier", "physical", 0.0f);
    // 750 of 1000 health remain. The next hit of 800 exceeds that, so the boss dies and the bar
    // must close.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    boss->takeDamage(800.0f, "Soldier", "physical", 0.0f);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(game::savingSystem::Instance->bossKills, 1);
    // A boss is counted among the boss kills alone, not among the ordinary kills as well.
    EXPECT_EQ(game::savingSystem::Instance->enemyKills, 0);
    EXPECT_EQ(game::waveGenerator::Instance->curBoss, c.mini ? 0 : 1);
    EXPECT_EQ(game::waveGenerator::Instance->curMiniBoss, c.mini ? 1 : 0);
    EXPECT_EQ(game::laboratory::Instance->RP, 1);
  }
}

TEST_F(EnemyHealthTest, TheHundredthBossKillAndTheHundredMillionthKillEarnTheirAchievements) {
  battle();
  // Both counters start two short of their marks, so the first kill of each kind reaches 99 and
  // 99,999,999 and must earn nothing yet.
  game::savingSystem::Instance->bossKills = 98;
  game::savingSystem::Instance->enemyKills = 99999998;
  enemy(10.0f, Parts().health([](EnemyHealth& e) { e.isBoss = true; }))->takeDamage(20.0f, "Soldier", "physical", 0.0f);
  enemy(10.0f)->takeDamage(20.0f, "Soldier", "physical", 0.0f);
  EXPECT_EQ(engine::Prefs::getString("achievements_ready"), "");
  enemy(10.0f, Parts().health([](EnemyHealth& e) { e.isBoss = true; }))->takeDamage(20.0f, "Soldier", "physical", 0.0f);
  enemy(10.0f)->takeDamage(20.0f, "Soldier", "physical", 0.0f);
  // This kill goes one past the hundred million, so it checks that the achievement is not added a
  // second time.
  enemy(10.0f)->takeDamage(20.0f, "Soldier", "physical", 0.0f);
  EXPECT_EQ(engine::Prefs::getString("achievements_ready"), "lg") << "each letter once";
}

TEST_F(EnemyHealthTest, WithEffectsOffTheBossAuraHides) {
  engine::Prefs::setInt("EffectsEnabled", 0);
  battle();
  EnemyHealth* boss = enemy(100.0f, Parts().health([](EnemyHealth& e) {
    e.isBoss = true;
    // The aura is left active on creation, so it is the enemy that has to switch it off.
    e.bossEffect = engine::GameObject::create("Aura", e.transform());
  }));
  frames(1);
  EXPECT_FALSE(boss->bossEffect->activeSelf());
  EXPECT_EQ(boss->slider, nullptr) << "no boss bar in this battle";
  // With no bar bound, the slider is null; the hit must still be taken without one.
  boss->takeDamage(10.0f, "Soldier", "physical", 0.0f);
  EXPECT_FLOAT_EQ(boss->currentHealth, 90.0f);
}
