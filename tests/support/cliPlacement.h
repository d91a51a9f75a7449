// Reading the real executable's dumps, and scripting the purchase and placement of the start
// card's tower beside the path, as a player does it.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace testsupport {

// The first object of that name in a dump; null without one.
const nlohmann::json* dumpObject(const nlohmann::json& dump, const std::string& name);
// An object's world position in a dump.
engine::Vec3 dumpPosition(const nlohmann::json& object);
// The battle camera's view of a world point, in the script's pixels (origin top left).
engine::Vec2 battleScriptPixel(const engine::Vec3& world);

// A start card that offers a plains tower, and a plains block beside the path to put it on.
struct StartCardPlacement {
  std::string cardName;  // the card's object name
  std::string tower;     // the tower it unlocks, as its shop button is labelled
  engine::Vec3 spot{0.0f};
};
// Read from a dump taken once the start draw is dealt (after 4 s); empty when the draw or the map
// offers none.
// With `onlyTower`, only a card offering that tower counts.
std::optional<StartCardPlacement> findStartCardPlacement(const nlohmann::json& dealt, const std::string& onlyTower = "");
// Script lines from `at` seconds on: the card is focused and picked, its shop button pressed, the
// spot tapped, and Return 0.7 s later confirms the placement. The tower stands by `at` + 2.3 s.
std::string startCardPlacementScript(const StartCardPlacement& p, double at);
// Script lines of a run sped up to its "Speedup" of 20: Return twice a second from 2 s to
// `lastReturn`, Space at 4.5 s over the unpicked start draw, and Space again at 6 s over the
// wave-2 draw, left unpicked too, which set the speed back to 1. The wave-5 draw is up by 11 s.
std::string returnsToTheWaveFiveDraw(double lastReturn);
// The script lines that pick `button`, tap the block at `at` and confirm, from `t` on; 0.8 s a tower.
std::string placeScript(double t, const std::string& button, const engine::Vec3& at);

}  // namespace testsupport
