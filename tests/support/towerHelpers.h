// Test helpers for towers: a tower instantiated and placed as the placement's confirmation
// leaves it.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace testsupport {

// Creates `templateName` at `position`, puts it on the tower layer and marks it placed (a
// trench's units too). Null for an unknown template.
engine::GameObject* placeTower(std::string_view templateName, const engine::Vec3& position);

}  // namespace testsupport
