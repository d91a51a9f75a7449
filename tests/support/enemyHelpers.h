// Test helpers for enemies: a route of way point markers laid by hand, and enemies released at
// the wave generator's spawn points as the wave spawner releases them.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}
namespace game {
class wayPointsFinder;
}

namespace testsupport {

// A route registry holding `count` markers `spacing` apart along +x from `start` (at the path's
// height), in path order, and the same markers reversed. It never runs its own start step, so
// the lists stay as laid.
game::wayPointsFinder* layRoute(int count, float spacing = 2.0f, engine::Vec3 start = engine::Vec3(0.0f));

// Creates `templateName` at the wave generator's first spawn point, or at its second one walking
// the reversed route when `farEnd`, and lists it among the wave's enemies. Null without a wave
// generator or for an unknown template.
engine::GameObject* spawnEnemy(std::string_view templateName, bool farEnd = false);

}  // namespace testsupport
