/*
 * Drives the level selection screen with real clicks on two small globes: picking points, turning
 * globes, switching modifiers and starting a run. Results are read where the rest of the game
 * would find them, in the preferences and the progress file. Both outlive restartWorld(), which is
 * how a test plays a second visit, and why tests that loop clear or overwrite what an earlier
 * round left. Stored values must be in place before start(), since the selector reads them on its
 * first frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/levelSelector.h"
#include "game/ui/rotate.h"
#include "game/ui/singleLevel.h"
#include "support/worldFixture.h"

using engine::GameObject;
using engine::Prefs;
using engine::Vec3;

namespace {

// The points name these two marks by string, so the templates need no more than an object that can
// be found and switched on.
const engine::TemplateRegistration kSelectedMark("Test Selected Mark",
                                                 [] { return GameObject::create("Test Selected Mark"); });
const engine::TemplateRegistration kCompletedMark("Test Completed Mark",
                                                  [] { return GameObject::create("Test Completed Mark"); });

// Two globes side by side in front of the camera: the left one counts for the lunar planet and
// holds points 0 and 1 (0 facing the camera, 1 on its far side), the right one counts for the
// ember planet and holds point 2, facing the camera.
class LevelSelectorTest : public testsupport::WorldTest {
 protected:
  // Only creates objects and runs no frame, so the points are all in the list before the
  // selector's first frame reads it.
  void build() {
    GameObject* root = GameObject::create("Level Selector");
    selector = root->addComponent<game::levelSelector>();
    // Each list is indexed by planet, so a column is one planet's pay: index 1, the lunar planet,
    // gives 20/0/10 and index 2, the ember planet, gives 10/20/0. The vandix amount is the same
    // for each.
    selector->lunarRewards = {10, 20, 10};
    selector->emberRewards = {0, 0, 20};
    selector->hydroRewards = {20, 10, 0};
    selector->vandixRewards = 150;
    GameObject* camera = GameObject::create("Main Camera", root->transform());
    camera->setTag("MainCamera");
    camera->addComponent<engine::Camera>();
    left = globe("Left Globe", {-3.0f, 0.0f, 12.0f});
    right = globe("Right Globe", {3.0f, 0.0f, 12.0f});
    // The camera looks along +z from the origin, so local z -1.6 is the near side. The distance is
    // just over the radius of 1.5, which lets a click hit the near point before the globe, while
    // the far point is hidden behind it. The order of these calls gives the points their indices.
    point(left, {0, 0, -1.6f}, true);
    point(left, {0, 0, 1.6f}, true);
    point(right, {0, 0, -1.6f}, false);
    hidden.clear();
    // The tests use these by position: 0 is the existing save screen, 1 the continue button, 2 the
    // level info panel. They start inactive so that any that shows was opened by the selector.
    for (const char* name : {"Existing Save", "Continue", "Info Panel"}) {
      GameObject* go = GameObject::create(name);
      go->setActive(false);
      hidden.push_back(go);
    }
    selector->existingSaveScreen = hidden[0];
    selector->continueButton = hidden[1];
    selector->levelInfoPanel = hidden[2];
    GameObject* canvas = engine::ui::createCanvas("Canvas");
    selector->lunarRewardsText = engine::ui::createText("Lunarium", canvas->transform(), "", 20.0f);
    selector->emberRewardsText = engine::ui::createText("Emberstone", canvas->transform(), "", 20.0f);
    selector->hydroRewardsText = engine::ui::createText("Hydrolith", canvas->transform(), "", 20.0f);
    selector->vandixRewardsText = engine::ui::createText("Vandix", canvas->transform(), "", 20.0f);
    selector->hardcoreToggle = engine::ui::createSwitch("Hardcore", canvas->transform(), false);
    selector->inflationToggle = engine::ui::createSwitch("Inflation", canvas->transform(), false);
    selector->doubleSidedToggle = engine::ui::createSwitch("Double Sided", canvas->transform(), false);
    // The switches are wired as in the scene, so setIsOn() in a test reaches the selector the way
    // a player's click does. It also means a switch set by the selector itself calls back into it.
    selector->hardcoreToggle->onValueChanged.addListener([this](bool on) { selector->hardcoreMode(on); });
    selector->inflationToggle->onValueChanged.addListener([this](bool on) { selector->inflationMode(on); });
    selector->doubleSidedToggle->onValueChanged.addListener([this](bool on) { selector->doubleSidedMode(on); });
  }
  void start() {
    build();
    frames(1);
  }
  GameObject* globe(const char* name, Vec3 at) {
    GameObject* go = GameObject::create(name);
    go->transform()->setPosition(at);
    go->addComponent<engine::SphereCollider>()->setRadius(1.5f);
    go->addComponent<game::rotate>();
    return go;
  }
  // The new point is appended, so its index in the list matches its entry in the progress file and
  // the number stored as selectedLevel.
  void point(GameObject* globe, Vec3 local, bool lunar) {
    GameObject* go = GameObject::create("Point " + std::to_string(selector->levels.size()), globe->transform());
    go->transform()->setLocalPosition(local);
    go->addComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    auto* p = go->addComponent<game::singleLevel>();
    p->selectedObjObject = "Test Selected Mark";
    p->completedObjObject = "Test Completed Mark";
    p->lunar = lunar;
    p->emebr = !lunar;
    selector->levels.push_back(go);
  }
  game::singleLevel& at(std::size_t i) { return *selector->levels[i]->getComponent<game::singleLevel>(); }
  // Projected anew at each call, so a tap still finds its point after the globe has turned.
  engine::Vec2 onScreen(std::size_t i) {
    return engine::Vec2(engine::Camera::main()->worldToScreenPoint(selector->levels[i]->transform()->position()));
  }
  // A press and release of the left button; `heldFrames` frames apart, moving by `move` pixels
  // every frame in between.
  void press(engine::Vec2 where, int heldFrames = 1, engine::Vec2 move = engine::Vec2(0.0f)) {
    auto& input = w().input();
    input.queueMousePosition(where);
    input.queueMouseButton(0, true);
    frames(1);
    // Starts at 1 because the frame of the press already counts as the first one held.
    for (int i = 1; i < heldFrames; ++i) {
      where += move;
      input.queueMousePosition(where);
      frames(1);
    }
    input.queueMouseButton(0, false);
    frames(1);
  }
  void tap(std::size_t point) { press(onScreen(point)); }
  // A missing file reads as empty text, so a comparison fails cleanly instead of reading an empty
  // optional.
  std::string progressFile() { return engine::Files::read(game::levelProgressPath()).value_or(""); }
  std::array<std::string, 4> preview() const {
    return {selector->lunarRewardsText->text(), selector->emberRewardsText->text(), selector->hydroRewardsText->text(),
            selector->vandixRewardsText->text()};
  }

  game::levelSelector* selector = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  std::vector<GameObject*> hidden;
};

}  // namespace

// Each amount is multiplied by one plus the number of modifiers: with three on, 20 becomes 80 and
// 150 becomes 600. The preview and the stored string must agree, since the first is what the
// player was promised.
TEST_F(LevelSelectorTest, PreviewAndRewardsStringGrowWithEveryModifierOn) {
  struct Case {
    int modifiers;
    std::array<std::string, 4> preview;
    const char* rewards;
  };
  const Case cases[] = {{0, {"20", "0", "10", "150"}, "20/0/10/150"},
                        {1, {"40", "0", "20", "300"}, "40/0/20/300"},
                        {2, {"60", "0", "30", "450"}, "60/0/30/450"},
                        {3, {"80", "0", "40", "600"}, "80/0/40/600"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifiers);
    restartWorld();
    start();
    tap(0);  // a lunar point, picked while the lunar planet is shown
    ASSERT_TRUE(at(0).isSelected);
    // Turned on in this order, so one modifier means hardcore alone and double sided joins only at
    // three. The checks on the stored keys rely on it.
    engine::ui::Switch* switches[] = {selector->hardcoreToggle, selector->inflationToggle, selector->doubleSidedToggle};
    for (int i = 0; i < c.modifiers; ++i) switches[i]->setIsOn(true);
    EXPECT_EQ(selector->modifiersCount, c.modifiers);
    EXPECT_EQ(preview(), c.preview);
    selector->startLevel();
    EXPECT_EQ(Prefs::getString("rewards"), c.rewards);
    // The default of -1 tells a stored level 0 from a key that was not written.
    EXPECT_EQ(Prefs::getInt("selectedLevel", -1), 0);
    EXPECT_EQ(Prefs::getInt("hardcore"), c.modifiers >= 1 ? 1 : 0);
    EXPECT_EQ(Prefs::getInt("doubleSided"), c.modifiers >= 3 ? 1 : 0);
  }
}

TEST_F(LevelSelectorTest, ASwitchTurnedOnAndOffAgainLeavesThePreviewAsItWas) {
  start();
  tap(0);
  const auto before = preview();
  selector->inflationToggle->setIsOn(true);
  EXPECT_EQ(Prefs::getInt("inflation"), 1) << "a switch stores its key at once";
  EXPECT_NE(preview(), before);
  selector->inflationToggle->setIsOn(false);
  EXPECT_EQ(selector->modifiersCount, 0);
  EXPECT_EQ(preview(), before);
  EXPECT_EQ(Prefs::getInt("inflation"), 0);
}

TEST_F(LevelSelectorTest, ModifiersStoredEarlierAreShownOnWithoutCountingTwice) {
  // Stored before the start, so the selector has to turn the switches on itself. Doing so can fire
  // the listeners wired in build(), and each modifier must still count once, giving 2.
  Prefs::setInt("hardcore", 1);
  Prefs::setInt("doubleSided", 1);
  start();
  EXPECT_TRUE(selector->hardcoreToggle->isOn());
  EXPECT_FALSE(selector->inflationToggle->isOn());
  EXPECT_EQ(selector->modifiersCount, 2);
  // The default of -1 shows that a 0 was really written for the modifier that had no key.
  EXPECT_EQ(Prefs::getInt("inflation", -1), 0) << "seeded";
}

TEST_F(LevelSelectorTest, AStartOverASavedRunAsksAndStartingAnywayCostsFiftyWhenThereAreFifty) {
  // The amounts sit around the price of 50: 49 is too little and stays untouched, 50 is spent to
  // 0, and 120 leaves 70. Here left is the remaining amount and hides the fixture's globe of that
  // name.
  for (const auto& [vandix, left] : {std::pair{49, 49}, std::pair{50, 0}, std::pair{120, 70}}) {
    SCOPED_TRACE(vandix);
    restartWorld();
    ASSERT_TRUE(engine::Files::write(dataDir() + "/savedLevel.json", "{}"));
    Prefs::setInt("vandix", vandix);
    // A leftover from an earlier run; the 2 expected later proves that the forced start replaced
    // it.
    Prefs::setInt("selectedLevel", 7);
    // Preferences survive the restart and this key serves as the sign that a run started, so it
    // must go before each round.
    Prefs::deleteKey("rewards");
    start();
    EXPECT_TRUE(hidden[1]->activeSelf()) << "continue shows while a run is saved";
    tap(2);
    selector->startLevel();
    EXPECT_TRUE(selector->existingSaveScreen->activeSelf());
    EXPECT_FALSE(Prefs::hasKey("rewards")) << "nothing starts yet";
    selector->forceStartLevel();
    EXPECT_EQ(Prefs::getInt("vandix"), left);
    EXPECT_EQ(Prefs::getInt("selectedLevel"), 2) << "a win of this run marks this run's point";
    EXPECT_TRUE(Prefs::hasKey("rewards"));
    EXPECT_TRUE(engine::Files::exists(dataDir() + "/savedLevel.json")) << "the new battle deletes it";
  }
}

TEST_F(LevelSelectorTest, ContinueIsHiddenWithoutARunSave) {
  start();
  EXPECT_FALSE(hidden[1]->activeSelf());
}

TEST_F(LevelSelectorTest, TheRewardsArePaidForThePlanetOfThePickedPoint) {
  start();
  // The planet is remembered when the point is picked, so the later change of curPlanet must not
  // alter the pay. Index 2 gives 10/20/0.
  selector->curPlanet = 2;
  tap(2);  // an ember point
  selector->curPlanet = 0;  // the player looks at another planet before starting
  selector->startLevel();
  EXPECT_EQ(Prefs::getInt("selectedPlanet"), 2);
  EXPECT_EQ(Prefs::getString("rewards"), "10/20/0/150");
}

// A short list is accepted and the remaining points count as open. A longer list, broken JSON or a
// wrong type is rejected as a whole: the file is set aside, an error is logged and a fresh list is
// written. A missing file also gets a fresh list, but without an error.
TEST_F(LevelSelectorTest, TheProgressFileIsReadDefensively) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    std::array<bool, 3> completed;
    bool rewritten;
    bool keptAside;
  };
  const Case cases[] = {
      {"missing", nullptr, {false, false, false}, true, false},
      {"fewer entries", R"({"levels":[{"isCompleted":false},{"isCompleted":true}]})", {false, true, false}, false,
       false},
      {"all entries", R"({"levels":[{"isCompleted":true},{"isCompleted":false},{"isCompleted":true}]})",
       {true, false, true}, false, false},
      {"more entries",
       R"({"levels":[{"isCompleted":true},{"isCompleted":true},{"isCompleted":true},{"isCompleted":true}]})",
       {false, false, false}, true, true},
      {"not JSON", "{\"levels\":[", {false, false, false}, true, true},
      {"wrong type", R"({"levels":[{"isCompleted":"yes"}]})", {false, false, false}, true, true},
  };
  const std::string rewrittenText =
      R"({"levels":[{"isCompleted":false},{"isCompleted":false},{"isCompleted":false}]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartWorld();
    engine::Log::clear();
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) {
      // The prefix matches the progress file and the copies set aside by earlier cases; a copy
      // left over would make the check at the end pass for the wrong reason.
      if (e.path().filename().string().starts_with("savedLevels.json")) std::filesystem::remove(e.path());
    }
    if (c.file) {
      ASSERT_TRUE(engine::Files::write(game::levelProgressPath(), c.file));
    }
    start();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(at(i).isCompleted, c.completed[i]) << i;
    // The missing case has a null file and is also rewritten, so the conditional picks the text
    // and a string is not built from null.
    EXPECT_EQ(progressFile(), c.rewritten ? rewrittenText : std::string(c.file));
    EXPECT_EQ(engine::Log::contains("Error loading levels: "), c.keptAside);
    bool aside = false;
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) {
      aside = aside || e.path().filename().string().starts_with("savedLevels.json.corrupt");
    }
    EXPECT_EQ(aside, c.keptAside);
  }
}

TEST_F(LevelSelectorTest, AWonRunMarksItsPointOnceAndAPointOutsideTheListMarksNothing) {
  start();  // the first visit writes the progress file
  restartWorld();
  Prefs::setInt("win", 1);
  Prefs::setInt("selectedLevel", 1);
  start();
  EXPECT_TRUE(at(1).isCompleted);
  EXPECT_NE(at(1).completedObj, nullptr);
  EXPECT_EQ(Prefs::getInt("win"), 0);
  EXPECT_EQ(progressFile(), R"({"levels":[{"isCompleted":false},{"isCompleted":true},{"isCompleted":false}]})");

  // The second half reuses the file written by the first, so point 1 is completed from the start.
  // That is why the last check looks only at points 0 and 2.
  restartWorld();
  Prefs::setInt("win", 1);
  Prefs::setInt("selectedLevel", 9);
  engine::Log::clear();
  start();
  EXPECT_TRUE(engine::Log::contains("The won level 9"));
  EXPECT_EQ(Prefs::getInt("win"), 0);
  EXPECT_FALSE(at(0).isCompleted || at(2).isCompleted);
}

TEST_F(LevelSelectorTest, AHeldPressTurnsTheGlobeAndPicksNothingAndATapPicks) {
  start();
  const engine::Quat before = left->transform()->rotation();
  // The drag lasts past the 0.15 s that separate a tap from a hold, so it belongs to the globe
  // even though it began on a point.
  press(onScreen(0), 20, {4.0f, 0.0f});  // a third of a second, dragged sideways
  EXPECT_FALSE(at(0).isSelected);
  EXPECT_FALSE(selector->levelInfoPanel->activeSelf());
  EXPECT_NE(left->transform()->rotation(), before);
  EXPECT_EQ(right->transform()->rotation(), engine::kQuatIdentity) << "only the globe pressed turns";
  // Releasing has to reset the hold time, or the next short tap would count as a hold.
  EXPECT_EQ(left->getComponent<game::rotate>()->elapsedTime, 0.0f);

  restartWorld();
  start();
  press(onScreen(0), 5, {4.0f, 0.0f});  // under 0.15 s: a tap, however it moved
  EXPECT_EQ(left->transform()->rotation(), engine::kQuatIdentity);
  EXPECT_TRUE(at(0).isSelected);
  EXPECT_TRUE(at(0).selectedObj && at(0).selectedObj->activeSelf());
  EXPECT_TRUE(selector->levelInfoPanel->activeSelf());
}

TEST_F(LevelSelectorTest, ACompletedPointOrTheInterfaceInFrontPicksNothing) {
  // A single entry is enough: it completes point 0 and leaves the others open.
  ASSERT_TRUE(engine::Files::write(game::levelProgressPath(), R"({"levels":[{"isCompleted":true}]})"));
  start();
  tap(0);
  EXPECT_FALSE(at(0).isSelected);
  EXPECT_FALSE(selector->levelInfoPanel->activeSelf());

  // The image covers the whole screen. Point 2 is open and could be picked, so only the interface
  // in front can stop this tap.
  GameObject* canvas = engine::ui::createCanvas("Cover");
  engine::ui::rectOf(engine::ui::createImage("Cover Image", canvas->transform(), engine::Vec4(1.0f))->gameObject())
      ->stretch();
  frames(1);
  tap(2);
  EXPECT_FALSE(at(2).isSelected);
}

TEST_F(LevelSelectorTest, EachGlobeDeselectsOnlyItsOwnPick) {
  start();
  tap(0);
  tap(2);
  EXPECT_TRUE(at(0).isSelected) << "a pick on another globe leaves it";
  EXPECT_TRUE(at(2).isSelected);

  // Half a turn brings point 1 from the far side to the front and takes point 0 behind the globe.
  left->transform()->setRotation(engine::Quat(glm::radians(Vec3(0.0f, 180.0f, 0.0f))));
  frames(1);
  tap(1);
  EXPECT_TRUE(at(1).isSelected);
  EXPECT_FALSE(at(0).isSelected) << "a new pick on the same globe replaces its last";
  EXPECT_TRUE(at(2).isSelected);
  selector->startLevel();
  // Points 1 and 2 are both selected at this moment, one on each globe, and only one level can be
  // stored.
  EXPECT_EQ(Prefs::getInt("selectedLevel"), 2) << "the later of the two in list order";
}

TEST_F(LevelSelectorTest, APlanetWithEveryPointCompletedEarnsItsLetterOnce) {
  Prefs::setString("achievements_ready", "ab");
  ASSERT_TRUE(engine::Files::write(game::levelProgressPath(),
                                   R"({"levels":[{"isCompleted":true},{"isCompleted":false},{"isCompleted":false}]})"));
  start();
  EXPECT_EQ(Prefs::getString("achievements_ready"), "ab") << "the lunar planet has a point left";
  EXPECT_EQ(selector->completedLevelsLunar, 1);
  EXPECT_EQ(selector->totalLevelsLunar, 2);

  // Now both lunar points are completed. The ember point stays open, so only one letter may be
  // added to "ab".
  ASSERT_TRUE(engine::Files::write(game::levelProgressPath(),
                                   R"({"levels":[{"isCompleted":true},{"isCompleted":true},{"isCompleted":false}]})"));
  // Two visits with the same file: the second finds the letter already there and must not add it
  // again.
  for (int i = 0; i < 2; ++i) {
    restartWorld();
    start();
  }
  EXPECT_EQ(Prefs::getString("achievements_ready"), "abt");
}

TEST_F(LevelSelectorTest, TheProgressIsWrittenWhenTheApplicationQuits) {
  start();
  // Changed only in memory, so the file can show it only if quitting writes the list. The handler
  // is called directly because the test does not really quit.
  at(2).isCompleted = true;
  selector->OnApplicationQuit();
  EXPECT_EQ(progressFile(), R"({"levels":[{"isCompleted":false},{"isCompleted":false},{"isCompleted":true}]})");
}
