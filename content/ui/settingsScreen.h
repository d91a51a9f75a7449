// The settings screen of the menu and of the battles, and the menu's first-run questions.
#pragma once

namespace engine {
class GameObject;
}
namespace game {
class Settings;
}

namespace content {

// The settings screen, shown so that its start runs; it hides itself. The menu's has the skip and
// replay buttons of the tutorial, a battle's the auto-wave toggle and a close button only.
game::Settings* addSettingsScreen(bool battle);
// The menu's first-run questions, hidden; the settings screen shows them when it is their time.
engine::GameObject* addPreferencesScreen();

}  // namespace content
