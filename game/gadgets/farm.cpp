/*
 * Pays out as waves go by and cheapens the evolutions of nearby towers. A one-second tick, Farm,
 * compares the current wave with the wave of the last payout and calls payout when enough have
 * passed; payout hands out tower XP, money and, on planets that have one, material. The same tick
 * runs rangeCheck when a discount rate is below 1. rangeCheck compares the towers in range with
 * those of the check before, giving the discount to newcomers and taking it from those that left;
 * OnDestroy takes it from the rest.
 */
#include "game/gadgets/farm.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/RangeVisualizer.h"
#include "game/placement/placingAnimation.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "game/ui/floatingNumbers.h"

namespace game {
namespace {

int currentWave() { return waveGenerator::Instance ? waveGenerator::Instance->wave : 0; }

// The label stands over the tower's top.
constexpr float kLabelHeight = 1.6f;

}  // namespace

const char* farm::materialKey(MaterialType type) {
  switch (type) {
    case MaterialType::Lunarium: return "lunarium";
    case MaterialType::Emberstone: return "emberstone";
    case MaterialType::Hydrolith: return "hydrolith";
    case MaterialType::None: break;
  }
  return "";
}

farm::MaterialType farm::planetMaterial() {
  const levelGenerator* map = levelGenerator::Instance;
  if (!map) return MaterialType::None;
  // The first flag set wins, in this order.
  if (map->lunar) return MaterialType::Lunarium;
  if (map->ember) return MaterialType::Emberstone;
  if (map->hydro) return MaterialType::Hydrolith;
  return MaterialType::None;
}

void farm::AddMaterial(MaterialType type, int amount) {
  if (type == MaterialType::None) return;
  const char* key = materialKey(type);
  engine::Prefs::setInt(key, engine::saturatingAdd(engine::Prefs::getInt(key), amount));
  // Materials are profile currency: they outlast the run even when the game is closed next.
  engine::Prefs::save();
}

int farm::discounted(int cost, float rate) {
  // Rounds to the nearest whole, and an exact half to the even one in the default rounding mode:
  // 0.5 of 5 gives 2, 0.5 of 7 gives 4.
  return static_cast<int>(std::nearbyint(static_cast<double>(rate) * static_cast<double>(cost)));
}

void farm::Start() {
  found_.reserve(16);
  towersInRange.reserve(16);
  TB = gameObject()->getComponent<TowerBehaviour>();
  bounce = gameObject()->getComponent<placingAnimation>();
  rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  if (rangeVisualizer) rangeVisualizer->range = range;
  // Starts at the present wave, so nothing is owed for earlier ones: a farm started at wave 7 with
  // a perRound of 2 pays first at 9.
  curWave = currentWave();
  halvedXp = engine::Prefs::getInt("hardcore") != 1 && engine::Prefs::getInt("inflation") != 1 &&
             engine::Prefs::getInt("doubleSided") != 1;
  // The discount helper serves as a raise here: a payout of 100 becomes 120.
  if (ownsEnhancement("/E5")) money = discounted(money, 1.2f);
  invokeRepeating("Farm", 0.0, 1.0, [this] { Farm(); });
}

void farm::Farm() {
  if (!TB || !TB->isPlaced) return;
  const int wave = currentWave();
  if (static_cast<std::int64_t>(wave) >= static_cast<std::int64_t>(curWave) + perRound) payout(wave);
  if (lowDiscountRate < 1.0f || highDiscountRate < 1.0f) {
    const float now = engine::Time::time();
    // The check rides on the one-second tick, so it cannot come more often than that, whatever the
    // interval.
    if (now - lastRangeCheckTime > RANGE_CHECK_INTERVAL) {
      rangeCheck();
      lastRangeCheckTime = now;
    }
  }
}

void farm::payout(int wave) {
  // Set to the wave itself, not one period further, so periods skipped between two ticks are paid
  // once and not made up.
  curWave = wave;
  if (savingTowerXp* store = savingTowerXp::Instance) {
    auto kind = store->towersXp.find(source);
    // Whole division: 5 XP halved gives 2.
    if (kind != store->towersXp.end()) kind->second = engine::saturatingAdd(kind->second, halvedXp ? xp / 2 : xp);
  }
  playerStats::money = engine::saturatingAdd(playerStats::money, money);
  if (isModernizedCollector && ownsEnhancement("/E6")) {
    // One point even past the top: the check is on the health before the gain.
    if (Base* base = Base::Instance; base && base->currentHealth < base->maxHealth) base->currentHealth += 1.0f;
  }
  const engine::Vec3 labelAt = transform()->position() + engine::Vec3(0.0f, kLabelHeight, 0.0f);
  // The material's label replaces the money's at once, so only one is drawn.
  const MaterialType planet = planetMaterial();
  const bool paysMaterial = planet != MaterialType::None && materialCount > 0;
  if (money > 0 && !paysMaterial) floatingNumbers::show(payoutNumbers[0], labelAt, static_cast<float>(money));
  if (money > 0 && bounce) bounce->startStretchAnimation();
  if (!paysMaterial) return;
  // The material's enum value is also its slot in payoutNumbers; slot 0 is the money label.
  floatingNumbers::show(payoutNumbers[static_cast<std::size_t>(planet)], labelAt, static_cast<float>(materialCount));
  AddMaterial(planet, materialCount);
  if (!allMaterial) return;
  for (MaterialType other : {MaterialType::Lunarium, MaterialType::Emberstone, MaterialType::Hydrolith}) {
    // The planet's own material was already paid above, at its own count.
    if (other != planet) AddMaterial(other, otherMaterialCount);
  }
}

void farm::rangeCheck() {
  found_.clear();
  const engine::Vec3 at = transform()->position();
  // Straight over the world's objects: the check runs twice a second and keeps its own list.
  for (const auto& object : engine::world().objects()) {
    engine::GameObject* tower = object.get();
    if (!tower || tower == gameObject() || tower->isDestroyed() || !tower->compareTag("tower")) continue;
    if (glm::distance(tower->transform()->position(), at) > range) continue;
    found_.emplace_back(tower);
    // A tower already in the last list is not given the discount again.
    const bool known = std::find(towersInRange.begin(), towersInRange.end(), tower) != towersInRange.end();
    if (auto* data = tower->getComponent<evolutions>(); data && !known) giveDiscount(*data);
  }
  for (const auto& old : towersInRange) {
    if (!old || std::find(found_.begin(), found_.end(), old.get()) != found_.end()) continue;
    if (auto* data = old->getComponent<evolutions>()) takeDiscount(*data);
  }
  // The fresh list becomes the one to compare against next time, and the old storage is reused.
  towersInRange.swap(found_);
}

void farm::giveDiscount(evolutions& data) const {
  float rate = lowDiscountRate;
  if (highDiscountEnabled) {
    // The high discount replaces the low one, while the low never replaces the high.
    if (data.highDiscounted) return;
    data.highDiscounted = true;
    data.lowDiscounted = false;
    rate = highDiscountRate;
  } else {
    if (data.lowDiscounted || data.highDiscounted) return;
    data.lowDiscounted = true;
  }
  if (!data.originalCostsStored) {
    data.originalCostsStored = true;
    data.originalFirstEvolutionCost = data.firstEvolution.cost;
    data.originalSecondEvolutionCost = data.secondEvolution.cost;
  }
  // Worked from the stored originals, so discounts do not stack: a cost of 100 at a rate of 0.9 is
  // 90, and then at 0.8 it is 80, not 72.
  data.firstEvolution.cost = discounted(data.originalFirstEvolutionCost, rate);
  data.secondEvolution.cost = discounted(data.originalSecondEvolutionCost, rate);
}

void farm::takeDiscount(evolutions& data) {
  // Without stored originals no discount was given, and there is nothing to put back.
  if (!data.originalCostsStored) return;
  data.firstEvolution.cost = data.originalFirstEvolutionCost;
  data.secondEvolution.cost = data.originalSecondEvolutionCost;
  data.lowDiscounted = false;
  data.highDiscounted = false;
}

void farm::OnDestroy() {
  for (const auto& tower : towersInRange) {
    if (!tower) continue;
    if (auto* data = tower->getComponent<evolutions>()) takeDiscount(*data);
  }
  towersInRange.clear();
}

void farm::dumpFields(engine::Json& out) const {
  out["perRound"] = perRound;
  out["xp"] = xp;
  out["money"] = money;
  out["curWave"] = curWave;
  out["halvedXp"] = halvedXp;
  out["towersInRange"] = towersInRange.size();
}

}  // namespace game
