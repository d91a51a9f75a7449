// Where the scenes put their interface animations: the next-wave pulse, the shop's click flash
// and category tabs, the guide's and the upgrade tree's tabs, the tutorial's bobbing arrows, the typed titles, the win panel's late way
// out and the level selector's easing info panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ui/uiAnimations.h"
#include "content/ui/uiStyle.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/enemies/waveGenerator.h"
#include "game/progression/UpgradesTree.h"
#include "game/ui/guidebook.h"
#include "game/ui/levelSelector.h"
#include "game/ui/uiAnimation.h"
#include "support/uiHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;

// Most of these tests look at interface objects by name or type, including hidden ones, and then
// run a measured time to catch an animation before, during or after its course.
class UiPlacementsTest : public testsupport::WorldTest {
 protected:
  // The preferences are written before the load so that the scene's objects find them when they
  // start. Only one frame follows, which is enough for the interface but does not wait for the
  // map.
  void battle() {
    engine::Prefs::setInt("tutorial", 1);
    engine::Prefs::setString("firstTimeOnPlanet", "HE");
    w().loadSceneNow("SampleScene");
    frames(1);
  }
  // A missing object gives a marker text, so the comparison fails with a readable message instead
  // of a null access. An object that is found must carry a Text.
  static std::string textOf(const char* name) {
    GameObject* go = engine::findObjectByName(name, true);
    return go ? go->getComponent<engine::ui::Text>()->text() : std::string("<missing>");
  }
  // The differences of all four channels are added up, so they share one tolerance: 0.0003 off in
  // each channel makes 0.0012 and counts as another colour.
  static bool sameColor(const engine::Vec4& a, const engine::Vec4& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w) < 1e-3f;
  }
};

TEST_F(UiPlacementsTest, TheNextWaveButtonPulsesWhileShownAndTheShopButtonsFlashOnAClick) {
  battle();
  auto* waves = w().findObjectOfType<game::waveGenerator>(true);
  ASSERT_TRUE(waves && waves->nextWaveButton);
  GameObject* next = waves->nextWaveButton->gameObject();
  auto* pulse = next->getComponent<game::buttonAnimator>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_FALSE(pulse->enableHover) << "a pulse, not a hover zoom";
  // Hiding the button first gives the pulse a known start: it has to stop here and begin again on
  // the next showing.
  next->setActive(false);
  frames(1);
  EXPECT_FALSE(pulse->pulsing());
  next->setActive(true);
  runSeconds(0.3);
  EXPECT_TRUE(pulse->pulsing());
  EXPECT_GT(next->transform()->localScale().x, 1.0f);
  next->setActive(false);
  // No frame runs between hiding and this check, so the scale must be reset by the deactivation
  // itself and not by a later update.
  EXPECT_FLOAT_EQ(next->transform()->localScale().x, 1.0f) << "hidden, it waits at rest for the next showing";

  // Every tower button of the shop carries its flash, asleep until a click.
  int flashes = 0;
  GameObject* flash = nullptr;
  for (auto* b : w().findObjectsOfType<engine::ui::Button>(true)) {
    const std::string& name = b->gameObject()->name();
    // The suffix has 12 characters. Shorter names are dropped first, because size() - 12 is
    // unsigned and would wrap round to a huge position, on which compare throws.
    if (name.size() < 12 || name.compare(name.size() - 12, 12, " Shop Button") != 0) continue;
    // These two end in the same suffix but open and close the shop, so they are not held to the
    // flash rule.
    if (name == "Open Shop Button" || name == "Close Shop Button") continue;
    engine::Transform* f = b->transform()->find("Click Flash");
    ASSERT_NE(f, nullptr) << name;
    EXPECT_FALSE(f->gameObject()->activeSelf()) << name;
    ++flashes;
    // Only the first button found is clicked. The buttons visited after it must still be asleep,
    // which also shows that a click wakes no flash but its own.
    if (!flash) {
      flash = f->gameObject();
      b->onClick.invoke();
    }
  }
  ASSERT_GT(flashes, 0);
  EXPECT_TRUE(flash->activeSelf());
  // The two waits lie on either side of the 0.35 s life: at 0.2 s the flash still shows, at 0.45 s
  // it is gone.
  runSeconds(0.2);
  EXPECT_TRUE(flash->activeSelf());
  runSeconds(0.25);
  EXPECT_FALSE(flash->activeSelf()) << "gone 0.35 s after the click";
}

TEST_F(UiPlacementsTest, TheCategoryTabsShowTheChosenOneAndLightUpUnderThePointer) {
  battle();
  std::vector<GameObject*> tabs;
  for (auto* s : w().findObjectsOfType<game::selecetionAnimation>(true)) tabs.push_back(s->gameObject());
  ASSERT_GE(tabs.size(), 2u);
  auto bar = [](GameObject* tab) { return tab->transform()->find("Tab Selection")->gameObject(); };
  for (GameObject* tab : tabs) EXPECT_FALSE(bar(tab)->activeSelf()) << "nothing chosen before a click";
  // The second round matters as much as the first: choosing tabs[1] must also take the bar and the
  // accent colour away from tabs[0].
  for (GameObject* chosen : {tabs[0], tabs[1]}) {
    SCOPED_TRACE(chosen->name());
    ASSERT_TRUE(chosen->getComponent<engine::ui::Button>()->scriptClick());
    for (GameObject* tab : tabs) {
      const bool on = tab == chosen;
      EXPECT_EQ(bar(tab)->activeSelf(), on) << tab->name();
      EXPECT_TRUE(sameColor(bar(tab)->getComponent<engine::ui::Image>()->color(),
                            on ? content::style::kAccent : engine::kColorWhite))
          << tab->name();
    }
  }

  // Colour, not zoom, under the pointer; back when it leaves.
  auto* hover = tabs[0]->getComponent<game::buttonAnimator>();
  ASSERT_NE(hover, nullptr);
  auto* label = tabs[0]->getComponentInChildren<engine::ui::Text>();
  // The hover is called directly, without moving a pointer. Each change then gets 0.4 s, so the
  // colours are compared after the fade and not in the middle of it.
  hover->hoverOver(true);
  runSeconds(0.4);
  EXPECT_TRUE(sameColor(label->color(), content::style::kAccent));
  EXPECT_NEAR(tabs[0]->transform()->localScale().x, 1.0f, 1e-4f);
  hover->hoverOver(false);
  runSeconds(0.4);
  EXPECT_TRUE(sameColor(label->color(), content::style::kText));
}

TEST_F(UiPlacementsTest, TheGuideTabsPressTheChosenOneAndTheTreeTabsSlideItRight) {
  battle();
  GameObject* guide = engine::findObjectByName("Guidebook Screen", true);
  ASSERT_NE(guide, nullptr);
  guide->setActive(true);
  auto* list = guide->getComponent<game::listView>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->buttons.size(), 4u);
  // Two choices in a row, so the second click has to give the first tab its plain colour back.
  for (std::size_t chosen : {std::size_t{2}, std::size_t{1}}) {
    SCOPED_TRACE(chosen);
    ASSERT_TRUE(list->buttons[chosen]->gameObject()->getComponent<engine::ui::Button>()->scriptClick());
    for (std::size_t i = 0; i < list->buttons.size(); ++i) {
      const auto* face = list->buttons[i]->gameObject()->getComponent<engine::ui::Image>();
      EXPECT_TRUE(sameColor(face->color(), i == chosen ? content::style::kAccent : content::style::kButton)) << i;
      EXPECT_TRUE(list->buttons[i]->zoomRotate) << "its zoom stays";
    }
  }

  auto* tree = w().findObjectOfType<game::UpgradesTree>(true);
  ASSERT_NE(tree, nullptr);
  tree->screen->setActive(true);
  ASSERT_GE(tree->animator.size(), 3u);
  auto x = [](const game::buttonAnimator* a) { return a->transform()->localPosition().x; };
  // The resting positions are stored before any click, and both rounds measure against them. In
  // the second round tab 1 must be back at rest[1] while tab 2 stands at rest[2] plus the slide.
  std::vector<float> rest;
  for (const auto* a : tree->animator) rest.push_back(x(a));
  for (std::size_t chosen : {std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE(chosen);
    ASSERT_TRUE(tree->animator[chosen]->gameObject()->getComponent<engine::ui::Button>()->scriptClick());
    // The slide runs on real time, so a paused battle's tree slides as well.
    engine::Time::setTimeScale(0.0f);
    runSeconds(0.3);
    // Normal speed returns before the next click, so the pause covers only the slide and does not
    // leak into the rest of the test.
    engine::Time::setTimeScale(1.0f);
    for (std::size_t i = 0; i < tree->animator.size(); ++i) {
      EXPECT_NEAR(x(tree->animator[i]), rest[i] + (i == chosen ? content::anim::kTreeTabSlide : 0.0f), 1e-3f) << i;
      EXPECT_EQ(tree->bgColor[i]->activeSelf(), i == chosen) << i;
    }
  }
  // The last click was on index 2. Its object name without the nine characters of "Tree Tab " must
  // be the tower the tree now shows.
  EXPECT_EQ(tree->curTower, tree->animator[2]->gameObject()->name().substr(std::string("Tree Tab ").size()));
}

TEST_F(UiPlacementsTest, TheTutorialArrowsBobTowardWhatTheyPointAt) {
  battle();
  int arrows = 0;
  for (auto* bob : w().findObjectsOfType<game::arrowAnimator>(true)) {
    GameObject* arrow = bob->gameObject();
    if (arrow->name() != "Tutorial Arrow") continue;
    ++arrows;
    SCOPED_TRACE(arrow->transform()->parent()->gameObject()->name());
    // The arrow's parent may be hidden, and the bob needs an active object. It is hidden again at
    // the end of the pass, so the arrows are examined one at a time.
    arrow->transform()->parent()->gameObject()->setActive(true);
    frames(1);
    // The starting point is read one frame after the showing, so the distance covers only the bob
    // and not a jump made on activation.
    const engine::Vec3 from = arrow->transform()->localPosition();
    runSeconds(0.25);
    const engine::Vec3 d = arrow->transform()->localPosition() - from;
    if (bob->mode == "right") {
      EXPECT_GT(d.x, 1.0f);
      EXPECT_NEAR(d.y, 0.0f, 1e-3f);
    } else {
      EXPECT_NEAR(d.x, 0.0f, 1e-3f);
      // Any mode other than "right" and "up" is taken as downward, and the sign is turned: d.y =
      // -4 becomes 4 and passes the limit of 1.
      EXPECT_GT(bob->mode == "up" ? d.y : -d.y, 1.0f) << bob->mode;
    }
    arrow->transform()->parent()->gameObject()->setActive(false);
  }
  EXPECT_GT(arrows, 0);
}

TEST_F(UiPlacementsTest, EndTitlesTypeThemselvesAndTheWinPanelOffersTheMenuASecondLater) {
  struct Case {
    const char* screen;
    const char* title;
    int language;
    const char* full;
  };
  for (const Case c : {Case{"Win Screen", "Win Title", 0, "Victory!"}, Case{"Game Over Screen", "Game Over Title", 3, "База уничтожена"},
                       Case{"Game Over Screen", "Game Over Title", 1, "Základňa zničená"}}) {
    SCOPED_TRACE(c.title + std::to_string(c.language));
    // Each case needs a fresh world, because the title must start typing from nothing and the
    // language has to be stored before the scene loads.
    restartWorld();
    engine::Prefs::setInt("language", c.language);
    battle();
    engine::findObjectByName(c.screen, true)->setActive(true);
    runSeconds(0.1);
    const std::string partial = textOf(c.title);
    // At least two bytes: one already typed and the cursor. It also keeps back() and the substr
    // below within the text.
    ASSERT_GE(partial.size(), 2u);
    EXPECT_EQ(partial.back(), '_');
    // With the cursor cut off, the rest must be the beginning of the full title: "Vic_" leaves
    // "Vic", which rfind finds at position 0 of "Victory!". The comparison goes by bytes, so
    // letters of several bytes need no special care.
    EXPECT_EQ(std::string(c.full).rfind(partial.substr(0, partial.size() - 1), 0), 0u) << partial;
    runSeconds(1.0);
    EXPECT_EQ(textOf(c.title), c.full);
  }

  restartWorld();
  battle();
  GameObject* screen = engine::findObjectByName("Win Screen", true);
  GameObject* menu = nullptr;
  for (auto* b : w().findObjectsOfType<engine::ui::Button>(true)) {
    // The name alone is not enough, as other screens may have a button called the same, so the
    // parent chain decides.
    if (b->gameObject()->name() == "Main Menu Button" && b->transform()->isChildOf(screen->transform())) menu = b->gameObject();
  }
  ASSERT_NE(menu, nullptr);
  screen->setActive(true);
  // The waits bracket the second: at 0.9 s the button is still hidden and at 1.1 s it is there.
  // The whole hierarchy is asked, since a hidden parent would hide it as well.
  runSeconds(0.9);
  EXPECT_FALSE(menu->activeInHierarchy());
  runSeconds(0.2);
  EXPECT_TRUE(menu->activeInHierarchy());
}

TEST_F(UiPlacementsTest, TheLevelInfoPanelEasesInFromTheRight) {
  w().loadSceneNow("Level Selector");
  frames(1);
  auto* selector = w().findObjectOfType<game::levelSelector>(true);
  ASSERT_NE(selector, nullptr);
  auto* slide = selector->levelInfoPanel->getComponent<game::RightPanelAnimation>();
  ASSERT_NE(slide, nullptr);
  EXPECT_GT(slide->closedTarget.x, slide->openedTarget.x) << "it comes in from the right";
  selector->showLevelInfo();
  frames(1);
  EXPECT_TRUE(slide->doOpenPanel);
  runSeconds(1.5);
  // Within one unit rather than exactly there, since an eased movement may still be settling after
  // 1.5 seconds.
  EXPECT_LT(engine::distance(selector->levelInfoPanel->transform()->localPosition(), slide->openedTarget), 1.0f);
}

}  // namespace
