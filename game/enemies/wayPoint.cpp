#include "game/enemies/wayPoint.h"

#include "game/enemies/wayPointsFinder.h"
#include "game/progression/savingSystem.h"

namespace game {

void wayPoint::Start() {
  // In a continued run the route registry collects the rebuilt markers itself.
  if (savingSystem::Instance && savingSystem::Instance->load) return;
  if (wayPointsFinder* route = wayPointsFinder::Instance) {
    route->wayPoints.push_back(transform());
    route->reversedWayPoints.push_back(transform());
  }
}

}  // namespace game
