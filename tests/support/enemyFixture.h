// A small battle for enemy tests: the planet, the wave, the hardcore debuff, the statistics, the
// tower XP and the laboratory, and enemies built by hand with only the parts a test needs.
#pragma once

#include <functional>
#include <string>

#include "engine/core/gameObject.h"
#include "game/enemies/EnemyHealth.h"
#include "support/worldFixture.h"

namespace game {
class EnemyAbilities;
class EnemyMovement;
}  // namespace game

namespace enemytest {

// Planet indexes as "selectedPlanet" holds them; none leaves the map without a planet.
inline constexpr int kHydro = 0;
inline constexpr int kLunar = 1;
inline constexpr int kEmber = 2;
inline constexpr int kNoPlanet = 7;

// Templates the tests register: a lower form, two minions, a burst and a damage number.
inline constexpr const char* kLowerForm = "Test Lower Form";
inline constexpr const char* kMinionA = "Test Minion A";
inline constexpr const char* kMinionB = "Test Minion B";
inline constexpr const char* kBurst = "Test Burst";
inline constexpr const char* kNumber = "Test Number";

struct Battle {
  int planet = kLunar;
  int wave = 25;
  // -1: not a hardcore run.
  int debuff = -1;
};

// The parts of a hand-built enemy beyond its health, and the template values a test sets.
struct Parts {
  Parts& health(std::function<void(game::EnemyHealth&)> fn) {
    setHealth = std::move(fn);
    return *this;
  }
  Parts& abilities(std::function<void(game::EnemyAbilities&)> fn = {}) {
    hasAbilities = true;
    setAbilities = std::move(fn);
    return *this;
  }
  Parts& movement() {
    hasMovement = true;
    return *this;
  }
  bool hasAbilities = false;
  bool hasMovement = false;
  std::function<void(game::EnemyHealth&)> setHealth;
  std::function<void(game::EnemyAbilities&)> setAbilities;
};

class EnemyTest : public testsupport::WorldTest {
 protected:
  void SetUp() override;

  // The managers a battle's enemies read, as `b` sets them up. Their own start steps never run.
  void battle(Battle b = {});
  // A fresh world holding a new battle.
  void rebattle(Battle b = {});

  // An enemy started in the battle: its health, and the parts asked for.
  game::EnemyHealth* enemy(float maxHealth, const Parts& parts);
  game::EnemyHealth* enemy(float maxHealth = 100.0f) { return enemy(maxHealth, Parts()); }

  // The hit points a hit of these terms takes off `target`.
  float dealt(game::EnemyHealth* target, float damage, const char* sourceOfDamage, const char* kind, float dps = 0.0f);
};

}  // namespace enemytest
