// The blockade: a tower on the path that holds every enemy walking into its box and wears down by
// the damage they would do to the base; with a damage per second it also hurts them (a fighter).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TowerBehaviour;
class healthBar;

// Lives as long as its tower: in hand it faces along the path, placed it holds, below zero
// health it is gone and the held enemies walk on.
class blockade : public engine::Component {
 public:
  float maxHealth = 10.0f;
  float curHealth = 0.0f;
  bool isPlaced = false;
  float hpRegenerationPerSecond = 0.0f;
  // Above 0 the blockade is a fighter.
  float dps = 0.0f;
  healthBar* slider = nullptr;
  engine::Transform* MainCamera = nullptr;
  engine::BoxCollider* rangeCollider = nullptr;
  bool useAnimation = false;
  engine::GameObject* idleObj = nullptr;
  engine::GameObject* fightObj = nullptr;
  // A dummy only mirrors the looks of its linked blockade.
  bool isDummy = false;
  blockade* _blockade = nullptr;
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  float intakeDmg = 0.0f;
  // An enemy may be listed more than once (it entered with two colliders).
  std::vector<engine::Ref<engine::GameObject>> enemies;
  bool needToRotate = true;
  TowerBehaviour* towerBehaviourScript = nullptr;
  bool stutter = false;
  bool stutterCold = false;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void dumpFields(engine::Json& out) const override;

  // Grows the holding box by `ammount` on every axis.
  void IncreaseRange(float ammount);
  // The damage tick: the held enemies' intake off the health, XP, and below zero the end.
  void takeDamage();
  void regeneration();
  // The tower kind key XP goes to now: a blockade that hurts is a fighter.
  const char* xpKind() const { return dps > 0.0f ? "Fighter" : "Blockade"; }

 private:
  void faceAlongPath();
  void faceCamera();
  void showFight(bool fight);
  void addXp(int amount) const;
  void restartTick();
};

}  // namespace game
