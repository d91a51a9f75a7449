// The battle's boss bar: the health of the boss on the field, across the top of the screen.
#pragma once

namespace content {

// Adds the boss bar to the battle being built: the object "bossBar" with its hidden "bar".
void addBossBar();

}  // namespace content
