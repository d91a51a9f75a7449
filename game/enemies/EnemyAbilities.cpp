/*
 * Runs the enemy abilities that act on their own, and the dome that stops bullets. Start saves the
 * immunity and shield flags, then sets up just what the flags ask for: a repeating heal pulse,
 * endless routines that drain money or shift the temperature, a storm, a shop lock. OnDestroy
 * takes back the storm and the lock, which would otherwise outlast the enemy. Managers are reached
 * through live(), because OnDestroy can also run while the scene is coming down.
 */
#include "game/enemies/EnemyAbilities.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/environment/enviroment.h"
#include "game/environment/weather.h"
#include "game/progression/savingSystem.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/towers/Bullet.h"
#include "game/enemies/shield.h"

namespace game {
namespace {

// The manager while its scene still holds it: a scene being unloaded marks every object first,
// and what they point at may already be gone.
template <typename T>
T* live(T* manager) {
  return (manager && !manager->gameObject()->isDestroyed()) ? manager : nullptr;
}

// Enough for a crowd around a healer; a bigger crowd heals the first ones.
constexpr std::size_t kHealColliders = 128;

}  // namespace

void EnemyAbilities::Start() {
  savedHeat = heat;
  savedExplosion = explosion;
  savedPhysical = physical;
  savedWeather = weather;
  savedShield = shield;
  _enemyHealth = gameObject()->getComponent<EnemyHealth>();
  if (regeneration && _enemyHealth) {
    // Both flags are set so that it does not matter which Start runs first: EnemyHealth::Start
    // copies regeneration into savedRegeneration.
    _enemyHealth->regeneration = true;
    _enemyHealth->savedRegeneration = true;
  }
  if (healAura) {
    collidersInRange.reserve(kHealColliders);
    invokeRepeating("HealAura", 0.0, 1.0, [this] { HealAura(); });
  }
  if (greed) startRoutine(Greed());
  if (temp) startRoutine(temperature());
  if (thunderstorm) startRoutine(Thunderstorm());
  if (disableShop) {
    if (Shop* s = live(Shop::Instance)) s->lockShop(true);
  }
}

void EnemyAbilities::OnDestroy() {
  if (thunderstorm) {
    if (game::weather* w = live(weather::Instance)) w->storm(false);
  }
  if (disableShop) {
    if (Shop* s = live(Shop::Instance)) s->lockShop(false);
  }
}

void EnemyAbilities::HealAura() {
  // The overlap writes into the buffer it is given, so this is opened to 128 entries and then cut
  // to the number found. Shrinking a vector keeps its storage, so later pulses do not allocate.
  collidersInRange.resize(kHealColliders);
  const int found = engine::Physics::overlapSphere(transform()->position(), range, collidersInRange);
  collidersInRange.resize(static_cast<std::size_t>(found));
  for (engine::Collider* c : collidersInRange) {
    engine::GameObject* other = c->gameObject();
    // Colliders on the healer itself or on its children, such as a dome worn as a child, are not
    // neighbours to heal.
    if (other == gameObject() || other->transform()->isChildOf(transform())) continue;
    if (!other->compareTag("Enemy")) continue;
    auto* health = other->getComponent<EnemyHealth>();
    if (!health) continue;
    health->currentHealth = std::min(health->currentHealth + 1.0f, health->maxHealth);
    health->showHealth();
  }
}

engine::Routine EnemyAbilities::Greed() {
  for (;;) {
    co_await engine::wait(secondsToActivate);
    // The quantity is widened to 64 bits before the minus, so even the lowest int32 can be
    // negated. With 30 money and a greed of 50 the sum is -20, and the player is left with 0.
    playerStats::money = std::max(0, engine::saturatingAdd(playerStats::money, -std::int64_t{greedQuantity}));
  }
}

engine::Routine EnemyAbilities::temperature() {
  for (;;) {
    co_await engine::wait(howOften);
    // The next per-wave step clamps it.
    if (enviroment* e = live(enviroment::Instance)) e->temperature = engine::saturatingAdd(e->temperature, amount);
  }
}

engine::Routine EnemyAbilities::Thunderstorm() {
  if (savingSystem* s = live(savingSystem::Instance)) s->deleteWeatherTower();
  // The manager is looked up again after the wait, because the scene may have started to unload in
  // the meantime.
  co_await engine::wait(0.5);
  if (game::weather* w = live(weather::Instance)) w->storm(true);
}

void EnemyAbilities::dumpFields(engine::Json& out) const {
  engine::Json flags = engine::Json::array();
  const std::pair<const char*, bool> kFlags[] = {
      {"regeneration", regeneration}, {"healAura", healAura},   {"spawnAfterDeath", spawnAfterDeath},
      {"shield", shield},             {"greed", greed},         {"temp", temp},
      {"thunderstorm", thunderstorm}, {"disableShop", disableShop}, {"notRecieveDmg", notRecieveDmg},
      {"heat", heat},                 {"explosion", explosion}, {"physical", physical},
      {"weather", weather},           {"energetic", energetic}, {"debuffs", debuffs},
  };
  // Only the flags that are set get listed, and the ability numbers further down appear only with
  // their ability, which keeps the dump of a plain enemy short.
  for (const auto& [name, set] : kFlags) {
    if (set) flags.push_back(name);
  }
  out["flags"] = std::move(flags);
  out["savedHeat"] = savedHeat;
  out["savedExplosion"] = savedExplosion;
  out["savedPhysical"] = savedPhysical;
  out["savedWeather"] = savedWeather;
  out["savedShield"] = savedShield;
  if (healAura) out["range"] = range;
  if (greed) out["greed"] = {greedQuantity, secondsToActivate};
  if (temp) out["temperature"] = {amount, howOften};
  if (notRecieveDmg) out["chance"] = chance;
}

void shield::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (!go->compareTag("Bullet")) return;
  if (auto* b = go->getComponent<Bullet>()) {
    b->speed = 0.0f;
    // Its splash goes off at the dome.
    if (b->explosionRadius > 0.0f) b->HitTarget();
  }
  // Whatever carries the Bullet tag is removed, even without a Bullet component; only splash
  // bullets get their hit first.
  engine::destroy(go);
}

}  // namespace game
