// The player's base; for now only its ready flag, which the route set-up raises.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene.
class Base : public engine::Component {
 public:
  static Base* Instance;

  // The map and the base are ready: set 2 s into a new run.
  bool isGenerated = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
