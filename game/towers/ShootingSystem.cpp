/*
 * Runs a tower's gun, one physics step at a time. FixedUpdate first applies temperature and boost,
 * then a core's radioactivity, and only then lets the gun act on the target its targeting script
 * holds: as a laser, as flames or as single shots. Start stores baselines of damage and fire rate,
 * and later effects are set from or reset to those, so Start has to run first and a lasting change
 * must reach the baselines too. The beam and flame flags record what this gun has switched on, so
 * that idling, disabling and destruction stop only its own effects and sounds.
 */
#include "game/towers/ShootingSystem.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/record.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/lineRenderer.h"
#include "engine/render/particleSystem.h"
#include "game/enemies/EnemyAbilities.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/environment/coldStutter.h"
#include "game/environment/enviroment.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/placement/RangeVisualizer.h"
#include "game/progression/enhancementCodes.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "game/towers/Bullet.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/towers/enemyHits.h"
#include "game/towers/fire.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/settingKeys.h"

namespace game {

namespace {

bool effectsEnabled() { return readSetting("EffectsEnabled") == 1; }
bool particlesEnabled() { return readSetting("ParticlesEnabled") == 1; }

void showOnly(engine::GameObject* shown, engine::GameObject* hidden) {
  if (shown) shown->setActive(true);
  if (hidden) hidden->setActive(false);
}

// Temperature grades of the guns.
enum class Grade { freezing, cold, mild, warm, hot };

// Both ends of the scale are open: -21 is freezing, -20 to -11 cold, -10 to 10 mild, 11 to 20
// warm, and 21 upwards hot.
Grade gradeOf(std::int32_t temperature) {
  if (temperature < -20) return Grade::freezing;
  if (temperature <= -11) return Grade::cold;
  if (temperature <= 10) return Grade::mild;
  if (temperature <= 20) return Grade::warm;
  return Grade::hot;
}

constexpr float kHotDamage = 0.5f;
constexpr float kHotRange = 0.8f;
constexpr float kWarmDamage = 0.8f;
// The fire rate is the wait between shots, so a factor above 1 slows the gun: a wait of 1 s
// becomes 1.6 s.
constexpr float kFreezingRate = 1.6f;
constexpr float kColdRate = 1.4f;
constexpr float kBlastDamage = 100.0f;
constexpr float kWarningMargin = 10.0f;
constexpr double kTopPartMove = 1.0;
// Below this border a core counts among the cores that need little radiation.
constexpr int kStrongCoreBorder = 40;

// A tower caught in a core blast is sold without payment through the tower panel, which is shut
// first when open. A battle without a panel still takes the tower off the map, 0.5 s later.
void takeOffWithoutPayment(engine::GameObject& tower) {
  if (Upgrades* panel = Upgrades::Instance) {
    if (panel->isOpen()) panel->close();
    // Sell is given no tower, so the shared current tower has to be set before the call.
    Upgrades::currentTower = &tower;
    panel->Sell(true);
    return;
  }
  if (Base* base = Base::Instance) base->towersPlaced = engine::saturatingAdd(base->towersPlaced, -1);
  engine::destroy(&tower, 0.5);
}

// Compares the squared distance, so the tolerance is 0.00001 units. An exact comparison could miss
// a finished tween by a rounding error.
bool atPoint(const engine::Transform* part, const engine::Transform* point) {
  const engine::Vec3 d = part->position() - point->position();
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

bool ShootingSystem::chargesShield(int roll, bool ownsA7, bool ownsA10, int chargerChance) {
  // Rolls run from 0 to 100, so a limit of 5 wins on 6 of 101 rolls and a limit of 15 on 16.
  // "/A10" only widens the chance "/A7" gives and does nothing alone.
  if (ownsA7 && roll <= (ownsA10 ? 15 : 5)) return true;
  // The charger's chance stands beside the enhancement's: owning one never takes the other away.
  return chargerChance > 0 && roll <= chargerChance;
}

void ShootingSystem::Start() {
  // The lasting factors come before the baselines are stored; applied later, they would be lost at
  // the first reset. A cannon with damage 30 goes to 20 under the debuff and to 22 with "/A3".
  if (debuffs::isDrawn(3)) damage /= 1.5f;
  if (cannon && ownsEnhancement("/A3")) damage *= 1.1f;
  if (isWb && ownsEnhancement("/H4")) damage *= 1.1f;

  shotCountdown = shotCount;
  savedFireRate = fireRate;
  savedDamage = damage;
  savedSecondDamage = secondDamage;
  savedDPS = DamagePerSecond;
  savedSecondFireRate = secondFireRate;
  startDamagePerSecond = DamagePerSecond;
  minRate = fireRate * 0.25f;

  _audioPlayer = audioPlayer::Instance;
  towerBehaviourScript = gameObject()->getComponent<TowerBehaviour>();
  coldStutterScript = gameObject()->getComponent<coldStutter>();
  if (core) {
    // Sized by the shorter of the two scene lists, so one index is valid in the borders, the
    // bonuses and the reached flags alike.
    radioactivityBorderReached.resize(std::min(radioactivityDamageBonusBorders.size(), radioactivityDamageBonus.size()),
                                      false);
    if (enviroment* env = enviroment::Instance) {
      // The kind is remembered so that OnDestroy takes the core off the same counter it was added
      // to.
      strongCore_ = radioactivityExplosionBorder >= kStrongCoreBorder;
      std::int32_t& count = strongCore_ ? env->strengthCore : env->core;
      count = engine::saturatingAdd(count, 1);
      countedCore_ = true;
    }
    if (warningIcon) warningIcon->setActive(false);
  }
  if (flameObj) fireScript = flameObj->getComponent<fire>();
  if (lineRenderer) lineRenderer->setEnabled(false);
}

void ShootingSystem::FixedUpdate() {
  environmentStep(engine::Time::deltaTime());
  // After a blast this object is already being destroyed, so the step ends here.
  if (core && coreStep()) return;
  engine::GameObject* aim = targetingScript ? targetingScript->liveTarget() : nullptr;
  // Asked even without a target, because this call is also what lowers the top part again.
  if (core && !topPartReady(aim != nullptr)) {
    idle();
    return;
  }
  if (!aim) {
    idle();
    return;
  }
  if (shootingObj && !shootingObj->activeSelf()) showOnly(shootingObj, idleObj);
  if (useLaser) {
    Laser();
    return;
  }
  if (useFlames) {
    // Handed over on every step, so temperature, boost and core bonuses reach the flames while
    // they burn.
    if (fireScript) fireScript->DPS = damage;
    if (_audioPlayer) _audioPlayer->playFlame(true);
    if (flameObj && !flameObj->activeSelf()) flameObj->setActive(true);
    flamesOn_ = true;
    return;
  }
  bulletStep(aim);
}

// --- environment ---------------------------------------------------------------------------------

void ShootingSystem::environmentStep(float step) {
  environmentCheckTimer += step;
  // The temperature is looked at once per interval, whereas the boost is checked on every step.
  if (environmentCheckTimer >= environmentCheckInterval) {
    temperatureCheck();
    environmentCheckTimer = 0.0f;
  }
  boostStep();
}

// Sets the values from the baselines instead of scaling the current ones, so changes of grade do
// not pile up: with a baseline of 40, hot gives 20 and a following warm gives 32, not 16.
void ShootingSystem::damagesFromBaselines(float factor) {
  damage = savedDamage * factor;
  secondDamage = savedSecondDamage * factor;
  DamagePerSecond = savedDPS * factor;
}

void ShootingSystem::ratesFromBaselines(float factor) {
  fireRate = savedFireRate * factor;
  secondFireRate = savedSecondFireRate * factor;
}

// Applies a grade once, on entering it. The flags tell which grade is in force: weakened for warm,
// weakened1 for hot, slowed for cold and slowed1 for freezing. Warm and hot clear each other's
// flag, as do cold and freezing, and mild clears all four.
void ShootingSystem::temperatureCheck() {
  const enviroment* env = enviroment::Instance;
  if (!env) return;
  auto setRange = [this](float factor) {
    if (!targetingScript) return;
    targetingScript->range = targetingScript->savedRange * factor;
    // The drawn range follows the real one, so the player sees the reach the gun has.
    if (targetingScript->rangeVisualizer) targetingScript->rangeVisualizer->range = targetingScript->range;
  };
  auto stutterCold = [this](bool on) {
    if (coldStutterScript) coldStutterScript->stutter(on);
  };
  switch (gradeOf(env->temperature)) {
    case Grade::hot:
      if (weakened1) break;
      weakened = false;
      weakened1 = true;
      damagesFromBaselines(kHotDamage);
      setRange(kHotRange);
      break;
    case Grade::warm:
      // The range a hot spell shortened stays short until the temperature turns mild.
      if (weakened) break;
      weakened = true;
      weakened1 = false;
      damagesFromBaselines(kWarmDamage);
      break;
    case Grade::freezing:
      if (slowed1) break;
      slowed = false;
      slowed1 = true;
      ratesFromBaselines(kFreezingRate);
      stutterCold(true);
      break;
    case Grade::cold:
      if (slowed) break;
      slowed = true;
      slowed1 = false;
      ratesFromBaselines(kColdRate);
      stutterCold(false);
      break;
    case Grade::mild:
      // Without this test every check in mild weather would write the baselines back and wipe out
      // a running boost.
      if (!(weakened || weakened1 || slowed || slowed1)) break;
      weakened = weakened1 = slowed = slowed1 = false;
      damagesFromBaselines(1.0f);
      ratesFromBaselines(1.0f);
      setRange(1.0f);
      stutterCold(false);
      break;
  }
}

void ShootingSystem::boostStep() {
  const cataclysmCollector* collector = cataclysmCollector::Instance;
  if (!collector) return;
  // The flag lets the factor in once per boost; without it the values would be multiplied again on
  // every step.
  if (collector->activeBoost && !boosted) {
    boosted = true;
    const float cataclysm = enviroment::Instance ? enviroment::Instance->cataclysm : 0.0f;
    // A cataclysm of 5 gives a factor of 2: damage 40 becomes 80 and a wait of 1 s becomes 0.5 s.
    // Without an environment the factor is 1.5.
    const float a = cataclysm / 10.0f + 1.5f;
    damage *= a;
    secondDamage *= a;
    DamagePerSecond *= a;
    fireRate /= a;
    secondFireRate /= a;
  } else if (!collector->activeBoost && boosted) {
    boosted = false;
    damagesFromBaselines(1.0f);
    ratesFromBaselines(1.0f);
  }
}

// Returns true only when the core has just blown up. Radioactivity feeds the core: falling below
// the explosion border sets it off, while rising past the bonus borders adds damage.
bool ShootingSystem::coreStep() {
  const enviroment* env = enviroment::Instance;
  if (!env) return false;
  const float radioactivity = env->radioactivity;
  const bool placed = towerBehaviourScript && towerBehaviourScript->placedOnMap();
  // A core in hand does not blow up: the placement would be left holding nothing.
  if (!playedNuke && placed && radioactivity < static_cast<float>(radioactivityExplosionBorder)) {
    blast();
    return true;
  }
  for (std::size_t i = 0; i < radioactivityBorderReached.size(); ++i) {
    const float border = radioactivityDamageBonusBorders[i];
    const float bonus = radioactivityDamageBonus[i];
    // Acts only when a border is crossed. With border 50 and bonus 10, reaching 50 adds 10 once,
    // and dropping to 49 takes the same 10 away.
    if (radioactivity >= border && !radioactivityBorderReached[i]) {
      radioactivityBorderReached[i] = true;
    } else if (radioactivity < border && radioactivityBorderReached[i]) {
      radioactivityBorderReached[i] = false;
      // Taken back below the border only: standing on it keeps the bonus.
    } else {
      continue;
    }
    const float sign = radioactivityBorderReached[i] ? 1.0f : -1.0f;
    damage += sign * bonus;
    // The baselines move by the same amount, otherwise the next reset from them would drop the
    // bonus, and a later crossing would subtract something no longer there.
    savedDamage += sign * bonus;
    DamagePerSecond += sign * bonus;
    savedDPS += sign * bonus;
  }
  if (warningIcon) {
    // With an explosion border of 30 the icon appears at 40 and below, ahead of the blast.
    const bool warn = radioactivity <= static_cast<float>(radioactivityExplosionBorder) + kWarningMargin;
    if (warn && !warningShown_) {
      warningIcon->setActive(true);
      if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 line = transform()->position() - camera->transform()->position();
        // The icon is turned along the camera's line of sight once, when it appears. A zero line
        // has no direction to turn to.
        if (glm::dot(line, line) > 1e-10f) warningIcon->transform()->setRotation(engine::lookRotation(line));
      }
    } else if (!warn && warningShown_) {
      warningIcon->setActive(false);
    }
    warningShown_ = warn;
  }
  return false;
}

void ShootingSystem::blast() {
  // Set first, since coreStep tests this flag before it starts a blast.
  playedNuke = true;
  if (explosionObj) {
    explosionObj->setActive(true);
    // Detached so that the explosion stays in the scene when the core is destroyed below.
    explosionObj->transform()->setParent(nullptr, true);
  }
  if (_audioPlayer) _audioPlayer->playNuke();
  // Without a targeting script the reach is 0, so only objects at the very centre are caught.
  const float reach = targetingScript ? targetingScript->range : 0.0f;
  const engine::Vec3 at = transform()->position();
  auto within = [&](const engine::GameObject* go) { return glm::distance(go->transform()->position(), at) <= reach; };
  for (engine::GameObject* go : engine::findObjectsWithTag("tower")) {
    // The core skips itself here and is removed at the end, after the enemies have been dealt
    // with.
    if (go == gameObject() || go->isDestroyed() || !within(go)) continue;
    // Only towers on the map: the tower in hand is spared, and a trench stands by its units.
    const TowerBehaviour* tower = go->getComponent<TowerBehaviour>();
    if (!tower || !tower->placedOnMap()) continue;
    takeOffWithoutPayment(*go);
  }
  for (engine::GameObject* go : engine::findObjectsWithTag("Enemy")) {
    if (go->isDestroyed() || !within(go)) continue;
    if (auto* health = go->getComponent<EnemyHealth>()) health->takeDamage(kBlastDamage, source, "explosion", 0.0f);
  }
  engine::destroy(gameObject());
}

// Raises the top part for a target and lowers it without one, and tells whether it is fully up.
// FixedUpdate keeps the core from firing until then. A core lacking the part or either position
// has nothing to raise and counts as ready.
bool ShootingSystem::topPartReady(bool hasTarget) {
  if (!topPart || !hiddenPos || !readyPos) return true;
  engine::Transform* part = topPart->transform();
  const bool placed = towerBehaviourScript && towerBehaviourScript->placedOnMap();
  // The moving flag keeps a new tween from being started on every step while one is under way.
  if (!hasTarget && !atPoint(part, hiddenPos) && !movingDown && placed) {
    movingDown = true;
    if (movingUp) {
      // The opposite move is stopped first so that two tweens do not pull at the same part. Its
      // flag is cleared by hand, because the move will not finish.
      engine::tween::kill(part);
      movingUp = false;
    }
    engine::tween::move(part, hiddenPos->position(), kTopPartMove).setEase(engine::Ease::inQuad).onComplete([this] {
      movingDown = false;
    });
  } else if (hasTarget && !atPoint(part, readyPos) && !movingUp && placed) {
    movingUp = true;
    if (movingDown) {
      engine::tween::kill(part);
      movingDown = false;
    }
    engine::tween::move(part, readyPos->position(), kTopPartMove).setEase(engine::Ease::outQuad).onComplete([this] {
      movingUp = false;
    });
  }
  return atPoint(part, readyPos);
}

// --- firing --------------------------------------------------------------------------------------

void ShootingSystem::idle() {
  // Both looks are needed for the switch, and it is made only while the idle look is off, so
  // repeated idle steps change nothing.
  if (shootingObj && idleObj && !idleObj->activeSelf()) showOnly(idleObj, shootingObj);
  if (useLaser && beamOn_) beamOff();
  // Only the step that puts the flames out stops the loop: an idle flamethrower must not cut
  // the sound of one that is firing.
  if (useFlames && flamesOn_) {
    if (flameObj) flameObj->setActive(false);
    if (_audioPlayer) _audioPlayer->playFlame(false);
    flamesOn_ = false;
  }
}

// Runs only while there is a target, so the waits stand still when the gun is idle and go on from
// where they stopped.
void ShootingSystem::bulletStep(engine::GameObject* /*aim*/) {
  const float step = engine::Time::deltaTime();
  // With a shot count of 3, the third shot brings the count to 0; the next step refills it and
  // replaces the normal wait with the reload delay.
  if (multipleShots && shotCountdown < 1) {
    shotCountdown = shotCount;
    fireCountdown = reloadDelay;
  }
  if (fireCountdown <= 0.0f) {
    // The wait is set afresh rather than added to, so time overrun by the last step is not carried
    // into the next shot.
    fireCountdown = fireRate + kShotSpacing;
    Shoot();
    if (multipleShots) --shotCountdown;
  }
  fireCountdown -= step;
  // The second gun keeps its own wait, apart from the main gun's magazine and reload.
  if (secondFirePoint) {
    if (secondFireCountdown <= 0.0f) {
      ShootSecond();
      secondFireCountdown = secondFireRate;
    }
    secondFireCountdown -= step;
  }
}

// Hits instantly: damage is dealt to the target in this call, and the tracer only shows the shot.
// Sound, flash and tracer come before the shield test, so a blocked shot is still seen and heard.
void ShootingSystem::Shoot() {
  engine::GameObject* aim = targetingScript ? targetingScript->liveTarget() : nullptr;
  if (!aim) return;
  // The first shot on a fresh target is held back. The flag stays down until firstShotWatch finds
  // the targets gone, so only one watch runs at a time.
  if (firstShotDelay && isFirstShot) {
    isFirstShot = false;
    startRoutine(firstShotWatch());
    return;
  }
  // The firing look lasts two thirds of the wait, so it ends before the next shot: a wait of 0.6 s
  // shows it for 0.4 s.
  if (shootedObj) startRoutine(shotAnimation(shootedObj, idleObj, fireRate / 1.5f));
  if (shootedObjSec) startRoutine(shotAnimation(shootedObjSec, idleObjSec, secondFireRate / 1.5f));
  playShotSound();
  if (muzzleAnimation) muzzleFlash(muzzleAnimation, "StopMuzzleAnim");

  if (!bulletEffect.empty() && effectsEnabled() && readSetting("QualityIndex") != 0) {
    engine::Transform* from = firePoint ? firePoint : transform();
    if (engine::GameObject* tracer = engine::instantiate(bulletEffect, from->position(), from->rotation())) {
      if (auto* b = tracer->getComponent<Bullet>()) b->Seek(aim);
    }
  }

  const auto* abilities = aim->getComponent<EnemyAbilities>();
  const bool shielded = abilities && abilities->shield;
  if (shielded) {
    // Set afresh for each shielded target, so a lucky roll counts for one shot only. Laser shots
    // and guns standing inside a shield pass without luck.
    isChargedShield = laserShot ? true : insideShield;
    const int roll = engine::Random::range(0, 101);
    if (chargesShield(roll, ownsEnhancement("/A7"), ownsEnhancement("/A10"), chanceToBeChargedShield)) {
      isChargedShield = true;
    }
  }
  // Rolled until it succeeds; from then on the flag stays set and direct hits are sent as
  // "physical_charged".
  if (abilities && abilities->physical && chanceToBeChargedAbility > 0 && !isChargedAbility) {
    if (engine::Random::range(0, 101) <= chanceToBeChargedAbility) isChargedAbility = true;
  }

  // A radius this small counts as none: the shot hits the target alone instead of searching an
  // area.
  if (explosionRadius <= 0.05f) {
    if (shielded && !isChargedShield) return;
    if (auto* health = aim->getComponent<EnemyHealth>()) {
      health->takeDamage(damage, source, isChargedAbility ? "physical_charged" : "physical", 0.0f);
    }
    // Impact particles stop above double speed when speed is optimized, otherwise above five
    // times.
    const float limit = readSetting("optimizeSpeed") != 0 ? 2.0f : 5.0f;
    if (!impactParticles.empty() && particlesEnabled() && engine::Time::timeScale() <= limit) {
      if (engine::GameObject* fx = engine::instantiate(impactParticles, transform()->position(), transform()->rotation())) {
        engine::destroy(fx, 0.5);
      }
    }
    return;
  }

  const engine::Vec3 at = aim->transform()->position();
  if (_audioPlayer) _audioPlayer->playDebris();
  if (!explosionEffect.empty() && effectsEnabled()) engine::instantiate(explosionEffect, at, engine::kQuatIdentity);
  // The explosion has already been shown and heard; an uncharged shell then harms nobody, not even
  // the target's unshielded neighbours.
  if (shielded && !isChargedShield) return;
  hitEnemiesAround(at, explosionRadius, blast_, [this](EnemyHealth& enemy) {
    enemy.takeDamage(damage, source, laserShot ? "laser" : "explosion", 0.0f);
  });
}

void ShootingSystem::ShootSecond() {
  engine::GameObject* aim = targetingScript ? targetingScript->liveTarget() : nullptr;
  if (!aim || !secondFirePoint) return;
  if (muzzleAnimationSecond) muzzleFlash(muzzleAnimationSecond, "StopMuzzleAnimSecond");
  engine::GameObject* shot = engine::instantiate(secondBullet, secondFirePoint->position(), secondFirePoint->rotation());
  if (!shot) return;
  if (auto* b = shot->getComponent<Bullet>()) {
    // Unlike the main gun, this one fires a real projectile, so it must carry its damage and
    // source before it sets off. Seek removes it at once if the target is shielded and the
    // projectile is not charged.
    b->damage = secondDamage;
    b->shootSource = source;
    b->Seek(aim);
  }
}

// The first matching kind decides the sound, so a gun with several flags plays one. A core's sound
// is tested separately and plays on top.
void ShootingSystem::playShotSound() {
  if (!_audioPlayer) return;
  if (pistol) {
    _audioPlayer->playPistol();
  } else if (sniper) {
    _audioPlayer->playSniper();
  } else if (heavySniper) {
    _audioPlayer->playHeavySniper();
  } else if (smg) {
    _audioPlayer->playSMG();
  } else if (lmg || minigun) {
    _audioPlayer->playLMG();
  } else if (shotgun) {
    _audioPlayer->playShotgun();
  } else if (rifle) {
    _audioPlayer->playRifle();
  } else if (cannon) {
    _audioPlayer->playCannon();
  }
  if (core) _audioPlayer->playCore();
}

void ShootingSystem::muzzleFlash(engine::GameObject* flash, const char* stopName) {
  if (!effectsEnabled()) return;
  // At high speed a flash would hardly show and costs the frame.
  if (engine::Time::timeScale() > 3.0f && readSetting("optimizeSpeed") == 1) return;
  flash->setActive(true);
  invoke(stopName, 0.2, [flash] { flash->setActive(false); });
}

void ShootingSystem::StopMuzzleAnim() {
  if (muzzleAnimation) muzzleAnimation->setActive(false);
}

void ShootingSystem::Laser() {
  engine::GameObject* aim = targetingScript ? targetingScript->liveTarget() : nullptr;
  if (!aim) return;
  const float step = engine::Time::deltaTime();
  // A new target starts the ramp from the bottom before it is hit, so it never takes the heat
  // the beam built up on the one before.
  if (infernoEffectPrscnd > 0.0f && tempTarget.get() != aim) {
    DamagePerSecond = startDamagePerSecond;
    tempTarget = aim;
  }
  // The health cached by targeting is used only if it belongs to the current target; otherwise the
  // damage would go to the enemy before it.
  EnemyHealth* health = targetingScript->targetEnemyHealthScript.get();
  if (!health || health->gameObject() != aim) health = aim->getComponent<EnemyHealth>();
  // The damage is spread over time: 50 per second is 1 for a step of 0.02 s. The full rate is
  // passed along as well.
  if (health) health->takeDamage(DamagePerSecond * step, "Laser", infernoEffectPrscnd != 0.0f ? "heat" : "", DamagePerSecond);
  if (slowingEffectPrcnt > 0.0f) {
    EnemyMovement* walk = targetingScript->targetEnemyMovementScript.get();
    if (!walk || walk->gameObject() != aim) walk = aim->getComponent<EnemyMovement>();
    if (walk) walk->Slow(slowingEffectPrcnt);
  }
  // Raised after the hit, so the new heat counts from the next step. The limit is tested before
  // adding and may be passed slightly: with a limit of 100 and a gain of 20 per second, a step of
  // 0.02 s can end at 100.4.
  if (infernoEffectPrscnd > 0.0f && DamagePerSecond <= maxdamagePerSecond) DamagePerSecond += infernoEffectPrscnd * step;

  // Line and particles are switched on once per beam, while position and sound are renewed on
  // every step.
  if (!beamOn_) {
    beamOn_ = true;
    if (lineRenderer) lineRenderer->setEnabled(true);
    if (impactEffect && particlesEnabled() && engine::Time::timeScale() >= 4.0f &&
        readSetting("optimizeSpeed") == 0) {
      impactEffect->play();
    }
  }
  const engine::Vec3 from = (firePoint ? firePoint : transform())->position();
  const engine::Vec3 to = aim->transform()->position();
  if (lineRenderer) {
    lineRenderer->setPositionCount(2);
    lineRenderer->setPosition(0, from);
    lineRenderer->setPosition(1, to);
  }
  if (_audioPlayer) _audioPlayer->playLaser(true);
  if (impactEffect) {
    const engine::Vec3 back = from - to;
    const float length = glm::length(back);
    if (length > 1e-5f) {
      const engine::Vec3 dir = back / length;
      // Puts the effect on the target's near side, half its width towards the gun: a scale of 2
      // moves it 1 unit out from the centre.
      impactEffect->transform()->setPositionAndRotation(to + dir * aim->transform()->lossyScale().x * 0.5f,
                                                        engine::lookRotation(dir));
    }
  }
}

void ShootingSystem::beamOff() {
  beamOn_ = false;
  if (lineRenderer) lineRenderer->setEnabled(false);
  if (impactEffect) impactEffect->stop();
  if (_audioPlayer) _audioPlayer->playLaser(false);
}

// Looks for a target every second. If none is there, it looks again half a second later, so a
// short gap between two enemies does not bring the first-shot delay back.
engine::Routine ShootingSystem::firstShotWatch() {
  for (;;) {
    co_await engine::wait(1.0);
    if (targetingScript && targetingScript->liveTarget()) continue;
    co_await engine::wait(0.5);
    if (!(targetingScript && targetingScript->liveTarget())) {
      isFirstShot = true;
      co_return;
    }
  }
}

engine::Routine ShootingSystem::shotAnimation(engine::GameObject* shot, engine::GameObject* idleLook, float seconds) {
  showOnly(shot, idleLook);
  co_await engine::wait(seconds);
  showOnly(idleLook, shot);
}

void ShootingSystem::OnTriggerEnter(engine::Collider& other) {
  // Read by Shoot, where a gun standing inside a shield gets its shots through.
  if (other.gameObject()->compareTag("shield")) insideShield = true;
}

void ShootingSystem::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->compareTag("shield")) insideShield = false;
}

void ShootingSystem::OnDisable() {
  // A switched-off gun (the tower-disabling debuff) puts out its beam and flames; a tower being
  // removed takes them with it, and its parts may already be gone.
  if (gameObject()->isDestroyed()) return;
  // Clearing the flags here also keeps OnDestroy from stopping a sound this gun no longer plays,
  // which another gun may be using by then.
  if (beamOn_) beamOff();
  if (useFlames && flamesOn_) {
    if (flameObj) flameObj->setActive(false);
    if (_audioPlayer) _audioPlayer->playFlame(false);
    flamesOn_ = false;
  }
}

void ShootingSystem::OnDestroy() {
  // Only a core that Start counted is taken off, so the counter stays matched.
  if (countedCore_) {
    if (enviroment* env = enviroment::Instance) {
      std::int32_t& count = strongCore_ ? env->strengthCore : env->core;
      count = engine::saturatingAdd(count, -1);
    }
    if (audioPlayer* hub = _audioPlayer.get()) hub->playCoreWarning(false);
  }
  // A beam or flame whose tower is gone must not keep its loop playing.
  audioPlayer* hub = _audioPlayer.get();
  if (!hub) return;
  // Only the sounds are stopped here, since the line, flame and particle objects may already be
  // gone.
  if (beamOn_) hub->playLaser(false);
  if (useFlames && flamesOn_) hub->playFlame(false);
}

void ShootingSystem::dumpFields(engine::Json& out) const {
  out["damage"] = engine::floatForJson(damage);
  out["fireRate"] = engine::floatForJson(fireRate);
  out["savedDamage"] = engine::floatForJson(savedDamage);
  out["savedFireRate"] = engine::floatForJson(savedFireRate);
  out["weakened"] = weakened;
  out["weakened1"] = weakened1;
  out["slowed"] = slowed;
  out["slowed1"] = slowed1;
  out["boosted"] = boosted;
  out["playedNuke"] = playedNuke;
  out["source"] = source;
  out["chanceToBeChargedShield"] = chanceToBeChargedShield;
  out["chanceToBeChargedAbility"] = chanceToBeChargedAbility;
  // Written only for guns that use them, so a reader of the dump must expect these keys to be
  // absent.
  if (multipleShots) out["shotCountdown"] = shotCountdown;
  if (useLaser) out["DamagePerSecond"] = engine::floatForJson(DamagePerSecond);
  out["savedDamage"] = engine::floatForJson(savedDamage);
  out["savedFireRate"] = engine::floatForJson(savedFireRate);
  out["curDmg"] = curDmg;
  out["curSpd"] = curSpd;
  out["curRng"] = curRng;
}

}  // namespace game
