// The cataclysm collector tower: every so often it takes one point of cataclysm and turns it into
// a timed boost of the guns or a timed weakness of the enemies.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class LineRenderer;
}

namespace game {

class TowerBehaviour;

// Lives as long as its tower. `Instance` is the newest collector standing, or null: readers
// check it, since an air parcel can make a second one stand.
class cataclysmCollector : public engine::Component {
 public:
  static cataclysmCollector* Instance;

  // Seconds to the next activation; it waits at 0 or below for enough cataclysm.
  float timer = 180.0f;
  // The beam drawn from `firstPoint` to `secondPoint` while an effect runs.
  engine::LineRenderer* lineRenderer = nullptr;
  // The kind of effect; `boost` wins when both are set.
  bool boost = false;
  bool damage = false;
  // The enemies' weakness is running: they take more damage and walk and hit more weakly.
  bool activeDamage = false;
  // The guns' boost is running: they hit harder and fire faster, more so the higher the cataclysm.
  bool activeBoost = false;
  // Seconds an effect lasts.
  float duration = 6.0f;
  // The period between activations.
  float timerStartValue = 180.0f;
  TowerBehaviour* towerBehaviour = nullptr;
  engine::Vec3 firstPoint{0.0f};
  engine::Vec3 secondPoint{0.0f};
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  // The cataclysm an activation needs.
  float cataTreshold = 1.0f;
  // The laboratory's upgrades already applied; either one excludes the other.
  bool boostActivated = false;
  bool clearenceActivated = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The laboratory's boosted collector: half the threshold and the period, twice the duration.
  void activateBoost();
  // The laboratory's full clearance: the threshold back at 1.
  void activateClearence();

 private:
  engine::Routine effect();
  void endEffect();
  engine::RoutineHandle effect_{};
  // Every collector alive, oldest first.
  static std::vector<cataclysmCollector*> standing_;
};

}  // namespace game
