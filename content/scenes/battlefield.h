// The battlefield of both battle scenes: camera, light, skies and fog, the map builder with the
// grid's anchors, the route and the spawn points with their arrow signs; and the base.
#pragma once

namespace engine {
class Light;
}
namespace game {
class Base;
}

namespace content {

// A continued run gets no planner and no ground or border anchors: its blocks come from the run
// save. Returns the scene's light.
engine::Light* buildBattlefield(bool continuedRun);
// The base, on the route's end once the route is known. It starts after the save system, whose
// counters it raises.
game::Base* addBase(bool continuedRun);

}  // namespace content
