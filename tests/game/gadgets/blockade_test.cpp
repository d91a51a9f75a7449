/*
 * Tests the blockade, a tower that stops the enemies entering its trigger box and loses health to
 * them once a second. Its dps decides its kind: at 0 it earns XP as a blockade, above 0 it also
 * hurts what it holds and earns as a fighter. Most tests build one with holder(), let walker() put
 * enemies inside the box and then run time, reading health, XP and the list of held enemies. After
 * each rebattle() the XP entries must be made again before anything is awarded.
 */
#include "game/gadgets/blockade.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyMovement.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"
#include "support/towerFixture.h"

namespace {

class BlockadeTest : public towertest::TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    giveXpKinds();
  }
  // Both kinds get an entry because xp() reads with at(), which throws when the key is missing.
  void giveXpKinds() {
    auto& xp = game::savingTowerXp::Instance->towersXp;
    xp["Blockade"] = 0;
    xp["Fighter"] = 0;
  }
  int xp(const char* kind) const { return game::savingTowerXp::Instance->towersXp.at(kind); }

  // A placed blockade at the origin holding what comes into its 2 x 2 box.
  game::blockade* holder(float maxHealth, float dps, bool placed = true) {
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Blockade");
    go->setLayer(11);
    go->addComponent<game::TowerBehaviour>()->isPlaced = placed;
    auto* b = go->addComponent<game::blockade>();
    b->maxHealth = maxHealth;
    b->dps = dps;
    auto* box = go->addComponent<engine::BoxCollider>();
    box->setTrigger(true);
    box->setSize({2.0f, 2.0f, 2.0f});
    // The blockade changes its reach through this reference, so it must name the same trigger box.
    b->rangeCollider = box;
    w().endBatch();
    frames(1);
    return b;
  }
  // A standing enemy of base damage `damage` inside the box.
  game::EnemyHealth* walker(float damage = 1.0f, float maxHealth = 1.0e6f) {
    // A million health keeps the enemy alive under a fighter's damage, so the held count stays
    // steady during a test.
    game::EnemyHealth* e = foe({.at = {0.0f, 0.0f, 0.0f}, .maxHealth = maxHealth, .point = 0});
    e->gameObject()->getComponent<game::EnemyMovement>()->damage = damage;
    return e;
  }
};

TEST_F(BlockadeTest, HeldEnemiesWearItDownATickASecondWithXpAndItGoesOnlyBelowZero) {
  struct Case {
    const char* what;
    float maxHealth;
    float dps;
    int enemies;
    // The second enemy walks in this much later.
    double secondAfter;
    double seconds;
    float health;
    int blockadeXp;
    int fighterXp;
    bool gone;
  };
  // The first tick falls on arrival and then one each second, so 2.5 s hold three: 20 - 3 = 17
  // health and 3 XP. With the second enemy at 0.5 s, the ticks take 1 and then 1 + 1, again
  // leaving 17 but with only 2 XP. Starting from 2, the third tick reaches -1 and gives 3 + 10 =
  // 13 XP.
  const Case cases[]{
      {"one enemy of damage 1: -1 and +1 a tick", 20.0f, 0.0f, 1, 0.0, 2.5, 17.0f, 3, 0, false},
      {"a second arrival ticks at once", 20.0f, 0.0f, 2, 0.5, 0.8, 17.0f, 2, 0, false},
      {"exactly 0 survives", 2.0f, 0.0f, 1, 0.0, 1.5, 0.0f, 2, 0, false},
      {"below 0 it goes, with 10 more", 2.0f, 0.0f, 1, 0.0, 2.5, -1.0f, 13, 0, true},
      {"a fighter earns as a fighter", 20.0f, 2.0f, 1, 0.0, 1.5, 18.0f, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    giveXpKinds();
    game::blockade* b = holder(c.maxHealth, c.dps);
    engine::Ref<engine::GameObject> tower(b->gameObject());
    walker();
    if (c.enemies == 2) {
      runSeconds(c.secondAfter);
      walker();
    }
    // The time already run before the second arrival is taken off, so seconds counts from the
    // first enemy.
    runSeconds(c.seconds - (c.enemies == 2 ? c.secondAfter : 0.0));
    EXPECT_EQ(xp("Blockade"), c.blockadeXp);
    EXPECT_EQ(xp("Fighter"), c.fighterXp);
    EXPECT_EQ(!tower, c.gone);
    // The component dies with its tower, so b may be read only while the tower stands.
    if (!c.gone) {
      EXPECT_FLOAT_EQ(b->curHealth, c.health);
      EXPECT_EQ(b->enemies.size(), static_cast<std::size_t>(c.enemies));
    }
  }
}

TEST_F(BlockadeTest, HoldsAndHurtsWhatItListsSkippingTheKilledUntilAllAreGone) {
  game::blockade* b = holder(1000.0f, 2.0f);
  game::EnemyHealth* first = walker(1.0f);
  game::EnemyHealth* second = walker(3.0f);
  runSeconds(1.0);
  auto* walk = first->gameObject()->getComponent<game::EnemyMovement>();
  // The enemy now has a speed to walk at, so the 0 read below comes from being held and not from
  // standing still.
  walk->startSpeed = 2.0f;
  frames(2);
  EXPECT_FLOAT_EQ(walk->speed, 0.0f) << "held for every step";
  // The intake is the sum of the held enemies' damage, 1 + 3.
  EXPECT_FLOAT_EQ(b->intakeDmg, 4.0f);
  EXPECT_GT(first->maxHealth - first->currentHealth, 1.0f) << "a fighter hurts what it holds";

  // A kill inside the box leaves no exit: the dead stays listed and is skipped.
  engine::destroy(second->gameObject());
  frames(2);
  // Entries are not the same as living enemies: two are listed, yet only the survivor's damage of
  // 1 counts.
  EXPECT_EQ(b->enemies.size(), 2u);
  EXPECT_FLOAT_EQ(b->intakeDmg, 1.0f);
  engine::destroy(first->gameObject());
  frames(2);
  EXPECT_TRUE(b->enemies.empty()) << "emptied once none is left";
}

TEST_F(BlockadeTest, TheKindOfEveryAwardIsReadWhenItIsGiven) {
  game::blockade* b = holder(1000.0f, 0.0f);
  walker();
  runSeconds(1.5);
  // The ticks at 0 and 1 s earned these two. The next falls after dps has changed and goes to the
  // other kind.
  EXPECT_EQ(xp("Blockade"), 2);
  // A damage level lifts a barricade above 0: from now on it earns as a fighter.
  b->dps += 0.1f;
  runSeconds(1.0);
  EXPECT_EQ(xp("Blockade"), 2);
  EXPECT_EQ(xp("Fighter"), 1);
}

TEST_F(BlockadeTest, InHandOrFrozenItHoldsNothing) {
  game::blockade* inHand = holder(20.0f, 0.0f, false);
  walker();
  runSeconds(1.5);
  EXPECT_TRUE(inHand->enemies.empty());
  EXPECT_EQ(xp("Blockade"), 0);

  rebattle();
  giveXpKinds();
  game::blockade* frozen = holder(20.0f, 0.0f);
  // Set before the enemy enters, so it is never held in the first place.
  frozen->stutter = true;
  game::EnemyHealth* e = walker();
  auto* walk = e->gameObject()->getComponent<game::EnemyMovement>();
  walk->startSpeed = 2.0f;
  runSeconds(1.5);
  EXPECT_GT(walk->speed, 0.0f) << "a frozen blockade lets it walk";
}

TEST_F(BlockadeTest, EnhancementsStrengthenTheKindTheyAreFor) {
  struct Case {
    const char* codes;
    float dps;
    float maxHealth;
    float dpsAfter;
  };
  // /D2 raises health from 20 to 22 only when dps is 0, and /H1 does the same only above 0. /H5
  // lifts a dps of 2 to 3 but leaves 0 alone, so a barricade does not become a fighter. The last
  // row shows that codes in one string add up.
  const Case cases[]{
      {"/D2", 0.0f, 22.0f, 0.0f},  {"/D2", 2.0f, 20.0f, 2.0f}, {"/H1", 2.0f, 22.0f, 2.0f},
      {"/H1", 0.0f, 20.0f, 0.0f},  {"/H5", 0.0f, 20.0f, 0.0f}, {"/H5", 2.0f, 20.0f, 3.0f},
      {"/H1/H5", 2.0f, 22.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codes) + " dps " + std::to_string(c.dps));
    rebattle();
    // Stored before holder() builds the blockade, which takes the enhancements in when it starts.
    engine::Prefs::setString("enhancements", c.codes);
    game::blockade* b = holder(20.0f, c.dps);
    EXPECT_FLOAT_EQ(b->maxHealth, c.maxHealth);
    // Current health begins at the raised maximum, not at the 20 passed in.
    EXPECT_FLOAT_EQ(b->curHealth, c.maxHealth);
    EXPECT_FLOAT_EQ(b->dps, c.dpsAfter);
  }
}

TEST_F(BlockadeTest, RegenerationFillsUpToFullAndTheRangeGrowsTheBox) {
  game::blockade* b = holder(10.0f, 0.0f);
  b->hpRegenerationPerSecond = 0.5f;
  b->curHealth = 8.8f;
  // Called directly, each call standing for one second: 8.8, 9.3, 9.8, and then 10.3 is cut to the
  // maximum of 10.
  b->regeneration();
  EXPECT_FLOAT_EQ(b->curHealth, 9.3f);
  b->regeneration();
  b->regeneration();
  EXPECT_FLOAT_EQ(b->curHealth, 10.0f);
  // The box grows from 2.0 to 2.1 across, the same in x and z.
  b->IncreaseRange(0.1f);
  EXPECT_FLOAT_EQ(b->rangeCollider->size().x, 2.1f);
  EXPECT_FLOAT_EQ(b->rangeCollider->size().z, 2.1f);
}

}  // namespace
