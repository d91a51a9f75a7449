// The environment's nine warning panels.
#pragma once

namespace game {
class enviroment;
}

namespace content {

// Builds the panels, hidden, on a canvas of their own and hands them to the environment.
void addWarningPanels(game::enviroment& env);

}  // namespace content
