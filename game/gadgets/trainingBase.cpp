/*
 * Boosts nearby towers by changing their stats directly and undoes it with the same steps in
 * reverse. A repeating tick finds towers by tag, and each newcomer in range is listed and passed
 * to `steps`, which runs the range, damage and speed steps the flags call for. Once `toSell` is
 * set, the tick instead runs those steps with a negative sign on the listed towers and drops them.
 * Each step handles trench units, special towers and ordinary guns separately, then updates the
 * shown stats.
 */
#include "game/gadgets/trainingBase.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/placement/RangeVisualizer.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/towers/evolutions.h"

namespace game {
namespace {

// Shorter than the 0.5 s a removed base lives on, so a tick falls within that time to take the
// boosts back.
constexpr double kTick = 0.4;
// A firing interval at or below this is not lowered any more.
constexpr float kFastestBoosted = 0.19f;
// Taking back raises an interval only above these: a trench unit's, and a tower's own gun's.
constexpr float kUnitTakeBackFloor = 0.08f;
constexpr float kGunTakeBackFloor = 0.09f;

// The trench's units, in unit order; none for other towers.
const std::vector<engine::GameObject*>& unitsOf(const engine::GameObject& tower) {
  // Static because the function returns a reference, which has to outlive the call.
  static const std::vector<engine::GameObject*> kNone;
  const auto* behaviour = tower.getComponent<TowerBehaviour>();
  return behaviour && behaviour->isTrench ? behaviour->trenchUnitsObjects : kNone;
}

// The tower's own component; a trench has none of its own and answers with its last unit's, so
// that unit gets every step twice.
template <class C>
C* own(engine::GameObject& tower) {
  if (C* c = tower.getComponent<C>()) return c;
  const auto& units = unitsOf(tower);
  // Only the last unit that is not null is asked. If it lacks the component the answer is null,
  // and no earlier unit is tried.
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    if (*it) return (*it)->getComponent<C>();
  }
  return nullptr;
}

void refreshPanel() {
  if (Upgrades::Instance) Upgrades::Instance->setCurrentStats();
}

// Live value and baseline move together, so a temperature band neither wipes the boost nor
// restores below it.
void moveRange(Targeting* aim, float by) {
  if (!aim) return;
  aim->range += by;
  aim->savedRange += by;
}

void moveDamage(ShootingSystem& gun, float s) {
  gun.damage += trainingBase::kDamageStep * s;
  gun.savedDamage += trainingBase::kDamageStep * s;
  gun.secondDamage += trainingBase::kSecondDamageStep * s;
  gun.savedSecondDamage += trainingBase::kSecondDamageStep * s;
}

// These rates are intervals, so a boost subtracts. An interval of 0.2 is above 0.19 and drops to
// 0.1, then gets no further boost. Taking back finds 0.1 above either floor and returns it to 0.2.
// The saved value moves only when the live one does.
void moveRate(ShootingSystem& gun, float s, float takeBackFloor) {
  const bool boosting = s > 0.0f;
  if (boosting ? gun.fireRate > kFastestBoosted : gun.fireRate > takeBackFloor) {
    gun.fireRate -= trainingBase::kRateStep * s;
    gun.savedFireRate -= trainingBase::kRateStep * s;
  }
  gun.secondFireRate -= trainingBase::kSecondRateStep * s;
  gun.savedSecondFireRate -= trainingBase::kSecondRateStep * s;
}

}  // namespace

void trainingBase::Start() {
  rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  if (rangeVisualizer) rangeVisualizer->range = range;
  TB = gameObject()->getComponent<TowerBehaviour>();
  invokeRepeating("training", 0.0, kTick, [this] { training(); });
}

void trainingBase::Update() {
  if (TB && TB->isPlaced && rangeVisualizer) rangeVisualizer->Show(false);
}

// The timer runs from the start, but a base in hand does nothing here.
void trainingBase::training() {
  if (!TB || !TB->isPlaced) return;
  const engine::Vec3 centre = transform()->position();
  for (engine::GameObject* tower : engine::world().findObjectsWithTag("tower")) {
    if (tower->isDestroyed()) continue;
    const auto at = std::find_if(affectedTowers.begin(), affectedTowers.end(),
                                 [tower](const auto& r) { return r.get() == tower; });
    const bool listed = at != affectedTowers.end();
    // While boosting, a listed tower is skipped before its distance matters, which keeps the boost
    // to once per tower. While selling, distance is not checked, so a tower that has moved away
    // loses its boost too.
    if (!toSell) {
      if (listed || glm::distance(tower->transform()->position(), centre) > range) continue;
      affectedTowers.emplace_back(tower);
      steps(*tower);
    } else if (listed) {
      steps(*tower);
      // Dropped after the reversal, or the next tick would take the same boost back again.
      affectedTowers.erase(at);
    }
  }
}

// The flags are read at each call, so the steps taken back match those given only if the flags
// have not changed in between.
void trainingBase::steps(engine::GameObject& tower) {
  if (rngI) rng(tower);
  if (dmgI) dmg(tower);
  if (spdI) spd(tower);
  if (dmgII) dmg(tower);
  if (spdII) spd(tower);
}

void trainingBase::rng(engine::GameObject& tower) {
  const float by = toSell ? -kRangeStep : kRangeStep;
  for (engine::GameObject* unit : unitsOf(tower)) {
    if (unit) moveRange(unit->getComponent<Targeting>(), by);
  }
  if (auto* c = tower.getComponent<earthquake>()) c->range += by;
  if (auto* c = tower.getComponent<nanobot>()) c->range += by;
  // The holding box only grows: selling the base leaves it as it is.
  if (auto* c = tower.getComponent<blockade>(); c && !toSell) c->IncreaseRange(kRangeStep);
  Targeting* aim = own<Targeting>(tower);
  moveRange(aim, by);
  auto* fan = tower.getComponent<RangeVisualizer>();
  if (!fan) return;
  // Copied after moveRange, so the rebuilt mesh shows the new reach. A tower without an aim keeps
  // the display's own value here; a nanobot's customUpdate brings it in line later.
  if (aim) fan->range = aim->range;
  fan->UpdateRangeMesh();
  if (auto* data = tower.getComponent<evolutions>()) data->curRng += by;
  refreshPanel();
}

// With both damage flags set this runs twice: a gun gains 0.4 damage and 0.2 second damage, while
// the shown stat rises by 0.2. The last unit of a trench whose tower has no gun of its own gains
// 0.8 damage, through the loop and again through `own`.
void trainingBase::dmg(engine::GameObject& tower) {
  const float s = toSell ? -1.0f : 1.0f;
  for (engine::GameObject* unit : unitsOf(tower)) {
    if (auto* gun = unit ? unit->getComponent<ShootingSystem>() : nullptr) moveDamage(*gun, s);
  }
  if (auto* c = tower.getComponent<earthquake>()) c->DPS += kShownStep * s;
  if (auto* c = tower.getComponent<nanobot>()) c->dps += kShownStep * s;
  if (auto* c = tower.getComponent<blockade>()) c->dps += kShownStep * s;
  if (auto* gun = own<ShootingSystem>(tower)) moveDamage(*gun, s);
  if (auto* data = tower.getComponent<evolutions>()) data->curDmg += kShownStep * s;
  refreshPanel();
}

// Towers without a firing interval get something else for speed: an earthquake and a blockade gain
// damage, and a nanobot gains two points of chance, from 60 to 62.
void trainingBase::spd(engine::GameObject& tower) {
  const float s = toSell ? -1.0f : 1.0f;
  for (engine::GameObject* unit : unitsOf(tower)) {
    if (auto* gun = unit ? unit->getComponent<ShootingSystem>() : nullptr) moveRate(*gun, s, kUnitTakeBackFloor);
  }
  if (auto* c = tower.getComponent<earthquake>()) c->DPS += kShownStep * s;
  if (auto* c = tower.getComponent<nanobot>()) c->chanceToApply += 2.0f * s;
  if (auto* c = tower.getComponent<blockade>()) c->dps += 0.05f * s;
  if (auto* gun = own<ShootingSystem>(tower)) {
    // Flame guns gain a little damage on top of the shorter interval.
    if (gun->useFlames) {
      gun->damage += 0.05f * s;
      gun->savedDamage += 0.05f * s;
    }
    moveRate(*gun, s, kGunTakeBackFloor);
  }
  if (auto* data = tower.getComponent<evolutions>()) data->curSpd += kShownStep * s;
  refreshPanel();
}

void trainingBase::dumpFields(engine::Json& out) const {
  out["range"] = range;
  out["rngI"] = rngI;
  out["spdI"] = spdI;
  out["dmgI"] = dmgI;
  out["spdII"] = spdII;
  out["dmgII"] = dmgII;
  auto ids = engine::Json::array();
  for (const auto& t : affectedTowers) {
    // Towers that no longer exist are left out, so the dump can be shorter than the list.
    if (const engine::GameObject* go = t.get()) ids.push_back(go->instanceId());
  }
  out["affectedTowers"] = ids;
  out["toSell"] = toSell;
}

}  // namespace game
