// The shield dome an enemy may wear: an object tagged "shield" around it. Shots at its wearer
// do nothing unless they are charged, and every projectile that meets the dome ends there.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives as long as its dome; the dome's trigger carries it.
class shield : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
