// The main menu's view: dusk over sand dunes under the lunar planet, the ship on its loop and
// the sandstorm blowing across.
#pragma once

namespace game {
class mainMenu;
}

namespace content {

// Builds the camera, the sun, the sky, the dunes, the lunar planet, the ship with its loop
// points and the sandstorm, and hands `menu` its ship, points and sandstorm.
void buildMainMenuWorld(game::mainMenu& menu);

}  // namespace content
