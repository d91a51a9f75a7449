// The battle's tutorial with its steps, introductions and tips, and the battle's settings screen.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Built after the run controls and the wave controls: it adds to the pause screen and starts the
// next wave through the wave cycle's button. The steps' links open `guidebook` (the guidebook
// screen with its list view) over the pause screen.
void addTutorial(engine::GameObject* guidebook);

}  // namespace content
