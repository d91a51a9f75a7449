// The sandstorm on towers: while it blows, a placed tower standing on a mountain is thrown down.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// Lives as long as its tower; checks once a second from its start.
class sandstormEffect : public engine::Component {
 public:
  void Start() override;
  void dumpFields(engine::Json& out) const override;

  // Whether the tower stands on a mountain block: the first thing straight below it.
  bool mountainCheck();
  void check();

  bool lastMountainCheck() const { return lastMountainCheck_; }

 private:
  engine::Routine removal();
  bool lastMountainCheck_ = false;
  // Its removal is under way: the next checks leave it alone.
  bool removing_ = false;
};

}  // namespace game
