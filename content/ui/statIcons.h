// The small pictures of the stat lines (panel rows, tower tooltips), painted once in code.
#pragma once

#include "engine/ui/sprite.h"

namespace content::icons {

struct StatIcons {
  engine::ui::SpriteRef damage, speed, range, duration, loadTime, chance, slowRatio;
};
const StatIcons& statIcons();

// Gives a holder of the seven stat pictures (the tower panel, a tower tooltip) all of them.
template <class T>
void giveStatIcons(T& t) {
  const StatIcons& i = statIcons();
  t.dmgIcon = i.damage;
  t.spdIcon = i.speed;
  t.rngIcon = i.range;
  t.durationIcon = i.duration;
  t.loadTimeIcon = i.loadTime;
  t.chanceIcon = i.chance;
  t.slowRatioIcon = i.slowRatio;
}

}  // namespace content::icons
