// The enemies' route: the way point markers in path order and in reverse, and the base's move to
// the path's end (its middle on a two-sided map) 2 s into a new run.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Lives for one battle scene; the lists are never cleared while it runs. Markers live as long as
// their path pieces, which stay for the whole battle.
class wayPointsFinder : public engine::Component {
 public:
  static wayPointsFinder* Instance;

  // From the start cell to the path's end.
  std::vector<engine::Transform*> wayPoints;
  // The same markers; reversed once the route is complete.
  std::vector<engine::Transform*> reversedWayPoints;
  engine::GameObject* _Base = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The marker the base stands on: the last of n, or n - n/2 on a two-sided map.
  static int baseIndex(int n, bool doubleSided);

 private:
  engine::Routine placeBase();
  engine::Routine collectRoute();
};

}  // namespace game
