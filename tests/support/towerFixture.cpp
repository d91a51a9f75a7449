/*
 * Builds guns, enemies and walls for tower tests inside the battle that SetUp prepares, and logs
 * when an enemy is hit. Unlike the enemy builder of the base fixture, gun and foe run no frame
 * themselves, so a test can place everything first and then advance time.
 */
#include "support/towerFixture.h"

#include "engine/core/gameObject.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyMovement.h"

namespace towertest {

void HitLog::FixedUpdate() {
  if (!enemy) return;
  // The first step only takes a baseline, since last_ starts at -1. Health of 100, 100 and 90 over
  // three steps records one time, at the third. Several hits within one step count once.
  if (last_ >= 0.0f && enemy->currentHealth < last_) times.push_back(engine::Time::fixedTime());
  last_ = enemy->currentHealth;
}

void TowerTest::SetUp() {
  EnemyTest::SetUp();
  battle();
}

game::ShootingSystem* TowerTest::gun(const engine::Vec3& at, const Rig& rig) {
  w().beginBatch();
  engine::GameObject* go = engine::GameObject::create("Gun");
  go->transform()->setPosition(at);
  go->setLayer(11);
  go->addComponent<game::TowerBehaviour>()->isPlaced = rig.placed;
  auto* shot = go->addComponent<game::ShootingSystem>();
  auto* aim = go->addComponent<game::Targeting>();
  // The gun and its targeting refer to each other, and both links are set by hand here and below.
  shot->targetingScript = aim;
  shot->fireRate = rig.fireRate;
  shot->damage = rig.damage;
  aim->ShootingSystemScript = shot;
  aim->range = rig.range;
  // The callbacks come last, so they can override the rig's values and the links.
  if (rig.gun) rig.gun(*shot);
  if (rig.aim) rig.aim(*aim);
  w().endBatch();
  return shot;
}

game::EnemyHealth* TowerTest::foe(const Foe& f) {
  w().beginBatch();
  engine::GameObject* go = engine::GameObject::create("Foe");
  go->setTag("Enemy");
  go->setLayer(10);
  go->transform()->setPosition(f.at);
  go->addComponent<engine::SphereCollider>()->setRadius(0.3f);
  auto* health = go->addComponent<game::EnemyHealth>();
  health->maxHealth = f.maxHealth;
  health->chanceToSpawn = 0;
  // Without its effects an enemy can neither burn nor be gassed.
  for (engine::GameObject** effect : {&health->inFireAnimation, &health->inGasAnimation}) {
    *effect = engine::GameObject::create("Effect", go->transform());
    (*effect)->setActive(false);
  }
  if (f.abilities) f.abilities(*go->addComponent<game::EnemyAbilities>());
  // Zero is a valid point, so only a negative value leaves the movement component out.
  if (f.point >= 0) {
    auto* walk = go->addComponent<game::EnemyMovement>();
    walk->point = f.point;
    // It stands where the test put it.
    walk->startSpeed = 0.0f;
  }
  w().endBatch();
  return health;
}

// The log keeps a plain pointer, so the enemy has to outlive the steps it records.
HitLog* TowerTest::logHits(game::EnemyHealth* enemy) {
  auto* log = engine::GameObject::create("Hit Log")->addComponent<HitLog>();
  log->enemy = enemy;
  return log;
}

engine::GameObject* TowerTest::wall(const engine::Vec3& at, const engine::Vec3& size) {
  engine::GameObject* go = engine::GameObject::create("Wall");
  go->setLayer(13);
  go->transform()->setPosition(at);
  go->addComponent<engine::BoxCollider>()->setSize(size);
  return go;
}

}  // namespace towertest
