// The shield dome an enemy may wear: an object tagged "shield" around it. Shots at its wearer
// do nothing unless they are charged.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its dome.
class shield : public engine::Component {};

}  // namespace game
