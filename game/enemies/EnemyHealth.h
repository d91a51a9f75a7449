// An enemy's hit points: its start (health by wave and debuff, planet tint, health bar or boss
// bar), the one damage entry every attack goes through, the status effects (burning, gas,
// nanobots, sandstorm, regeneration) and the death with its payout, lower forms and minions.
//
// Sections: template values · state · status effects · settings cache · operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class EnemyAbilities;
class EnemyMovement;
class healthBar;
class waveGenerator;

// Lives as long as its enemy. The static settings cache lives for one battle: it is filled by
// the battle's first enemy to start and emptied when the scene goes.
class EnemyHealth : public engine::Component {
 public:
  // --- template values ---------------------------------------------------------------------------
  // A mini boss carries both flags.
  bool isBoss = false;
  bool isMiniBoss = false;
  std::string bossName;
  engine::Color hpBarFillColor{0.85f, 0.15f, 0.15f, 1.0f};
  engine::ui::SpriteRef hpBarDesign;
  // Boss aura, shown only while effects are enabled.
  engine::GameObject* bossEffect = nullptr;
  float maxHealth = 100.0f;
  std::int32_t moneyAfterDeath = 0;
  std::int32_t xpAfterDeath = 0;
  // The enemy's own bar; a boss's is the boss bar's, bound at start.
  healthBar* slider = nullptr;
  // What fades the enemy's own bar in and out.
  healthBar* fadingCanvasGroup = nullptr;
  // Template of the floating damage number; empty: no numbers.
  std::string damageNumber;
  // The template a recurring enemy turns into (empty: none), and the effect shown when it does.
  std::string lowerEnemy;
  std::string recurringEffect;
  // Chance in percent that an enemy is recurring.
  std::int32_t chanceToSpawn = 5;
  // Burning, gas and nanobot effects shown on the enemy; without one it cannot get that effect.
  engine::GameObject* inFireAnimation = nullptr;
  engine::GameObject* inGasAnimation = nullptr;
  engine::GameObject* inNanobotsAnimation = nullptr;

  // --- state -------------------------------------------------------------------------------------
  float currentHealth = 0.0f;
  // Hits before the start step are ignored.
  bool isStarted = false;
  // Damage source of the latest hit that reached the immunity test.
  std::string sourceOfDeath = "Soldier";
  float hpBarTimer = 0.0f;
  float dmgNumberCooldown = 0.0f;
  // Death has started; it starts once.
  bool executingDeath = false;
  // The enemy's own copy of its material, tinted for the planet.
  std::shared_ptr<engine::Material> material;
  bool lunar = false;
  bool ember = false;
  bool hydro = false;
  bool recurringEnemy = false;
  bool halvedXp = false;
  bool notDmg = false;
  std::int32_t notDmgChance = 0;
  bool hasAbilities = false;
  engine::Tween currentFadeTween;
  // The boss bar and its parts, found at start (bosses only).
  engine::GameObject* bossBar = nullptr;
  engine::ui::Text* bossText = nullptr;
  engine::ui::Image* hpBarFillObj = nullptr;
  engine::ui::Image* hpBarDesignObj = nullptr;

  // --- status effects ----------------------------------------------------------------------------
  // Whether each effect should be visible.
  bool inFireAnim = false;
  bool inGasAnim = false;
  bool inNanobotsAnim = false;
  // Standing in a fire area, and its damage per second (the fire area sets both).
  bool inFire = false;
  float fireDmg = 0.0f;
  bool onGas = false;
  // Every hit is multiplied by this while gassed.
  float gasEffectMultiplier = 1.1f;
  float gasEffectDuration = 5.0f;
  float gasTimeRemaining = 0.0f;
  // Nanobot damage per second (0: none), the one-time weakening of the damage done to the base,
  // and the multiplier of every hit while above 0 (the nanobot tower sets them).
  float nanobotDps = 0.0f;
  float nanobotWeakness = 0.0f;
  float nanobotIntake = 0.0f;
  bool appliedWeakness = false;
  bool nanobotAnimationState = false;
  // Regains 1 hit point per second.
  bool regeneration = false;
  // The value at start, which the submarine restores.
  bool savedRegeneration = false;
  // Continuous damage gathered and not yet dealt, one amount per source.
  float fireAccumulatedDamage = 0.0f;
  float nanobotAccumulatedDamage = 0.0f;
  float weatherAccumulatedDamage = 0.0f;
  static constexpr float DAMAGE_BATCH_THRESHOLD = 0.5f;

  // --- settings cache ----------------------------------------------------------------------------
  static bool s_settingsCached;
  static int s_selectedDebuff;
  // No run modifier is on: kills pay half the tower XP.
  static bool s_halvedXpMode;
  static bool s_effectsEnabled;
  static bool s_damageNumbersEnabled;
  static engine::Ref<waveGenerator> s_waveGenerator;
  // Damage numbers show only at game speeds up to this.
  static constexpr float s_timeScaleThreshold = 2.0f;

  static void CacheStaticSettings();
  static void RefreshStaticCache();

  // --- operations --------------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The one entry of every hit. `sourceOfDamage` is the attacker's tower kind key or a fixed
  // source ("Weather", "Laser"...), `source` the damage kind ("physical", "heat"...), `dps` 0 for
  // a single hit or the per-second figure of continuous damage, which its number shows instead.
  void takeDamage(float damage, std::string_view sourceOfDamage, std::string_view source, float dps);
  // A floating number 0.5 below the enemy.
  void SpawnDamageNumber(float damage);
  // true fades the bar out, false in, over 1 s.
  void Fader(bool state);
  void InitializeBossUI();

  // Burns for `duration` seconds: 1 heat damage at once and every second after.
  void putOnFire(float duration);
  // Gassed for `gasEffectDuration` seconds.
  void putGasEffect();
  void death();

  // Immune to status effects.
  bool immuneToStatus() const;
  // The bar shows `currentHealth`.
  void showHealth();

 private:
  engine::Routine executeDeath();
  engine::Routine burn(float duration);
  void statusEffects(float dt);
  // Adds `dps` x `dt` to `gathered` and deals it once it reaches a batch.
  void gather(float& gathered, float dps, float dt, std::string_view sourceOfDamage, std::string_view kind);
  void showEffects();
  // Creates `templateName` where the enemy stands, walking on from its place on the route.
  engine::GameObject* spawnFollower(const std::string& templateName, bool keepPoint);

  engine::Renderer* renderer_ = nullptr;
  EnemyAbilities* abilities_ = nullptr;
  EnemyMovement* movement_ = nullptr;
};

}  // namespace game
