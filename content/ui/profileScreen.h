// The main menu's XP widget and the profile screen it opens.
#pragma once

namespace engine {
class Transform;
}

namespace content {

// Adds the widget under the menu's text switch at the top right, the menu bar at the bottom
// right, and the profile screen over the whole menu; returns the menu bar.
engine::Transform* addProfile(engine::Transform* menuCanvas);

}  // namespace content
