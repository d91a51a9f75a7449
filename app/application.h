// The application loop shared by the window build and the headless scenario runner.
#pragma once

#include "app/options.h"

namespace engine {
class Backend;
}

namespace app {

// Sets up the data directory, preferences and random seed, loads the first scene and runs
// frames until the window closes, the game quits or --seconds have passed. Returns the exit code.
int run(const Options& options, engine::Backend& backend);

}  // namespace app
