// The environment's nine warning panels.
#pragma once

#include <array>

namespace engine {
class GameObject;
}

namespace game {
class enviroment;
}

namespace content {

// Builds the panels, hidden, on a canvas of their own and hands them to the environment.
void addWarningPanels(game::enviroment& env);

// A warning of the same look with only an OK button, hidden, on a canvas of its own.
engine::GameObject* addNoticePanel(const char* name, const std::array<const char*, 4>& title,
                                   const std::array<const char*, 4>& body);

}  // namespace content
