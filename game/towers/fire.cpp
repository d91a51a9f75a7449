#include "game/towers/fire.h"

#include <algorithm>

#include "engine/core/gameObject.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyHealth.h"

namespace game {

namespace {

EnemyHealth* enemyOf(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (!go->compareTag("Enemy")) return nullptr;
  return go->getComponentInParent<EnemyHealth>();
}

}  // namespace

void fire::OnTriggerEnter(engine::Collider& other) {
  EnemyHealth* enemy = enemyOf(other);
  if (!enemy) return;
  if (gasEffect != 0.0f) {
    enemy->gasEffectMultiplier = gasEffect;
    enemy->gasEffectDuration = gasEffectDuration;
    enemy->putGasEffect();
    return;
  }
  enemy->inFire = true;
  enemy->fireDmg = DPS;
  if (setOnFire) enemy->putOnFire(burnDuration);
  inside_.emplace_back(enemy);
}

void fire::OnTriggerExit(engine::Collider& other) {
  EnemyHealth* enemy = enemyOf(other);
  if (!enemy) return;
  enemy->inFire = false;
  std::erase_if(inside_, [enemy](const engine::Ref<EnemyHealth>& e) { return !e || e.get() == enemy; });
}

void fire::OnDisable() {
  // Hiding the flames ends their contacts without an exit: the enemies still inside stop burning
  // here, or they would burn on for as long as they live.
  for (const auto& e : inside_) {
    if (EnemyHealth* enemy = e.get()) enemy->inFire = false;
  }
  inside_.clear();
}

}  // namespace game
