// Marks a tower that aims at nothing; the run-save loader looks for it.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class withoutTargeting : public engine::Component {};

}  // namespace game
