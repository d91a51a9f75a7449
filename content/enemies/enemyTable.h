// The authored values of every enemy: the ten levels the waves are made of, the mini bosses of
// waves 50, 150, 250... and the bosses of every 100th wave.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace content::enemies {

// Which model an enemy wears (enemyLooks.h builds them).
enum class Look {
  mite, skitter, drone, crawler, brute, stalker, hive, shellback, wraith, titan,
  ravager, broodmother, juggernaut, colossus, leviathan, overmind,
};

// The abilities an enemy's template sets; zero values leave an ability off.
struct Abilities {
  bool regeneration = false;
  // Heal aura: the radius, 0 for none.
  float healRange = 0.0f;
  bool dome = false;
  // Greed: money per drain and seconds between drains.
  int greed = 0;
  int greedSeconds = 0;
  // Degrees per change (either sign) and seconds between changes.
  int temperature = 0;
  int temperatureSeconds = 0;
  bool thunderstorm = false;
  bool shopLock = false;
  // Dodge chance in percent.
  int dodge = 0;
  bool heat = false;
  bool explosion = false;
  bool physical = false;
  bool weather = false;
  bool energetic = false;
  bool debuffs = false;
};

// The dome's radius: wide enough to reach the towers beside the path.
inline constexpr float kDomeRadius = 2.6f;

struct EnemyKind {
  std::string templateName;
  Look look;
  float health;
  int money;
  int xp;
  // Units per second, and the damage it does to the base.
  float speed;
  float damage;
  // The template a recurring enemy turns into; empty for none.
  std::string lowerForm;
  // Minions released on death: one template drawn from the list, quantityMin up to
  // quantityMax - 1 of it.
  std::vector<std::string> minions;
  int quantityMin = 0;
  int quantityMax = 0;
  bool boss = false;
  bool miniBoss = false;
  // Bar-joined in English, Slovak, Czech and Russian.
  std::string bossName;
  engine::Color barColor{0.85f, 0.15f, 0.15f, 1.0f};
  Abilities abilities;
};

// Level 0 first: the order of the wave generator's ten templates.
const std::array<EnemyKind, 10>& levels();
const std::vector<EnemyKind>& miniBosses();
const std::vector<EnemyKind>& bosses();

// The fixed height enemies walk at, above the path's surface.
inline constexpr float kWalkHeight = 0.6f;

}  // namespace content::enemies
