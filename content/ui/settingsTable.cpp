// The game's settings: the twenty preference keys the settings screen owns, in the order it
// seeds them, with the value each has on a new install.
#include "game/ui/settingKeys.h"

namespace content {
namespace {

constexpr game::settingKey kSettings[] = {
    {"CameraPanAllowed", 1},
    {"EffectsEnabled", 1},
    {"ParticlesEnabled", 1},
    // 0 low, 1 medium, 2 high.
    {"QualityIndex", 1},
    // Sliders 0..10; the volume is a tenth of the value.
    {"MusicVolume", 5},
    {"SFXVolume", 5},
    {"UIVolume", 5},
    {"GlowingPartsEnabled", 0},
    // The time scale of a sped-up game: the speed dropdown's index plus 2.
    {"Speedup", 2},
    {"AutoWave", 0},
    {"streamer", 0},
    {"damageNumbers", 1},
    // 0 English, 1 Slovak, 2 Czech, 3 Russian.
    {"language", 0},
    // 0 point-and-click, 1 drag-and-drop.
    {"placement", 0},
    // The hide-shop button: 0 solid, 1 fading, 2 none.
    {"shop", 1},
    {"preferences", 0},
    // The desktop camera: 0 mouse, 1 keyboard, 2 both.
    {"moving", 2},
    {"optimizeSpeed", 0},
    {"tutorial", 0},
    {"yellowRange", 1},
};

const game::settingsTableRegistration kRegistration{kSettings};

}  // namespace
}  // namespace content
