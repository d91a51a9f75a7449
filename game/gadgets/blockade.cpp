/*
 * Holds enemies that enter a trigger box and trades its own health for their damage. The trigger
 * callbacks keep the list of held enemies, FixedUpdate slows and hurts them and sums their damage
 * into intakeDmg, and the one-second tick in takeDamage takes that sum off the health and destroys
 * the tower once it falls below zero. Nothing is held before isPlaced is set, which FixedUpdate
 * copies from the tower's TowerBehaviour.
 */
#include "game/gadgets/blockade.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"

namespace game {
namespace {

// Turns `t` about the vertical axis to look along `direction`; a vertical or zero direction keeps it.
void yawToward(engine::Transform* t, engine::Vec3 direction) {
  direction.y = 0.0f;
  if (glm::dot(direction, direction) < 1e-8f) return;
  // x comes first so that the angle is measured from the z axis: (0, 0, 1) gives 0 degrees and (1,
  // 0, 0) gives 90.
  const float degrees = glm::degrees(std::atan2(direction.x, direction.z));
  t->setRotation(engine::angleAxis(degrees, engine::kVec3Up));
}

}  // namespace

void blockade::Start() {
  if (isDummy) return;
  if (engine::GameObject* camera = engine::findObjectByName("Main Camera")) MainCamera = camera->transform();
  towerBehaviourScript = gameObject()->getComponent<TowerBehaviour>();
  faceCamera();
  // The bonuses must be in before the health and the bar are filled below: a plain blockade of 10
  // with its bonus starts at 11 of 11. Which codes count depends on dps, since above zero the
  // tower is a fighter.
  if (dps == 0.0f && ownsEnhancement("/D2")) maxHealth *= 1.1f;
  if (dps > 0.0f && ownsEnhancement("/H1")) maxHealth *= 1.1f;
  if (dps > 0.0f && ownsEnhancement("/H5")) dps *= 1.5f;
  curHealth = maxHealth;
  if (slider) {
    slider->setMaxValue(maxHealth);
    slider->setValue(curHealth);
  }
  if (hpRegenerationPerSecond > 0.0f) invokeRepeating("regeneration", 0.0, 1.0, [this] { regeneration(); });
}

void blockade::faceCamera() {
  if (slider && MainCamera) slider->transform()->setRotation(MainCamera->rotation());
}

void blockade::showFight(bool fight) {
  if (!useAnimation || engine::Prefs::getInt("QualityIndex") == 0) return;
  if (idleObj) idleObj->setActive(!fight);
  if (fightObj) fightObj->setActive(fight);
}

void blockade::FixedUpdate() {
  if (isDummy) return;
  if (!isPlaced) {
    // Once true, the flag is not read again. The turn along the path is still made on the step
    // that sets it, so the tower settles facing the path from where it was put down.
    isPlaced = towerBehaviourScript && towerBehaviourScript->isPlaced;
    faceAlongPath();
    if (!isPlaced) return;
  }
  if (stutter || stutterCold) return;
  if (enemies.empty()) {
    showFight(false);
    // Without held enemies intakeDmg keeps its last value, so the tick has to stop here or the
    // blockade would go on losing health.
    cancelInvoke("takeDamage");
    return;
  }
  showFight(true);
  intakeDmg = 0.0f;
  const float step = engine::Time::fixedDeltaTime();
  bool anyLeft = false;
  for (const auto& held : enemies) {
    engine::GameObject* enemy = held.get();
    if (!enemy || enemy->isDestroyed()) continue;
    anyLeft = true;
    if (needToRotate) {
      needToRotate = false;
      yawToward(transform(), enemy->transform()->position() - transform()->position());
      faceCamera();
    }
    auto* movement = enemy->getComponent<EnemyMovement>();
    if (movement) movement->Slow(1.0f);
    // dps is spread over the physics steps: at 2 dps and a 0.02 s step each call deals 0.04, which
    // adds up to 2 in a second.
    if (auto* health = enemy->getComponent<EnemyHealth>()) health->takeDamage(dps * step, "Fighter", "physical", dps);
    if (movement) intakeDmg += movement->damage;
  }
  // Entries of dead enemies are passed over, not erased. When no live one is left the whole list
  // goes, and the next step takes the empty branch and stops the tick.
  if (!anyLeft) enemies.clear();
}

void blockade::Update() {
  if (!isDummy || !_blockade) return;
  // The twin shows the opposite of its link's fight look, and otherwise fights.
  const bool linkFights = _blockade->fightObj && _blockade->fightObj->activeSelf();
  if (engine::Prefs::getInt("QualityIndex") != 0 && linkFights) {
    if (idleObj) idleObj->setActive(true);
    if (fightObj) fightObj->setActive(false);
  } else if (!(idleObj && idleObj->activeSelf())) {
    if (idleObj) idleObj->setActive(false);
    if (fightObj) fightObj->setActive(true);
  }
}

void blockade::faceAlongPath() {
  const wayPointsFinder* finder = wayPointsFinder::Instance;
  if (!finder) return;
  const engine::Vec3 at = transform()->position();
  int first = -1;
  int second = -1;
  float firstDistance = std::numeric_limits<float>::infinity();
  float secondDistance = firstDistance;
  // One pass keeps the two nearest points. For distances 5, 2, 3 point 0 leads, point 1 pushes it
  // to second place, and point 2 replaces it there. The tower then looks from point 2 toward point
  // 1, the lower index.
  for (int i = 0; i < static_cast<int>(finder->wayPoints.size()); ++i) {
    const engine::Transform* point = finder->wayPoints[static_cast<std::size_t>(i)];
    if (!point) continue;
    const float d = glm::distance(point->position(), at);
    if (d < firstDistance) {
      second = first;
      secondDistance = firstDistance;
      first = i;
      firstDistance = d;
    } else if (d < secondDistance) {
      second = i;
      secondDistance = d;
    }
  }
  if (second < 0) return;
  const auto earlier = static_cast<std::size_t>(std::min(first, second));
  const auto later = static_cast<std::size_t>(std::max(first, second));
  yawToward(transform(), finder->wayPoints[earlier]->position() - finder->wayPoints[later]->position());
}

void blockade::OnTriggerEnter(engine::Collider& other) {
  if (isDummy || !isPlaced) return;
  engine::GameObject* go = other.gameObject();
  if (!go->compareTag("Enemy")) return;
  enemies.emplace_back(go);
  restartTick();
}

void blockade::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (!go->compareTag("Enemy")) return;
  // Erases one entry per exit, so an enemy listed twice stays held until its other collider has
  // left too.
  for (auto it = enemies.begin(); it != enemies.end(); ++it) {
    if (it->get() == go) {
      enemies.erase(it);
      return;
    }
  }
}

void blockade::restartTick() {
  // Cancelled first so that a second arrival does not leave two ticks running side by side.
  cancelInvoke("takeDamage");
  invokeRepeating("takeDamage", 0.0, 1.0, [this] { takeDamage(); });
}

void blockade::addXp(int amount) const {
  savingTowerXp* xp = savingTowerXp::Instance;
  if (!xp) return;
  auto kind = xp->towersXp.find(xpKind());
  if (kind != xp->towersXp.end()) kind->second = engine::saturatingAdd(kind->second, amount);
}

void blockade::takeDamage() {
  if (gameObject()->isDestroyed()) return;
  curHealth -= intakeDmg;
  if (slider) slider->setValue(curHealth);
  addXp(1);
  // Exactly zero health still stands. With 10 health and an intake of 4 the ticks leave 6, 2 and
  // -2, so the third ends it, having earned 3 XP for the ticks plus 10 for the end.
  if (curHealth < 0.0f) {
    addXp(10);
    cancelInvoke();
    engine::destroy(gameObject());
  }
}

void blockade::regeneration() {
  curHealth = std::min(maxHealth, curHealth + hpRegenerationPerSecond);
  if (slider) slider->setValue(curHealth);
}

void blockade::IncreaseRange(float ammount) {
  if (rangeCollider) rangeCollider->setSize(rangeCollider->size() + engine::Vec3(ammount));
}

void blockade::dumpFields(engine::Json& out) const {
  out["maxHealth"] = maxHealth;
  out["curHealth"] = curHealth;
  out["isPlaced"] = isPlaced;
  out["dps"] = dps;
  out["intakeDmg"] = intakeDmg;
  engine::Json ids = engine::Json::array();
  for (const auto& e : enemies) ids.push_back(e.get() ? e->instanceId() : 0);
  out["enemies"] = std::move(ids);
  out["stutter"] = stutter;
  out["stutterCold"] = stutterCold;
  if (rangeCollider) {
    const engine::Vec3 s = rangeCollider->size();
    out["boxSize"] = engine::Json::array({s.x, s.y, s.z});
  }
  out["levels"] = engine::Json::array({curDmg, curRng, curSpd});
}

}  // namespace game
