/*
 * Builds an earthquake tower, blocks and enemies by hand, advances the world frame by frame and
 * reads back the health lost, the shaking flags, the base's height and the shields left. The first
 * three tests let a placed tower run its own cycle of lift, shaking phase and pause. The last one
 * calls the effect directly on an unplaced tower, so that a seeded roll can be predicted. Objects
 * belong to the battle they were made in, so those made before a rebattle() are not used after it.
 */
#include "game/gadgets/earthquake.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/shield.h"
#include "game/environment/shaking.h"
#include "support/towerFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kHealth = 1000.0f;

class EarthquakeTest : public towertest::TowerTest {
 protected:
  // A placed earthquake tower at the origin, its base part resting at height 0.3.
  game::earthquake* quake(float duration, bool stutter = false) {
    w().beginBatch();
    GameObject* go = GameObject::create("Quake");
    auto* q = go->addComponent<game::earthquake>();
    GameObject* base = GameObject::create("Base", go->transform());
    base->transform()->setLocalPosition({0.0f, 0.3f, 0.0f});
    q->earthquakeBaseObj = base;
    // The rest height lies between the low of 0.1 and the high of 0.7, so a base seen above 0.5
    // has been lifted.
    q->baseNormalPos = 0.3f;
    q->baseUpPos = 0.7f;
    q->baseDownPos = 0.1f;
    q->duration = duration;
    q->stutter = stutter;
    q->isPlaced = true;
    w().endBatch();
    return q;
  }
  game::shaking* block(Vec3 at) {
    w().beginBatch();
    GameObject* go = GameObject::create("Block");
    go->setTag("path");
    go->transform()->setPosition(at);
    auto* s = go->addComponent<game::shaking>();
    w().endBatch();
    return s;
  }
  // Holds only for enemies made with kHealth as their maxHealth; as a hit takes 1, the loss is
  // also the number of hits.
  float lost(const game::EnemyHealth* e) const { return kHealth - e->currentHealth; }
};

}  // namespace

// The phase opens about 1 s after placement and ticks at its start and each second within the
// duration. A duration of 2 gives ticks at 1 s and 2 s and ends at 3 s; the pause lasts until 5 s
// and the third tick comes at 6 s. With 2.2 the tick at 3 s still fits.
TEST_F(EarthquakeTest, ACycleShakesTheBlocksAndHitsTheEnemiesInRangeOnceASecondOfItsShakingPhase) {
  struct Case {
    const char* what;
    float duration;
    bool stutter;
    double seconds;
    // Hits of 1 on the enemy standing 5 away, and whether the block 5 away still shakes.
    int hits;
    bool shaking;
    // Shake loops the block was given.
    int loops;
  };
  const Case cases[]{
      {"the base lifts first: nothing yet", 2.0f, false, 0.9, 0, false, 0},
      {"it slams and shakes at once", 2.0f, false, 1.5, 1, true, 1},
      {"two ticks, then the blocks calm down", 2.0f, false, 3.5, 2, false, 0},
      {"the pause adds nothing", 2.0f, false, 5.5, 2, false, 0},
      {"the next cycle starts after 5 s", 2.0f, false, 6.5, 3, true, 1},
      {"a longer phase ticks once more", 2.2f, false, 3.7, 3, false, 0},
      {"stuttered it goes through the motions only", 2.0f, true, 6.5, 0, false, 0},
      {"without pause: a tick every 2 s, one loop per block", 0.0f, false, 4.5, 3, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    // The near block and the enemy at (3, 0, 4) are both exactly 5 away, on the edge of the reach;
    // 5.05 and 5.1 lie just outside it.
    game::shaking* near = block({0.0f, 0.0f, 5.0f});
    game::shaking* far = block({0.0f, 0.0f, 5.05f});
    game::EnemyHealth* inside = foe({.at = {3.0f, 0.0f, 4.0f}, .maxHealth = kHealth});
    game::EnemyHealth* outside = foe({.at = {5.1f, 0.0f, 0.0f}, .maxHealth = kHealth});
    game::earthquake* q = quake(c.duration, c.stutter);
    bool baseMoved = false;
    const double steps = c.seconds * 60.0;
    for (int i = 0; i < static_cast<int>(steps); ++i) {
      frames(1);
      // Remembered over all frames, because the base may be down again when the case ends.
      baseMoved = baseMoved || q->earthquakeBaseObj->transform()->localPosition().y > 0.5f;
    }
    EXPECT_FLOAT_EQ(lost(inside), static_cast<float>(c.hits));
    EXPECT_FLOAT_EQ(lost(outside), 0.0f);
    EXPECT_EQ(near->isShaking, c.shaking);
    EXPECT_EQ(near->hazardousShakes, c.loops) << "its shaking throws towers down";
    EXPECT_FALSE(far->isShaking);
    EXPECT_EQ(baseMoved, c.duration != 0.0f && c.seconds > 0.8) << "a cycle lifts the base, stuttered or not";
  }
}

TEST_F(EarthquakeTest, TheTeardownHooksPutEveryShakenBlockBackAtRestAndEndTheTicks) {
  rebattle();
  game::shaking* a = block({1.0f, 0.0f, 0.0f});
  game::shaking* b = block({0.0f, 0.0f, -2.0f});
  game::EnemyHealth* inside = foe({.at = {1.0f, 0.0f, 1.0f}, .maxHealth = kHealth});
  game::earthquake* q = quake(2.0f);
  runSeconds(1.5);
  ASSERT_TRUE(a->isShaking);
  q->beforeDestroy();
  q->DisableShaking();
  for (game::shaking* s : {a, b}) {
    EXPECT_FALSE(s->isShaking);
    EXPECT_EQ(s->transform()->position(), s->startPosition);
  }
  EXPECT_TRUE(q->affectedBlocks.empty());
  // The second tick would have come at 2 s, within this extra second.
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(lost(inside), 1.0f) << "no tick after the hook";
}

TEST_F(EarthquakeTest, ABlockInTwoRangesIsStoppedByTheFirstTowerToEndItsPhase) {
  rebattle();
  // The block ends up 2 away from both towers. The second tower starts 0.5 s later and ticks at
  // 1.5, 2.5 and 3.5 s, so the checks at 3.2 s and 3.7 s stand on either side of its third tick.
  game::shaking* shared = block({2.0f, 0.0f, 0.0f});
  game::earthquake* first = quake(2.0f);
  runSeconds(0.5);
  game::earthquake* second = quake(4.0f);
  second->transform()->setPosition({4.0f, 0.0f, 0.0f});
  runSeconds(2.7);
  EXPECT_FALSE(shared->isShaking) << "the first ended its phase at 3 s; the second shakes on until 5.5 s";
  EXPECT_TRUE(first->affectedBlocks.empty());
  EXPECT_FALSE(second->affectedBlocks.empty());
  runSeconds(0.5);
  EXPECT_TRUE(shared->isShaking) << "the second's next tick sets it going again";
}

TEST_F(EarthquakeTest, WithTheShieldEnhancementARollOfAtMostThreeStripsTheShield) {
  struct Case {
    const char* codes;
    int strippingRolls;
  };
  for (const Case& c : {Case{"/A6", 4}, Case{"/A6/A8", 11}, Case{"", 0}}) {
    SCOPED_TRACE(c.codes);
    engine::Prefs::setString("enhancements", c.codes);
    int stripped = 0;
    int expected = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
      rebattle();
      game::EnemyHealth* e = foe({.at = {1.0f, 0.0f, 0.0f}, .maxHealth = kHealth});
      w().beginBatch();
      GameObject* dome = GameObject::create("Shield", e->transform());
      dome->addComponent<game::shield>();
      w().endBatch();
      game::earthquake* q = quake(2.0f);
      q->isPlaced = false;
      frames(1);
      // Seeding twice makes the draw here and the effect's first draw the same number. The
      // prediction holds only while the effect rolls for the shield before any other draw and over
      // the same range. With 4 stripping rolls, 0 to 3 strip and 4 does not.
      engine::Random::seed(seed);
      const bool strips = engine::Random::range(0, 101) < c.strippingRolls;
      engine::Random::seed(seed);
      q->EarthquakeEffect();
      frames(1);
      expected += strips;
      const bool gone = e->gameObject()->getComponentInChildren<game::shield>() == nullptr;
      stripped += gone;
      EXPECT_EQ(gone, strips) << "seed " << seed;
      EXPECT_EQ(engine::findObjectByName("Shield") == nullptr, strips) << "the dome object goes with it";
    }
    // Keeps the comparison from passing with no shield stripped at all: 4 values out of about 101
    // should come up some 16 times in 400 seeds.
    if (c.strippingRolls > 0) {
      EXPECT_GT(stripped, 0) << "some seeds roll low";
    }
    EXPECT_EQ(stripped, expected);
  }
  engine::Prefs::setString("enhancements", "");
}
