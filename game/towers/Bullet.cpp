/*
 * Flies a projectile to its target and applies the impact. Seek must be called first: until then
 * Update leaves the projectile where it is. Each frame it then steps towards the target, and the
 * first contact, or a bomb's timer, leads to HitTarget, which deals the damage and removes the
 * object.
 */
#include "game/towers/Bullet.h"

#include "engine/core/gameObject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/shield.h"
#include "game/towers/enemyHits.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/settingKeys.h"

namespace game {

void Bullet::Seek(engine::GameObject* newTarget) {
  target = newTarget;
  _shield = newTarget ? newTarget->getComponentInChildren<shield>() : nullptr;
  targetPlaced = true;
  // A shielded target ends an uncharged shot at once, before it has flown at all.
  if (_shield && !isCharged) engine::destroy(gameObject());
}

void Bullet::Start() {
  if (airSupport) startRoutine(dropBomb());
}

engine::Routine Bullet::dropBomb() {
  co_await engine::wait(1.0);
  HitTarget();
}

engine::GameObject* Bullet::liveTarget() const {
  engine::GameObject* go = target.get();
  return (go && !go->isDestroyed()) ? go : nullptr;
}

void Bullet::Update() {
  if (!targetPlaced || hit_) return;
  engine::GameObject* aim = liveTarget();
  if (!aim) {
    // A bomb whose target is gone stays where it is and still goes off on its timer.
    if (!airSupport) engine::destroy(gameObject());
    return;
  }
  if (_shield && !isCharged) {
    engine::destroy(gameObject());
    return;
  }
  engine::Transform* t = transform();
  const engine::Vec3 d = aim->transform()->position() - t->position();
  const float dist = glm::length(d);
  const float step = speed * engine::Time::deltaTime();
  // On top of the target the direction is zero, which avoids a division by zero.
  const engine::Vec3 dir = dist <= 1e-5f ? engine::Vec3(0.0f) : d / dist;
  if (explosionRadius <= 0.0f) {
    // A direct hit counts as soon as this frame's step would reach the target: speed 70 over 0.02
    // s covers 1.4 units.
    if (dist <= step) {
      HitTarget();
      return;
    }
  } else {
    if (dist <= minExplosionDistance) {
      HitTarget();
      return;
    }
    engine::RaycastHit hit;
    // The ray covers just this frame's step, so a fast shell cannot skip over an enemy in its
    // path; another enemy on the way sets it off early.
    if (step > 0.0f && dist > 1e-5f && engine::Physics::raycast(t->position(), dir, hit, step)) {
      engine::GameObject* other = hit.gameObject();
      if (other->compareTag("Enemy") || other == aim) {
        t->setPosition(hit.point);
        HitTarget();
        return;
      }
    }
  }
  t->setPosition(t->position() + dir * step);
  if (dist > 1e-5f) t->setRotation(engine::lookRotation(dir));
}

void Bullet::HitTarget() {
  if (hit_) return;
  hit_ = true;
  if (!isAnimation) {
    const char* kind = isLaser ? "laser" : nullptr;
    if (explosionRadius > 0.0f) {
      if (audioPlayer::Instance) audioPlayer::Instance->playDebris();
      if (explosionEffect && readSetting("EffectsEnabled") == 1) {
        explosionEffect->setActive(true);
        // Detached so that the effect outlives the projectile, which is destroyed at the end of
        // this method.
        explosionEffect->transform()->setParent(nullptr, true);
      }
      // A shell goes off once: every shell borrows one list for what its blast reaches.
      static std::vector<engine::Collider*> shared;
      // Moved out while in use: a blast started from inside this one would find an empty list, not
      // the one being walked. Moving it back keeps its memory for the next shell.
      std::vector<engine::Collider*> blast = std::move(shared);
      hitEnemiesAround(transform()->position(), explosionRadius, blast, [this, kind](EnemyHealth& enemy) {
        enemy.takeDamage(damage, shootSource, kind ? kind : "explosion", 0.0f);
      });
      shared = std::move(blast);
    } else if (engine::GameObject* aim = liveTarget()) {
      dealDamage(aim, kind ? kind : "physical");
      if (!impactParticles.empty() && readSetting("ParticlesEnabled") == 1 &&
          engine::Time::timeScale() >= 4.0f && readSetting("optimizeSpeed") == 0) {
        if (engine::GameObject* fx = engine::instantiate(impactParticles, transform()->position(), transform()->rotation())) {
          engine::destroy(fx, 0.5);
        }
      }
    }
    if (airSupport && audioPlayer::Instance) audioPlayer::Instance->playCannon();
  }
  engine::destroy(gameObject());
}

void Bullet::dealDamage(engine::GameObject* enemy, const char* kind) {
  if (!enemy) return;
  // The target may be a child of the object that holds the health.
  if (auto* health = enemy->getComponentInParent<EnemyHealth>()) health->takeDamage(damage, shootSource, kind, 0.0f);
}

}  // namespace game
