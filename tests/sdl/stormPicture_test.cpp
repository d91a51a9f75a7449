// The hydro battle's storm as the desktop draws it: rain over the darkened field and a bolt that
// lights up the cell it strikes.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/environment/weather.h"
#include "game/roguelike/rogueManager.h"
#include "sdl/renderFixture.h"
#include "support/uiHelpers.h"

namespace {

class StormPictureTest : public testsupport::RenderTest {};

}  // namespace

TEST_F(StormPictureTest, ABoltLightsUpTheCellItStrikesUnderTheRain) {
  engine::Prefs::setInt("selectedPlanet", 0);
  engine::Prefs::setInt("ParticlesEnabled", 1);
  engine::Prefs::setInt("tutorial", 1);
  engine::Prefs::setString("firstTimeOnPlanet", "HE");
  w().loadSceneNow("SampleScene");
  runSeconds(5.0);
  // The start draw is open over the field: the first card goes.
  auto* face = engine::findObjectByName("Start Card 1")->getComponent<engine::ui::PackButton>();
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->scriptClick());
  testsupport::clickButton("Start Card 1 Pick Button");
  frames(2);
  ASSERT_FALSE(game::rogueManager::Instance->isOpen());
  runSeconds(1.0);
  game::weather* sky = game::weather::Instance;
  ASSERT_NE(sky, nullptr);
  ASSERT_TRUE(sky->isStorm);
  EXPECT_TRUE(engine::findObjectByName("Rain")->activeSelf());
  // Between bolts, then with one on the middle of the field.
  for (int i = 0; i < 600 && engine::findObjectByName("Lightning(Clone)"); ++i) frames(1);
  drawFrames(3);
  const testsupport::Picture before = shoot();
  const engine::Vec3 cell = sky->lightningImpactPoints[7 + 4 * 15];
  engine::instantiate(sky->lightning, cell, engine::kQuatIdentity);
  drawFrames(2);
  const testsupport::Picture struck = shoot();

  // The view counts from the bottom, the picture from the top.
  const engine::Vec3 at = engine::Camera::main()->worldToViewportPoint(cell);
  const int x = static_cast<int>(at.x * kWidth);
  const int y = static_cast<int>((1.0f - at.y) * kHeight);
  // The flash on the ground and the streak over it, far brighter than the field a moment before.
  int lit = 0;
  for (int py = y - 60; py < y + 6; ++py) {
    for (int px = x - 24; px < x + 24; ++px) {
      const engine::Vec3 a = before.at(px, py);
      const engine::Vec3 b = struck.at(px, py);
      lit += (b.x + b.y + b.z) - (a.x + a.y + a.z) > 0.6f && b.z > 0.9f;
    }
  }
  EXPECT_GT(lit, 120);
}
