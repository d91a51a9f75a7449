// The small pictures of the stat lines (panel rows, tower tooltips), painted once in code.
#pragma once

#include "engine/ui/sprite.h"

namespace content::icons {

struct StatIcons {
  engine::ui::SpriteRef damage, speed, range, duration, loadTime, chance, slowRatio;
};
const StatIcons& statIcons();

}  // namespace content::icons
