// The main menu's hero, base and enhancement screens, each opened from its button on the menu
// bar and built hidden.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace content::progression {

engine::GameObject* addHeroesScreen();
engine::GameObject* addBasesScreen();
engine::GameObject* addEnhancementsScreen();

// The loot box's tier colours: common, rare, legendary.
const std::vector<engine::Vec4>& tierColours();
// How long a batch's spins take together, in seconds.
inline constexpr float kSpinTime = 4.0f;
// What base kind k costs: lunarium, emberstone, hydrolith.
std::array<int, 3> basePrice(int kind);

struct enhancementOffer {
  char letter;
  int number;
  int costV;
  int costS;
};
// Every tile of the enhancement screen in row order; each depends on the one before it in its row.
const std::vector<enhancementOffer>& enhancementOffers();

}  // namespace content::progression
