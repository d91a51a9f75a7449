/*
 * Turns what a dump of the running game says into input lines for its next run. The lookups read
 * objects out of the JSON, findStartCardPlacement picks a card and a block from them, and the
 * script builders project that block's position to a pixel and write timed clicks, taps and keys
 * around it.
 */
#include "support/cliPlacement.h"

#include <cmath>

#include "content/generation/mapLayout.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace testsupport {

using nlohmann::json;

// The result points into the dump and is valid only as long as the dump is. The dump must have an
// "objects" entry.
const json* dumpObject(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    if (o["name"] == name) return &o;
  }
  return nullptr;
}

engine::Vec3 dumpPosition(const json& o) {
  return {o["position"][0].get<float>(), o["position"][1].get<float>(), o["position"][2].get<float>()};
}

engine::Vec2 battleScriptPixel(const engine::Vec3& world) {
  engine::World w;
  engine::GameObject* go = engine::GameObject::create("Camera");
  go->transform()->setPosition(content::layout::kCameraPosition);
  go->transform()->setEulerAngles({content::layout::kCameraPitch, 0.0f, 0.0f});
  auto* cam = go->addComponent<engine::Camera>();
  cam->fieldOfView = content::layout::kCameraFieldOfView;
  const engine::Vec3 s = cam->worldToScreenPoint(world);
  // The camera counts y from the bottom and the script from the top of a picture 720 high, so 200
  // up becomes 520 down.
  return {s.x, 720.0f - s.y};
}

std::optional<StartCardPlacement> findStartCardPlacement(const json& dealt, const std::string& onlyTower) {
  // The plains towers; their cards and their shop buttons carry the same name.
  const char* plains[] = {"Soldier", "Cannon", "Laser", "Flamethrower"};
  StartCardPlacement p;
  // The search ends with the first active card that matches, so the lowest number wins.
  for (int i = 1; i <= 3 && p.cardName.empty(); ++i) {
    const json* c = dumpObject(dealt, "Start Card " + std::to_string(i));
    if (!c || !(*c)["active"].get<bool>()) continue;
    const std::string shown = (*c)["fields"]["card"]["shown"];
    for (const char* tower : plains) {
      if (shown == tower && (onlyTower.empty() || onlyTower == tower)) {
        p.cardName = (*c)["name"];
        p.tower = tower;
      }
    }
  }
  if (p.cardName.empty()) return std::nullopt;
  const auto& route = dealt["managers"]["wayPointsFinder"]["wayPoints"];
  for (const auto& o : dealt["objects"]) {
    if (o["name"] != "Ground Block(Clone)") continue;
    const engine::Vec3 at = dumpPosition(o);
    for (const auto& wp : route) {
      const float d = std::hypot(at.x - wp[0].get<float>(), at.z - wp[2].get<float>());
      // A block beside the path lies one cell from a waypoint, measured on the ground without
      // height. A diagonal neighbour is about 1.41 cells away and doesn't count.
      if (std::abs(d - content::layout::kCellSize) < 0.01f) {
        p.spot = at;
        return p;
      }
    }
  }
  return std::nullopt;
}

std::string startCardPlacementScript(const StartCardPlacement& p, double at) {
  const engine::Vec2 tap = battleScriptPixel(p.spot);
  return engine::cat(at, " click ", p.cardName, "\n", at + 0.3, " click ", p.cardName, " Pick Button\n", at + 1.0,
                     " click ", p.tower, " Shop Button\n", at + 1.5, " tap ", tap.x, " ", tap.y, "\n",
                     // The confirm button is shown: Return places the tower.
                     at + 2.2, " key Return\n");
}

std::string returnsToTheWaveFiveDraw(double lastReturn) {
  std::string s = "4.5 key Space\n6 key Space\n";
  // t counts half seconds from 2 s: a lastReturn of 3 gives lines at 2, 2.5 and 3. The Space lines
  // stand before them, so the text isn't in order of time.
  for (int t = 4; t * 0.5 <= lastReturn; ++t) s += engine::cat(t * 0.5, " key Return\n");
  return s;
}

std::string placeScript(double t, const std::string& button, const engine::Vec3& at) {
  const engine::Vec2 p = battleScriptPixel(at);
  return engine::cat(t, " click ", button, "\n", t + 0.4, " tap ", p.x, " ", p.y, "\n", t + 0.8, " key Return\n");
}

}  // namespace testsupport
