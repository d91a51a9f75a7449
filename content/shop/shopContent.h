// The battle's shop, placement controls and tower cards.
#pragma once

namespace content {

// Adds the shop with its tower buttons, the placement controller with its confirm and discard
// buttons, and the two card screens to the battle being built, after the run controls.
void addShop(bool continuedRun);

}  // namespace content
