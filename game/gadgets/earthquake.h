// The earthquake tower: no gun, a quake cycle over and over. Its base lifts and slams, the blocks
// in its range shake (throwing down the other towers that touch them) and the enemies in its range
// are hit each second of the shaking.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class RangeVisualizer;
class TowerBehaviour;

// Lives as long as its tower. Idle until placed; each cycle clears `isPlaced` and sets it again at
// its end, so the next frame starts the next one.
class earthquake : public engine::Component {
 public:
  // Reach for blocks and enemies, inclusive.
  float range = 5.0f;
  // The damage of one tick to each enemy in range.
  float DPS = 1.0f;
  float slowingPercent = 0.0f;
  // Seconds of the shaking phase; 0 shakes for good, a tick every 2 s.
  float duration = 2.0f;
  bool isPlaced = false;
  // The tower was bought: only such earthquake towers are kept in the run save.
  bool isBuyed = false;
  engine::GameObject* earthquakeBaseObj = nullptr;
  std::string shockWaveObj;
  engine::GameObject* hitParticlesObj = nullptr;
  // Local heights of the base part.
  float baseNormalPos = 0.0f;
  float baseUpPos = 0.0f;
  float baseDownPos = 0.0f;
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  std::vector<engine::Ref<engine::GameObject>> affectedBlocks;
  std::vector<engine::Ref<engine::GameObject>> enemiesInRadius;
  RangeVisualizer* rangeVisualizer = nullptr;
  TowerBehaviour* towerBehaviourScript = nullptr;
  bool stutter = false;
  bool stutterCold = false;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // Cancels the quake tick, then stops the blocks it shakes.
  void beforeDestroy();
  // Puts every block it set shaking back at rest and switches the quake sound off.
  void DisableShaking();
  // One tick: shake the blocks in range, hit the enemies in range.
  void EarthquakeEffect();

 private:
  engine::Routine cycle();
  engine::Routine moveBase(float height);
  void moveBaseTo(float height);
  engine::RoutineHandle baseMove_{};
  // Percent chance per hit of stripping a shield; 0 without the enhancement.
  int stripChance_ = 0;
  // Continuous mode shakes each block once: the blocks it already set shaking.
  bool continuous_ = false;
};

}  // namespace game
