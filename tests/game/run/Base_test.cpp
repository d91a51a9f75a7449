/*
 * Takes the player's base through a run: its start, the enemies that reach it, and the defeat or
 * win that pays out. The fixture writes the run's settings to the prefs, creates the save system
 * and a wave number, and then starts the base, which reads them. Tests drive it with takeDamage,
 * gameOver and win, or with enemies placed in its trigger, and read the results from the prefs,
 * the lifetime counters and the files written. Prefs outlive a world restart, so loops over cases
 * set or delete the keys they check.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/waveGenerator.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "support/worldFixture.h"

namespace {

// The defaults describe a plain run at wave 1, so a case names only what differs. Designated
// initialisers must follow the order of the fields.
struct BaseRun {
  int kind = 0;
  const char* enhancements = "";
  int wave = 1;
  bool hardcore = false;
  bool inflation = false;
  bool doubleSided = false;
};

}  // namespace

class BaseTest : public testsupport::WorldTest {
 protected:
  // A started base with the save system's counters and the wave number it reads.
  game::Base& base(const BaseRun& r = {}) {
    // Every setting is written, the defaults too; otherwise a hardcore case would carry over into
    // the plain one after it.
    engine::Prefs::setInt("base", r.kind);
    engine::Prefs::setString("enhancements", r.enhancements);
    engine::Prefs::setInt("hardcore", r.hardcore ? 1 : 0);
    engine::Prefs::setInt("inflation", r.inflation ? 1 : 0);
    engine::Prefs::setInt("doubleSided", r.doubleSided ? 1 : 0);
    // Each case counts on a profile of its own: a run's end writes the statistics file.
    engine::Files::remove(dataDir() + "/savedStats.json");
    // Has to exist before the base, whose start counts a played game in it.
    engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
    auto* waves = engine::GameObject::create("Wave Generator")->addComponent<game::waveGenerator>();
    // Disabled, it sends no waves and serves only as the holder of the wave number.
    waves->setEnabled(false);
    waves->wave = r.wave;
    if (r.hardcore) {
      auto* d = engine::GameObject::create("Debuffs")->addComponent<game::debuffs>();
      // Disabled, so the debuff set here by hand is the one that stays.
      d->setEnabled(false);
      d->applyDebuff = true;
      d->selectedDebuff = 4;
    }
    engine::GameObject* go = engine::GameObject::create("Base");
    auto* b = go->addComponent<game::Base>();
    auto* reach = go->addComponent<engine::BoxCollider>();
    reach->setTrigger(true);
    reach->setSize(engine::Vec3(1.2f));
    b->winScreen = engine::GameObject::create("Win Screen");
    // Hidden at first, so an active screen proves which end was reached.
    b->winScreen->setActive(false);
    b->gameLoseScreen = engine::GameObject::create("Lose Screen");
    b->gameLoseScreen->setActive(false);
    // The base's start sets its health in this frame, so tests that want another health change it
    // after this method returns.
    frames(1);
    return *b;
  }

  // An enemy that walks into the base's trigger at the next physics step.
  engine::Ref<engine::GameObject> arrive(float damage, bool boss) {
    engine::GameObject* go = engine::GameObject::create("Enemy");
    go->setTag("Enemy");
    auto* walk = go->addComponent<game::EnemyMovement>();
    // Without its own movement the enemy stays where it is created, which is inside the base's
    // trigger.
    walk->setEnabled(false);
    walk->damage = damage;
    walk->isBoss = boss;
    go->addComponent<engine::SphereCollider>()->setRadius(0.3f);
    // The reference turns false once the object is destroyed, which a plain pointer could not
    // show.
    return engine::Ref<engine::GameObject>(go);
  }

  static game::savingSystem& stats() { return *game::savingSystem::Instance; }
  // One letter per achievement, in the order they were earned.
  static std::string ready() { return engine::Prefs::getString("achievements_ready"); }
};

TEST_F(BaseTest, TheKindSetsTheHealthAndIsKeptForTheContinuedRun) {
  struct Case {
    int kind;
    const char* enhancements;
    float health;
    int storedKind;
  };
  // Kinds 12 and -1 do not exist: they fall back to kind 0 with its 50 health, and 0 is what gets
  // stored.
  const Case cases[] = {
      {0, "", 50.0f, 0},      {5, "", 150.0f, 5},        {7, "", 20.0f, 7},     {8, "/B10", 200.0f, 8},
      {2, "/B10", 100.0f, 2}, {3, "/B1", 50.0f, 3},      {12, "", 50.0f, 0},    {-1, "", 50.0f, 0},
  };
  for (const Case& c : cases) {
    restartWorld();
    // Cleared for each case, or the message of an earlier unknown kind would count for this one.
    engine::Log::clear();
    game::Base& b = base({.kind = c.kind, .enhancements = c.enhancements});
    EXPECT_FLOAT_EQ(b.maxHealth, c.health) << "kind " << c.kind << " " << c.enhancements;
    EXPECT_FLOAT_EQ(b.currentHealth, c.health) << "kind " << c.kind;
    EXPECT_EQ(b.baseIndex, c.storedKind);
    EXPECT_EQ(engine::Prefs::getInt("loadedBase"), c.storedKind);
    EXPECT_EQ(engine::Log::contains("does not exist"), c.kind != c.storedKind) << "kind " << c.kind;
    EXPECT_EQ(stats().gamesPlayed, 1);
  }
}

TEST_F(BaseTest, AContinuedRunTakesTheStoredKindAndBecomesReadyAfterTwoAndAHalfSeconds) {
  // The two prefs disagree on purpose: a continued run must follow loadedBase (5, with 150 health)
  // and not base.
  engine::Prefs::setInt("loadedBase", 5);
  engine::Prefs::setInt("base", 0);
  // The flags and the health are set inside the batch, so the base has them when it starts;
  // without them it would begin as a new run with full health.
  w().beginBatch();
  engine::GameObject* go = engine::GameObject::create("Base");
  auto* b = go->addComponent<game::Base>();
  b->loadedLevel = true;
  b->isLoadedLevel = true;
  b->currentHealth = 33.0f;
  w().endBatch();
  frames(1);
  EXPECT_EQ(b->baseIndex, 5);
  EXPECT_FLOAT_EQ(b->maxHealth, 150.0f);
  EXPECT_FLOAT_EQ(b->currentHealth, 33.0f) << "the run save brings the health";
  // 2.4 seconds stay just short of the limit, and the 0.2 that follow pass it.
  runSeconds(2.4);
  EXPECT_FALSE(b->isGenerated);
  runSeconds(0.2);
  EXPECT_TRUE(b->isGenerated);
}

TEST_F(BaseTest, EveryEnemyReachingTheBaseIsTakenAndKindSevenIsHurtOnlyByHalfOfThemAndAllBosses) {
  struct Case {
    int kind;
    bool boss;
    int lowest;
    int highest;
  };
  // A draw of 0..99 at most 50: 51 in 100.
  const Case cases[] = {{0, false, 200, 200}, {7, true, 200, 200}, {7, false, 75, 130}};
  for (const Case& c : cases) {
    restartWorld();
    game::Base& b = base({.kind = c.kind});
    // Far more than 200 hits of 1 can take, so no defeat interrupts the count.
    b.maxHealth = b.currentHealth = 1000.0f;
    std::vector<engine::Ref<engine::GameObject>> enemies;
    for (int i = 0; i < 200; ++i) enemies.push_back(arrive(1.0f, c.boss));
    frames(3);
    // The added half rounds to the nearest whole number, as the cast alone would cut 101.999 down
    // to 101.
    const int hits = static_cast<int>(1000.0f - b.currentHealth + 0.5f);
    EXPECT_GE(hits, c.lowest) << "kind " << c.kind << (c.boss ? " boss" : "");
    EXPECT_LE(hits, c.highest) << "kind " << c.kind << (c.boss ? " boss" : "");
    // Holds for the enemies that did no harm too: kind 7 spares the health but still removes the
    // enemy.
    for (const auto& e : enemies) EXPECT_FALSE(e) << "taken at the base";
  }
}

TEST_F(BaseTest, HitsAreIgnoredInTheEmergencyAndSomeAreDodgedWithTheEnhancements) {
  struct Case {
    const char* enhancements;
    bool emergency;
    int lowest;
    int highest;
  };
  // Dodged when a draw of 0..99 is at most 5 (6 in 100), or at most 10 with /B8 (11 in 100).
  const Case cases[] = {
      {"", false, 0, 0}, {"/B7", false, 30, 95}, {"/B7/B8", false, 75, 150}, {"/B8", false, 0, 0}, {"", true, 1000, 1000},
  };
  for (const Case& c : cases) {
    restartWorld();
    game::Base& b = base({.enhancements = c.enhancements});
    b.maxHealth = b.currentHealth = 5000.0f;
    b._emergency = c.emergency;
    for (int i = 0; i < 1000; ++i) b.takeDamage(1.0f);
    const int dodged = 1000 - static_cast<int>(5000.0f - b.currentHealth + 0.5f);
    EXPECT_GE(dodged, c.lowest) << c.enhancements;
    EXPECT_LE(dodged, c.highest) << c.enhancements;
  }
}

TEST_F(BaseTest, TheHealthBarShowsEachHitForTwoSecondsThenFades) {
  game::Base& b = base();
  engine::GameObject* barObject = engine::GameObject::create("Bar");
  // The bar is only read through its opacity here.
  b.fadingCanvasGroup = barObject->addComponent<game::healthBar>();
  // One component plays both parts, the slider value and the opacity.
  b.slider = b.fadingCanvasGroup;
  // Set by hand because the base started before there was a bar.
  b.slider->setMaxValue(b.maxHealth);
  b.takeDamage(10.0f);
  EXPECT_FLOAT_EQ(b.slider->value(), 40.0f);
  runSeconds(1.5);
  EXPECT_FLOAT_EQ(b.fadingCanvasGroup->alpha(), 1.0f);
  b.takeDamage(1.0f);
  // 3.4 seconds after the first hit but only 1.9 after the second: still opaque only if the second
  // hit restarted the two seconds. The next 1.3 seconds cover the rest of the display and the
  // whole fade.
  runSeconds(1.9);
  EXPECT_FLOAT_EQ(b.fadingCanvasGroup->alpha(), 1.0f) << "the second hit started the display anew";
  runSeconds(1.3);
  EXPECT_FLOAT_EQ(b.fadingCanvasGroup->alpha(), 0.0f);
}

TEST_F(BaseTest, ADefeatEndsTheGameOnceAndPaysXpByWaveAndModifiers) {
  struct Case {
    BaseRun run;
    int xp;
  };
  // The rows follow (wave - 1) times one plus the number of modifiers: wave 37 with two gives 36 *
  // 3 = 108, wave 5 with three gives 4 * 4 = 16, and wave 1 pays nothing.
  const Case cases[] = {
      {{.wave = 37, .hardcore = true, .doubleSided = true}, 108},
      {{.wave = 1}, 0},
      {{.wave = 10}, 9},
      {{.wave = 5, .hardcore = true, .inflation = true, .doubleSided = true}, 16},
  };
  for (const Case& c : cases) {
    restartWorld();
    // Starting from 4 shows that the xp is added, not overwritten.
    engine::Prefs::setInt("xp", 4);
    game::Base& b = base(c.run);
    b.takeDamage(b.maxHealth);
    EXPECT_TRUE(b.isGameOver);
    EXPECT_TRUE(game::Base::gameIsEnded);
    EXPECT_TRUE(b.gameLoseScreen->activeSelf());
    EXPECT_EQ(engine::Prefs::getInt("xp"), 4 + c.xp) << "wave " << c.run.wave;
    EXPECT_EQ(stats().loses, 1);
    EXPECT_EQ(stats().totalWaves, c.run.wave);
    // Neither another hit nor a direct call may count or pay the defeat again.
    b.takeDamage(10.0f);
    b.gameOver(false);
    EXPECT_EQ(stats().loses, 1) << "once";
    EXPECT_EQ(engine::Prefs::getInt("xp"), 4 + c.xp);
  }
}

TEST_F(BaseTest, TheThousandthDefeatEarnsItsAchievement) {
  game::Base& b = base();
  stats().loses = 999;
  b.gameOver(false);
  EXPECT_EQ(ready(), "k");
}

TEST_F(BaseTest, AWinPaysXpByModifiersWithTheirLettersAndTheRunRewards) {
  struct Case {
    BaseRun run;
    int xp;
    const char* letters;
  };
  // A win pays 100 plus wave - 1, times one plus the modifiers: wave 121 double-sided gives (100 +
  // 120) * 2 = 440. Letters b, c and d stand for hardcore, inflation and double-sided, e needs all
  // three, and a comes with every win.
  const Case cases[] = {
      {{.wave = 101}, 200, "a"},
      {{.wave = 101, .hardcore = true, .inflation = true, .doubleSided = true}, 800, "bcdea"},
      {{.wave = 101, .hardcore = true, .doubleSided = true}, 600, "bda"},
      {{.wave = 101, .inflation = true}, 400, "ca"},
      {{.wave = 121, .doubleSided = true}, 440, "da"},
  };
  for (const Case& c : cases) {
    restartWorld();
    engine::Prefs::deleteKey("xp");
    engine::Prefs::deleteKey("achievements_ready");
    engine::Prefs::setString("rewards", "10/20/30/40");
    // One lunarium is already owned, so the 11 expected below shows the reward being added.
    engine::Prefs::setInt("lunarium", 1);
    for (const char* key : {"emberstone", "hydrolith", "vandix"}) engine::Prefs::deleteKey(key);
    game::Base& b = base(c.run);
    b.win();
    EXPECT_TRUE(b.isWon);
    EXPECT_TRUE(b.winScreen->activeSelf());
    EXPECT_FALSE(game::Base::gameIsEnded) << "the game goes on";
    EXPECT_EQ(engine::Prefs::getInt("xp"), c.xp) << c.letters;
    EXPECT_EQ(ready(), c.letters);
    EXPECT_EQ(engine::Prefs::getInt("lunarium"), 11);
    EXPECT_EQ(engine::Prefs::getInt("emberstone"), 20);
    EXPECT_EQ(engine::Prefs::getInt("hydrolith"), 30);
    EXPECT_EQ(engine::Prefs::getInt("vandix"), 40);
    EXPECT_EQ(engine::Prefs::getInt("firstWin"), 1);
    EXPECT_EQ(stats().wins, 1);
    EXPECT_EQ(stats().totalWaves, c.run.wave);
    EXPECT_EQ(b.loggedWaves, c.run.wave);
    b.win();
    EXPECT_EQ(stats().wins, 1) << "once";
  }
}

TEST_F(BaseTest, AWinCountsOnlyTheWavesAfterItIntoALaterDefeat) {
  game::Base& b = base({.wave = 101});
  b.win();
  game::waveGenerator::Instance->wave = 130;
  b.gameOver(false);
  EXPECT_EQ(stats().totalWaves, 130);
  // The win paid 100 + 100 and the defeat pays 130 - 1 = 129 on top. The wave count is 101 + 29 =
  // 130, since the win had already logged the first 101.
  EXPECT_EQ(engine::Prefs::getInt("xp"), 200 + 129);
}

TEST_F(BaseTest, NoWinAfterTheDefeat) {
  game::Base& b = base({.wave = 101});
  b.gameOver(false);
  b.win();
  EXPECT_FALSE(b.isWon);
  EXPECT_EQ(stats().wins, 0);
}

TEST_F(BaseTest, TheWinsAchievementsFollowTheLifetimeCounters) {
  struct Case {
    int wins, loses, gamesPlayed, totalWaves, towersPlaced;
    const char* letters;
  };
  // The win itself adds one win and its waves; the base's start one game.
  const Case cases[] = {
      {99, 0, 0, 0, 0, "ha"},          {0, 0, 9, 0, 25, "ai"},        {0, 0, 9, 899, 0, "aj"},
      {4, 5, 9, 100, 0, "an"},         {4, 5, 8, 100, 19, "a"},
  };
  for (const Case& c : cases) {
    restartWorld();
    engine::Prefs::deleteKey("achievements_ready");
    game::Base& b = base({.wave = 101});
    stats().wins = c.wins;
    stats().loses = c.loses;
    // Added, not assigned, because the base's start has already counted one game.
    stats().gamesPlayed += c.gamesPlayed;
    stats().totalWaves = c.totalWaves;
    b.towersPlaced = c.towersPlaced;
    b.win();
    EXPECT_EQ(ready(), c.letters) << c.wins << " wins, " << c.gamesPlayed << " games";
  }
}

TEST_F(BaseTest, RewardsThatDoNotParsePayOnlyTheirReadableAmounts) {
  struct Case {
    const char* text;
    std::array<int, 4> amounts;
    bool valid;
  };
  // Each part keeps its place: an unreadable, fractional or too large number becomes 0 without
  // shifting the others. Missing or extra parts make the text invalid but leave the readable
  // amounts, while an empty text is valid and pays nothing.
  const Case cases[] = {
      {"10/20/30/40", {10, 20, 30, 40}, true}, {"", {0, 0, 0, 0}, true},
      {"10/x/30/40", {10, 0, 30, 40}, false},  {"10/20", {10, 20, 0, 0}, false},
      {"1/2/3/4/5", {1, 2, 3, 4}, false},      {"1.5/2/3/4", {0, 2, 3, 4}, false},
      {"-3/2/3/99999999999", {-3, 2, 3, 0}, false},
  };
  for (const Case& c : cases) {
    const game::runRewards r = game::runRewards::parse(c.text);
    EXPECT_EQ(r.amounts, c.amounts) << c.text;
    EXPECT_EQ(r.valid, c.valid) << c.text;
  }
  engine::Prefs::setString("rewards", "7/seven");
  engine::Log::clear();
  game::Base& b = base({.wave = 101});
  b.win();
  // The first amount is lunarium and the fourth vandix, so the 7 is paid although the text as a
  // whole is invalid.
  EXPECT_EQ(engine::Prefs::getInt("lunarium"), 7);
  EXPECT_EQ(engine::Prefs::getInt("vandix"), 0);
  EXPECT_TRUE(engine::Log::contains("Run rewards \"7/seven\""));
}

TEST_F(BaseTest, TheEndOfARunWritesTheTowerXpAndTheCountersItRaised) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won);
    // Removed so that the file read below can only come from this run; base() does the same for
    // the statistics.
    engine::Files::remove(dataDir() + "/towersXp.json");
    game::Base& b = base({.wave = 101});
    auto* xp = engine::GameObject::create("Tower XP")->addComponent<game::savingTowerXp>();
    xp->towersXp["Laser"] = 9;
    if (won) {
      b.win();
    } else {
      b.gameOver(false);
    }
    const auto counters = nlohmann::json::parse(engine::Files::read(dataDir() + "/savedStats.json").value_or("{}"));
    EXPECT_EQ(counters["wins"], won ? 1 : 0);
    EXPECT_EQ(counters["loses"], won ? 0 : 1);
    EXPECT_EQ(counters["totalWaves"], 101);
    const auto file = nlohmann::json::parse(engine::Files::read(dataDir() + "/towersXp.json").value_or("{}"));
    EXPECT_EQ(file["towersXp"]["serializedKvps"][0]["Value"], 9);
  }
}
