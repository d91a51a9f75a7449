// The gun of a gun tower or of a trench unit: on every physics step, with a target in hand, it
// fires bullet shots on a countdown (with a magazine, a second gun, a skipped first shot and
// charged shots), runs a laser beam with its slow and heat ramp, or lights a flame area.
//
// Before it fires, every step lets the environment act on it: the temperature grade scales its
// damage, rate and range, a cataclysm collector's boost raises it, and a core gun lives on the
// radiation, gaining damage above its borders and blowing up below its explosion border.
//
// Sections: template values · baselines · beam · flames · magazine · core · display · state ·
// operations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Collider;
class GameObject;
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class Targeting;
class TowerBehaviour;
class audioPlayer;
class coldStutter;
class fire;

// Lives as long as its tower. The stat levels are kept in the run save.
class ShootingSystem : public engine::Component {
 public:
  // --- template values ---------------------------------------------------------------------------
  Targeting* targetingScript = nullptr;
  // Seconds between shots.
  float fireRate = 0.6f;
  float fireCountdown = 0.0f;
  float damage = 1.0f;
  // The tower kind key every hit names.
  std::string source = "Soldier";
  // Stat levels 0..5: damage, speed, range.
  int curDmg = 0;
  int curSpd = 0;
  int curRng = 0;
  // Skips the first shot of every engagement.
  bool firstShotDelay = false;
  bool isFirstShot = true;
  // Above 0.05 a shot explodes around the target.
  float explosionRadius = 0.0f;
  // Explosions deal "laser" damage, and every shot at a shielded enemy is charged.
  bool laserShot = false;
  // Effect templates, by name.
  std::string impactParticles;
  std::string explosionEffect;
  bool isChargedShield = false;
  bool isChargedAbility = false;
  // Percent chances written by charger towers.
  int chanceToBeChargedShield = 0;
  int chanceToBeChargedAbility = 0;

  // --- baselines ---------------------------------------------------------------------------------
  // The undisturbed values the environment scales from and restores to; stat levels raise them.
  float savedFireRate = 0.0f;
  float savedDamage = 0.0f;
  float savedSecondDamage = 0.0f;
  float savedDPS = 0.0f;
  float savedSecondFireRate = 0.0f;

  // The tower stands inside an enemy's shield dome.
  bool insideShield = false;
  float secondFireRate = 0.6f;
  float secondFireCountdown = 0.0f;
  float secondDamage = 1.0f;

  // --- beam --------------------------------------------------------------------------------------
  bool useLaser = false;
  float DamagePerSecond = 0.5f;
  float startDamagePerSecond = 0.0f;
  float maxdamagePerSecond = 10.0f;
  // The enemy the heat ramp has grown on.
  engine::Ref<engine::GameObject> tempTarget;
  engine::LineRenderer* lineRenderer = nullptr;
  engine::ParticleSystem* impactEffect = nullptr;
  // Fraction of speed the beam takes off its target.
  float slowingEffectPrcnt = 0.0f;
  // Growth of the beam's damage per second, per second.
  float infernoEffectPrscnd = 0.0f;

  // --- flames ------------------------------------------------------------------------------------
  bool useFlames = false;
  engine::GameObject* flameObj = nullptr;
  fire* fireScript = nullptr;

  // --- magazine ----------------------------------------------------------------------------------
  bool multipleShots = false;
  int shotCount = 0;
  float reloadDelay = 2.0f;
  // Shots left in the magazine.
  int shotCountdown = 0;

  // --- core --------------------------------------------------------------------------------------
  bool core = false;
  int radioactivityExplosionBorder = 0;
  std::vector<float> radioactivityDamageBonusBorders;
  std::vector<float> radioactivityDamageBonus;
  std::vector<bool> radioactivityBorderReached;

  // --- display -----------------------------------------------------------------------------------
  engine::Transform* firePoint = nullptr;
  engine::Transform* secondFirePoint = nullptr;
  // The second gun's projectile template.
  std::string secondBullet;
  bool isWb = false;
  engine::GameObject* idleObj = nullptr;
  engine::GameObject* shootingObj = nullptr;
  engine::GameObject* shootedObj = nullptr;
  engine::GameObject* muzzleAnimation = nullptr;
  // A tracer template that seeks the target and deals nothing.
  std::string bulletEffect;
  engine::GameObject* idleObjSec = nullptr;
  engine::GameObject* shootedObjSec = nullptr;
  engine::GameObject* muzzleAnimationSecond = nullptr;
  engine::GameObject* topPart = nullptr;
  engine::Transform* hiddenPos = nullptr;
  engine::Transform* readyPos = nullptr;
  engine::GameObject* explosionObj = nullptr;
  engine::GameObject* warningIcon = nullptr;
  bool movingUp = false;
  bool movingDown = false;
  // Weapon sounds; the first one set plays.
  bool pistol = false;
  bool sniper = false;
  bool heavySniper = false;
  bool smg = false;
  bool rifle = false;
  bool lmg = false;
  bool shotgun = false;
  bool cannon = false;
  bool minigun = false;

  // --- state -------------------------------------------------------------------------------------
  // Temperature band flags.
  bool weakened = false;
  bool weakened1 = false;
  bool slowed = false;
  bool slowed1 = false;
  engine::Ref<audioPlayer> _audioPlayer;
  float environmentCheckInterval = 2.0f;
  float environmentCheckTimer = 0.0f;
  TowerBehaviour* towerBehaviourScript = nullptr;
  bool boosted = false;
  float minRate = 0.0f;
  bool playedNuke = false;
  coldStutter* coldStutterScript = nullptr;

  // The spacing the countdown adds to every shot.
  static constexpr float kShotSpacing = 0.05f;

  // --- operations --------------------------------------------------------------------------------
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void Shoot();
  void ShootSecond();
  void Laser();
  void StopMuzzleAnim();

  // The temperature grade's check, every environmentCheckInterval seconds, and the cataclysm
  // collector's boost; both scale the live values from the baselines.
  void environmentStep(float step);
  // The core gun's step: true when it blew up and is gone.
  bool coreStep();

  // Whether a roll of 0..100 charges a shot at a shielded enemy, with the owned enhancements and
  // the charger's chance.
  static bool chargesShield(int roll, bool ownsA7, bool ownsA10, int chargerChance);

 private:
  void idle();
  void bulletStep(engine::GameObject* aim);
  void playShotSound();
  void muzzleFlash(engine::GameObject* flash, const char* stopName);
  void beamOff();
  void temperatureCheck();
  // The live damages or rates: their baselines times `factor`.
  void damagesFromBaselines(float factor);
  void ratesFromBaselines(float factor);
  void boostStep();
  void blast();
  // The core's top part rises with a target and sinks without one; the core fires only risen.
  bool topPartReady(bool hasTarget);
  engine::Routine firstShotWatch();
  engine::Routine shotAnimation(engine::GameObject* shot, engine::GameObject* idleLook, float seconds);

  bool beamOn_ = false;
  bool flamesOn_ = false;
  // This core counts in the environment's core counts until it goes.
  bool countedCore_ = false;
  bool strongCore_ = false;
  bool warningShown_ = false;
  std::vector<engine::Collider*> blast_;
};

}  // namespace game
