// Test helpers for map blocks: a block laid by hand as the block templates build one.
#pragma once

namespace game {
class planeVisualizer;
}

namespace testsupport {

// A 2 x 2 block at (x, 0, 0): a placeable box on `layer` whose top is at `top`, a trigger marker
// on that top, the middle point of the top, and the occupation state (a water block's when
// `water`).
game::planeVisualizer* layBlock(const char* layer, float x, float top = 0.0f, bool water = false);

}  // namespace testsupport
