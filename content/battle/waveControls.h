// The battle's wave controls: the next-wave button, the wave counter, and the win panel and the defeat screen.
#pragma once

namespace game {
class Base;
class waveGenerator;
}  // namespace game

namespace content {

// Adds the controls to the battle being built and hands them to the wave generator and the base.
void addWaveControls(game::waveGenerator& waves, game::Base& base);

}  // namespace content
