/*
 * Builds the enemy stat tables that the template code turns into game objects. Small helpers fill
 * in an EnemyKind, a callback then sets its abilities, and three accessors hand out the finished
 * lists. Each list is a function-local static, built on the first call, so code that registers
 * templates during static initialization can read it whatever the order of the source files. The
 * registered builders keep references to the entries, so the lists must stay const and alive.
 */
#include "content/enemies/enemyTable.h"

#include <utility>

namespace content::enemies {
namespace {

// Abilities, boss flags and bar colour keep their defaults from EnemyKind. With no minions passed
// the list stays empty, and addAbilities then sets up no release on death. The lower form must
// match another entry's template name exactly.
EnemyKind level(std::string name, Look look, float health, int money, int xp, float speed, float damage,
                std::string lowerForm, std::vector<std::string> minions = {}, int quantityMin = 0,
                int quantityMax = 0) {
  EnemyKind k;
  k.templateName = std::move(name);
  k.look = look;
  k.health = health;
  k.money = money;
  k.xp = xp;
  k.speed = speed;
  k.damage = damage;
  k.lowerForm = std::move(lowerForm);
  k.minions = std::move(minions);
  k.quantityMin = quantityMin;
  k.quantityMax = quantityMax;
  return k;
}

EnemyKind boss(std::string name, Look look, float health, int money, int xp, float speed, float damage, bool mini,
               std::vector<std::string> minions, int quantityMin, int quantityMax, std::string bossName,
               engine::Color bar) {
  // The empty lower form means a boss never turns into a weaker enemy, and buildEnemy gives it no
  // split burst.
  EnemyKind k = level(std::move(name), look, health, money, xp, speed, damage, "", std::move(minions), quantityMin,
                      quantityMax);
  k.boss = true;
  // A mini boss has both flags set, so buildEnemy's test of the boss flag gives it an aura and no
  // floating health bar, as for a full boss.
  k.miniBoss = mini;
  k.bossName = std::move(bossName);
  k.barColor = bar;
  return k;
}

// Returns a whole Abilities with all else off. Assigning it replaces whatever was set before, so
// it has to come first in a callback; the same holds for the three helpers below.
Abilities greed(int quantity, int seconds) {
  Abilities a;
  a.greed = quantity;
  a.greedSeconds = seconds;
  return a;
}

Abilities dodge(int chance) {
  Abilities a;
  a.dodge = chance;
  return a;
}

Abilities temperature(int degrees, int seconds) {
  Abilities a;
  a.temperature = degrees;
  a.temperatureSeconds = seconds;
  return a;
}

Abilities heal(float range) {
  Abilities a;
  a.healRange = range;
  return a;
}

template <typename F>
EnemyKind with(EnemyKind k, F&& set) {
  set(k.abilities);
  return k;
}

// addAbilities adds the collider's radius, which is at least 0.25, so the resulting range is at
// least 4.25.
constexpr float kHealRange = 4.0f;

}  // namespace

// Health is the value on wave 21 to 99: the enemy's start halves it up to wave 10, takes two
// thirds up to wave 20 and raises it from wave 100 on. Every level is tougher, richer and faster
// than the one below, and falls apart into it when it is a recurring enemy.
const std::array<EnemyKind, 10>& levels() {
  // The position is the level, and levelTemplates copies the names in this order. Fewer than ten
  // entries would still compile, leaving blank ones at the end that get registered under an empty
  // name.
  static const std::array<EnemyKind, 10> kLevels{{
      level("Mite", Look::mite, 12.0f, 4, 1, 3.6f, 1.0f, ""),
      with(level("Skitter", Look::skitter, 30.0f, 6, 2, 3.9f, 1.0f, "Mite"), [](Abilities& a) { a = greed(5, 5); }),
      with(level("Drone", Look::drone, 70.0f, 9, 3, 4.2f, 2.0f, "Skitter"), [](Abilities& a) { a = dodge(15); }),
      with(level("Crawler", Look::crawler, 130.0f, 12, 4, 4.5f, 2.0f, "Drone"), [](Abilities& a) { a.regeneration = true; }),
      with(level("Brute", Look::brute, 260.0f, 17, 6, 4.8f, 3.0f, "Crawler"), [](Abilities& a) { a = temperature(1, 10); }),
      with(level("Stalker", Look::stalker, 380.0f, 22, 8, 5.1f, 3.0f, "Brute"), [](Abilities& a) { a.dome = true; }),
      with(level("Hive", Look::hive, 560.0f, 28, 10, 5.4f, 4.0f, "Stalker", {"Mite", "Skitter"}, 2, 5), [](Abilities& a) { a = heal(kHealRange); }),
      with(level("Shellback", Look::shellback, 850.0f, 36, 12, 5.7f, 5.0f, "Hive"), [](Abilities& a) { a.physical = true; }),
      with(level("Wraith", Look::wraith, 1150.0f, 45, 15, 6.0f, 6.0f, "Shellback"), [](Abilities& a) {
              // Swapping these two lines would lose the debuffs flag.
              a = dodge(20);
              a.debuffs = true;
            }),
      with(level("Titan", Look::titan, 1700.0f, 60, 20, 6.4f, 8.0f, "Wraith"), [](Abilities& a) {
              a.dome = true;
              a.heat = true;
            }),
  }};
  return kLevels;
}

// The upper quantity is exclusive: Ravager's 3 and 6 release three to five Crawlers.
const std::vector<EnemyKind>& miniBosses() {
  static const std::vector<EnemyKind> kMiniBosses{
      with(boss("Ravager", Look::ravager, 9000.0f, 400, 40, 3.4f, 15.0f, true, {"Crawler"}, 3, 6,
           "Ravager|Pustošiteľ|Pustošitel|Опустошитель", {0.9f, 0.35f, 0.1f, 1.0f}), [](Abilities& a) {
           a = temperature(2, 8);
           a.explosion = true;
         }),
      with(boss("Broodmother", Look::broodmother, 8000.0f, 400, 40, 3.0f, 15.0f, true, {"Skitter", "Mite"}, 4, 8,
           "Broodmother|Matka roja|Matka roje|Матка роя", {0.7f, 0.3f, 0.85f, 1.0f}), [](Abilities& a) {
           a = heal(kHealRange);
           a.regeneration = true;
         }),
      with(boss("Juggernaut", Look::juggernaut, 12000.0f, 450, 45, 2.6f, 20.0f, true, {}, 0, 0,
           "Juggernaut|Drvič|Drtič|Джаггернаут", {0.55f, 0.6f, 0.65f, 1.0f}), [](Abilities& a) {
           a.physical = true;
           a.shopLock = true;
         }),
  };
  return kMiniBosses;
}

const std::vector<EnemyKind>& bosses() {
  static const std::vector<EnemyKind> kBosses{
      with(boss("Colossus", Look::colossus, 30000.0f, 1000, 100, 2.4f, 40.0f, false, {"Brute"}, 3, 6,
           "Colossus|Kolos|Kolos|Колосс", {0.95f, 0.75f, 0.2f, 1.0f}), [](Abilities& a) {
           a.dome = true;
           a.shopLock = true;
         }),
      with(boss("Leviathan", Look::leviathan, 26000.0f, 1000, 100, 2.8f, 40.0f, false, {"Stalker"}, 4, 7,
           "Leviathan|Leviatan|Leviatan|Левиафан", {0.2f, 0.8f, 0.65f, 1.0f}), [](Abilities& a) {
           a.thunderstorm = true;
           a.weather = true;
         }),
      with(boss("Overmind", Look::overmind, 34000.0f, 1200, 120, 2.2f, 50.0f, false, {"Shellback"}, 2, 4,
           "Overmind|Nadmyseľ|Nadmysl|Сверхразум", {0.95f, 0.4f, 0.6f, 1.0f}), [](Abilities& a) {
           a = greed(25, 5);
           a.energetic = true;
           // Set field by field, because assigning temperature(-3, 6) would wipe the greed above.
           // The negative value still enables the ability, since addAbilities tests for non-zero
           // here but for above zero with greed and dodge.
           a.temperature = -3;
           a.temperatureSeconds = 6;
         }),
  };
  return kBosses;
}

}  // namespace content::enemies
