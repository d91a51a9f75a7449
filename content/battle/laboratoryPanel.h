// The laboratory's panel, opened by a tap on the base or the run controls' laboratory button.
#pragma once

namespace game {
class laboratory;
}

namespace content {

// Builds the panel, hidden, on its own canvas and hands its pieces to `lab`; the tap on the base
// opens it once the tower placement exists.
void addLaboratoryPanel(game::laboratory& lab);

}  // namespace content
