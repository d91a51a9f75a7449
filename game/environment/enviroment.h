// The battle's environment values; so far only the values enemies read. The drift after every
// wave and its warnings join them.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene; the run save restores the values in a continued run.
class enviroment : public engine::Component {
 public:
  static enviroment* Instance;

  std::int32_t temperature = 0;
  // 0..10.
  float cataclysm = 0.0f;
  // 0..100.
  float radioactivity = 0.0f;

  void Awake() override;
  void OnDestroy() override;

  // The drift after every cleared wave; the wave cycle calls it. It does nothing until the drift
  // and its warnings are built.
  void adjustEnviroment() {}
};

}  // namespace game
