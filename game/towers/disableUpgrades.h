// Marks a tower whose panel offers no stat upgrades.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class disableUpgrades : public engine::Component {};

}  // namespace game
