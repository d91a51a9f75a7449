// What makes an enemy special: the flags the damage intake, the status effects, the firing loop
// and the death read (dodging, immunities, the dome, the minions), and the abilities that act on
// their own: regeneration, the heal aura, greed, the temperature shift, the storm and the shop lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class EnemyHealth;

// Lives as long as its enemy; every value is the template's unless it says otherwise.
class EnemyAbilities : public engine::Component {
 public:
  // One hit point a second, run by the health.
  bool regeneration = false;
  // Heals the other enemies within `range` by 1 every second.
  bool healAura = false;
  float range = 0.0f;

  bool spawnAfterDeath = false;
  // Templates of the minions; one is drawn per death and used for all of them.
  std::vector<std::string> minions;
  // Effect template shown where the minions appear (only with effects enabled).
  std::string spawnAnimation;
  // The minion count is drawn from quantityMin up to quantityMax - 1.
  std::int32_t quantityMin = 0;
  std::int32_t quantityMax = 0;

  // Wears a shield dome (`shieldObj`, tagged "shield"): shots at it do nothing unless charged.
  bool shield = false;
  engine::GameObject* shieldObj = nullptr;

  // Takes `greedQuantity` of the run money every `secondsToActivate` seconds.
  bool greed = false;
  std::int32_t greedQuantity = 0;
  std::int32_t secondsToActivate = 0;
  // Adds `amount` degrees (either sign) to the temperature every `howOften` seconds.
  bool temp = false;
  std::int32_t amount = 0;
  std::int32_t howOften = 0;
  // Removes the weather-control towers and brings a storm; its removal ends every storm.
  bool thunderstorm = false;
  // The shop stays locked while it lives; the first locker removed unlocks it.
  bool disableShop = false;

  // Dodges a hit when a roll of 1..100 is at most `chance`.
  bool notRecieveDmg = false;
  std::int32_t chance = 0;

  // Immune to damage of that kind.
  bool heat = false;
  bool explosion = false;
  bool physical = false;
  bool weather = false;
  // Immune to the sources "Laser" and "Core" and to the kind "laser".
  bool energetic = false;
  // Immune to status effects: burning, gas, nanobots, slowing, stopping and reversing.
  bool debuffs = false;

  // Copies taken at start, so that whatever clears the live flags can put them back.
  bool savedHeat = false;
  bool savedExplosion = false;
  bool savedPhysical = false;
  bool savedWeather = false;
  bool savedShield = false;

  EnemyHealth* _enemyHealth = nullptr;
  // The last heal pulse's overlap; its storage is kept between pulses.
  std::vector<engine::Collider*> collidersInRange;

  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // One heal pulse.
  void HealAura();

 private:
  engine::Routine Greed();
  engine::Routine temperature();
  engine::Routine Thunderstorm();
};

}  // namespace game
