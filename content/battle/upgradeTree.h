// The battle's upgrade tree screen and the run controls' button that opens it.
#pragma once

namespace content {

// Adds the screen after the tower panel (whose tree button opens it) and the run controls.
void addUpgradeTree();

}  // namespace content
