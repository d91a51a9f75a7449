// The hero collection's authored values.
#pragma once

#include "game/progression/heroCollection.h"

namespace content::progression {

// What 1, 5 and 10 hero keys cost in lunarium, emberstone and hydrolith.
const game::keyPrices& keyPrices();

}  // namespace content::progression
