// The battle's tutorial with its steps, introductions and tips, and the battle's settings screen.
#pragma once

namespace content {

// Built after the run controls and the wave controls: it adds to the pause screen and starts the
// next wave through the wave cycle's button.
void addTutorial();

}  // namespace content
