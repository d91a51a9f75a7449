// The battle's selected-tower panel.
#pragma once

namespace content {

// Adds the panel that a tap on a placed tower opens, after the shop (whose placement controller
// opens it).
void addTowerPanel();

}  // namespace content
