// The earthquake tower; so far its stat levels, its bought and placed flags and the teardown hooks
// its removers call.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class earthquake : public engine::Component {
 public:
  // Stat levels 0..5: damage, range, speed.
  int curDmg = 0;
  int curRng = 0;
  int curSpd = 0;
  // Damage per second of the quake and its reach.
  float DPS = 1.0f;
  float range = 3.0f;
  bool isPlaced = false;
  // The tower was bought: only such earthquake towers are kept in the run save.
  bool isBuyed = false;

  // Cancels the quake tick, then stops the blocks it shakes. Nothing to cancel yet.
  void beforeDestroy() {}
  // Puts every block it set shaking back at rest. It shakes none yet.
  void DisableShaking() {}
};

}  // namespace game
