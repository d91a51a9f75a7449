// The battlefield of both battle scenes: camera, light, skies and fog, the map builder with the
// grid's anchors, the route, the base and the spawn points with their arrow signs.
#pragma once

namespace engine {
class Light;
}

namespace content {

// A continued run gets no planner and no ground or border anchors: its blocks come from the run
// save. Returns the scene's light.
engine::Light* buildBattlefield(bool continuedRun);

}  // namespace content
