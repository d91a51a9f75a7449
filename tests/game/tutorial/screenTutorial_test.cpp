// Screen walkthroughs and guide screens: the done flag, the profile's win, advancing through the
// steps, a lifted control put back, and the guidebook's pages, buttons, languages and tabs.
#include "game/tutorial/screenTutorial.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/progression/levels.h"
#include "game/ui/guidebook.h"
#include "game/ui/uiAnimation.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;

class WalkthroughTest : public testsupport::WorldTest {
 protected:
  // A hidden screen with a walkthrough of `steps` steps.
  game::screenTutorial* build(const std::string& name, int steps) {
    screen = GameObject::create("Screen");
    // The screen stays hidden until its steps are wired, because the walkthrough decides what to
    // show when its screen is shown.
    screen->setActive(false);
    GameObject* holder = GameObject::create("Walkthrough", screen->transform());
    auto* walk = holder->addComponent<game::screenTutorial>();
    walk->tutorialName = name;
    for (int i = 0; i < steps; ++i) {
      GameObject* step = GameObject::create("Step", screen->transform());
      step->addComponent<game::screenTutorialPart>()->linkedTutorial = walk;
      step->setActive(false);
      walk->parts.push_back(step);
    }
    return walk;
  }
  // Switching off first makes this a fresh showing even when the screen is already open, so the
  // flag and the profile are read again.
  void reopen() {
    screen->setActive(false);
    screen->setActive(true);
    frames(1);
  }
  GameObject* screen = nullptr;
};

// A stored 1 marks the walkthrough as completed and its first step stays hidden. With the key gone
// it starts at the first step and writes 0, which the default of -1 tells apart from a key that is
// still missing.
TEST_F(WalkthroughTest, TheDoneFlagSilencesItAndDeletingItShowsItAgain) {
  engine::Prefs::setInt("Heroes", 1);
  auto* walk = build("Heroes", 2);
  reopen();
  EXPECT_TRUE(walk->isCompleted);
  EXPECT_FALSE(walk->parts[0]->activeSelf());
  engine::Prefs::deleteKey("Heroes");
  reopen();
  EXPECT_FALSE(walk->isCompleted);
  EXPECT_TRUE(walk->parts[0]->activeSelf());
  EXPECT_EQ(engine::Prefs::getInt("Heroes", -1), 0) << "seeded";
}

// The name Leveling Pop-up ties this walkthrough to the profile: its first step stays hidden with
// no levels object or with 0 wins, and shows with 1.
TEST_F(WalkthroughTest, TheLevelingPopUpWaitsForAProfileWithAWin) {
  for (int wins : {0, 1}) {
    // A new world for each count, so no profile from the round before is found.
    restartWorld();
    auto* walk = build("Leveling Pop-up", 2);
    reopen();
    EXPECT_FALSE(walk->parts[0]->activeSelf()) << "without a profile";
    GameObject::create("Profile")->addComponent<game::levels>()->wins = wins;
    reopen();
    EXPECT_EQ(walk->parts[0]->activeSelf(), wins == 1) << wins;
  }
}

TEST_F(WalkthroughTest, ThreeStepsAreDoneAfterTheThirdAdvanceAndAFourthDoesNothing) {
  auto* walk = build("Level Selector", 3);
  reopen();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(walk->parts[static_cast<std::size_t>(i)]->activeSelf()) << i;
    walk->nextStep();
    EXPECT_FALSE(walk->parts[static_cast<std::size_t>(i)]->activeSelf());
  }
  EXPECT_TRUE(walk->isCompleted);
  EXPECT_EQ(engine::Prefs::getInt("Level Selector"), 1);
  walk->nextStep();
  // curPart ends at 3, one past the last index, and a further advance must leave it there.
  EXPECT_EQ(walk->curPart, 3);
}

// A step can borrow a control by moving it under tempParent and must put it back however the step
// ends. Three ways are tried: the walkthrough advancing, the step going before its delayed lift,
// and the step's own button.
TEST_F(WalkthroughTest, ALiftedControlGoesBackWhenItsStepIsHiddenByAnyPath) {
  auto* walk = build("Enhancements", 2);
  GameObject* bar = GameObject::create("Bar", screen->transform());
  GameObject* control = GameObject::create("Control", bar->transform());
  // A sibling behind the control gives the index check its meaning: a control merely appended to
  // the bar would come back at 1, not 0.
  GameObject::create("After", bar->transform());
  auto* first = walk->parts[0]->getComponent<game::screenTutorialPart>();
  first->bringOnTop = control;
  first->tempParent = walk->parts[0]->transform();
  reopen();
  EXPECT_EQ(control->transform()->parent(), walk->parts[0]->transform());
  // Hidden by the walkthrough's advance: back at its place.
  walk->nextStep();
  EXPECT_EQ(control->transform()->parent(), bar->transform());
  EXPECT_EQ(control->transform()->siblingIndex(), 0);

  // A pending lift is cancelled when its step goes first.
  auto* second = walk->parts[1]->getComponent<game::screenTutorialPart>();
  second->bringOnTop = control;
  // The delay is taken up when the step is shown, so the step is switched off and on after setting
  // it. The 1.5 s below outlast the 1 s delay, so a lift left pending would have happened by then.
  second->bringOnTopDelay = 1.0f;
  walk->parts[1]->setActive(false);
  walk->parts[1]->setActive(true);
  second->returnObjAndDisable();
  runSeconds(1.5);
  EXPECT_EQ(control->transform()->parent(), bar->transform());
  EXPECT_FALSE(second->lifted());

  // The step's button puts it back, waits 0.2 s and advances.
  walk->parts[1]->setActive(true);
  second->bringOnTopDelay = 0.0f;
  walk->parts[1]->setActive(false);
  walk->parts[1]->setActive(true);
  ASSERT_TRUE(second->lifted());
  // The control returns at once, but the walkthrough completes only after the wait, which 0.3 s
  // covers. This is the second of two steps, so its advance is the last.
  second->stepCompleted();
  EXPECT_EQ(control->transform()->parent(), bar->transform());
  EXPECT_FALSE(walk->isCompleted);
  runSeconds(0.3);
  EXPECT_TRUE(walk->isCompleted);
}

// The lift moved the control out of the bar, so destroying the bar does not take it along. On
// hiding there is no parent to return to: the control stays under the step, and lifted() must
// still be cleared.
TEST_F(WalkthroughTest, AControlWhoseOldParentIsGoneStaysWhereItIsWhenItsStepHides) {
  auto* walk = build("Leveling Pop-up", 1);
  GameObject::create("Profile")->addComponent<game::levels>()->wins = 1;
  GameObject* bar = GameObject::create("Bar");
  GameObject* control = GameObject::create("Control", bar->transform());
  auto* first = walk->parts[0]->getComponent<game::screenTutorialPart>();
  first->bringOnTop = control;
  first->tempParent = walk->parts[0]->transform();
  reopen();
  ASSERT_TRUE(first->lifted());
  // The scene ends with the bar first.
  engine::destroy(bar);
  frames(1);
  walk->parts[0]->setActive(false);
  EXPECT_EQ(control->transform()->parent(), walk->parts[0]->transform());
  EXPECT_FALSE(first->lifted());
}

// --- guide screens -------------------------------------------------------------------------------

class GuidebookTest : public testsupport::WorldTest {
 protected:
  game::guidebook* book(int pages) {
    GameObject* go = GameObject::create("Guide");
    // The guide opens its first page when shown, so it stays hidden until pages, texts and buttons
    // are in place.
    go->setActive(false);
    auto* g = go->addComponent<game::guidebook>();
    g->header = GameObject::create("Header", go->transform())->addComponent<engine::ui::Text>();
    g->text = GameObject::create("Text", go->transform())->addComponent<engine::ui::Text>();
    g->prevBtn = GameObject::create("Previous", go->transform());
    g->nextBtn = GameObject::create("Next", go->transform());
    GameObject* bar = GameObject::create("Bar", go->transform());
    g->slider[0] = bar->addComponent<engine::ui::Slider>();
    g->slider[0]->setRange(0.0f, 100.0f);
    for (int p = 0; p < pages; ++p) {
      g->pages.push_back(GameObject::create("Page", go->transform()));
      const std::string n = std::to_string(p);
      g->headersEN.push_back("Head " + n);
      g->headersSK.push_back("Hlava " + n);
      g->headersCZ.push_back("Hlavička " + n);
      g->headersRU.push_back("Заголовок " + n);
      g->textsEN.push_back("Text " + n);
      g->textsSK.push_back("Text SK " + n);
      g->textsCZ.push_back("Text CZ " + n);
      g->textsRU.push_back("Текст " + n);
      g->sliderValues[0].push_back(10 * (p + 1));
    }
    go->setActive(true);
    return g;
  }
};

// A lone page has neither button, the first of three only next, the middle one both, and the last
// no next. With language 2 the second page reads from the Czech lists, and its bar stands at 10 *
// (1 + 1) = 20.
TEST_F(GuidebookTest, PagesShowTheirButtonsTextsAndBarsAndIgnoreAPageOutside) {
  auto* one = book(1);
  EXPECT_FALSE(one->prevBtn->activeSelf());
  EXPECT_FALSE(one->nextBtn->activeSelf());
  engine::Prefs::setInt("language", 2);
  auto* three = book(3);
  EXPECT_TRUE(three->nextBtn->activeSelf());
  EXPECT_FALSE(three->prevBtn->activeSelf());
  three->next();
  EXPECT_TRUE(three->prevBtn->activeSelf());
  EXPECT_TRUE(three->nextBtn->activeSelf());
  EXPECT_EQ(three->header->text(), "Hlavička 1");
  EXPECT_EQ(three->text->text(), "Text CZ 1");
  EXPECT_FLOAT_EQ(three->slider[0]->value(), 20.0f);
  EXPECT_TRUE(three->pages[1]->activeSelf());
  EXPECT_FALSE(three->pages[0]->activeSelf());
  three->setPage(7);
  three->setPage(-1);
  EXPECT_EQ(three->page, 1);
  three->next();
  EXPECT_FALSE(three->nextBtn->activeSelf());
  three->gameObject()->setActive(false);
  three->gameObject()->setActive(true);
  EXPECT_EQ(three->page, 0) << "each showing starts at the first page";
}

// Screens are counted from 0, so 2 is the third. The faces start in a grey that is neither pressed
// nor released, which shows that opening a tab recolours the other tabs too, even those not
// pressed before.
TEST_F(GuidebookTest, OpeningTabTwoOfFourShowsOnlyThatScreenAndReleasesTheOtherTabs) {
  GameObject* go = GameObject::create("List");
  auto* list = go->addComponent<game::listView>();
  list->startScreen = GameObject::create("Start");
  const engine::Vec4 pressed{1, 1, 0, 1}, released{0, 0, 1, 1}, untouched{0.5f, 0.5f, 0.5f, 1};
  std::vector<engine::ui::Image*> faces;
  for (int i = 0; i < 4; ++i) {
    list->screens.push_back(GameObject::create("Screen"));
    GameObject* tab = GameObject::create("Tab");
    faces.push_back(tab->addComponent<engine::ui::Image>());
    faces.back()->setColor(untouched);
    auto* a = tab->addComponent<game::buttonAnimator>();
    a->changeColorOnClick = true;
    a->clickColor = pressed;
    a->normalClickColor = released;
    a->imgToChangeClick = faces.back();
    list->buttons.push_back(a);
  }
  // A tab list may be shorter than its screens.
  list->buttons.push_back(nullptr);
  list->screens.push_back(GameObject::create("Screen"));
  // The fifth entry has a screen but a null button, which has to be passed over.
  list->openScreen(2);
  EXPECT_FALSE(list->startScreen->activeSelf());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list->screens[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(faces[i]->color(), i == 2 ? pressed : released) << i;
  }
  list->openScreen(0);
  EXPECT_EQ(faces[0]->color(), pressed);
  EXPECT_EQ(faces[2]->color(), released) << "the tab chosen before is released";
}

}  // namespace
