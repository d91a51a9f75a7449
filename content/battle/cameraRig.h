// The battle's camera controllers and its platform flags.
#pragma once

namespace content {

// Adds the desktop and the touch camera and the platform flags to the battle being built, after
// every panel and button they reach.
void addCameraRig();

}  // namespace content
