// The evolved submarine's reach over enemies; so far only the teardown hook its removers call.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class submarine : public engine::Component {
 public:
  // Gives back the immunities, shields and regeneration it took. It takes none yet.
  void destroy() {}
};

}  // namespace game
