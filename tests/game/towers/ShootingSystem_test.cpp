/*
 * Drives complete guns against placed enemies and measures what arrives: the times of hits, the
 * health lost, and the objects and sounds that appear. The fixture places enemies and guns, a Rig
 * holds a gun's common values, and its callback sets the rest on the ShootingSystem. The game then
 * runs for a given time, and each timing is worked out from the fixed step of 0.02 s. The cases
 * cover firing rhythm, reloads, first-shot delays, shields, blasts, beams, damage bonuses and
 * effects.
 */
#include "game/towers/ShootingSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyMovement.h"
#include "game/towers/Bullet.h"
#include "game/ui/audioPlayer.h"
#include "support/towerFixture.h"

namespace {

using towertest::Foe;
using towertest::Rig;

// A bare object is enough, because the tests look just for its clone by name. The same constant
// registers the template and names it to the gun, so the two cannot drift apart.
constexpr const char* kTestBlast = "Test Blast";
const engine::TemplateRegistration kBlast(kTestBlast, [] { return engine::GameObject::create(kTestBlast); });

constexpr const char* kTestImpact = "Test Impact";
const engine::TemplateRegistration kImpact(kTestImpact, [] { return engine::GameObject::create(kTestImpact); });
constexpr const char* kTestTracer = "Test Tracer";
const engine::TemplateRegistration kTracer(kTestTracer, [] {
  engine::GameObject* go = engine::GameObject::create(kTestTracer);
  auto* b = go->addComponent<game::Bullet>();
  b->isAnimation = true;
  // Slow enough to be seen on its way.
  b->speed = 0.1f;
  return go;
});

// Turns hit logs and health into numbers the tests can compare. Timing tests use the gaps between
// hits, which leaves out the time a gun needs to find its first target.
class ShootingSystemTest : public towertest::TowerTest {
 protected:
  // Gaps between consecutive hits.
  static std::vector<float> gaps(const std::vector<float>& times) {
    // Starts at the second entry, so an empty log or a single hit gives an empty list. Callers
    // assert the number of gaps before they rely on them.
    std::vector<float> out;
    for (std::size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
    return out;
  }
  float lost(const game::EnemyHealth* e) const { return e->maxHealth - e->currentHealth; }
};

// A fire rate of 0.6 gives hits 0.66 s apart, which is 33 steps of 0.02. Changing when the
// countdown is reset or tested moves this figure.
TEST_F(ShootingSystemTest, ShotsComeFireRatePlusAStepApartAtTheFixedStep) {
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}});
  gun(engine::Vec3(0.0f), Rig{.fireRate = 0.6f});
  towertest::HitLog* log = logHits(e);
  runSeconds(3.0);
  const std::vector<float> g = gaps(log->times);
  // Without this the loop below would pass on a gun that did not fire.
  ASSERT_GE(g.size(), 3u);
  for (const float gap : g) EXPECT_NEAR(gap, 0.66f, 1e-3f);
}

// Three shots have two gaps of 0.66 between them, then comes the reload, then the next magazine.
// The five gaps add up to about 4.67 s, so 6.5 s leaves room for finding the target.
TEST_F(ShootingSystemTest, AMagazineFiresItsShotsThenReloads) {
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}});
  gun(engine::Vec3(0.0f), Rig{.fireRate = 0.6f, .gun = [](game::ShootingSystem& g) {
                                g.multipleShots = true;
                                g.shotCount = 3;
                                g.reloadDelay = 2.0f;
                              }});
  towertest::HitLog* log = logHits(e);
  runSeconds(6.5);
  const std::vector<float> g = gaps(log->times);
  // Fatal, because the loop below indexes five entries.
  ASSERT_GE(g.size(), 5u);
  // The reload starts at the step after the magazine's last shot.
  const std::vector<float> expected{0.66f, 0.66f, 2.03f, 0.66f, 0.66f};
  // The reload's 2 s count down in steps of 0.02 and land on the step or the one after.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(g[i], expected[i], 0.015f) << "gap " << i;
}

// An idle gun's countdown stops at 0 and does not run below it; a negative value would be a debt
// paid off in a burst when an enemy appears.
TEST_F(ShootingSystemTest, TheCountdownWaitsWhileThereIsNoTarget) {
  game::ShootingSystem* shot = gun(engine::Vec3(0.0f), Rig{.fireRate = 0.6f});
  runSeconds(1.0);
  EXPECT_FLOAT_EQ(shot->fireCountdown, 0.0f);
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}});
  // Shorter than the 0.66 between shots, so more than 1 health lost would mean shots had been
  // saved up.
  runSeconds(0.55);
  // Acquired at a check and fired in the same step: one shot, not a backlog.
  EXPECT_FLOAT_EQ(lost(e), 1.0f);
}

// isFirstShot is true while a shot is still to be skipped and turns false when that has happened.
// The test follows it through one long engagement, a break, and a second engagement.
TEST_F(ShootingSystemTest, TheFirstShotOfEachEngagementIsSkipped) {
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}});
  game::ShootingSystem* shot =
      gun(engine::Vec3(0.0f), Rig{.fireRate = 0.6f, .gun = [](game::ShootingSystem& g) { g.firstShotDelay = true; }});
  towertest::HitLog* log = logHits(e);
  frames(2);
  EXPECT_FALSE(shot->isFirstShot);
  EXPECT_FLOAT_EQ(lost(e), 0.0f);
  // The skipped shot comes at the start, so the hits fall about 0.66, 1.32, 1.98 and 2.64 s later;
  // a fifth would need 3.3 s.
  runSeconds(3.0);
  // Only the first shot of a long engagement is lost.
  EXPECT_EQ(log->times.size(), 4u);

  // Out of sight long enough for the watch to see no target twice: a new engagement.
  e->transform()->setPosition({40.0f, 0.6f, 0.0f});
  runSeconds(2.5);
  EXPECT_TRUE(shot->isFirstShot);
  // Counted while the target is away, as the baseline for the second engagement.
  const std::size_t engaged = log->times.size();
  e->transform()->setPosition({2.0f, 0.6f, 0.0f});
  // The limit of 120 frames makes a shot that is not skipped fail at the assertion below instead
  // of hanging the test.
  for (int i = 0; i < 120 && shot->isFirstShot; ++i) frames(1);
  ASSERT_FALSE(shot->isFirstShot);
  EXPECT_EQ(log->times.size(), engaged);
  runSeconds(0.7);
  EXPECT_EQ(log->times.size(), engaged + 1);
}

// In each row the target leaves at 1.2, after the look at 1 s. Back at 1.8, it is seen at 2 s.
// Back at 2.3, it was missed at 2 s but is there again at 2.5. Back at 2.7, it was missed at both
// looks, and this alone starts a new engagement.
TEST_F(ShootingSystemTest, ANewEngagementNeedsNoTargetAtAWatchCheckAndStillHalfASecondLater) {
  struct Case {
    const char* what;
    // Seconds after the skipped shot when the target goes and comes back; the watch looks at
    // 1 s, then every second while there is a target, and 0.5 s after a check that saw none.
    double gone, back;
    bool newEngagement;
  };
  const Case cases[]{
      {"back before the second look", 1.2, 2.3, false},
      {"still gone at the second look", 1.2, 2.7, true},
      {"never gone at a check", 1.2, 1.8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}});
    game::ShootingSystem* shot =
        gun(engine::Vec3(0.0f), Rig{.gun = [](game::ShootingSystem& g) { g.firstShotDelay = true; }});
    game::Targeting* aim = shot->targetingScript;
    frames(1);
    // The test moves the target by hand: the checks are frozen.
    aim->stutter = true;
    aim->target = e->gameObject();
    while (shot->isFirstShot) frames(1);
    // The moment of the skipped shot is the zero point for the times in the table.
    const double skipped = engine::Time::time();
    // Remembers that the flag was raised at some frame, since it drops again as soon as the next
    // first shot is skipped.
    bool rearmed = false;
    // Takes a time counted from the skipped shot, not a duration, so successive calls follow the
    // table's values directly.
    auto until = [&](double at) {
      while (engine::Time::time() < skipped + at) {
        frames(1);
        rearmed = rearmed || shot->isFirstShot;
      }
    };
    until(c.gone);
    aim->target.reset();
    until(c.back);
    aim->target = e->gameObject();
    // Runs on well past the look at 2.5 s, so a late re-arming is caught as well.
    until(4.0);
    EXPECT_EQ(rearmed, c.newEngagement);
  }
}

// A shot is charged when the roll is at or below a chance: 5 with A7, 15 with A7 and A10 together,
// nothing with A10 alone. The charger's own chance counts beside these, so a roll of 20 passes
// with a charger of 30 despite A7. A charger of 0 gives no chance, not even for a roll of 0.
TEST_F(ShootingSystemTest, ChargeRollsAgainstShields) {
  struct Case {
    int roll;
    bool a7, a10;
    int charger;
    bool charged;
  };
  const std::vector<Case> cases{
      {0, true, true, 0, true},    {15, true, true, 0, true},  {16, true, true, 0, false},
      {5, true, false, 0, true},   {6, true, false, 0, false}, {0, false, true, 0, false},
      {30, false, false, 30, true}, {31, false, false, 30, false},
      // An enhancement never takes the charger's chance away.
      {20, true, false, 30, true}, {0, false, false, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::ShootingSystem::chargesShield(c.roll, c.a7, c.a10, c.charger), c.charged)
        << "roll " << c.roll << " A7 " << c.a7 << " A10 " << c.a10 << " charger " << c.charger;
  }
  int charged = 0;
  // Goes through the 101 rolls from 0 to 100; those from 0 to 15 pass, which makes 16.
  for (int roll = 0; roll <= 100; ++roll) charged += game::ShootingSystem::chargesShield(roll, true, true, 0) ? 1 : 0;
  EXPECT_EQ(charged, 16);
}

// Two things let damage through a shield here: a laser shot, or a gun standing inside the dome.
// Direct hits and blasts take the same rule.
TEST_F(ShootingSystemTest, ShieldsStopUnchargedShotsDirectAndExplosive) {
  struct Case {
    const char* what;
    bool explosive, laserShot, insideShield, hurt;
  };
  const std::vector<Case> cases{
      {"direct", false, false, false, false},
      {"explosive", true, false, false, false},
      {"direct laser shot", false, true, false, true},
      {"explosive laser shot", true, true, false, true},
      {"direct from inside the dome", false, false, true, true},
  };
  // Switched on because the explosive rows look for the blast object, which is an effect.
  engine::Prefs::setInt("EffectsEnabled", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}, .abilities = [](game::EnemyAbilities& a) { a.shield = true; }});
    gun(engine::Vec3(0.0f), Rig{.damage = 5.0f, .gun = [&c](game::ShootingSystem& g) {
                                  g.explosionRadius = c.explosive ? 1.0f : 0.0f;
                                  g.explosionEffect = kTestBlast;
                                  g.laserShot = c.laserShot;
                                  g.insideShield = c.insideShield;
                                }});
    runSeconds(1.5);
    EXPECT_EQ(lost(e) > 0.0f, c.hurt);
    if (c.explosive) {
      // The blast shows whether or not the shield holds.
      EXPECT_NE(engine::findObjectByName(std::string(kTestBlast) + "(Clone)"), nullptr);
    }
  }
}

// Damage is counted per enemy and not per collider: the aimed enemy has two and must lose 4, not
// 8. The second enemy is 0.6 from the impact, inside the radius of 1, and the third is 2.5 away.
// The long fire rate leaves room for a single shot in half a second.
TEST_F(ShootingSystemTest, AnExplosionHitsEveryEnemyInReachOnceWhateverItsColliders) {
  game::EnemyHealth* aimed = foe({.at = {2.0f, 0.6f, 0.0f}});
  // A second collider on the same enemy, and an enemy in reach with none of the others.
  aimed->gameObject()->addComponent<engine::SphereCollider>()->setRadius(0.5f);
  game::EnemyHealth* near = foe({.at = {2.6f, 0.6f, 0.0f}});
  game::EnemyHealth* far = foe({.at = {4.5f, 0.6f, 0.0f}});
  gun(engine::Vec3(0.0f), Rig{.fireRate = 5.0f, .damage = 4.0f, .gun = [](game::ShootingSystem& g) {
                                g.explosionRadius = 1.0f;
                              }});
  runSeconds(0.5);
  EXPECT_FLOAT_EQ(lost(aimed), 4.0f);
  EXPECT_FLOAT_EQ(lost(near), 4.0f);
  EXPECT_FLOAT_EQ(lost(far), 0.0f);
}

// In one second the ramp climbs from 2 by about 10, so the gun is hot when the first target
// leaves. A second target then has to be met with the starting value.
TEST_F(ShootingSystemTest, TheHeatRampRestartsOnEveryNewTarget) {
  game::EnemyHealth* a = foe({.at = {2.0f, 0.6f, 0.0f}});
  game::ShootingSystem* shot = gun(engine::Vec3(0.0f), Rig{.gun = [](game::ShootingSystem& g) {
                                     g.useLaser = true;
                                     g.DamagePerSecond = 2.0f;
                                     g.infernoEffectPrscnd = 10.0f;
                                     g.maxdamagePerSecond = 100.0f;
                                   }});
  runSeconds(1.0);
  EXPECT_GT(shot->DamagePerSecond, 10.0f);
  a->transform()->setPosition({40.0f, 0.6f, 0.0f});
  runSeconds(0.6);
  // Makes sure the gun has let go of the first target; otherwise the second one would not count as
  // new.
  ASSERT_EQ(shot->targetingScript->target.get(), nullptr);
  game::EnemyHealth* b = foe({.at = {-2.0f, 0.6f, 0.0f}});
  towertest::HitLog* log = logHits(b);
  while (log->times.empty()) frames(1);
  // Its first hits come from the start of the ramp, not from the heat built on the one before.
  EXPECT_LT(lost(b), 2.0f * 0.1f);
  // Starting from 2 and growing by 10 a second, staying below 4 means less than 0.2 s of ramp has
  // passed.
  EXPECT_LT(shot->DamagePerSecond, 4.0f);
}

// From 1 the maximum of 5 is passed after about 0.4 s, so two seconds also show that the growth
// then stops.
TEST_F(ShootingSystemTest, TheBeamRampStopsOnceItPassesItsMaximum) {
  foe({.at = {2.0f, 0.6f, 0.0f}});
  game::ShootingSystem* shot = gun(engine::Vec3(0.0f), Rig{.gun = [](game::ShootingSystem& g) {
                                     g.useLaser = true;
                                     g.DamagePerSecond = 1.0f;
                                     g.infernoEffectPrscnd = 10.0f;
                                     g.maxdamagePerSecond = 5.0f;
                                   }});
  runSeconds(2.0);
  // It grows while at or below the maximum, so it ends one step's growth above it at most.
  EXPECT_GT(shot->DamagePerSecond, 5.0f);
  // One step adds 10 * 0.02 = 0.2, which puts the highest possible end value at 5.2; the last term
  // allows for float rounding.
  EXPECT_LE(shot->DamagePerSecond, 5.0f + 10.0f * 0.02f + 1e-4f);
}

// The beam names itself as the source of damage with a fixed word, where a bullet passes on the
// tower's name.
TEST_F(ShootingSystemTest, TheBeamSlowsItsTargetAndNamesTheLaserAsTheSource) {
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}, .point = 0});
  gun(engine::Vec3(0.0f), Rig{.gun = [](game::ShootingSystem& g) {
        g.useLaser = true;
        g.DamagePerSecond = 3.0f;
        g.slowingEffectPrcnt = 0.5f;
      }});
  runSeconds(1.0);
  EXPECT_GT(lost(e), 0.0f);
  EXPECT_EQ(e->sourceOfDeath, "Laser");
}

// Debuff 3 takes 6 down to 4. "/A3" adds a tenth to a gun marked cannon and "/H4" a tenth to one
// marked isWb; the bonuses multiply, so the last row gives 4 * 1.1 * 1.1 = 4.84. The first row has
// both marks but no enhancement and stays at 6.
TEST_F(ShootingSystemTest, DebuffAndEnhancementsSetTheDamageBaseline) {
  struct Case {
    int debuff;
    const char* enhancements;
    bool cannon, wb;
    float damage;
  };
  const std::vector<Case> cases{
      {-1, "", true, true, 6.0f},        {3, "", false, false, 4.0f},        {-1, "/A3", true, false, 6.6f},
      {-1, "/A3", false, false, 6.0f},   {-1, "/H4", false, true, 6.6f},     {3, "/A3/H4", true, true, 4.0f * 1.21f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("debuff ") + std::to_string(c.debuff) + " '" + c.enhancements + "'");
    // Stored before the gun is created, which works out its damage as it starts.
    engine::Prefs::setString("enhancements", c.enhancements);
    rebattle({.debuff = c.debuff});
    game::ShootingSystem* shot = gun(engine::Vec3(0.0f), Rig{.fireRate = 0.8f, .damage = 6.0f, .gun = [&c](game::ShootingSystem& g) {
                                       g.cannon = c.cannon;
                                       g.isWb = c.wb;
                                     }});
    frames(1);
    EXPECT_NEAR(shot->damage, c.damage, 1e-4f);
    // The saved baseline must already contain the debuff and the bonuses, or a later return to it
    // would lose them.
    EXPECT_NEAR(shot->savedDamage, c.damage, 1e-4f);
    EXPECT_FLOAT_EQ(shot->savedFireRate, 0.8f);
    EXPECT_FLOAT_EQ(shot->minRate, 0.2f);
  }
}

// A chance of 100 takes the luck out of the test. The enemy shrugs off plain physical hits, so
// lost health shows that the charge reached the damage step and not just the flag.
TEST_F(ShootingSystemTest, AChargedAbilityShotStaysCharged) {
  game::EnemyHealth* e = foe({.at = {2.0f, 0.6f, 0.0f}, .abilities = [](game::EnemyAbilities& a) { a.physical = true; }});
  game::ShootingSystem* shot = gun(engine::Vec3(0.0f), Rig{.damage = 2.0f, .gun = [](game::ShootingSystem& g) {
                                     g.chanceToBeChargedAbility = 100;
                                   }});
  runSeconds(1.0);
  EXPECT_TRUE(shot->isChargedAbility);
  // Immune to plain physical hits, it takes the charged ones.
  EXPECT_GT(lost(e), 0.0f);
}

// The last three columns say what may appear at that speed and with those settings. The gun fires
// as usual in each row; just the decoration is switched.
TEST_F(ShootingSystemTest, FlashesParticlesAndTracersFollowTheSettingsAndTheGameSpeed) {
  struct Case {
    float timeScale;
    int effects, particles, quality, optimize;
    bool flash, impact, tracer;
  };
  // Rows are best read in pairs. At speed 4, optimize hides the flash and the impact but keeps the
  // tracer; at speed 2 it hides nothing. At speed 6 the impact is gone even without optimize.
  // Effects off removes flash and tracer, while particles and quality at 0 remove impact and
  // tracer.
  const std::vector<Case> cases{
      {1.0f, 1, 1, 2, 0, true, true, true},     {1.0f, 0, 1, 2, 0, false, true, false},
      {1.0f, 1, 0, 0, 0, true, false, false},   {4.0f, 1, 1, 2, 0, true, true, true},
      {4.0f, 1, 1, 2, 1, false, false, true},   {6.0f, 1, 1, 2, 0, true, false, true},
      {2.0f, 1, 1, 2, 1, true, true, true},     {3.0f, 1, 1, 1, 1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.timeScale) + " effects " + std::to_string(c.effects) + " particles " +
                 std::to_string(c.particles) + " quality " + std::to_string(c.quality) + " optimize " +
                 std::to_string(c.optimize));
    rebattle();
    engine::Prefs::setInt("EffectsEnabled", c.effects);
    engine::Prefs::setInt("ParticlesEnabled", c.particles);
    engine::Prefs::setInt("QualityIndex", c.quality);
    engine::Prefs::setInt("optimizeSpeed", c.optimize);
    engine::GameObject* flash = engine::GameObject::create("Flash");
    // Hidden at first, so seeing it active later means the gun turned it on.
    flash->setActive(false);
    foe({.at = {2.0f, 0.6f, 0.0f}});
    gun(engine::Vec3(0.0f), Rig{.fireRate = 5.0f, .gun = [flash](game::ShootingSystem& g) {
                                  g.muzzleAnimation = flash;
                                  g.impactParticles = kTestImpact;
                                  g.bulletEffect = kTestTracer;
                                }});
    engine::Time::setTimeScale(c.timeScale);
    bool flashed = false;
    bool impact = false;
    bool tracer = false;
    // Looks after each frame and remembers a sighting, because a flash or an impact may be gone
    // again by the end of the run.
    for (int i = 0; i < 20; ++i) {
      frames(1);
      flashed = flashed || flash->activeSelf();
      impact = impact || engine::findObjectByName(std::string(kTestImpact) + "(Clone)");
      tracer = tracer || engine::findObjectByName(std::string(kTestTracer) + "(Clone)");
    }
    // Put back before the checks, so neither the next row nor a later test runs at this row's
    // speed.
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(flashed, c.flash);
    EXPECT_EQ(impact, c.impact);
    EXPECT_EQ(tracer, c.tracer);
  }
}

// Both guns share the single flame loop of the audio player. One has an enemy in reach, the other
// stands 40 units away without a target and must not silence the sound for both.
TEST_F(ShootingSystemTest, AnIdleFlamethrowerLeavesTheFlameSoundOfAFiringOne) {
  // Created and run for a frame ahead of the guns, so the shared audio player is there when they
  // begin to use it.
  engine::instantiate("Sound Hub");
  frames(1);
  foe({.at = {2.0f, 0.6f, 0.0f}});
  auto flames = [](game::ShootingSystem& g) { g.useFlames = true; };
  gun(engine::Vec3(0.0f), Rig{.gun = flames});
  gun({40.0f, 0.0f, 0.0f}, Rig{.gun = flames});
  runSeconds(0.6);
  engine::AudioSource* loop = game::audioPlayer::Instance->flames;
  ASSERT_NE(loop, nullptr);
  // Checked frame by frame, since two guns fighting over the loop could leave it playing at one
  // moment and stopped at the next.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_TRUE(loop->isPlaying()) << "frame " << i;
  }
}

}  // namespace
