/*
 * Fires single projectiles at placed enemies and judges the outcome by the health lost and by
 * whether the projectile still exists. A shot is described by a small set of values, built into a
 * live bullet and then sent at its target, after which the test runs frames. The cases cover
 * homing, blasts on the way, shields and domes, harmless tracers, and targets that disappear in
 * flight. Positions are chosen so that a wrong blast or a missed one would show up in some enemy's
 * health.
 */
#include "game/towers/Bullet.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/shield.h"
#include "support/towerFixture.h"

namespace {

using towertest::Foe;

// Walks its object along +z at a steady pace, as an enemy on the path does.
class Stroll : public engine::Component {
 public:
  // Units per second; scaled by the frame time, so the distance covered does not depend on the
  // number of frames.
  float speed = 3.0f;
  void Update() override {
    transform()->translate({0.0f, 0.0f, speed * engine::Time::deltaTime()}, true);
  }
};

// The defaults describe a plain shot that costs 5 health. Tests name just the values they change.
struct Shot {
  float speed = 10.0f;
  float damage = 5.0f;
  float explosionRadius = 0.0f;
  bool isAnimation = false;
  bool isCharged = false;
  bool airSupport = false;
};

class BulletTest : public towertest::TowerTest {
 protected:
  // The fields are filled in between beginBatch and endBatch, and Seek comes last, when the bullet
  // is complete. Seek may destroy the bullet at once, as with a shielded target, so the result may
  // already be marked destroyed. Tests that run frames and then ask whether it still exists keep
  // it in a Ref.
  game::Bullet* fire(const engine::Vec3& from, engine::GameObject* target, const Shot& s) {
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Shot");
    go->transform()->setPosition(from);
    auto* b = go->addComponent<game::Bullet>();
    b->speed = s.speed;
    b->damage = s.damage;
    b->explosionRadius = s.explosionRadius;
    b->isAnimation = s.isAnimation;
    b->isCharged = s.isCharged;
    b->airSupport = s.airSupport;
    b->shootSource = "Soldier";
    w().endBatch();
    b->Seek(target);
    return b;
  }
  float lost(const game::EnemyHealth* e) const { return e->maxHealth - e->currentHealth; }
  // The dome is a child of the enemy, so it belongs to that enemy and moves with it; the tag marks
  // it as a shield.
  void shieldOn(game::EnemyHealth* e) {
    engine::GameObject* dome = engine::GameObject::create("Dome", e->transform());
    dome->setTag("shield");
    dome->addComponent<game::shield>();
  }
};

// Checks the aim in mid-flight as well as the hit, since a bullet flying to the target's old
// position would otherwise go unnoticed until it missed.
TEST_F(BulletTest, AProjectileHomesOnAMovingTargetAndHitsIt) {
  game::EnemyHealth* e = foe({.at = {6.0f, 0.6f, 0.0f}});
  e->gameObject()->addComponent<Stroll>();
  engine::Ref<game::Bullet> b = fire({0.0f, 0.6f, 0.0f}, e->gameObject(), {});
  frames(30);
  ASSERT_TRUE(b);
  // Still on its way, it flies toward where the target is now.
  const engine::Vec3 toTarget = e->transform()->position() - b->transform()->position();
  // The dot product of two unit vectors is the cosine of the angle between them; above 0.99 means
  // within about 8 degrees.
  EXPECT_GT(glm::dot(glm::normalize(toTarget), b->transform()->forward()), 0.99f);
  frames(30);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(lost(e), 5.0f);
  EXPECT_EQ(e->sourceOfDeath, "Soldier");
}

// The blast at x = 4 reaches about 1 unit, far short of the target at x = 8. Damage to the near
// enemy and none to the far one therefore proves it went off early.
TEST_F(BulletTest, AnExplosiveProjectileGoesOffAtTheFirstEnemyInItsWay) {
  game::EnemyHealth* target = foe({.at = {8.0f, 0.6f, 0.0f}});
  game::EnemyHealth* inTheWay = foe({.at = {4.0f, 0.6f, 0.0f}});
  engine::Ref<game::Bullet> b = fire({0.0f, 0.6f, 0.0f}, target->gameObject(), {.speed = 30.0f, .explosionRadius = 1.0f});
  frames(30);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(lost(inTheWay), 5.0f);
  EXPECT_FLOAT_EQ(lost(target), 0.0f);
}

// An uncharged shot is destroyed inside Seek, before a frame has run; a charged one flies on and
// deals its 5.
TEST_F(BulletTest, ShieldsStopProjectilesThatAreNotCharged) {
  struct Case {
    const char* what;
    Shot shot;
    bool vanishesAtOnce;
    float hurt;
  };
  const Case cases[]{
      {"tracer", {.isAnimation = true}, true, 0.0f},
      {"second-gun shot", {}, true, 0.0f},
      {"charged shot", {.isCharged = true}, false, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::EnemyHealth* e = foe({.at = {3.0f, 0.6f, 0.0f}});
    shieldOn(e);
    // Gives the shield a frame to start before the shot looks for it.
    frames(1);
    game::Bullet* b = fire({0.0f, 0.6f, 0.0f}, e->gameObject(), c.shot);
    // Read directly after fire, while the bullet is still in memory; once the frames below have
    // run, the pointer must not be used.
    EXPECT_EQ(b->gameObject()->isDestroyed(), c.vanishesAtOnce);
    frames(30);
    EXPECT_FLOAT_EQ(lost(e), c.hurt);
  }
}

// Here the dome stands on its own and the aimed enemy is outside it, so the bullet is stopped by
// contact and not by its target's shield. The bystander is 0.5 away, inside a blast of radius 1;
// the target is 5 away and must stay unhurt in both rows.
TEST_F(BulletTest, TheDomeEndsEveryProjectileItMeetsAndLetsAnExplosiveOneGoOffThere) {
  struct Case {
    const char* what;
    float explosionRadius;
    float bystanderHurt;
  };
  const Case cases[]{
      {"plain shot", 0.0f, 0.0f},
      {"explosive shot", 1.0f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebattle();
    game::EnemyHealth* target = foe({.at = {8.0f, 0.6f, 0.0f}});
    // Beside the dome's edge, where the projectile meets it.
    game::EnemyHealth* bystander = foe({.at = {3.0f, 0.6f, 0.5f}});
    engine::GameObject* dome = engine::GameObject::create("Dome");
    dome->setTag("shield");
    auto* s = dome->addComponent<game::shield>();
    frames(1);
    game::Bullet* b = fire({3.0f, 0.6f, 0.0f}, target->gameObject(), {.explosionRadius = c.explosionRadius});
    b->gameObject()->setTag("Bullet");
    auto* collider = b->gameObject()->addComponent<engine::SphereCollider>();
    frames(1);
    // The contact is reported by hand, so the test does not depend on the physics step noticing
    // the overlap.
    s->OnTriggerEnter(*collider);
    EXPECT_TRUE(b->gameObject()->isDestroyed());
    // The bullet is marked destroyed but still readable until the next frame; its speed of 0 shows
    // it was halted where it met the dome.
    EXPECT_FLOAT_EQ(b->speed, 0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(lost(bystander), c.bystanderHurt);
    EXPECT_FLOAT_EQ(lost(target), 0.0f);
  }
}

// The shot carries the default damage of 5, so an unhurt enemy shows that isAnimation suppresses
// it. The vanished bullet shows that it did arrive.
TEST_F(BulletTest, ATracerHitsButDealsNothing) {
  game::EnemyHealth* e = foe({.at = {3.0f, 0.6f, 0.0f}});
  engine::Ref<game::Bullet> b = fire({0.0f, 0.6f, 0.0f}, e->gameObject(), {.isAnimation = true});
  frames(30);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(lost(e), 0.0f);
}

// The bystander is about 3 units from the slow bullet, well within the blast radius of 5. It would
// lose health if the bullet exploded instead of just vanishing.
TEST_F(BulletTest, AProjectileWhoseTargetIsGoneVanishesWithoutAHit) {
  game::EnemyHealth* e = foe({.at = {6.0f, 0.6f, 0.0f}});
  game::EnemyHealth* bystander = foe({.at = {0.5f, 0.6f, 3.0f}});
  engine::Ref<game::Bullet> b = fire({0.0f, 0.6f, 0.0f}, e->gameObject(), {.speed = 2.0f, .explosionRadius = 5.0f});
  frames(2);
  engine::destroy(e->gameObject());
  frames(3);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(lost(bystander), 0.0f);
}

// With airSupport set, losing the target starts a wait instead of ending the bomb. After 0.5 s it
// must still be there with nobody hurt; after 1.1 s it has gone off. At speed 0.5 it has barely
// moved, so the enemy 0.5 away lies inside the radius of 1.5.
TEST_F(BulletTest, ABombWhoseTargetIsGoneStillGoesOffWhereItIsAfterASecond) {
  game::EnemyHealth* e = foe({.at = {6.0f, 0.6f, 0.0f}});
  game::EnemyHealth* below = foe({.at = {0.0f, 0.6f, 0.5f}});
  engine::Ref<game::Bullet> b = fire({0.0f, 0.6f, 0.0f}, e->gameObject(),
                                     {.speed = 0.5f, .explosionRadius = 1.5f, .airSupport = true});
  frames(2);
  engine::destroy(e->gameObject());
  runSeconds(0.5);
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(lost(below), 0.0f);
  runSeconds(0.6);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(lost(below), 5.0f);
}

}  // namespace
