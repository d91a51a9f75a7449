// The weather's looks and the lightning's impact points.
#pragma once

namespace game {
class weather;
}

namespace content {

// Gives the weather its rain, wind and sandstorm particles (hidden), the bolt's template, the
// impact points and the sandstorm's fog settings.
void addWeatherLooks(game::weather& w);

}  // namespace content
