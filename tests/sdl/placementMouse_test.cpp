// The battle in the desktop window, played with the mouse through SDL's own events: pick the
// start card, buy its tower, click beside the path and confirm.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rectTransform.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/placement/TowerPlacement.h"
#include "game/roguelike/card.h"
#include "game/roguelike/rogueManager.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"
#include "sdl/renderFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class PlacementMouseTest : public testsupport::RenderTest {
 protected:
  // Frames that take the window's events but skip the picture, to get through the opening fast.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      backend().pollEvents(w().input());
      w().frame(1.0 / 60.0);
    }
  }
  // A left click at a point of the picture (origin bottom left, as the game's input has it).
  void click(Vec2 at) {
    const Vec2 size = backend().drawableSize();
    const int x = static_cast<int>(std::lround(at.x * kWidth / size.x));
    const int y = static_cast<int>(std::lround((size.y - at.y) * kHeight / size.y));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = x;
    down.button.y = y;
    SDL_PushEvent(&down);
    drawFrames(1);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    drawFrames(2);
  }
  void clickObject(const std::string& name) {
    engine::GameObject* go = engine::findObjectByName(name);
    ASSERT_NE(go, nullptr) << name;
    click(engine::ui::rectOf(go)->screenRect().center());
  }
};

TEST_F(PlacementMouseTest, TheMouseBuysAndPlacesTheStartCardsTower) {
  engine::Random::seed(21);
  engine::Prefs::setInt("selectedPlanet", 1);
  engine::Prefs::setInt("tutorial", 1);
  w().loadSceneNow("SampleScene");
  run(5 * 60);
  ASSERT_TRUE(game::rogueManager::Instance && game::rogueManager::Instance->isOpen());

  const char* plains[][2] = {{"Soldier", "Soldier"}, {"Cannon", "Cannon"}, {"Laser", "Laser"},
                             {"Flamethrower", "Flamethrower"}};
  std::string cardName, shopLabel;
  for (int i = 1; i <= 3 && cardName.empty(); ++i) {
    const std::string name = "Start Card " + std::to_string(i);
    const std::string shown = engine::findObjectByName(name)->getComponent<game::card>()->shownTower();
    for (const auto& p : plains) {
      if (shown == p[0]) {
        cardName = name;
        shopLabel = p[1];
      }
    }
  }
  ASSERT_FALSE(cardName.empty());
  clickObject(cardName);
  run(40);  // the card flies to its focused place
  clickObject(cardName + " Pick Button");
  ASSERT_EQ(game::rogueManager::Instance->unlockedTowers.size(), 1u);
  run(60);
  clickObject(shopLabel + " Shop Button");
  ASSERT_TRUE(game::TowerPlacement::Instance->isPlacing);

  // The plains block beside the path nearest the path's first cell.
  const auto& route = game::wayPointsFinder::Instance->wayPoints;
  Vec3 spot{0.0f};
  bool found = false;
  for (engine::GameObject* block : w().findObjectsWithTag("ground")) {
    if (found || block->name() != "Ground Block(Clone)") continue;
    const Vec3 p = block->transform()->position();
    for (const engine::Transform* point : route) {
      const Vec3 wp = point->position();
      if (std::abs(std::hypot(p.x - wp.x, p.z - wp.z) - 2.0f) < 0.01f) found = true;
    }
    if (found) spot = p;
  }
  ASSERT_TRUE(found);
  engine::GameObject* tower = game::TowerPlacement::Instance->currentPlacingTower.get();
  ASSERT_NE(tower, nullptr);
  const Vec3 screen = engine::Camera::main()->worldToScreenPoint(spot);
  click({screen.x, screen.y});
  const Vec3 stands = tower->transform()->position();
  EXPECT_LT(std::hypot(stands.x - spot.x, stands.z - spot.z), 1.0f) << "the click chose the spot";
  clickObject("Confirm Placement Button");
  EXPECT_FALSE(game::TowerPlacement::Instance->isPlacing);
  EXPECT_TRUE(tower->getComponent<game::TowerBehaviour>()->isPlaced);
  EXPECT_LT(game::playerStats::money, 200);
  const testsupport::Picture picture = shoot();
  EXPECT_GT(picture.distinctColors(), 20);
}

}  // namespace
