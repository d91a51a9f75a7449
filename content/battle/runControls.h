// The battle's run controls: money, speed and pause, the hardcore debuff's screen and counter.
#pragma once

namespace content {

// Adds the run controls to the battle being built. Their managers start before whatever the
// battle builds after them, so the debuff is drawn before the environment and the shop start.
void addRunControls(bool continuedRun);

}  // namespace content
