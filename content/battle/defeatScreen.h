// The defeat screen over a lost battle, with its revival buttons, and the advertisement wrapper
// that revives a run on phones.
#pragma once

namespace engine {
class GameObject;
}
namespace game {
class Base;
}

namespace content {

// Builds the (hidden) screen and the wrapper; returns the screen's object.
engine::GameObject* addDefeatScreen(game::Base& base);

}  // namespace content
