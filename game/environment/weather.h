// The battle's weather; for now only the switches the planet look turns on and the flags enemies read.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene.
class weather : public engine::Component {
 public:
  static weather* Instance;

  // The weather state.
  bool isWind = false;
  bool isSandstorm = false;

  void Awake() override;
  void OnDestroy() override;

  void Sandstorm(bool state);
  void storm(bool state);
};

}  // namespace game
