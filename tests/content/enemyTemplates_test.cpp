/*
 * Checks the enemy templates first as data and then in play. The data tests read the prototypes
 * and compare levels, bosses and mini-bosses for rising strength, the right components, distinct
 * meshes and valid links to lower forms and minions. The play tests spawn instances: they walk the
 * generated route until the base takes them, drive the boss bar through damage and death, and pass
 * a trigger laid on a route. Spawned enemies can be destroyed while a test runs, so the tests that
 * outlast them hold them through engine::Ref and test it before use.
 */
#include "content/enemies/enemyTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/enemies/enemyTable.h"
#include "content/generation/blockMeshes.h"
#include "engine/core/dump.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/billboard.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/waveGenerator.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "support/enemyHelpers.h"
#include "support/worldFixture.h"

namespace {

namespace enemies = content::enemies;
using game::EnemyHealth;
using game::EnemyMovement;

// Counts the enemies that walk into its trigger, as the base counts them.
class Gate : public engine::Component {
 public:
  // Counts entries, not frames spent inside, so an enemy that crosses once adds one.
  int entered = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.gameObject()->compareTag("Enemy")) ++entered;
  }
};

class EnemyTemplatesTest : public testsupport::WorldTest {
 protected:
  // Joins the three lists, levels first, so that the general checks cover ordinary enemies,
  // mini-bosses and bosses alike.
  std::vector<std::string> everyTemplate() const {
    std::vector<std::string> all(enemies::levelTemplates().begin(), enemies::levelTemplates().end());
    for (const auto& n : enemies::miniBossTemplates()) all.push_back(n);
    for (const auto& n : enemies::bossTemplates()) all.push_back(n);
    return all;
  }
  // Reads the prototype, whose maxHealth is the full value; an enemy spawned in wave 1 has half of
  // it.
  EnemyHealth* health(const std::string& name) { return w().prototype(name)->getComponent<EnemyHealth>(); }
  EnemyMovement* walk(const std::string& name) { return w().prototype(name)->getComponent<EnemyMovement>(); }
};

}  // namespace

TEST_F(EnemyTemplatesTest, EachLevelIsTougherRicherAndFasterThanTheOneBelow) {
  const auto& levels = enemies::levelTemplates();
  // Starts at 1, as each level is compared with the one before it.
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GT(health(levels[i])->maxHealth, health(levels[i - 1])->maxHealth) << levels[i];
    EXPECT_GT(health(levels[i])->moneyAfterDeath, health(levels[i - 1])->moneyAfterDeath) << levels[i];
    EXPECT_GT(health(levels[i])->xpAfterDeath, health(levels[i - 1])->xpAfterDeath) << levels[i];
    EXPECT_GT(walk(levels[i])->startSpeed, walk(levels[i - 1])->startSpeed) << levels[i];
    // Damage may stay level between neighbours, unlike health, money, experience and speed, which
    // must rise strictly.
    EXPECT_GE(walk(levels[i])->damage, walk(levels[i - 1])->damage) << levels[i];
  }
  for (const auto& boss : enemies::bossTemplates()) {
    EXPECT_GT(health(boss)->maxHealth, health(levels.back())->maxHealth * 10.0f) << boss;
  }
}

TEST_F(EnemyTemplatesTest, EveryEnemyIsATaggedSolidOnTheEnemyLayerWithALookOfItsOwn) {
  // Collects the meshes seen so far, so each new enemy is compared with all those before it,
  // across the three lists.
  std::vector<const engine::Mesh*> looks;
  for (const std::string& name : everyTemplate()) {
    engine::GameObject* proto = w().prototype(name);
    ASSERT_NE(proto, nullptr) << name;
    EXPECT_EQ(proto->tag(), "Enemy") << name;
    EXPECT_EQ(proto->layer(), engine::Layers::nameToLayer("enemy")) << name;
    // A layer mask has one bit per layer, and 1 << 10 is 1024. Moving the enemies to another layer
    // would take them out of a mask with that value.
    EXPECT_EQ(proto->layer(), 10) << "the targeting mask 1024";
    auto* collider = proto->getComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << name;
    EXPECT_FALSE(collider->isTrigger()) << "what meets an enemy is the trigger";
    EXPECT_EQ(proto->getComponent<engine::Body>(), nullptr) << name << ": enemies never look for each other";
    auto* renderer = proto->getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << name;
    const engine::Mesh* mesh = renderer->drawnMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->triangleCount(), 50u);
    EXPECT_LT(mesh->triangleCount(), 4000u) << name << ": a wave brings dozens";
    for (const engine::Mesh* other : looks) EXPECT_NE(mesh->vertices(), other->vertices()) << name;
    looks.push_back(mesh);
    // The mesh is measured from its own origin, which travels at kWalkHeight. The path's surface
    // therefore lies at kPathTop - kWalkHeight in mesh coordinates. The lowest vertex may not sink
    // below that, and may hover at most 0.5 above it.
    const float feet = content::blocks::kPathTop - enemies::kWalkHeight;
    EXPECT_GE(mesh->bounds().min().y, feet - 1e-4f) << name << " stands on the path or hovers over it";
    EXPECT_LE(mesh->bounds().min().y, feet + 0.5f) << name;

    EnemyHealth* h = proto->getComponent<EnemyHealth>();
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->damageNumber, enemies::kDamageNumber);
    EXPECT_TRUE(engine::Templates::exists(h->damageNumber));
    ASSERT_NE(h->inFireAnimation, nullptr) << name;
    // The fire effect is part of the template but starts switched off.
    EXPECT_FALSE(h->inFireAnimation->activeSelf());
    EXPECT_NE(h->inGasAnimation, nullptr);
    EXPECT_NE(h->inNanobotsAnimation, nullptr);
    EXPECT_FLOAT_EQ(proto->getComponent<EnemyMovement>()->groundCoordinates, enemies::kWalkHeight);
    // isBoss is set on mini-bosses too, so they also take this branch and carry no health bar of
    // their own.
    if (h->isBoss) {
      EXPECT_EQ(h->slider, nullptr) << name << " uses the boss bar";
      EXPECT_FALSE(h->bossName.empty()) << name;
      EXPECT_NE(h->bossEffect, nullptr) << name;
    } else {
      ASSERT_NE(h->slider, nullptr) << name;
      // The group that fades is the bar itself, so its alpha of 0 hides the bar until a hit.
      EXPECT_EQ(h->fadingCanvasGroup, h->slider);
      EXPECT_NE(h->slider->gameObject()->getComponent<engine::Billboard>(), nullptr) << "it faces the camera";
      EXPECT_FLOAT_EQ(h->slider->alpha(), 0.0f) << "hidden until hit";
    }
  }
}

TEST_F(EnemyTemplatesTest, BossesAndMiniBossesAreMarkedForTheirSequences) {
  for (const auto& name : enemies::bossTemplates()) {
    EXPECT_TRUE(health(name)->isBoss) << name;
    EXPECT_FALSE(health(name)->isMiniBoss) << name;
  }
  for (const auto& name : enemies::miniBossTemplates()) {
    // A mini-boss carries both flags, so isBoss alone does not tell it from a full boss.
    EXPECT_TRUE(health(name)->isBoss) << name;
    EXPECT_TRUE(health(name)->isMiniBoss) << name;
  }
  for (const auto& name : enemies::levelTemplates()) EXPECT_FALSE(health(name)->isBoss) << name;
  EXPECT_GE(enemies::bossTemplates().size(), 2u);
  EXPECT_GE(enemies::miniBossTemplates().size(), 2u);
}

TEST_F(EnemyTemplatesTest, LowerFormsStepDownALevelAtATimeAndMinionsAreRealEnemies) {
  const auto& levels = enemies::levelTemplates();
  EXPECT_TRUE(health(levels[0])->lowerEnemy.empty()) << "the chain ends at level 0";
  for (std::size_t i = 1; i < levels.size(); ++i) {
    // Each level names the one directly below it: level 3 splits into level 2, then 1, then 0,
    // where the empty name ends the chain. A skipped or circular link would fail here.
    EXPECT_EQ(health(levels[i])->lowerEnemy, levels[i - 1]);
    EXPECT_EQ(health(levels[i])->recurringEffect, enemies::kSplitBurst);
    EXPECT_EQ(health(levels[i])->chanceToSpawn, 5);
  }
  EXPECT_TRUE(engine::Templates::exists(enemies::kSplitBurst));
  int releasing = 0;
  for (const std::string& name : everyTemplate()) {
    auto* a = w().prototype(name)->getComponent<game::EnemyAbilities>();
    // Enemies without abilities, or whose abilities release nothing at death, are passed over. The
    // count of releasing templates checked at the end keeps this loop from passing with nothing
    // tested.
    if (!a || !a->spawnAfterDeath) continue;
    ++releasing;
    ASSERT_FALSE(a->minions.empty()) << name;
    for (const auto& minion : a->minions) {
      ASSERT_NE(w().prototype(minion), nullptr) << minion;
      // Minions have to be ordinary enemies, so the death of one boss cannot bring out another.
      EXPECT_FALSE(health(minion)->isBoss) << minion;
    }
    // The bounds must differ and start at 1 or more, so a release brings at least one minion and
    // its number can vary.
    EXPECT_LT(a->quantityMin, a->quantityMax) << name;
    EXPECT_GE(a->quantityMin, 1) << name;
    EXPECT_TRUE(engine::Templates::exists(a->spawnAnimation)) << name;
  }
  EXPECT_GE(releasing, 3);
}

TEST_F(EnemyTemplatesTest, BossNamesFollowTheLanguage) {
  // Set before the boss is made, as the name is checked right after creation with no frame run in
  // between.
  engine::Prefs::setInt("language", 3);
  engine::GameObject* boss = engine::instantiate(enemies::bossTemplates()[0], engine::kVec3Zero, engine::kQuatIdentity);
  EXPECT_EQ(boss->getComponent<EnemyHealth>()->bossName, "Колосс");
}

TEST_F(EnemyTemplatesTest, EnemiesWalkTheRealMapToTheBaseAndShowInTheDump) {
  struct Case {
    int planet;
    int sides;
  };
  // Planet 1 has a path from one side with 30 way points, and planet 2 one from two sides with 50.
  // The preferences must be set before the scene loads, since the map is generated from them.
  for (const Case c : {Case{1, 0}, Case{2, 1}}) {
    engine::Prefs::setInt("selectedPlanet", c.planet);
    engine::Prefs::setInt("doubleSided", c.sides);
    w().loadSceneNow("SampleScene");
    runSeconds(2.5);
    ASSERT_TRUE(game::Base::Instance->isGenerated);
    const auto& route = game::wayPointsFinder::Instance->wayPoints;
    ASSERT_EQ(route.size(), c.sides ? 50u : 30u);
    const engine::Vec3 base = game::Base::Instance->transform()->position();

    // A Ref turns false once its object is gone. The base destroys the walkers during this test,
    // so raw pointers would be left dangling.
    std::vector<engine::Ref<engine::GameObject>> walkers;
    walkers.emplace_back(testsupport::spawnEnemy(enemies::levelTemplates()[0]));
    walkers.emplace_back(testsupport::spawnEnemy(enemies::levelTemplates()[9]));
    if (c.sides) walkers.emplace_back(testsupport::spawnEnemy(enemies::levelTemplates()[4], true));
    for (const auto& e : walkers) ASSERT_TRUE(e);
    EXPECT_EQ(game::waveGenerator::Instance->spawnedEnemies.size(), walkers.size());

    frames(30);
    const nlohmann::ordered_json dump = engine::dumpWorld(w());
    int dumped = 0;
    for (const auto& o : dump["objects"]) {
      // Objects without EnemyHealth are skipped. The total must equal the number of walkers, so it
      // would also show an enemy dumped twice or left out.
      if (!o.contains("fields") || !o["fields"].contains("EnemyHealth")) continue;
      ++dumped;
      EXPECT_TRUE(o["fields"]["EnemyHealth"].contains("currentHealth"));
      EXPECT_TRUE(o["fields"]["EnemyHealth"].contains("maxHealth"));
      EXPECT_TRUE(o["fields"]["EnemyMovement"].contains("wayPointIndex"));
      EXPECT_GT(o["fields"]["EnemyMovement"]["speed"].get<float>(), 0.0f);
    }
    EXPECT_EQ(dumped, static_cast<int>(walkers.size()));

    for (const auto& e : walkers) {
      // Dropping the last 7 characters removes "(Clone)" from the instance's name and leaves the
      // template's. A template with 100 health would give a walker with 50, and doubling that must
      // lead back to 100.
      EXPECT_FLOAT_EQ(e->getComponent<EnemyHealth>()->maxHealth * 2.0f,
                      w().prototype(e->name().substr(0, e->name().size() - 7))->getComponent<EnemyHealth>()->maxHealth)
          << "wave 1 halves the health";
    }

    // The slowest walks a one-sided path, or a two-sided one to its middle, in well under 25 s,
    // and the base takes each walker that reaches it: at its ring, before the walker's middle gets there.
    const float health = game::Base::Instance->currentHealth;
    // Starts far above any distance on the map, so the first frame's value replaces it.
    std::vector<float> closest(walkers.size(), 1e9f);
    std::vector<int> passed(walkers.size(), 0);
    std::vector<int> lastIndex(walkers.size(), 0);
    // At 60 frames a second this is 1500 frames, or 25 s. The loop goes on after a walker is
    // taken, so the slower ones get their full time.
    for (int frame = 0; frame < 25 * 60; ++frame) {
      frames(1);
      for (std::size_t i = 0; i < walkers.size(); ++i) {
        const auto& e = walkers[i];
        // A walker that has been taken keeps the values of its last living frame, which the checks
        // after the loop use.
        if (!e || e->isDestroyed()) continue;
        const engine::Vec3 at = e->transform()->position();
        // Measured flat on the ground, because the walker and the base may stand at different
        // heights.
        closest[i] = std::min(closest[i], std::hypot(at.x - base.x, at.z - base.z));
        EXPECT_FLOAT_EQ(at.y, enemies::kWalkHeight);
        passed[i] = e->getComponent<EnemyMovement>()->point;
        lastIndex[i] = e->getComponent<EnemyMovement>()->wayPointIndex;
      }
    }
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      EXPECT_FALSE(walkers[i]) << "walker " << i << " on planet " << c.planet << " was taken at the base";
      // The base takes a walker at its ring, so the distance does not reach 0. Passing within 1.6
      // is enough.
      EXPECT_LT(closest[i], 1.6f) << "walker " << i << " on planet " << c.planet << " reached the base";
      EXPECT_GT(passed[i], 20) << "it passed the way points one by one";
      // With 30 way points the last index is 29. Walkers on the two-sided path stop at its middle,
      // so their index is not checked.
      if (!c.sides) {
        EXPECT_EQ(lastIndex[i], 29) << "it walked to the path's end";
      }
    }
    EXPECT_LT(game::Base::Instance->currentHealth, health);
  }
}

TEST_F(EnemyTemplatesTest, ABossOnTheBattlefieldShowsItsNameAndHealthOnTheBossBar) {
  engine::Prefs::setInt("selectedPlanet", 0);
  w().loadSceneNow("SampleScene");
  runSeconds(2.5);
  engine::GameObject* bossBar = engine::findObjectByName("bossBar");
  ASSERT_NE(bossBar, nullptr);
  engine::Transform* bar = bossBar->transform()->find("bar");
  ASSERT_NE(bar, nullptr);
  // The bar is found through its parent while it is still hidden, and it must stay hidden until a
  // boss appears.
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  engine::Ref<engine::GameObject> boss(testsupport::spawnEnemy(enemies::miniBossTemplates()[0]));
  frames(1);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  auto* name = bar->find("Name")->gameObject()->getComponent<engine::ui::Text>();
  EXPECT_EQ(name->text(), boss->getComponent<EnemyHealth>()->bossName);
  auto* fill = bar->find("Area/Fill")->gameObject()->getComponent<engine::ui::Image>();
  EXPECT_EQ(fill->color(), boss->getComponent<EnemyHealth>()->hpBarFillColor);
  EnemyHealth* h = boss->getComponent<EnemyHealth>();
  // A hit of a quarter of the full health must leave the fill at 1 - 0.25 = 0.75, so the template
  // may not weaken physical damage.
  h->takeDamage(h->maxHealth * 0.25f, "Soldier", "physical", 0.0f);
  EXPECT_NEAR(fill->fillAmount(), 0.75f, 1e-4f);
  const int money = game::playerStats::money;
  // More than the 75 percent that is left, so it kills for certain. The reward is still
  // moneyAfterDeath, whatever the excess.
  h->takeDamage(h->maxHealth, "Soldier", "physical", 0.0f);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // h can still be read because no frame has run since the kill. After the 0.3 s below, the object
  // is gone and h must not be used.
  EXPECT_EQ(game::playerStats::money, money + h->moneyAfterDeath);
  runSeconds(0.3);
  EXPECT_FALSE(boss);
  // The dead boss still counts in this list, so 4 means at least three minions.
  EXPECT_GE(game::waveGenerator::Instance->spawnedEnemies.size(), 4u) << "the boss and its minions";
}

TEST_F(EnemyTemplatesTest, ATriggerOnThePathMeetsEveryEnemyWalkingThrough) {
  testsupport::layRoute(3, 6.0f);
  engine::GameObject* gate = engine::GameObject::create("Gate");
  gate->transform()->setPosition({6.0f, 0.5f, 0.0f});
  auto* box = gate->addComponent<engine::BoxCollider>();
  box->setTrigger(true);
  // Thin along the walking direction and wide across it: centred on x = 6, it covers x from 5.75
  // to 6.25 and z from -1 to 1. The enemies carry no body and their colliders are solid, so the
  // trigger has to be on the gate.
  box->setSize({0.5f, 2.0f, 2.0f});
  auto* counter = gate->addComponent<Gate>();
  // The lowest level, a high one and a boss differ in speed and size, and 6 s must be enough for
  // the slowest of them to reach the gate.
  for (const auto& name : {enemies::levelTemplates()[0], enemies::levelTemplates()[9], enemies::bossTemplates()[0]}) {
    engine::instantiate(name, engine::kVec3Zero, engine::kQuatIdentity);
  }
  runSeconds(6.0);
  // Three enemies give exactly three entries, so none slips through between two steps and none is
  // counted twice.
  EXPECT_EQ(counter->entered, 3);
}
