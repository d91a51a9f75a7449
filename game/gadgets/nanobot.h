// The nanobot tower: once placed, every second it may infect each enemy in reach with nanobots
// that hurt it over time and make every hit on it count more.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class RangeVisualizer;
class TowerBehaviour;

// Lives as long as its tower.
class nanobot : public engine::Component {
 public:
  // Percent chance of the nanobots taking hold.
  float chanceToApply = 60.0f;
  // Copied onto an infected enemy.
  float weakness = 0.0f;
  float intake = 0.0f;
  float dps = 0.5f;
  // Reach, inclusive.
  float range = 2.0f;
  bool isPlaced = false;
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curSpd = 0;
  int curRng = 0;
  std::vector<engine::Ref<engine::GameObject>> enemiesInRadius;
  // The repeating effect has run at least once: only such nanobot towers are kept in the run save.
  bool running = false;
  engine::GameObject* glow = nullptr;
  bool enabledParticles = false;
  RangeVisualizer* rangeVisualizer = nullptr;
  TowerBehaviour* towerBehaviourScript = nullptr;
  // The radiation stutter and the cold stutter: either pauses the effect, not its timer.
  bool stutter = false;
  bool stutterCold = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  void nanobotEffect();
  // Keeps the glow in step with its setting and the range display with `range`.
  void customUpdate();
};

}  // namespace game
