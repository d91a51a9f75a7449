// Tower XP paid while a tower exists, on a repeating timer.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower; the XP it pays lives with the profile.
class xpOverTime : public engine::Component {
 public:
  int xpPerSecond = 0;
  // The tower kind key that earns the XP.
  std::string source;
  // A plain run (no run modifier): half the XP, half as often.
  bool halvedXp = false;

  void Start() override;

  void xpAdd();
  // What one tick pays.
  static int xpPerTick(int xpPerSecond, bool halvedXp);
};

}  // namespace game
