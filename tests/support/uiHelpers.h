// Test helpers for a scene's interface: pressing a button by its object's name, and asking
// whether an object is on screen.
#pragma once

namespace testsupport {

// Clicks the button on the active object of that name, as the scenario runner's `click` does;
// fails the test when there is none or it refuses the click.
void clickButton(const char* name);
// The object of that name exists and is active in the hierarchy.
bool shown(const char* name);

}  // namespace testsupport
