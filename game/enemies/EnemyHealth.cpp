// Sections: settings cache · start · every frame · damage intake · status effects · death.
#include "game/enemies/EnemyHealth.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/record.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/healthBar.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/environment/weather.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/achievementsReady.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/ui/floatingNumbers.h"
#include "game/ui/settingKeys.h"

namespace game {

// --- settings cache ------------------------------------------------------------------------------

bool EnemyHealth::s_settingsCached = false;
// 0 means no debuff. The values read here are 1 (double health), 4 and 5 (weaker explosion and
// weather damage), 14 (every enemy splits on death) and 18 (no money for kills).
int EnemyHealth::s_selectedDebuff = 0;
bool EnemyHealth::s_halvedXpMode = false;
bool EnemyHealth::s_effectsEnabled = true;
bool EnemyHealth::s_damageNumbersEnabled = true;
engine::Ref<waveGenerator> EnemyHealth::s_waveGenerator;

namespace {

// Seconds the bar stays up after the latest hit, before its fade begins.
constexpr float kBarSeconds = 2.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kNumberCooldown = 0.99f;
constexpr float kNumberDrop = 0.5f;
constexpr float kDeathPause = 0.2f;
// Lightning is told from the sandstorm's small batches by its size.
constexpr float kLightningDamage = 50.0f;
constexpr float kSandstormHydro = 0.4f;
constexpr float kSandstormElsewhere = 0.2f;

// The planet tints of an enemy's emission.
const engine::Color kLunarTint{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kEmberTint{0.4245283f, 0.1952814f, 0.03404236f, 0.5f};
const engine::Color kHydroTint{0.03428711f, 0.14316675f, 0.3160377f, 0.5f};

// Empties the cache when the battle's scene goes, and with the world, so that the next battle's
// first enemy reads the settings anew.
class battleSettingsReset final : public engine::System {
 public:
  ~battleSettingsReset() override { EnemyHealth::RefreshStaticCache(); }
  void sceneUnloaded() override { EnemyHealth::RefreshStaticCache(); }
};

// The health multiplier for a wave. The high limits are tested from the top down, so the first
// match is the right one: wave 250 gives 2, waves 21 to 99 give 1, wave 11 gives two thirds and
// wave 10 one half.
float waveFactor(int wave) {
  if (wave >= 400) return 4.0f;
  if (wave >= 300) return 3.0f;
  if (wave >= 200) return 2.0f;
  if (wave >= 100) return 1.5f;
  if (wave <= 10) return 0.5f;
  if (wave <= 20) return 1.0f / 1.5f;
  return 1.0f;
}

}  // namespace

void EnemyHealth::CacheStaticSettings() {
  // The returned system is not used; asking the world for it puts the reset in place before the
  // cache is filled.
  engine::world().system<battleSettingsReset>();
  s_selectedDebuff = (debuffs::Instance && debuffs::Instance->applyDebuff) ? debuffs::Instance->selectedDebuff : 0;
  // True only when none of the three modes is on; Start copies it into each enemy, and
  // executeDeath then halves the tower experience.
  s_halvedXpMode = engine::Prefs::getInt("hardcore") == 0 && engine::Prefs::getInt("inflation") == 0 &&
                   engine::Prefs::getInt("doubleSided") == 0;
  s_effectsEnabled = readSetting("EffectsEnabled") == 1;
  s_damageNumbersEnabled = readSetting("damageNumbers") == 1;
  s_waveGenerator = waveGenerator::Instance;
  s_settingsCached = true;
}

// Clearing s_settingsCached is what makes the next enemy's Start read the settings again. Until
// then the defaults apply to enemies still running.
void EnemyHealth::RefreshStaticCache() {
  s_settingsCached = false;
  s_selectedDebuff = 0;
  s_halvedXpMode = false;
  s_effectsEnabled = true;
  s_damageNumbersEnabled = true;
  s_waveGenerator.reset();
}

// --- start ---------------------------------------------------------------------------------------

void EnemyHealth::Awake() {
  renderer_ = gameObject()->getComponent<engine::Renderer>();
  abilities_ = gameObject()->getComponent<EnemyAbilities>();
  movement_ = gameObject()->getComponent<EnemyMovement>();
  if (abilities_) {
    hasAbilities = true;
    // The dodge is copied once here, while the immunities are read from the abilities on every
    // hit, so later changes to the ability's dodge fields do not reach takeDamage.
    notDmg = abilities_->notRecieveDmg;
    if (notDmg) notDmgChance = abilities_->chance;
  }
}

void EnemyHealth::Start() {
  if (!s_settingsCached) CacheStaticSettings();
  // The cache may have been filled before the generator existed, or its reference may have gone
  // stale, so it is looked up again when empty.
  if (!s_waveGenerator) s_waveGenerator = waveGenerator::Instance;
  // Opens Update and takeDamage, which do nothing before this point because the health is not set
  // up yet.
  isStarted = true;
  if (const levelGenerator* map = levelGenerator::Instance) {
    lunar = map->lunar;
    ember = map->ember;
    hydro = map->hydro;
  }
  if (renderer_) {
    material = renderer_->material();
    if (lunar) {
      material->setEmission(kLunarTint);
    } else if (ember) {
      material->setEmission(kEmberTint);
    } else if (hydro) {
      material->setEmission(kHydroTint);
    }
  }
  halvedXp = s_halvedXpMode;
  // Must come before the slider is filled below, since a boss gets its slider from the shared bar
  // on the screen.
  if (isBoss) InitializeBossUI();
  // Every change to the maximum comes before currentHealth and the slider take it over. A template
  // with 100 health at wave 250 under debuff 1 starts with 100 x 2 x 2 = 400.
  if (const waveGenerator* waves = s_waveGenerator.get()) maxHealth *= waveFactor(waves->wave);
  if (s_selectedDebuff == 1) maxHealth *= 2.0f;
  currentHealth = maxHealth;
  if (slider) {
    slider->setMaxValue(maxHealth);
    slider->setValue(currentHealth);
  }
  if (fadingCanvasGroup) Fader(true);
  savedRegeneration = regeneration;
  // The roll runs from 1 to 100, so a chance of 0 never splits and 100 always does. It is drawn
  // even under debuff 14, which forces the result.
  if (engine::Random::range(1, 101) <= chanceToSpawn || s_selectedDebuff == 14) recurringEnemy = true;
}

// Takes over the scene's boss bar: switches its "bar" child on, then applies this boss's colour,
// design and name. Each part is optional, and without a bossBar object the slider stays as it was.
void EnemyHealth::InitializeBossUI() {
  bossBar = engine::findObjectByName("bossBar");
  if (!bossBar) return;
  if (engine::Transform* bar = bossBar->transform()->find("bar")) {
    bar->gameObject()->setActive(true);
    bossText = bar->gameObject()->getComponentInChildren<engine::ui::Text>(true);
    if (engine::Transform* fill = bar->find("Area/Fill")) {
      hpBarFillObj = fill->gameObject()->getComponent<engine::ui::Image>();
      if (hpBarFillObj) hpBarFillObj->setColor(hpBarFillColor);
    }
    if (engine::Transform* design = bar->find("Design")) {
      hpBarDesignObj = design->gameObject()->getComponent<engine::ui::Image>();
      if (hpBarDesignObj && hpBarDesign) hpBarDesignObj->setSprite(hpBarDesign);
    }
    if (bossText) bossText->setText(bossName);
  }
  slider = bossBar->getComponent<healthBar>();
}

// The fade holds a plain pointer to the bar, so it is stopped along with the enemy.
void EnemyHealth::OnDestroy() { currentFadeTween.kill(); }

// --- every frame ---------------------------------------------------------------------------------

void EnemyHealth::Update() {
  if (!isStarted) return;
  if (isBoss && bossEffect) bossEffect->setActive(s_effectsEnabled);
  // The bar itself turns to the camera every frame (it is a billboard).
  const float dt = engine::Time::deltaTime();
  // The outer test fails once the timer has run out, so the fade starts once per countdown and not
  // on every later frame.
  if (hpBarTimer > 0.0f) {
    hpBarTimer -= dt;
    if (hpBarTimer <= 0.0f) Fader(true);
  }
  if (dmgNumberCooldown > 0.0f) dmgNumberCooldown -= dt;
  statusEffects(dt);
}

// True fades the bar out, false fades it in. The running fade is stopped first, otherwise two
// tweens would pull the same alpha in opposite directions when a hit lands during a fade-out.
void EnemyHealth::Fader(bool state) {
  if (!fadingCanvasGroup) return;
  currentFadeTween.kill();
  healthBar* bar = fadingCanvasGroup;
  currentFadeTween = engine::tween::fade(
      bar, [bar] { return bar->alpha(); }, [bar](float a) { bar->setAlpha(a); }, state ? 0.0f : 1.0f, kFadeSeconds);
}

void EnemyHealth::showHealth() {
  if (slider) slider->setValue(currentHealth);
}

void EnemyHealth::SpawnDamageNumber(float damage) {
  if (damageNumber.empty()) return;
  floatingNumbers::show(damageNumber, transform()->position() - engine::Vec3(0.0f, kNumberDrop, 0.0f), damage);
}

// --- damage intake -------------------------------------------------------------------------------

bool EnemyHealth::immuneToStatus() const { return hasAbilities && abilities_->debuffs; }

// Takes one hit through dodge, immunities, multipliers, health, bar and death, in that order. A
// dps of 0 marks a single hit; another value marks a batch from a continuous source and is the
// figure shown in place of the batch.
void EnemyHealth::takeDamage(float damage, std::string_view sourceOfDamage, std::string_view source, float dps) {
  if (!isStarted) return;
  // The dodge is rolled before anything else, so a dodged hit changes neither the health nor
  // sourceOfDeath. Batches from gather roll as well, once per batch.
  if (notDmg && engine::Random::range(1, 101) <= notDmgChance) return;
  // Lightning does nothing on hydro and counts double on ember, so a strike of 50 becomes 100
  // there.
  if (sourceOfDamage == "Weather" && damage >= kLightningDamage) {
    if (hydro) return;
    if (ember) damage *= 2.0f;
  }
  sourceOfDeath = sourceOfDamage;
  if (hasAbilities) {
    const EnemyAbilities& a = *abilities_;
    if ((a.heat && source == "heat") || (a.explosion && source == "explosion") ||
        (a.physical && source == "physical") || (a.weather && source == "weather") ||
        (a.energetic && (sourceOfDamage == "Laser" || sourceOfDamage == "Core" || source == "laser"))) {
      return;
    }
  }
  // The factors from here on multiply together: an explosion of 30 on ember under debuff 4 becomes
  // 15 and then 10, before gas and nanobots raise or lower it further.
  if (ember && (source == "explosion" || source == "heat")) damage *= 0.5f;
  if (s_selectedDebuff == 4 && source == "explosion") damage /= 1.5f;
  if (s_selectedDebuff == 5 && source == "weather") damage /= 1.5f;
  if (onGas) damage *= gasEffectMultiplier;
  if (nanobotIntake > 0.0f) damage *= nanobotIntake;
  if (const cataclysmCollector* collector = cataclysmCollector::Instance; collector && collector->activeDamage) {
    const float cataclysm = enviroment::Instance ? enviroment::Instance->cataclysm : 0.0f;
    // At a cataclysm of 0 the factor is 1.2, and at 5 it is 0.5 + 1.2 = 1.7.
    damage *= cataclysm * 0.1f + 1.2f;
  }
  currentHealth -= damage;
  showHealth();
  if (s_damageNumbersEnabled && engine::Time::timeScale() <= s_timeScaleThreshold && !damageNumber.empty()) {
    // Single hits each show their final damage. Continuous sources share one cooldown, so their
    // numbers do not pile up with every batch.
    if (dps == 0.0f) {
      SpawnDamageNumber(damage);
    } else if (dmgNumberCooldown <= 0.0f) {
      SpawnDamageNumber(dps);
      dmgNumberCooldown = kNumberCooldown;
    }
  }
  hpBarTimer = kBarSeconds;
  Fader(false);
  // Further hits can land while executeDeath is waiting; the flag keeps the kill from being
  // counted and rewarded twice.
  if (currentHealth <= 0.0f && !executingDeath) {
    executingDeath = true;
    death();
  }
}

// --- status effects ------------------------------------------------------------------------------

void EnemyHealth::putOnFire(float duration) {
  // An enemy without a fire effect object does not burn at all, and putGasEffect treats gas the
  // same way.
  if (immuneToStatus() || !inFireAnimation) return;
  startRoutine(burn(duration));
}

// One damage at once and then one each second while elapsed is below the duration: 3 seconds give
// hits at 0, 1 and 2, and 2.5 seconds also give three.
engine::Routine EnemyHealth::burn(float duration) {
  inFireAnim = true;
  for (float elapsed = 0.0f; elapsed < duration; elapsed += 1.0f) {
    takeDamage(1.0f, "Flamethrower", "heat", 0.0f);
    co_await engine::wait(1.0);
  }
  inFireAnim = false;
}

void EnemyHealth::putGasEffect() {
  if (immuneToStatus() || !inGasAnimation) return;
  onGas = true;
  // A repeated dose restarts the clock; it does not stack the multiplier.
  gasTimeRemaining = gasEffectDuration;
  inGasAnim = true;
}

// Adds up damage per second frame by frame and deals it in one hit when the threshold is reached.
// This keeps takeDamage, with its dodge roll and bar fade, from running every frame. The whole sum
// is dealt, so the overshoot is not lost.
void EnemyHealth::gather(float& gathered, float dps, float dt, std::string_view sourceOfDamage, std::string_view kind) {
  gathered += dps * dt;
  if (gathered < DAMAGE_BATCH_THRESHOLD) return;
  const float batch = gathered;
  gathered = 0.0f;
  takeDamage(batch, sourceOfDamage, kind, dps);
}

void EnemyHealth::statusEffects(float dt) {
  const bool immune = immuneToStatus();
  // Immunity to status effects covers fire and nanobots only; the sandstorm below still hurts,
  // subject to the weather immunity in takeDamage.
  if (!immune) {
    const bool eaten = nanobotDps > 0.0f;
    if (inNanobotsAnimation && eaten != nanobotAnimationState) {
      nanobotAnimationState = eaten;
      inNanobotsAnim = eaten;
    }
    if (inFire) gather(fireAccumulatedDamage, fireDmg, dt, "Flamethrower", "heat");
    if (nanobotDps > 0.0f) gather(nanobotAccumulatedDamage, nanobotDps, dt, "Nanobot", "");
  }
  // Every enemy of the battle reads the same weather; an ember sandstorm is the planet's own air.
  if (weather::Instance && weather::Instance->isSandstorm && !ember) {
    const float rate = hydro ? kSandstormHydro : kSandstormElsewhere;
    gather(weatherAccumulatedDamage, rate, dt, "Weather", "weather");
  }
  // Scales the enemy's own damage once, guarded by appliedWeakness. On hydro a weakness of 0.7
  // becomes 0.8, so a damage of 10 drops to 8.
  if (nanobotWeakness > 0.0f && !appliedWeakness && movement_) {
    appliedWeakness = true;
    if (hydro) nanobotWeakness += 0.1f;
    movement_->damage *= nanobotWeakness;
    nanobotWeakness = 0.0f;
  }
  // Adding dt each frame comes to one health point per second, capped at the maximum.
  if (regeneration && currentHealth < maxHealth) {
    currentHealth = std::min(currentHealth + dt, maxHealth);
    showHealth();
  }
  if (onGas) {
    gasTimeRemaining -= dt;
    if (gasTimeRemaining <= 0.0f) {
      onGas = false;
      inGasAnim = false;
    }
  }
  showEffects();
}

void EnemyHealth::showEffects() {
  // Above double speed the effects are not worth drawing.
  const bool hidden = engine::Time::timeScale() > s_timeScaleThreshold;
  // The wanted state is kept apart from the hiding, so an effect still in progress comes back when
  // the game slows down again.
  const auto show = [hidden](engine::GameObject* effect, bool wanted) {
    if (effect) effect->setActive(wanted && !hidden);
  };
  show(inGasAnimation, inGasAnim);
  show(inFireAnimation, inFireAnim);
  show(inNanobotsAnimation, inNanobotsAnim);
}

// --- death ---------------------------------------------------------------------------------------

void EnemyHealth::death() {
  if (savingSystem* stats = savingSystem::Instance) {
    if (isBoss) {
      stats->bossKills = engine::saturatingAdd(stats->bossKills, 1);
      if (stats->bossKills >= 100) markAchievementReady("l");
    } else {
      stats->enemyKills = engine::saturatingAdd(stats->enemyKills, 1);
      if (stats->enemyKills >= 100000000) markAchievementReady("g");
    }
  }
  if (waveGenerator* waves = waveGenerator::Instance) {
    // The mini boss test comes first, so an enemy with both flags counts as a mini boss for the
    // wave, though the saved statistics above count it as a boss.
    if (isMiniBoss) {
      waves->curMiniBoss = engine::saturatingAdd(waves->curMiniBoss, 1);
    } else if (isBoss) {
      waves->curBoss = engine::saturatingAdd(waves->curBoss, 1);
    }
  }
  if (isBoss && bossBar) {
    if (engine::Transform* bar = bossBar->transform()->find("bar")) bar->gameObject()->setActive(false);
  }
  startRoutine(executeDeath());
}

// Spawns an enemy at this one's position, enters it in the wave's list and sets it on this one's
// route. Returns null when the template gives no object; a follower without movement is still
// listed and returned.
engine::GameObject* EnemyHealth::spawnFollower(const std::string& templateName, bool keepPoint) {
  engine::GameObject* follower = engine::instantiate(templateName, transform()->position(), engine::kQuatIdentity);
  if (!follower) return nullptr;
  if (waveGenerator* waves = waveGenerator::Instance) waves->spawnedEnemies.emplace_back(follower);
  auto* walk = follower->getComponent<EnemyMovement>();
  if (walk && movement_) walk->followRoute(*movement_, keepPoint);
  return follower;
}

engine::Routine EnemyHealth::executeDeath() {
  // Taken once, so the effects appear where the enemy died.
  const engine::Vec3 at = transform()->position();
  const bool splits = recurringEnemy && !lowerEnemy.empty();
  if (splits) {
    spawnFollower(lowerEnemy, true);
    if (!recurringEffect.empty()) engine::instantiate(recurringEffect, at, engine::kQuatIdentity);
  }
  if (savingTowerXp* xp = savingTowerXp::Instance) {
    // A source that is not a key in towersXp earns no experience.
    if (auto kind = xp->towersXp.find(sourceOfDeath); kind != xp->towersXp.end()) {
      int gained = halvedXp ? xpAfterDeath / 2 : xpAfterDeath;
      // Halving is integer division, so 1 becomes 0; enemies with more than 5 maximum health still
      // give 1. That maximum already includes the wave factor and the debuff.
      if (gained <= 0 && maxHealth > 5.0f) gained = 1;
      kind->second = engine::saturatingAdd(kind->second, gained);
    }
  }
  if (s_selectedDebuff != 18) playerStats::money = engine::saturatingAdd(playerStats::money, moneyAfterDeath);
  if (hasAbilities && abilities_->spawnAfterDeath) {
    const EnemyAbilities& a = *abilities_;
    // The upper end is left out: 2 and 5 give two to four minions.
    const int count = engine::Random::range(a.quantityMin, a.quantityMax);
    const int pick = engine::Random::range(0, static_cast<int>(a.minions.size()));
    // Held by Ref because the effect may be gone by the time the pause ends, in which case there
    // is nothing to destroy.
    engine::Ref<engine::GameObject> animation;
    if (s_effectsEnabled && !a.spawnAnimation.empty()) {
      animation = engine::instantiate(a.spawnAnimation, at, engine::kQuatIdentity);
    }
    if (a.minions.empty()) {
      engine::logWarning(engine::cat(gameObject()->name(), " releases minions but lists none"));
    } else {
      const std::string minion = a.minions[static_cast<std::size_t>(pick)];
      for (int i = 0; i < count; ++i) spawnFollower(minion, false);
    }
    co_await engine::wait(kDeathPause);
    if (animation) engine::destroy(animation.get());
  } else if (splits) {
    co_await engine::wait(kDeathPause);
  }
  if (isBoss && laboratory::Instance) laboratory::Instance->addRP(1);
  engine::destroy(gameObject());
}

void EnemyHealth::dumpFields(engine::Json& out) const {
  out["currentHealth"] = engine::floatForJson(currentHealth);
  out["maxHealth"] = engine::floatForJson(maxHealth);
  out["isBoss"] = isBoss;
  // Names the source of the latest hit that got past the dodge, so it can be filled in on a living
  // enemy too.
  out["sourceOfDeath"] = sourceOfDeath;
  out["executingDeath"] = executingDeath;
  out["nanobotDps"] = engine::floatForJson(nanobotDps);
  out["nanobotWeakness"] = engine::floatForJson(nanobotWeakness);
  out["nanobotIntake"] = engine::floatForJson(nanobotIntake);
  out["regeneration"] = regeneration;
}

}  // namespace game
