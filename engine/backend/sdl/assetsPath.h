// Where the game's bundled files (fonts) are: a configured folder, $BASTION_ASSETS_DIR, beside
// the executable or up to three folders above it, the source tree, or the system's DejaVu fonts.
#pragma once

#include <string>

namespace engine::sdl {

// The first folder holding fonts/DejaVuSans.ttf. `configured` (may be empty) and the
// environment variable win over the search; a named folder without the font is logged.
std::string findAssetsDir(const std::string& configured);
// The folder the interface fonts are read from, given the assets folder.
std::string fontsDirIn(const std::string& assetsDir);

}  // namespace engine::sdl
