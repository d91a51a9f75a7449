/*
 * Runs the settings screen, the first-run preferences, the tutorial and the guidebook link in a
 * small test world put together in code. A test stores any Prefs it needs, adds components and
 * wires their references by hand, then lets simulated time pass with runSeconds so that start-up
 * and per-frame code can act. Results are read back from the components and from Prefs, the store
 * that settings, tutorial and preferences share. The order matters: what start-up must see has to
 * be in place before the first runSeconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audioSource.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/quality.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "game/placement/TowerPlacement.h"
#include "game/run/Base.h"
#include "game/run/gameSpeedup.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/Settings.h"
#include "game/ui/guidebook.h"
#include "game/ui/preferences.h"
#include "game/ui/settingKeys.h"
#include "support/worldFixture.h"

using engine::GameObject;
using engine::Prefs;

namespace {

// Its pointers stay null until build() runs, so a test has to call build() before it touches
// speed, slider or the sources.
class SettingsTest : public testsupport::WorldTest {
 protected:
  // Wires the screen but runs no frame, so a test can still add references afterwards, as the
  // phone test does with placementDropdown, and have them seen at start-up.
  game::Settings* build() {
    GameObject* screen = GameObject::create("Settings Screen");
    settings = screen->addComponent<game::Settings>();
    speed = GameObject::create("Speed")->addComponent<engine::ui::Dropdown>();
    // The labels begin at x2, so a dropdown index is the speed minus 2: a stored Speedup of 2
    // shows as index 0, and index 1 stores 3.
    speed->setItems({"x2", "x3", "x4", "x5"});
    settings->speedDropdown = speed;
    slider = GameObject::create("Sfx")->addComponent<engine::ui::Slider>();
    // Volume is the slider value divided by this upper bound of 10, so 7.9 becomes 0.79.
    slider->setRange(0.0f, 10.0f);
    settings->sfxSlider = slider;
    sfx = GameObject::create("Sfx Source")->addComponent<engine::AudioSource>();
    warning = GameObject::create("Warning Source")->addComponent<engine::AudioSource>();
    settings->sfxSource = sfx;
    settings->warningSource = warning;
    autoWave = GameObject::create("Auto Wave Toggle")->addComponent<engine::ui::Toggle>();
    settings->autoWaveToggle = autoWave;
    return settings;
  }
  game::Settings* settings = nullptr;
  engine::ui::Dropdown* speed = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::AudioSource* sfx = nullptr;
  engine::AudioSource* warning = nullptr;
  engine::ui::Toggle* autoWave = nullptr;
};

// MusicVolume is stored before start-up with a value other than the one its neighbours SFXVolume
// and UIVolume get, so finding 9 afterwards shows that seeding fills in missing keys and leaves
// present ones alone.
TEST_F(SettingsTest, ANewInstallIsSeededWithTheTwentyDefaultsAndAStoredValueStays) {
  Prefs::deleteAll();
  Prefs::setInt("MusicVolume", 9);
  build();
  runSeconds(0.1);
  struct Case {
    const char* key;
    int value;
  };
  const Case cases[] = {{"CameraPanAllowed", 1}, {"EffectsEnabled", 1}, {"ParticlesEnabled", 1}, {"QualityIndex", 1},
                        {"MusicVolume", 9},      {"SFXVolume", 5},      {"UIVolume", 5},         {"GlowingPartsEnabled", 0},
                        {"Speedup", 2},          {"AutoWave", 0},       {"streamer", 0},         {"damageNumbers", 1},
                        {"language", 0},         {"placement", 0},      {"shop", 1},             {"preferences", 0},
                        {"moving", 2},           {"optimizeSpeed", 0},  {"tutorial", 0},         {"yellowRange", 1}};
  // Ties the table to the key list: a key added to settingsKeys() fails here until it gets a row
  // with its default.
  EXPECT_EQ(game::settingsKeys().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Prefs::hasKey(c.key));
    // The fallback of -1 is not an expected value in any row, so a missing key cannot pass for a
    // stored 0.
    EXPECT_EQ(Prefs::getInt(c.key, -1), c.value);
  }
}

TEST_F(SettingsTest, TheStartShowsTheStoredValuesClampsWhatIsOutOfRangeAndHidesTheScreen) {
  // Lowered by the frame-rate guard from 3.
  Prefs::setInt("Speedup", 2);
  // 7 lies above the highest level. The level in use becomes 2 while the stored 7 stays, so
  // clamping happens on reading and does not write back.
  Prefs::setInt("QualityIndex", 7);
  build();
  runSeconds(0.1);
  EXPECT_EQ(speed->value(), 0);
  EXPECT_EQ(engine::Quality::level(), 2);
  EXPECT_EQ(Prefs::getInt("QualityIndex"), 7);
  // The screen has to stay active for a while, because its own start-up work runs on it. It is
  // still shown at 0.1 s and hidden by 0.6 s.
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  runSeconds(0.5);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  settings->SetQuality(0);
  EXPECT_FALSE(engine::Quality::shadows());
  // SetSpeed takes a dropdown index, not a speed: index 1 is the x3 entry, so 3 is stored.
  settings->SetSpeed(1);
  EXPECT_EQ(Prefs::getInt("Speedup"), 3);
}

TEST_F(SettingsTest, ASliderAtSevenPointNineStoresSevenAndTheAlarmGetsAQuarter) {
  build();
  runSeconds(0.1);
  slider->setValue(7.9f);
  // The test calls no settings method after moving the slider; the new value has to reach Prefs
  // and both sources within these frames.
  runSeconds(0.05);
  EXPECT_EQ(Prefs::getInt("SFXVolume"), 7);
  // Only the stored number loses its fraction. The volume comes from the full 7.9, giving 0.79
  // rather than 0.7, and the warning source gets 0.79 * 0.25 = 0.1975.
  EXPECT_FLOAT_EQ(sfx->volume(), 0.79f);
  EXPECT_FLOAT_EQ(warning->volume(), 0.79f * 0.25f);
}

TEST_F(SettingsTest, AutoWaveStaysOnOutsideTheTutorialButNotInIt) {
  build();
  runSeconds(0.1);
  int starts = 0;
  auto* button = GameObject::create("Next Wave")->addComponent<engine::ui::Button>();
  button->onClick.addListener([&starts] { ++starts; });
  settings->startSpawningBtn = button;
  autoWave->setIsOn(true);
  settings->AutoWaveToggle(true);
  runSeconds(0.05);
  // Switching auto wave on presses the start button once, and the frames that follow must not
  // press it again.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Prefs::getInt("AutoWave"), 1);
  EXPECT_TRUE(autoWave->isOn());

  GameObject::create("Tutorial")->addComponent<game::tutorial>();
  // Gives the new component time to start before its Instance is used below.
  runSeconds(0.02);
  game::tutorial::Instance->isTutorial = true;
  runSeconds(0.05);
  EXPECT_FALSE(autoWave->isOn());
  EXPECT_FALSE(autoWave->interactable());
  // The tutorial clears the stored choice as well as the toggle. Afterwards only the lock is
  // checked to be lifted; the player's earlier choice is gone from Prefs.
  EXPECT_EQ(Prefs::getInt("AutoWave"), 0);
  game::tutorial::Instance->isTutorial = false;
  runSeconds(0.05);
  EXPECT_TRUE(autoWave->interactable());
}

TEST_F(SettingsTest, VersionAndQualityNamesFollowTheLanguage) {
  const std::string version = engine::Platform::version();
  // Language 3 gives Russian and 9 English. The version is read from the platform, so the test
  // holds when the number changes.
  EXPECT_EQ(game::Settings::versionText(3), "Версия игры: " + version);
  EXPECT_EQ(game::Settings::versionText(9), "Game Version: " + version);
  EXPECT_EQ(game::Settings::qualityNames(3), (std::vector<std::string>{"Низкие", "Средние", "Высокие"}));
  // Language 0 yields an empty list, so a caller cannot count on three names for every index.
  EXPECT_TRUE(game::Settings::qualityNames(0).empty());
}

TEST_F(SettingsTest, APhoneKeepsPointAndClickWhateverThePlacementKeyHolds) {
  // The platform and the key are set before build() and the first frames, since start-up decides
  // the placement mode from them.
  engine::Platform::setCurrent(engine::PlatformKind::android);
  Prefs::setInt("placement", 1);
  auto* placing = GameObject::create("Placement")->addComponent<game::TowerPlacement>();
  build();
  settings->placementDropdown = GameObject::create("Placement Dropdown")->addComponent<engine::ui::Dropdown>();
  settings->placementDropdown->setItems({"Point", "Drag"});
  runSeconds(0.1);
  EXPECT_TRUE(placing->PointClick);
  EXPECT_FALSE(placing->DragDrop);
  // The dropdown still shows the stored 1, "Drag", although the phone places by point and click:
  // the platform overrides the mode, not the displayed setting.
  EXPECT_EQ(settings->placementDropdown->value(), 1);
}

// In each pair the chosen toggle is on and locked, so a second click cannot leave both off, while
// the other is off and free to be picked.
TEST_F(SettingsTest, TheFirstRunRadioPairsLockTheChosenToggle) {
  auto* q = GameObject::create("Preferences")->addComponent<game::preferences>();
  const auto toggle = [](const char* name) { return GameObject::create(name)->addComponent<engine::ui::Toggle>(); };
  q->enableDmgNumbersToggle = toggle("Enable");
  q->disableDmgNumbersToggle = toggle("Disable");
  q->pointClickToggle = toggle("Point");
  q->dragDropToggle = toggle("Drag");
  runSeconds(0.05);
  EXPECT_TRUE(q->enableDmgNumbersToggle->isOn());
  EXPECT_FALSE(q->enableDmgNumbersToggle->interactable());
  EXPECT_TRUE(q->pointClickToggle->isOn());
  q->damageNumbersEnabler(false);
  EXPECT_EQ(Prefs::getInt("damageNumbers"), 0);
  EXPECT_TRUE(q->disableDmgNumbersToggle->isOn() && !q->disableDmgNumbersToggle->interactable());
  EXPECT_TRUE(!q->enableDmgNumbersToggle->isOn() && q->enableDmgNumbersToggle->interactable());
  // The other toggle of the pair going off does nothing.
  q->placementDragDrop(false);
  EXPECT_EQ(Prefs::getInt("placement"), 0);
  q->placementDragDrop(true);
  EXPECT_EQ(Prefs::getInt("placement"), 1);
  EXPECT_TRUE(q->dragDropToggle->isOn() && !q->pointClickToggle->isOn());
  // The key is seeded with 0 on a new install; finishing the choices turns it into 1.
  q->endPreferencesSetup();
  EXPECT_EQ(Prefs::getInt("preferences"), 0 + 1);
}

// --- the tutorial --------------------------------------------------------------------------------

class TutorialTest : public testsupport::WorldTest {
 protected:
  // Steps start hidden, so one that is active later was shown by the tutorial or by the test
  // itself.
  game::stepList makeSteps(int count, const char* name) {
    game::stepList list;
    for (int i = 0; i < count; ++i) {
      GameObject* step = GameObject::create(std::string(name) + " " + std::to_string(i));
      step->setActive(false);
      list.emplace_back(step);
    }
    return list;
  }
  // Takes one step count per part, read by index without a bounds check, so the list needs at
  // least kParts entries. The steps are in place before the first frame, and isTutorial is set
  // after it so that start-up cannot overwrite it.
  game::tutorial& build(std::vector<int> sizes) {
    t = GameObject::create("Tutorial")->addComponent<game::tutorial>();
    for (int p = 0; p < game::tutorial::kParts; ++p) *t->part(p) = makeSteps(sizes[static_cast<std::size_t>(p)], "Part");
    runSeconds(0.02);
    t->isTutorial = true;
    return *t;
  }
  // Sets only the finished flags. Step counters and visible steps stay as they were, unlike a part
  // finished through nextStep.
  void finish(std::vector<int> parts) {
    for (int p : parts) t->finishedParts[static_cast<std::size_t>(p)] = 1;
  }
  game::tutorial* t = nullptr;
};

TEST_F(TutorialTest, AdvancingAPartShowsItsStepsAndAFinishedPartStaysPut) {
  build({3, 1, 2, 2, 2, 1, 1, 3});
  // nextStep hides the current step and shows the following one, so the first step has to be shown
  // by hand here.
  t->introduction[0]->setActive(true);
  t->nextStep(0);
  EXPECT_FALSE(t->introduction[0]->activeSelf());
  EXPECT_TRUE(t->introduction[1]->activeSelf());
  // A one-step part is finished by one advance.
  t->nextStep(1);
  EXPECT_TRUE(t->finished(1));
  // A finished part's counter stands one past its last index, here 1 for a single step, and
  // further advances leave it there.
  EXPECT_EQ(t->curSteps[1], 1);
  t->nextStep(1);
  EXPECT_EQ(t->curSteps[1], 1);
  // The last step of a part finishes it.
  t->nextStep(0);
  t->nextStep(0);
  EXPECT_TRUE(t->finished(0));
  EXPECT_FALSE(t->introduction[2]->activeSelf());
  // Out of range: logged, nothing moves.
  t->nextStep(8);
  t->nextStep(-1);
  // Part 0 went 0, 1, 2, 3 through its three steps and part 1 stopped at 1. The calls with 8 and
  // -1 touched no counter.
  EXPECT_EQ(t->curSteps, (std::array<int, 8>{3, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TutorialTest, TheBaseClickAtPartSevenStepZeroGoesToStepTwo) {
  build({1, 1, 1, 1, 1, 1, 1, 3});
  t->environment[0]->setActive(true);
  t->nextStep(7);
  // Mirrors the guarded click: the first advance gives 1, the guard still passes at 1, and the
  // second gives 2. With three steps the part is then on its last step and not finished.
  if (t->curSteps[7] <= 1) t->nextStep(7);
  EXPECT_EQ(t->curSteps[7], 2);
  EXPECT_TRUE(t->environment[2]->activeSelf());
}

TEST_F(TutorialTest, AFallAfterTheFirstPartsGivesTheLastLessonsAndThenEndsTheRun) {
  Prefs::setInt("tutorial", 0);
  auto* base = GameObject::create("Base")->addComponent<game::Base>();
  build({1, 1, 1, 1, 1, 1, 1, 1});
  finish({0, 1, 2, 3, 4});
  // With parts 0 to 4 done, the fall is held back: both emergency flags go up, part 5 counts as
  // finished, and the first step of part 6 appears instead of the end of the run.
  base->gameOver(false);
  EXPECT_TRUE(t->emergency);
  EXPECT_TRUE(base->_emergency);
  EXPECT_FALSE(base->isGameOver);
  EXPECT_TRUE(t->finished(5));
  ASSERT_TRUE(t->evolutions[0]->activeSelf());

  // The steps are bare objects, so the completor that ends part 6 is added here. Completing a last
  // step moves on to the first step of part 7.
  auto* last6 = t->evolutions[0]->addComponent<game::stepCompletor>();
  last6->tutorialPart = 6;
  last6->isLastStep = true;
  last6->stepCompleted();
  EXPECT_TRUE(t->environment[0]->activeSelf());
  auto* last7 = t->environment[0]->addComponent<game::stepCompletor>();
  last7->tutorialPart = 7;
  last7->isLastStep = true;
  last7->stepCompleted();
  EXPECT_FALSE(t->isTutorial);
  EXPECT_EQ(Prefs::getInt("tutorial"), 1);
  // Ending the last part closes the tutorial, stores it as done and only then lets the held-back
  // game over through.
  EXPECT_TRUE(base->isGameOver);
}

TEST_F(TutorialTest, AFallWhileAnEarlyPartIsOpenEndsTheRunOnceTheTutorialEnds) {
  auto* base = GameObject::create("Base")->addComponent<game::Base>();
  build({1, 1, 1, 1, 1, 1, 1, 1});
  // Leaves parts 3, 4 and 5 open. The fall is remembered while the lessons go on.
  finish({0, 1, 2, 6, 7});
  base->gameOver(false);
  EXPECT_FALSE(base->isGameOver);
  EXPECT_TRUE(t->isTutorial);
  t->nextStep(3);
  t->nextStep(4);
  // Finishing 3 and 4 is enough: the test never advances part 5 itself, yet the tutorial ends
  // within these frames and the run ends with it.
  runSeconds(0.05);
  EXPECT_FALSE(t->isTutorial);
  EXPECT_TRUE(base->isGameOver);
}

TEST_F(TutorialTest, TheTipsComeOnceAndIntroductionsStoreTheirLetter) {
  build({1, 1, 1, 1, 1, 1, 1, 1});
  t->isTutorial = false;
  t->hideShopTip = GameObject::create("Hide Shop Tip");
  t->hideShopTip->setActive(false);
  t->shopHidden = true;
  runSeconds(0.05);
  EXPECT_TRUE(t->hideShopTip->activeSelf());
  EXPECT_EQ(Prefs::getInt("shownShopTip"), 1);
  // shopHidden is still true, so only the stored shownShopTip keeps the tip from coming back.
  t->hideShopTip->setActive(false);
  runSeconds(0.05);
  EXPECT_FALSE(t->hideShopTip->activeSelf());

  Prefs::setString("firstTimeOnPlanet", "");
  // Planet 0 is stored as H and the others as E, in call order; even the negative number leaves a
  // letter.
  for (int planet : {0, 2, 1, -3}) t->completePlanetIntroduction(planet);
  EXPECT_EQ(Prefs::getString("firstTimeOnPlanet"), "HEEE");
}

TEST_F(TutorialTest, AGuidebookLinkPausesUnderThePauseScreenAndOpensOnlyItsArticle) {
  struct Case {
    const char* name;
    bool guidebook, listView, pauseScreen;
    // -1: no tab opened, the start screen stays.
    int openTab;
  };
  // Without a guidebook the link does nothing. Without a list view the book opens on its start
  // screen, and without a pause screen the article still opens and time still stops.
  const Case cases[] = {
      {"no guidebook", false, true, true, -1},
      {"no list view", true, false, true, -1},
      {"no pause screen", true, true, false, 2},
      {"everything", true, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject::create("Speed")->addComponent<game::gameSpeedup>();
    GameObject* book = GameObject::create("Guidebook");
    auto* list = book->addComponent<game::listView>();
    list->startScreen = GameObject::create("Start", book->transform());
    for (int i = 0; i < 4; ++i) {
      list->screens.push_back(GameObject::create("Guide", book->transform()));
      list->screens.back()->setActive(false);
    }
    book->setActive(false);
    GameObject* pause = GameObject::create("Pause Screen");
    pause->setActive(false);

    auto* link = GameObject::create("Link")->addComponent<game::tutorialLink>();
    link->articleIndex = 2;
    // All objects exist in each case and only the link's reference is withheld, so the checks
    // below can look at every one of them.
    if (c.guidebook) link->guidebook = book;
    if (c.listView) link->guidebookListView = list;
    if (c.pauseScreen) link->pauseScreen = pause;
    link->openGuidebook();
    runSeconds(0.6);

    EXPECT_EQ(book->activeSelf(), c.guidebook);
    EXPECT_EQ(pause->activeSelf(), c.guidebook && c.pauseScreen);
    EXPECT_EQ(engine::Time::timeScale(), c.guidebook ? 0.0f : 1.0f);
    EXPECT_EQ(list->openIndex, c.openTab);
    EXPECT_EQ(list->startScreen->activeSelf(), c.openTab < 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->screens[static_cast<std::size_t>(i)]->activeSelf(), i == c.openTab) << i;

    // Closing the guidebook leaves the game stopped under the pause screen.
    book->setActive(false);
    runSeconds(0.1);
    EXPECT_EQ(engine::Time::timeScale(), c.guidebook ? 0.0f : 1.0f);
    EXPECT_EQ(pause->activeSelf(), c.guidebook && c.pauseScreen);
    // Each case builds its own set of objects, so the world is restarted to keep them from piling
    // up.
    restartWorld();
  }
}

}  // namespace
