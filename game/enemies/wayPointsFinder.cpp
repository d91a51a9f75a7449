/*
 * Gathers the enemies' route and, in a new run, moves the base onto it. Start chooses one of two
 * routines: placeBase works on the lists the wayPoint markers have filled themselves, while
 * collectRoute rebuilds both lists from the markers' tag once the map is restored. Both end with
 * wayPoints in path order and reversedWayPoints backwards. collectRoute leaves the base alone.
 */
#include "game/enemies/wayPointsFinder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/record.h"
#include "engine/core/world.h"
#include "game/generation/levelGenerator.h"
#include "game/run/Base.h"

namespace game {

wayPointsFinder* wayPointsFinder::Instance = nullptr;

void wayPointsFinder::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void wayPointsFinder::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void wayPointsFinder::Start() {
  const bool continuedRun = levelGenerator::Instance && levelGenerator::Instance->isLoadedLevel;
  startRoutine(continuedRun ? collectRoute() : placeBase());
}

// Returns -1 for an empty route. On a two-sided map 7 markers give 7 - 3 = 4, the fifth marker;
// one-sided they give 6, the last.
int wayPointsFinder::baseIndex(int n, bool doubleSided) {
  if (n <= 0) return -1;
  // A one-marker route (a failed plan) would put the middle past its end.
  return doubleSided ? std::min(n - n / 2, n - 1) : n - 1;
}

engine::Routine wayPointsFinder::placeBase() {
  co_await engine::wait(2.0);
  if (Base::Instance) Base::Instance->isGenerated = true;
  const bool doubleSided = levelGenerator::Instance && levelGenerator::Instance->doubleSided;
  const int index = baseIndex(static_cast<int>(wayPoints.size()), doubleSided);
  if (index < 0) {
    engine::logError("The route has no way points; the base stays where it stands");
  } else if (_Base) {
    _Base->transform()->setPosition(wayPoints[static_cast<std::size_t>(index)]->position());
  }
  // Markers append to both lists in path order, so this list is turned round exactly once, after
  // the 2 s wait; a marker that registered later would land at the wrong end.
  std::reverse(reversedWayPoints.begin(), reversedWayPoints.end());
}

engine::Routine wayPointsFinder::collectRoute() {
  // The run save sets isEnd once it has rebuilt the map's blocks.
  co_await engine::waitUntil([] { return levelGenerator::Instance && levelGenerator::Instance->isEnd; });
  wayPoints.clear();
  // Find-by-tag keeps creation order, and the restore rebuilds the path pieces in path order.
  for (engine::GameObject* marker : engine::findObjectsWithTag("wayPoint")) wayPoints.push_back(marker->transform());
  reversedWayPoints.assign(wayPoints.rbegin(), wayPoints.rend());
}

void wayPointsFinder::dumpFields(engine::Json& out) const {
  const auto positions = [](const std::vector<engine::Transform*>& list) {
    engine::Json array = engine::Json::array();
    for (const engine::Transform* t : list) {
      const engine::Vec3 p = t->position();
      array.push_back({engine::floatForJson(p.x), engine::floatForJson(p.y), engine::floatForJson(p.z)});
    }
    return array;
  };
  out["wayPoints"] = positions(wayPoints);
  out["reversedWayPoints"] = positions(reversedWayPoints);
}

}  // namespace game
