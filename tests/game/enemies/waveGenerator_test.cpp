/*
 * Checks the wave spawner, first in the real scene for where the second spawn point stands, then
 * through whole waves in a small battle built by hand. battle() creates the managers and the
 * spawner; StartSpawning, the button or the Return key starts a wave; released enemies gather in
 * spawnedEnemies. Once all planned enemies came and are gone, the clear raises the wave number,
 * pays, and makes the next composition through adjustWaveSize. Tests either play this cycle,
 * destroying enemies as they come, or write the wave and its sizes directly to reach a late wave
 * at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audioSystem.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/towerDisabler.h"
#include "support/worldFixture.h"

class WaveGeneratorTest : public testsupport::WorldTest {};

TEST_F(WaveGeneratorTest, OnATwoSidedMapTheSecondSpawnPointAndItsSignStandAtThePathsFarEnd) {
  for (const int sides : {0, 1}) {
    // Written before the scene loads, so that the level and the spawner are both built for the
    // wanted number of sides.
    engine::Prefs::setInt("doubleSided", sides);
    w().loadSceneNow("SampleScene");
    frames(3);
    const game::waveGenerator* waves = game::waveGenerator::Instance;
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->doubleSided, sides == 1);
    EXPECT_TRUE(waves->positionPlaced);
    EXPECT_EQ(waves->arrowsObj2->activeSelf(), sides == 1);
    if (sides == 0) continue;
    const auto& markers = game::wayPointsFinder::Instance->wayPoints;
    // Stops the test here if the path is shorter, since markers[48], the one before the last, is
    // read below.
    ASSERT_EQ(markers.size(), 50u);
    const engine::Vec3 last = markers.back()->position();
    EXPECT_EQ(waves->spawnPoint2->position(), last);
    const engine::Transform* sign = waves->arrowsObj2->transform();
    EXPECT_EQ(sign->position(), last);
    // The sign's arrows run along its +x; they point along the path into the map.
    engine::Vec3 along = markers[48]->position() - last;
    // The height is dropped so that just the heading counts. A dot product above 0.999 allows the
    // sign to be about two and a half degrees off.
    along.y = 0.0f;
    EXPECT_GT(glm::dot(sign->right(), glm::normalize(along)), 0.999f);
    // A sign standing upright would have its up axis along y; lying flat, that axis is horizontal
    // and its y is zero.
    EXPECT_NEAR(sign->up().y, 0.0f, 1e-5f) << "lying flat";
  }
}

// --- the wave cycle on a hand-built battle ---------------------------------------------------------

namespace {

constexpr const char* kWalker = "Test Wave Walker";
constexpr const char* kBossA = "Test Wave Boss A";
constexpr const char* kBossB = "Test Wave Boss B";
constexpr const char* kMini = "Test Wave Mini Boss";
constexpr const char* kBossC = "Test Wave Boss C";
constexpr const char* kMini2 = "Test Wave Mini Boss 2";
constexpr const char* kMini3 = "Test Wave Mini Boss 3";
constexpr const char* kSplitter = "Test Wave Splitter";
const engine::Vec3 kFarEnd{20.0f, 0.0f, 0.0f};

// Walkers that stand where they are released: their walk never starts, but the spawner's far-end
// flag shows on it.
engine::GameObject* standing(const char* name) {
  engine::GameObject* go = engine::GameObject::create(name);
  go->setTag("Enemy");
  go->addComponent<game::EnemyMovement>()->setEnabled(false);
  return go;
}
// These objects tie a name to a builder before any test runs, so a wave can name its enemies by
// string. What the spawner releases carries the name with "(Clone)" added, which the tests compare
// against.
const engine::TemplateRegistration kWalkerTemplate(kWalker, [] { return standing(kWalker); });
const engine::TemplateRegistration kBossATemplate(kBossA, [] { return standing(kBossA); });
const engine::TemplateRegistration kBossBTemplate(kBossB, [] { return standing(kBossB); });
const engine::TemplateRegistration kMiniTemplate(kMini, [] { return standing(kMini); });
const engine::TemplateRegistration kBossCTemplate(kBossC, [] { return standing(kBossC); });
const engine::TemplateRegistration kMini2Template(kMini2, [] { return standing(kMini2); });
const engine::TemplateRegistration kMini3Template(kMini3, [] { return standing(kMini3); });
// An enemy that leaves a standing walker behind when it dies of a hit (under debuff 14 every
// enemy does).
const engine::TemplateRegistration kSplitterTemplate(kSplitter, [] {
  engine::GameObject* go = standing(kSplitter);
  auto* health = go->addComponent<game::EnemyHealth>();
  // Low enough for the single hit of 100 in the splitting test to kill it.
  health->maxHealth = 10.0f;
  health->lowerEnemy = kWalker;
  return go;
});

// A reference to a destroyed enemy tests false; giving back a text keeps a failed comparison
// readable instead of reading through a dead reference.
std::string nameOf(const engine::Ref<engine::GameObject>& e) { return e ? e->name() : std::string("(gone)"); }

struct Battle {
  bool doubleSided = false;
  int baseKind = 0;
  // -1: not a hardcore run.
  int debuff = -1;
};

int sum(const game::waveComposition& c) { return std::accumulate(c.begin(), c.end(), 0); }

}  // namespace

class WaveCycleTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The money is static and outlives the world, so it has to be reset for a payment to be
    // checked as an absolute amount.
    game::playerStats::money = 0;
  }

  // The managers the wave cycle reads, with the base ready. Map and debuff never start on their own.
  game::waveGenerator& battle(Battle b = {}) {
    // Preferences come first, before any of the objects that may read them as they start.
    engine::Prefs::setInt("base", b.baseKind);
    engine::Prefs::setInt("hardcore", b.debuff >= 0 ? 1 : 0);
    auto* map = engine::GameObject::create("Level")->addComponent<game::levelGenerator>();
    map->setEnabled(false);
    map->doubleSided = b.doubleSided;
    auto* debuff = engine::GameObject::create("Debuffs")->addComponent<game::debuffs>();
    debuff->setEnabled(false);
    debuff->applyDebuff = b.debuff >= 0;
    // The -1 that stands for no debuff is not passed on as a selection; applyDebuff is what turns
    // the debuff off.
    debuff->selectedDebuff = std::max(b.debuff, 0);
    engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
    base_ = engine::GameObject::create("Base")->addComponent<game::Base>();
    engine::instantiate("Sound Hub");

    engine::GameObject* hud = engine::ui::createCanvas("HUD");
    auto* waves = engine::GameObject::create("Wave Generator")->addComponent<game::waveGenerator>();
    waves->enemies.fill(kWalker);
    waves->maxWaveSize = {60, 45, 40, 35, 30, 26, 22, 18, 15, 12};
    waves->bosses = {kBossA, kBossB};
    waves->miniBosses = {kMini};
    waves->spawnPoint = engine::GameObject::create("Spawn Point")->transform();
    waves->spawnPoint2 = engine::GameObject::create("Spawn Point 2")->transform();
    waves->spawnPoint2->setPosition(kFarEnd);
    waves->nextWaveButton = engine::ui::createButton("Next Wave Button", hud->transform(), "Next wave", engine::Vec4(1.0f));
    waves->generateBtn = waves->nextWaveButton;
    waves->nextWaveButton->onClick.addListener([waves] { waves->StartSpawningOnKey(); });
    waves->nextWaveButton->gameObject()->setActive(false);
    frames(1);
    // The first frame starts the components while the base is not ready; the second lets the
    // spawner see it ready and show the button. Tests therefore get a battle that waits for its
    // first wave.
    base_->isGenerated = true;
    frames(1);
    return *waves;
  }

  game::Base& base() { return *base_; }

  // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    const double until = engine::Time::time() + seconds;
    // The condition is asked once before each frame and before the time limit is looked at, so one
    // met on the last frame still counts. The callers rely on this: their conditions also kill
    // enemies and count releases.
    while (!done()) {
      if (engine::Time::time() > until) return false;
      frames(1);
    }
    return true;
  }

  static void killAll(game::waveGenerator& waves) {
    for (auto& e : waves.spawnedEnemies) {
      // The enemy is destroyed without a hit, so it does not count as killed. It goes at the end
      // of the frame, which is why a clear takes a further frame to show.
      if (e) engine::destroy(e.get());
    }
  }

  // Plays the running wave to its clear, killing each enemy as it comes.
  bool playWave(game::waveGenerator& waves) {
    // The number is copied first because the clear raises waves.wave; a difference between the two
    // is the sign that the wave is over.
    const int wave = waves.wave;
    return runUntil(
        [&] {
          killAll(waves);
          return waves.wave != wave;
        },
        400.0);
  }

  // Clears from the current wave on, as the clear step does, up to `wave`.
  static void growTo(game::waveGenerator& waves, int wave) {
    // Goes one wave at a time, since sizes grow from those of the wave before and levels join on
    // set waves. Jumping the number would leave all of that growth out.
    while (waves.wave < wave) {
      ++waves.wave;
      waves.adjustWaveSize();
    }
  }

  static std::vector<std::string> bossSounds() {
    std::vector<std::string> out;
    for (const auto& r : engine::world().system<engine::AudioSystem>().records()) {
      // Picks the boss sounds by a part of the clip's name, so other sounds of the battle do not
      // disturb the count.
      if (r.clipName().find("boss") != std::string_view::npos) out.emplace_back(r.clipName());
    }
    return out;
  }

 private:
  // Belongs to the world and is set anew by battle(), so after restartWorld it must not be used
  // until the next battle().
  game::Base* base_ = nullptr;
};

TEST_F(WaveCycleTest, ClearingWaveOnePaysAHundredAndMakesTheNextSixLevelZeroEnemies) {
  game::waveGenerator& waves = battle();
  EXPECT_EQ(waves.waveSize, (game::waveComposition{5}));
  EXPECT_TRUE(waves.nextWaveButton->gameObject()->activeSelf()) << "the base is ready and no wave runs";
  ASSERT_EQ(waves.bossSequence.size(), 100u);
  ASSERT_EQ(waves.miniBossSequence.size(), 100u);

  engine::world().input().queueKey(engine::Key::ret, true);
  frames(1);
  // The release is queued too, so that Return does not count as held while the wave is played.
  engine::world().input().queueKey(engine::Key::ret, false);
  EXPECT_TRUE(waves.waveRunning);
  EXPECT_TRUE(waves.firstSpawn);
  EXPECT_FALSE(waves.nextWaveButton->gameObject()->activeSelf());
  ASSERT_TRUE(playWave(waves));
  EXPECT_EQ(waves.wave, 2);
  EXPECT_EQ(game::playerStats::money, 100);
  // Wave 1 has five enemies and wave 2 one more. All three compositions agree because no bonus is
  // added this early.
  EXPECT_EQ(waves.waveSize, (game::waveComposition{6}));
  EXPECT_EQ(waves.savedWaveSize, (game::waveComposition{6}));
  EXPECT_EQ(waves.backupWaveSize, (game::waveComposition{6}));
  EXPECT_TRUE(waves.spawnedEnemies.empty());
  EXPECT_EQ(game::savingSystem::Instance->maxWave, 2);
  frames(1);
  EXPECT_FALSE(waves.waveRunning) << "auto-wave is off";
  EXPECT_TRUE(waves.nextWaveButton->gameObject()->activeSelf());
}

TEST_F(WaveCycleTest, LevelsUnlockOnTheirWavesAndGrowFromTheirTens) {
  struct Case {
    int wave;
    int maxWaveLevel;
    game::waveComposition saved;
  };
  // Level 0 grows every wave; level 1 joins at 5 and grows from 10; level L + 1 joins at 10 L.
  const Case cases[] = {
      {2, 0, {6}},
      {4, 0, {8}},
      {5, 1, {9, 1}},
      {9, 1, {13, 1}},
      {10, 2, {14, 2, 1}},
      {19, 2, {23, 11, 1}},
      {20, 3, {24, 12, 2, 1}},
      {30, 4, {34, 22, 12, 2, 1}},
      {80, 9, {}},
  };
  for (const Case& c : cases) {
    // Growth piles up from wave to wave, so each case needs a spawner that begins at wave 1 again.
    restartWorld();
    game::waveGenerator& waves = battle();
    // Wave 20 worked through: level 0 has 20 + 4 = 24; level 1 joined with one at wave 5 and grew
    // eleven times from 10 to 20, giving 12; level 2 joined at 10 and grew once, giving 2; level 3
    // has just joined with 1.
    growTo(waves, c.wave);
    EXPECT_EQ(waves.maxWaveLevel, c.maxWaveLevel) << "wave " << c.wave;
    // The full composition is left out of the table for this wave; the two newest levels are
    // enough to show that the last one joins on time.
    if (c.wave == 80) {
      EXPECT_EQ(waves.savedWaveSize[9], 1) << "level 9 joins at wave 80";
      EXPECT_EQ(waves.savedWaveSize[8], 2) << "level 8 joined at 70 and grows from 80";
      continue;
    }
    EXPECT_EQ(waves.savedWaveSize, c.saved) << "wave " << c.wave;
    if (c.wave < 7) {
      EXPECT_EQ(waves.waveSize, c.saved) << "no bonus before wave 7";
    }
  }
}

TEST_F(WaveCycleTest, FromWaveSevenOneBonusOfOneToEightJoinsAnUnlockedLevelForThatWaveOnly) {
  game::waveGenerator& waves = battle();
  growTo(waves, 6);
  for (int wave = 7; wave < 40; ++wave) {
    growTo(waves, wave);
    int extra = 0;
    for (int l = 0; l < 10; ++l) {
      // waveSize is what will be released and savedWaveSize the growth without extras, so the
      // difference is this wave's bonus. A bonus carried over into the saved sizes would escape
      // this difference, but it would break the growth table of the test above.
      const int more = waves.waveSize[static_cast<std::size_t>(l)] - waves.savedWaveSize[static_cast<std::size_t>(l)];
      EXPECT_GE(more, 0);
      if (more > 0) {
        // The newest level gets no bonus: with maxWaveLevel 1 at wave 7 it can go to level 0
        // alone, with 2 at wave 10 to level 0 or 1.
        EXPECT_LT(l, std::max(waves.maxWaveLevel, 1)) << "wave " << wave;
      }
      extra += more;
    }
    EXPECT_GE(extra, 1) << "wave " << wave;
    EXPECT_LE(extra, 8) << "wave " << wave;
  }
}

TEST_F(WaveCycleTest, CappedLevelsStopAndGrowInHealthInstead) {
  game::waveGenerator& waves = battle();
  // Level 1 has 2 enemies on wave 10 and reaches the lowered cap of 3 on wave 11. From then on
  // each wave adds 0.01 to its health multiplier, so wave 12 ends with 3 enemies and 1.02.
  waves.maxWaveSize[1] = 3;
  growTo(waves, 12);
  EXPECT_EQ(waves.savedWaveSize[1], 3);
  EXPECT_NEAR(waves.enemyHpMultipliers[1], 1.0f + 0.01f * 2, 1e-5f) << "over the cap at waves 11 and 12";
  // Uncapped, level 0 would have 60 + 4 = 64 enemies here, well past the 51 it stops at.
  growTo(waves, 60);
  EXPECT_LE(waves.savedWaveSize[0], 51) << "level 0 stops at 51";
  EXPECT_GT(waves.enemyHpMultipliers[0], 1.0f);
}

TEST_F(WaveCycleTest, CataclysmAndDebuffElevenAddEnemiesToUnlockedLevelsForOneWave) {
  struct Case {
    float cataclysm;
    int debuff;
    int extra;
  };
  // The cataclysm counts by its whole part, so 2.7 adds 2 and 0.5 adds none. Debuff 11 adds 2 of
  // its own, and the two sum up: 1 + 2 = 3. Debuff 3 is there to show that another debuff adds
  // nothing.
  const Case cases[] = {{2.7f, -1, 2}, {0.5f, -1, 0}, {0.0f, 11, 2}, {1.0f, 11, 3}, {0.0f, 3, 0}};
  for (const Case& c : cases) {
    restartWorld();
    game::waveGenerator& waves = battle({.debuff = c.debuff});
    // No frame may run between this write and adjustWaveSize, because the component rolls values
    // of its own when it starts.
    engine::GameObject::create("Enviroment")->addComponent<game::enviroment>()->cataclysm = c.cataclysm;
    // Wave 6 lies below the first wave with a random bonus, so the difference measured below comes
    // from the cataclysm and the debuff alone.
    waves.wave = 6;
    waves.maxWaveLevel = 3;
    waves.adjustWaveSize();
    for (std::size_t l = 0; l < 10; ++l) {
      // Level 0 gets none of these extras, and neither do the levels above maxWaveLevel, which is
      // 3 here.
      const int expected = (l >= 1 && l <= 3) ? c.extra : 0;
      EXPECT_EQ(waves.waveSize[l] - waves.savedWaveSize[l], expected)
          << "level " << l << ", cataclysm " << c.cataclysm << ", debuff " << c.debuff;
    }
    // The backup holds the extras as well, unlike the saved sizes, from which the next wave grows.
    EXPECT_EQ(waves.backupWaveSize, waves.waveSize);
  }
}

TEST_F(WaveCycleTest, UnderDebuffTenEachNewCompositionDisablesOneTowerInTurn) {
  // Debuff 3 is the counter-check: the same three towers and waves, with no tower disabled.
  for (const int debuff : {10, 3}) {
    SCOPED_TRACE(debuff);
    restartWorld();
    game::waveGenerator& waves = battle({.debuff = debuff});
    std::vector<game::towerDisabler*> towers;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* tower = engine::GameObject::create("Tower");
      tower->addComponent<game::TowerBehaviour>()->isPlaced = true;
      towers.push_back(tower->addComponent<game::towerDisabler>());
    }
    frames(1);
    for (int wave = 2; wave <= 4; ++wave) {
      waves.wave = wave;
      waves.adjustWaveSize();
      const auto disabled = std::count_if(towers.begin(), towers.end(), [](auto* t) { return t->isDisabled; });
      // A count of one on each of the three waves also means that the tower disabled before works
      // again; otherwise it would climb to three.
      EXPECT_EQ(disabled, debuff == 10 ? 1 : 0) << "wave " << wave;
    }
  }
}

TEST_F(WaveCycleTest, TenthWavesReleaseARowOfTheirSpecialTable) {
  struct Case {
    int wave;
    // A pointer to the member table lets each row name the table its wave should draw from. Wave
    // 30 already uses under70 and wave 70 still does, so both edges are covered. Waves 50 and 100
    // are missing because they release a boss instead.
    const std::vector<game::waveComposition> game::waveGenerator::*table;
  };
  const Case cases[] = {
      {10, &game::waveGenerator::under30}, {20, &game::waveGenerator::under30}, {30, &game::waveGenerator::under70},
      {40, &game::waveGenerator::under70}, {70, &game::waveGenerator::under70}, {80, &game::waveGenerator::above70},
      {90, &game::waveGenerator::above70}, {110, &game::waveGenerator::above70}, {240, &game::waveGenerator::above70},
  };
  for (const Case& c : cases) {
    restartWorld();
    // The row is drawn at random; a seed taken from the wave number makes each case repeat the
    // same way.
    engine::Random::seed(static_cast<std::uint64_t>(c.wave));
    game::waveGenerator& waves = battle();
    waves.wave = c.wave;
    // Past wave 100 the run has been won: the frame after the clear declared it.
    waves.won = c.wave > 100;
    ASSERT_TRUE(waves.StartSpawning());
    const auto& table = waves.*c.table;
    EXPECT_NE(std::find(table.begin(), table.end(), waves.specialWave), table.end()) << "wave " << c.wave;
    EXPECT_EQ(waves.waveSize, waves.specialWave) << "wave " << c.wave;
    // Stops the spawners of the special wave, so that they do not go on releasing while the next
    // composition is made.
    waves.stopAllRoutines();
    growTo(waves, c.wave + 1);
    // The next wave is regular again: its growth and one bonus at most.
    const int bonus = sum(waves.waveSize) - sum(waves.savedWaveSize);
    EXPECT_GE(bonus, 1) << "wave " << c.wave;
    EXPECT_LE(bonus, 8) << "wave " << c.wave;
  }
  restartWorld();
  game::waveGenerator& waves = battle();
  EXPECT_EQ(waves.under30.size(), 4u);
  EXPECT_EQ(waves.under70.size(), 8u);
  EXPECT_EQ(waves.above70.size(), 16u);
}

TEST_F(WaveCycleTest, BossWavesReleaseOnlyTheirBossFiveSecondsAfterItsSound) {
  struct Case {
    int wave;
    int killedBefore;
    bool mini;
  };
  // Past the drawn hundred the order starts again from its top.
  const Case cases[] = {{50, 0, true}, {100, 0, false}, {150, 1, true}, {200, 1, false}, {300, 100, false},
                        {250, 251, true}};
  // Odd multiples of 50 bring a mini boss and multiples of 100 a boss, each with its own order and
  // its own counter.
  for (const Case& c : cases) {
    restartWorld();
    game::waveGenerator& waves = battle();
    waves.wave = c.wave;
    waves.won = c.wave > 100;
    // Ordinary enemies are planned on purpose: the boss wave has to ignore them, which the 30 s
    // wait below shows.
    waves.waveSize = {30, 20, 10};
    (c.mini ? waves.curMiniBoss : waves.curBoss) = c.killedBefore;
    // Clears what was played before, so the count of one belongs to this wave's start.
    engine::world().system<engine::AudioSystem>().clearRecords();
    ASSERT_TRUE(waves.StartSpawning());
    EXPECT_EQ(bossSounds().size(), 1u) << "wave " << c.wave;
    // 4.9 s and then 0.2 s more close in on the release at 5 s from both sides.
    runSeconds(4.9);
    EXPECT_TRUE(waves.spawnedEnemies.empty()) << "wave " << c.wave;
    runSeconds(0.2);
    ASSERT_EQ(waves.spawnedEnemies.size(), 1u) << "wave " << c.wave;
    const auto& sequence = c.mini ? waves.miniBossSequence : waves.bossSequence;
    const auto& names = c.mini ? waves.miniBosses : waves.bosses;
    // The counter wraps at a hundred: after 251 kills the entry is 51, and after 100 kills it is
    // entry 0 again. The entry is an index into the list of names.
    const std::string expected = names[static_cast<std::size_t>(sequence[static_cast<std::size_t>(c.killedBefore) % 100])];
    EXPECT_EQ(nameOf(waves.spawnedEnemies[0]), expected + "(Clone)") << "wave " << c.wave;
    runSeconds(30.0);
    EXPECT_EQ(waves.spawnedEnemies.size(), 1u) << "nothing but the boss (wave " << c.wave << ")";
    EXPECT_EQ(waves.wave, c.wave) << "the boss still stands";
    killAll(waves);
    // The boss goes at the end of the first frame, and the second finds the wave empty and clears
    // it.
    frames(2);
    EXPECT_EQ(waves.wave, c.wave + 1) << "gone, so the boss wave is cleared";
  }
}

TEST_F(WaveCycleTest, ABossNotKilledComesAgainAndABadOrderEntryFallsBackToTheFirst) {
  game::waveGenerator& waves = battle();
  // The first entry names the second boss. With the counter still at zero both rounds must bring
  // Boss B; had the counter moved on, the second round would bring Boss A.
  waves.bossSequence = {1, 0};
  for (int round = 0; round < 2; ++round) {
    // Put back before another frame runs: the clear has just raised the wave to 101, and the next
    // frame would declare the win.
    waves.wave = 100;
    ASSERT_TRUE(waves.StartSpawning());
    runSeconds(5.1);
    ASSERT_EQ(waves.spawnedEnemies.size(), 1u);
    EXPECT_EQ(nameOf(waves.spawnedEnemies[0]), std::string(kBossB) + "(Clone)") << "round " << round;
    // It reaches the base rather than dying: the kill counter stays.
    killAll(waves);
    frames(2);
  }
  // There are two bosses, so 7 points past the list. The spawner has to report the entry and
  // release the first boss instead of reading out of range.
  waves.bossSequence = {7};
  waves.wave = 100;
  engine::Log::clear();
  ASSERT_TRUE(waves.StartSpawning());
  runSeconds(5.1);
  ASSERT_EQ(waves.spawnedEnemies.size(), 1u);
  EXPECT_EQ(nameOf(waves.spawnedEnemies[0]), std::string(kBossA) + "(Clone)");
  EXPECT_TRUE(engine::Log::contains("Boss order entry 7"));
}

TEST_F(WaveCycleTest, TheBossOrdersDrawFromEveryBossAndMiniBoss) {
  engine::Random::seed(5);
  // Three of each, as the battle has; the orders are drawn at the start.
  auto* waves = engine::GameObject::create("Wave Generator")->addComponent<game::waveGenerator>();
  // Set before the first frame, since the draw takes its range from the size of these lists.
  waves->bosses = {kBossA, kBossB, kBossC};
  waves->miniBosses = {kMini, kMini2, kMini3};
  frames(1);
  for (const auto* order : {&waves->bossSequence, &waves->miniBossSequence}) {
    ASSERT_EQ(order->size(), 100u);
    // A set drops the repeats among the hundred entries, so it equals {0, 1, 2} when each index
    // was drawn at least once and nothing outside the range was.
    const std::set<std::int32_t> drawn(order->begin(), order->end());
    EXPECT_EQ(drawn, (std::set<std::int32_t>{0, 1, 2}));
  }
}

TEST_F(WaveCycleTest, ASplittingWaveClearsOnlyOnceItsSpawnersReleasedEveryEnemy) {
  game::waveGenerator& waves = battle({.debuff = 14});
  waves.enemies[0] = kSplitter;
  ASSERT_TRUE(waves.StartSpawning());
  // Each splitter dies as it comes, leaving a walker that goes at once: the list grows by two
  // for every release, so it holds the planned five long before the fifth splitter.
  int released = 0;
  // By instance id: a gone enemy's memory may come back for the next one.
  std::set<int> seen;
  ASSERT_TRUE(runUntil(
      [&] {
        for (auto& e : waves.spawnedEnemies) {
          if (!e) continue;
          if (auto* health = e->getComponent<game::EnemyHealth>()) {
            // insert reports true the first time an id is seen, so a splitter that is still there
            // on a later frame is not counted twice.
            if (seen.insert(e->instanceId()).second) ++released;
            // The check on its health keeps a splitter that is already dead from being hit again
            // before it is removed.
            if (health->currentHealth > 0.0f) health->takeDamage(100.0f, "Soldier", "physical", 0.0f);
          } else {
            engine::destroy(e.get());
          }
        }
        return waves.wave == 2;
      },
      30.0));
  // If the clear went by the length of the list, it would come after about three splitters,
  // because the walkers they leave behind count there too.
  EXPECT_EQ(released, 5) << "cleared only after the last of its five";
  // The spawner of the cleared wave releases nothing more, though the next wave is larger.
  runSeconds(10.0);
  EXPECT_TRUE(waves.spawnedEnemies.empty());
  EXPECT_EQ(engine::findObjectByName(std::string(kSplitter) + "(Clone)"), nullptr);
}

TEST_F(WaveCycleTest, ReturnOnTheFrameThatClearsWaveHundredStartsNoWaveBeforeTheWin) {
  game::waveGenerator& waves = battle();
  waves.wave = 100;
  ASSERT_TRUE(waves.StartSpawning());
  runSeconds(5.1);
  ASSERT_EQ(waves.spawnedEnemies.size(), 1u);
  killAll(waves);
  frames(1);  // the boss goes at the end of this frame
  ASSERT_EQ(waves.wave, 100);
  // The next frame clears the wave, turns the button on and reads the key.
  w().input().queueKey(engine::Key::ret, true);
  frames(1);
  w().input().queueKey(engine::Key::ret, false);
  EXPECT_EQ(waves.wave, 101);
  EXPECT_FALSE(waves.waveRunning) << "the key started wave 101 ahead of the win";
  frames(1);
  EXPECT_TRUE(base().isWon);
  runSeconds(3.0);
  EXPECT_TRUE(waves.spawnedEnemies.empty()) << "nothing spawns behind the win screen";
  // Lifts the hold that the win put on new waves; after this a click on the button starts wave
  // 101.
  waves.continueGame();
  ASSERT_TRUE(waves.nextWaveButton->scriptClick());
  EXPECT_TRUE(waves.waveRunning) << "after Continue the run goes on";
}

TEST_F(WaveCycleTest, TwoSidedWavesReleaseEachEnemyAtBothEndsAndClearOnlyOnceAllCame) {
  game::waveGenerator& waves = battle({.doubleSided = true});
  ASSERT_TRUE(waves.doubleSided);
  ASSERT_TRUE(waves.StartSpawning());
  std::vector<double> times;
  std::size_t seen = 0;
  int nearEnd = 0;
  int farEnd = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        // seen keeps its place between frames, so each released enemy is looked at once.
        for (; seen < waves.spawnedEnemies.size(); ++seen) {
          const auto& e = waves.spawnedEnemies[seen];
          // An exact comparison works because these enemies do not walk away from where they were
          // released.
          const bool far = e->transform()->position() == kFarEnd;
          EXPECT_EQ(e->getComponent<game::EnemyMovement>()->ReSetup, far);
          (far ? farEnd : nearEnd) += 1;
          // Only the near end is timed, so that the gaps measured are those between one pair and
          // the next.
          if (!far) times.push_back(engine::Time::time());
        }
        return seen >= 10;
      },
      20.0));
  EXPECT_EQ(nearEnd, 5);
  EXPECT_EQ(farEnd, 5);
  // Level 0 pauses 0 to 0.5 s, plus the base delay of 1 s.
  for (std::size_t i = 1; i < times.size(); ++i) {
    // The 0.02 s allows for a release falling on a frame rather than on the exact moment.
    EXPECT_GE(times[i] - times[i - 1], 1.0 - 0.02);
    EXPECT_LE(times[i] - times[i - 1], 1.5 + 0.02);
  }
  // Longer than the longest gap of 1.5 s, so an eleventh enemy would have come by now.
  runSeconds(3.0);
  EXPECT_EQ(waves.spawnedEnemies.size(), 10u);
  ASSERT_TRUE(playWave(waves));
}

TEST_F(WaveCycleTest, TheClearWaitsForEveryPlannedEnemyOfBothEnds) {
  game::waveGenerator& waves = battle({.doubleSided = true});
  ASSERT_TRUE(waves.StartSpawning());
  // Each pair is gone before the next comes: the wave only clears after the tenth.
  std::size_t released = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        // Gone enemies stay in the list until the clear empties it, so its greatest length is the
        // number released: five planned, at two ends each. It is read before the kill and the
        // check for the clear.
        released = std::max(released, waves.spawnedEnemies.size());
        killAll(waves);
        return waves.wave == 2;
      },
      20.0));
  EXPECT_EQ(released, 10u);
}

TEST_F(WaveCycleTest, LevelFourComesEverySixToNineAndAHalfSeconds) {
  game::waveGenerator& waves = battle();
  // The four lower levels are empty, so each entry in the list is a level 4 enemy and the gaps are
  // not mixed with those of faster levels.
  waves.waveSize = {0, 0, 0, 0, 6};
  ASSERT_TRUE(waves.StartSpawning());
  std::vector<double> times;
  ASSERT_TRUE(runUntil(
      [&] {
        if (waves.spawnedEnemies.size() > times.size()) times.push_back(engine::Time::time());
        return times.size() == 6;
      },
      80.0));
  // The first enemy waits out a pause as well, rather than coming at the start of the wave.
  EXPECT_GE(times[0], 6.0 - 0.02);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 6.0 - 0.02);
    EXPECT_LE(times[i] - times[i - 1], 9.5 + 0.02);
  }
}

// A clear pays 100, or 150 for kinds 3 and 8, less the upkeep: 150 - 30 = 120. The upkeep may push
// the money below zero, as 100 - 130 = -30 shows. Kinds 6 and 8 heal 5, but not past full health,
// so a base hurt by 2 gets 2 back.
TEST_F(WaveCycleTest, AClearPaysByBaseKindLessTheUpkeepAndHealsTheKindsThatHeal) {
  struct Case {
    int kind;
    int upkeep;
    float hurt;
    int paid;
    float healed;
  };
  const Case cases[] = {
      {0, 0, 10.0f, 100, 0.0f},  {3, 0, 10.0f, 150, 0.0f},  {8, 30, 10.0f, 120, 5.0f},
      {6, 0, 10.0f, 100, 5.0f},  {8, 0, 2.0f, 150, 2.0f},   {0, 130, 0.0f, -30, 0.0f},
  };
  for (const Case& c : cases) {
    restartWorld();
    game::playerStats::money = 0;
    game::waveGenerator& waves = battle({.baseKind = c.kind});
    // The upkeep is split over both cost fields, 30 as 15 and 15, so the payment comes out right
    // only if both are taken off.
    waves.reflectorCosts = c.upkeep / 2;
    waves.tempCosts = c.upkeep - c.upkeep / 2;
    base().currentHealth = base().maxHealth - c.hurt;
    ASSERT_TRUE(waves.StartSpawning());
    ASSERT_TRUE(playWave(waves));
    EXPECT_EQ(game::playerStats::money, c.paid) << "kind " << c.kind << ", upkeep " << c.upkeep;
    EXPECT_FLOAT_EQ(base().currentHealth, base().maxHealth - c.hurt + c.healed) << "kind " << c.kind;
  }
}

TEST_F(WaveCycleTest, AutoWaveStartsTheNextWaveAtTheClear) {
  engine::Prefs::setInt("AutoWave", 1);
  game::waveGenerator& waves = battle();
  ASSERT_TRUE(waves.StartSpawning());
  ASSERT_TRUE(playWave(waves));
  EXPECT_TRUE(waves.waveRunning);
  EXPECT_TRUE(waves.stillSpawning) << "wave 2 spawns at once";
  ASSERT_TRUE(playWave(waves));
  EXPECT_EQ(waves.wave, 3);
  // The defeat comes while wave 3 is running. That wave may still be cleared, but auto-wave must
  // not follow it with another.
  base().gameOver(false);
  ASSERT_TRUE(playWave(waves));
  EXPECT_FALSE(waves.waveRunning) << "no wave starts after the defeat";
  runSeconds(3.0);
  EXPECT_TRUE(waves.spawnedEnemies.empty());
}

TEST_F(WaveCycleTest, TheClearOfWaveHundredWinsAndTheRunGoesOnAfterTheContinue) {
  // Both ways of starting waves are tried, because each could slip past the win on its own:
  // auto-wave at the clear, or the player by the button.
  for (const int autoWave : {1, 0}) {
    restartWorld();
    // The experience lives in the preferences rather than in the world, so it is removed here for
    // the second round to count from nothing.
    engine::Prefs::deleteKey("xp");
    engine::Prefs::setInt("AutoWave", autoWave);
    game::waveGenerator& waves = battle();
    // Begins one wave early, so that wave 100 is reached and started the way a run would do it.
    waves.wave = 99;
    ASSERT_TRUE(waves.StartSpawning());
    ASSERT_TRUE(playWave(waves));
    if (!autoWave) {
      frames(1);
      ASSERT_TRUE(waves.nextWaveButton->gameObject()->activeSelf());
      ASSERT_TRUE(waves.nextWaveButton->scriptClick());
      EXPECT_FALSE(waves.nextWaveButton->gameObject()->activeSelf());
    }
    ASSERT_TRUE(playWave(waves)) << "the boss of wave 100, auto-wave " << autoWave;
    EXPECT_EQ(waves.wave, 101);
    EXPECT_FALSE(waves.waveRunning) << "wave 101 waits for the win (auto-wave " << autoWave << ")";
    // The win is declared on the frame after the clear, which is why waveRunning is checked before
    // this frame.
    frames(1);
    EXPECT_TRUE(waves.won);
    EXPECT_TRUE(waves.postponeAutoWaves);
    EXPECT_TRUE(base().isWon);
    EXPECT_FALSE(game::Base::gameIsEnded);
    frames(1);
    EXPECT_FALSE(waves.StartSpawning()) << "no wave while the win screen is up";
    EXPECT_TRUE(waves.nextWaveButton->gameObject()->activeSelf()) << "the run never stalls";

    // With auto-wave on, Continue starts the held-back wave itself; without it, the button has to
    // be clicked.
    waves.continueGame();
    if (!autoWave) {
      ASSERT_TRUE(waves.nextWaveButton->scriptClick());
    }
    EXPECT_TRUE(waves.waveRunning) << "auto-wave " << autoWave;
    ASSERT_TRUE(playWave(waves));
    EXPECT_EQ(waves.wave, 102);
    // Read after wave 101 was cleared too, so a second declaration of the win would show as a
    // larger amount.
    EXPECT_EQ(engine::Prefs::getInt("xp"), 200) << "declared once";
  }
}

TEST_F(WaveCycleTest, ARunAlreadyWonDoesNotWinAgain) {
  game::waveGenerator& waves = battle();
  waves.wave = 120;
  // Marks the win as already taken, as in a run that went on past wave 100. Without it the first
  // frame at wave 120 would declare a win and hold back the next wave.
  waves.won = true;
  frames(3);
  EXPECT_FALSE(base().isWon);
  EXPECT_FALSE(waves.postponeAutoWaves);
  EXPECT_TRUE(waves.StartSpawning());
}

TEST_F(WaveCycleTest, AWaveOfAnUnknownTemplateStillClears) {
  game::waveGenerator& waves = battle();
  // The release fails and is logged, but still counts towards the planned five. Otherwise the wave
  // would wait for enemies that cannot come, and the run would be stuck.
  waves.enemies[0] = "No Such Enemy";
  engine::Log::clear();
  ASSERT_TRUE(waves.StartSpawning());
  EXPECT_TRUE(runUntil([&] { return waves.wave == 2; }, 20.0));
  EXPECT_TRUE(engine::Log::contains("No Such Enemy"));
}

TEST_F(WaveCycleTest, ReturnPlacesTheTowerWhoseConfirmIsShownInsteadOfStartingAWave) {
  game::waveGenerator& waves = battle();
  engine::GameObject* hud = engine::ui::createCanvas("Placement");
  waves.confirmPlacementBtn = engine::ui::createButton("Confirm", hud->transform(), "Confirm", engine::Vec4(1.0f));
  int confirmed = 0;
  waves.confirmPlacementBtn->onClick.addListener([&confirmed] { ++confirmed; });
  // One frame sees the key go down and the next sees it released, so a second call counts as a new
  // press rather than a key held down.
  const auto press = [this] {
    w().input().queueKey(engine::Key::ret, true);
    frames(1);
    w().input().queueKey(engine::Key::ret, false);
    frames(1);
  };
  press();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(waves.waveRunning);
  // With the confirm button hidden, the same key goes back to starting the wave, and the confirm
  // count stays at one.
  waves.confirmPlacementBtn->gameObject()->setActive(false);
  press();
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(waves.waveRunning);
}
