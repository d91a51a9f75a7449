// What makes an enemy special; so far the flags the damage intake, the status effects and the
// death read: dodging, immunities and the minions it releases. The abilities that act on their
// own (regeneration, heal aura, shield, greed...) join them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

// Lives as long as its enemy; every value is the template's.
class EnemyAbilities : public engine::Component {
 public:
  bool spawnAfterDeath = false;
  // Templates of the minions; one is drawn per death and used for all of them.
  std::vector<std::string> minions;
  // Effect template shown where the minions appear (only with effects enabled).
  std::string spawnAnimation;
  // The minion count is drawn from quantityMin up to quantityMax - 1.
  std::int32_t quantityMin = 0;
  std::int32_t quantityMax = 0;

  // Dodges a hit when a roll of 1..100 is at most `chance`.
  bool notRecieveDmg = false;
  std::int32_t chance = 0;

  // Wears a shield dome (`shieldObj`, tagged "shield"): shots at it do nothing unless charged.
  bool shield = false;
  engine::GameObject* shieldObj = nullptr;

  // Immune to damage of that kind.
  bool heat = false;
  bool explosion = false;
  bool physical = false;
  bool weather = false;
  // Immune to the sources "Laser" and "Core" and to the kind "laser".
  bool energetic = false;
  // Immune to status effects: burning, gas, nanobots, slowing, stopping and reversing.
  bool debuffs = false;
};

}  // namespace game
