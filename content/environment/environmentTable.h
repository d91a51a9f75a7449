// The environment's authored values: its drift ranges and start bounds, the sandstorm's fog and
// the lightning's reach.
#pragma once

#include <cstdint>

#include "engine/core/color.h"

namespace content::environment {

struct Drift {
  // A step of the temperature is drawn from -4 to 3 degrees before the planet leans it.
  std::int32_t temperatureFluct;
  float cataclysmFluct;
  float radioFluct;
  // The start radioactivity, 0 to 9.
  std::int32_t radioMin, radioMax;
  // The start temperature of a battle without a planet, 0 to 9.
  std::int32_t tempMin, tempMax;
};
inline constexpr Drift kDrift{4, 0.2f, 1.0f, 0, 10, 0, 10};

// The dust a sandstorm hangs over the field: the view fades to sand within some thirty metres.
inline constexpr engine::Color kSandstormFog{0.74f, 0.52f, 0.31f, 1.0f};
inline constexpr float kSandstormFogDensity = 0.022f;

}  // namespace content::environment
