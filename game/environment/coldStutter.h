// The cold stutter of a tower in the frost; so far the switch the guns' freezing band throws.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower.
class coldStutter : public engine::Component {
 public:
  // Switched on by the freezing band, off by the cold and mild ones.
  bool stuttering = false;

  void stutter(bool on) { stuttering = on; }
};

}  // namespace game
