// The main menu's hero, base and enhancement screens, each opened from its button on the menu
// bar and built hidden.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/progression/screenParts.h"
#include "engine/core/math.h"
#include "game/progression/shopManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace content::progression {

engine::GameObject* addHeroesScreen();
engine::GameObject* addBasesScreen();
engine::GameObject* addEnhancementsScreen();
// Shown at load: its start readies "u" and reports to the game service, then hides it.
engine::GameObject* addAchievementsScreen();
engine::GameObject* addDailyWheelScreen();
// The shop screen and, under it, the store's purchases that only phones offer.
struct shopScreen {
  engine::GameObject* screen = nullptr;
  engine::GameObject* storeOffers = nullptr;
};
shopScreen addShopScreen();
// Four topic tabs over paged guide screens, built hidden; the screen carries their `listView`. A
// battle lays it over its pause screen.
engine::GameObject* addGuidebookScreen(int canvasOrder = style::kPauseOrder);
// The guidebook's tabs in their order: a link's article is its tab's index.
enum class guideArticle : int { basics = 0, towers = 1, enemies = 2, environment = 3 };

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

struct achievementRewards {
  int vandix, lunarium, emberstone, hydrolith, stars, keys;
};
struct achievementContent {
  char letter;
  Words title;
  Words description;
  int goal;
  achievementRewards rewards;
  std::string specialReward;
};
// The twenty tiles in letter order.
const std::vector<achievementContent>& achievementTiles();
// Letter to the phone game service's achievement id; a setting of the build.
const std::vector<std::pair<char, std::string>>& gameServiceIds();

enum class prizeKind { vandix, xp, keys, badge };
struct wheelPieceContent {
  int code;
  float chance;
  std::string label;
  prizeKind kind;
};
// The daily wheel's pieces in wheel order.
const std::vector<wheelPieceContent>& wheelPieces();

struct shopProductContent {
  std::string button;
  Words label;
  std::string product;
  game::storeGrant grant;
  int amount;
};
// Every purchase button of the shop screen and the wheel, with the product and grant it names.
const std::vector<shopProductContent>& shopProducts();
// The purchase button `name` of shopProducts(), labelled with its offer, or with "Not available
// on this platform" and taking no taps where there is no store.
engine::ui::Button* purchaseButton(const std::string& name, engine::Transform* parent, float size);

}  // namespace content::progression
