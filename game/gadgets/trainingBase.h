// The training base that boosts the towers around it; so far only the teardown hook its removers
// call and the flag it sets.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower; a remover keeps it 0.5 s longer so its next tick takes its boosts
// back.
class trainingBase : public engine::Component {
 public:
  // Set by the teardown hook: the tower is on its way out.
  bool toSell = false;

  void sell() { toSell = true; }
};

}  // namespace game
