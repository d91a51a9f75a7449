/*
 * Loads battle scenes in a test world and drives their run controls as a player would: money,
 * speed, pause, and the debuffs of a hardcore battle. Preferences, and money carried over from a
 * save, are set before the scene loads; a frame or a few seconds then run before its singletons,
 * screens and markers are read. A debuff is reached either by trying random seeds until it is
 * drawn or by writing it into the singleton. The last test measures the debuff texts against the
 * box they appear in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/battle/debuffTexts.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/placement/TowerPlacement.h"
#include "game/placement/planeVisualizer.h"
#include "game/run/debuffs.h"
#include "game/run/gameSpeedup.h"
#include "game/run/playerStats.h"
#include "support/uiHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::Time;

class RunControlsTest : public testsupport::WorldTest {
 protected:
  static void click(const char* name) { testsupport::clickButton(name); }
  static bool shown(const char* name) { return testsupport::shown(name); }
};

}  // namespace

// The stored preference is the source of the speed-up factor, so it is set before the load: the 3
// written here is the time scale expected after the speed button.
TEST_F(RunControlsTest, NewBattleShowsItsMoneyAndItsSpeedAndPauseButtonsWork) {
  engine::Prefs::setInt("Speedup", 3);
  w().loadSceneNow("SampleScene");
  frames(1);
  ASSERT_NE(game::gameSpeedup::Instance, nullptr);
  ASSERT_NE(game::debuffs::Instance, nullptr);
  EXPECT_EQ(game::playerStats::money, 200);
  EXPECT_EQ(engine::findObjectByName("Money Text")->getComponent<engine::ui::Text>()->text(), "200");
  EXPECT_FALSE(shown("Debuff Screen"));
  EXPECT_FALSE(shown("Tower Counter"));

  click("Speed Up Button");
  EXPECT_FLOAT_EQ(Time::timeScale(), 3.0f);
  EXPECT_FALSE(shown("Speed Up Button"));
  click("Normal Speed Button");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(shown("Speed Up Button"));

  click("Pause Button");
  EXPECT_TRUE(shown("Pause Screen"));
  // Pausing gets half a second before the scale is read, while resuming is checked at once: time
  // must run at 1 directly after the click.
  runSeconds(0.5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  click("Resume Button");
  EXPECT_FALSE(shown("Pause Screen"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  // Money is written straight to the static field, so the display has to notice the change by
  // itself on the next frame: 200 to 225 must show as "+25".
  game::playerStats::money += 25;
  frames(1);
  EXPECT_TRUE(shown("Money Add"));
  EXPECT_EQ(engine::findObjectByName("Money Add Text")->getComponent<engine::ui::Text>()->text(), "+25");
}

TEST_F(RunControlsTest, ContinuedBattleKeepsTheMoneyItWasGiven) {
  // Restored before the load, so the test fails if starting the scene puts the usual 200 back over
  // the 777.
  game::playerStats::restoreMoney(777);
  w().loadSceneNow("Loaded level");
  frames(1);
  EXPECT_EQ(game::playerStats::money, 777);
}

TEST_F(RunControlsTest, HardcoreBattlePresentsItsDebuffUntilThePlayerGoesOn) {
  engine::Prefs::setInt("hardcore", 1);
  // Language 2 selects the Czech texts, which is why the description is compared with the `cz`
  // list at the selected debuff's index.
  engine::Prefs::setInt("language", 2);
  w().loadSceneNow("SampleScene");
  frames(1);
  const game::debuffs* d = game::debuffs::Instance;
  ASSERT_TRUE(d->applyDebuff);
  EXPECT_TRUE(shown("Debuff Screen"));
  EXPECT_EQ(engine::findObjectByName("Debuff Description")->getComponent<engine::ui::Text>()->text(),
            content::debuffTexts().cz.at(static_cast<std::size_t>(d->selectedDebuff)));
  click("Debuff Continue Button");
  EXPECT_FALSE(shown("Debuff Screen"));
}

TEST_F(RunControlsTest, TowerLimitAndBlockedSpotsAppearInTheirBattles) {
  engine::Prefs::setInt("hardcore", 1);
  bool sawLimit = false;
  bool sawSpots = false;
  // The debuff is drawn at random, so each pass reseeds before loading and looks at what came up.
  // The loop ends once both debuffs have been seen, or after 80 seeds.
  for (int seed = 1; seed <= 80 && !(sawLimit && sawSpots); ++seed) {
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    w().loadSceneNow("SampleScene");
    frames(1);
    const game::debuffs* d = game::debuffs::Instance;
    if (d->selectedDebuff == 8) {
      sawLimit = true;
      EXPECT_TRUE(shown("Tower Counter"));
      EXPECT_EQ(engine::findObjectByName("Towers Left Text")->getComponent<engine::ui::Text>()->text(),
                std::to_string(d->towerLeft));
    } else if (d->selectedDebuff == 15) {
      sawSpots = true;
      // The markers go on the blocks once the map stands.
      runSeconds(4.5);
      engine::GameObject* marker = engine::findObjectByName("Blocked Spot(Clone)");
      ASSERT_NE(marker, nullptr);
      EXPECT_EQ(marker->transform()->parent()->gameObject()->name(), "Blocked Spot Place");
      EXPECT_FALSE(marker->getComponentsInChildren<engine::MeshRenderer>().empty());
    }
  }
  // Without these two checks the test would pass even if no seed had drawn either debuff and
  // nothing above had been checked.
  EXPECT_TRUE(sawLimit);
  EXPECT_TRUE(sawSpots);
}

TEST_F(RunControlsTest, BlockedSpotsTakeFreeBlocksOffThePathAndRefuseTowersByTapDragAndSnapping) {
  engine::Prefs::setInt("hardcore", 1);
  engine::Prefs::setInt("selectedPlanet", 1);
  w().loadSceneNow("SampleScene");
  // Written after the load but before any frame runs, so debuff 15 is in place when the battle
  // starts and no search through seeds is needed.
  game::debuffs::Instance->DEBUGDisableRandom = true;
  game::debuffs::Instance->selectedDebuff = 15;
  runSeconds(4.5);
  game::TowerPlacement* placement = game::TowerPlacement::Instance;
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const int ocupied = engine::Layers::nameToLayer("ocupied");
  int plainsMarkers = 0;
  for (const auto& go : w().objects()) {
    if (!go || go->name() != "Blocked Spot(Clone)" || go->isDestroyed()) continue;
    const engine::Vec3 top = go->transform()->position();
    // The block under the marker: a free block's placeable, now occupied by the marker.
    engine::RaycastHit under;
    // The ray starts just above the marker and goes down at most 5 units. It passes over the
    // terrain layer and triggers, so what it hits is the block's own placeable.
    ASSERT_TRUE(engine::Physics::raycast(top + engine::Vec3(0.0f, 0.05f, 0.0f), {0.0f, -1.0f, 0.0f}, under, 5.0f,
                                         ~engine::Layers::getMask({"terrain"}), engine::QueryTriggers::ignore));
    auto* block = under.gameObject()->transform()->parent()->gameObject()->getComponent<game::planeVisualizer>();
    ASSERT_NE(block, nullptr) << "never on the path";
    EXPECT_EQ(under.gameObject()->layer(), ocupied);
    // Markers on other kinds of ground have had their layer checked by now; the tap, drag and snap
    // checks below use a plains tower, so they need a plains block.
    if (block->layerIndex != engine::Layers::nameToLayer("ground")) continue;
    ++plainsMarkers;
    // A plains tower tapped, dragged or snapped onto it never stands on its block.
    placement->placeableOn = 0;
    placement->applyTerrainRule();
    // Counts as on the block when less than 0.95 away on both axes: with a marker at x = 4, a spot
    // at 4.9 is on it and one at 5 is beside it.
    const auto onBlock = [&](const engine::Vec3& p) {
      return std::abs(p.x - top.x) < 0.95f && std::abs(p.z - top.z) < 0.95f;
    };
    const engine::Ray ray = camera->screenPointToRay(engine::Vec2(camera->worldToScreenPoint(top + engine::Vec3(0.0f, 0.1f, 0.0f))));
    const auto tapped = placement->chooseSpot(ray);
    // A tap or a snap may find another spot or none at all, so only a spot on this block fails. A
    // drag reports on the very place under the ray, so it must be invalid.
    EXPECT_TRUE(!tapped || !onBlock(*tapped)) << "tap at " << top.x << "," << top.z;
    EXPECT_FALSE(placement->dragValidity(ray).valid) << "drag at " << top.x << "," << top.z;
    const auto snapped = placement->FindNearestValidPosition(top);
    EXPECT_TRUE(!snapped || !onBlock(*snapped)) << "snap at " << top.x << "," << top.z;
  }
  // Keeps the loop from passing without having met a single plains marker.
  EXPECT_GT(plainsMarkers, 0);
}

TEST_F(RunControlsTest, EveryDebuffHasADistinctDescriptionInFourLanguagesThatFitsTheScreen) {
  const content::DebuffTexts& t = content::debuffTexts();
  const std::vector<const std::vector<std::string>*> languages = {&t.en, &t.sk, &t.cz, &t.ru};
  w().loadSceneNow("SampleScene");
  frames(1);
  const auto* box = engine::ui::rectOf(engine::findObjectByName("Debuff Description", true));
  const float fontSize = box->gameObject()->getComponent<engine::ui::Text>()->fontSize();
  for (std::size_t lang = 0; lang < languages.size(); ++lang) {
    const auto& texts = *languages[lang];
    ASSERT_EQ(texts.size(), 20u) << lang;
    // A set drops duplicates, so two equal texts among the 20 would leave 19.
    std::set<std::string> distinct(texts.begin(), texts.end());
    EXPECT_EQ(distinct.size(), 20u) << lang;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].empty());
      if (lang > 0) {
        EXPECT_NE(texts[i], t.en[i]) << "untranslated debuff " << i;
      }
      // The text is measured at the box's width and font size, so a long description shows up as
      // extra height; that is why height alone is compared.
      const engine::Vec2 size = engine::ui::Text::estimateSize(texts[i], fontSize, false, box->size().x);
      EXPECT_LE(size.y, box->size().y) << "debuff " << i << " in language " << lang;
    }
  }
}
