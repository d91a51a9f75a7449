// The core tower's collector: once a wave it draws radioactivity out of the planet and, for every
// so much drawn, pays money and Research Points. Its gun lives beside it.
#pragma once

#include <array>

#include "engine/core/component.h"

namespace game {

class TowerBehaviour;

// Lives as long as its tower.
class core : public engine::Component {
 public:
  // The least and the most drawn per wave, both included.
  std::array<float, 2> radPerWave{0.5f, 1.5f};
  // Drawn radioactivity per bonus; 0 or less pays none.
  int amountBeforeBonus = 5;
  int credit = 100;
  int RP = 1;
  TowerBehaviour* TB = nullptr;
  // Whole radioactivity drawn since the last bonus.
  int curRadCollected = 0;
  // The wave of the last draw; 0 makes the first placed tick draw.
  int curWave = 0;

  void Start() override;
  void dumpFields(engine::Json& out) const override;
  // The 1 s tick.
  void Core();
};

}  // namespace game
