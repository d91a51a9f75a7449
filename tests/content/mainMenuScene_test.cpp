// The main menu as the game builds it: its parts, its buttons and where they lead.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "game/ui/mainMenu.h"
#include "game/ui/sceneRouting.h"
#include "support/worldFixture.h"

using engine::Prefs;

namespace {

// Opens the menu scene and works it by object name. The menu pointer belongs to the scene loaded
// last, so openMenu() has to run again after each restartWorld() before menu is used.
class MainMenuSceneTest : public testsupport::WorldTest {
 protected:
  void openMenu() {
    w().loadSceneNow(game::scenes::kMainMenu);
    frames(1);
    menu = w().findObjectOfType<game::mainMenu>();
    ASSERT_NE(menu, nullptr);
  }
  bool active(const char* name) const {
    // The search takes in inactive objects too, and a missing object reads as not active. An
    // EXPECT_FALSE on this therefore does not prove that the object exists.
    const engine::GameObject* go = engine::findObjectByName(name, true);
    return go && go->activeInHierarchy();
  }
  // Presses a button by its object name, as the scenario runner's click does.
  bool click(const char* name) {
    engine::GameObject* go = engine::findObjectByName(name);
    if (!go) return false;
    // The first clickable component decides the result. False means there was no such object,
    // nothing clickable on it, or a click that was turned down.
    for (const auto& c : go->components()) {
      if (auto* s = dynamic_cast<engine::ScriptClickable*>(c.get())) return s->scriptClick();
    }
    return false;
  }
  std::string label(const char* button) const {
    // Expects the button to exist and to have a child named Text, since neither lookup is checked.
    const engine::Transform* text = engine::findObjectByName(button)->transform()->find("Text");
    return text->gameObject()->getComponent<engine::ui::Text>()->text();
  }
  game::mainMenu* menu = nullptr;
};

}  // namespace

TEST_F(MainMenuSceneTest, SceneTableHasTheRoutedScenesAtTheirBuildIndexes) {
  namespace s = game::scenes;
  const std::pair<int, std::string_view> table[] = {{s::kMainMenuIndex, s::kMainMenu},
                                                    {s::kLevelSelectorIndex, s::kLevelSelector},
                                                    {s::kNewRunIndex, s::kNewRun},
                                                    {s::kContinuedRunIndex, s::kContinuedRun}};
  for (const auto& [index, name] : table) {
    // Loading by name and reading back the index ties the two constants of each pair together, so
    // code that loads by number reaches the same scene.
    w().loadSceneNow(name);
    EXPECT_EQ(w().activeSceneBuildIndex(), index) << name;
  }
}

TEST_F(MainMenuSceneTest, MenuHoldsItsShipSandstormAndDesktopExit) {
  openMenu();
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_NE(menu->ship->getComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_TRUE(menu->ship);
  EXPECT_GE(menu->shipPoints.size(), 3u);
  EXPECT_TRUE(active("Sandstorm"));
  EXPECT_TRUE(active("Exit"));
  EXPECT_TRUE(active("Play"));
  EXPECT_TRUE(active("Title"));
  EXPECT_FALSE(active("Notice"));
  // The ship is on its way to the first point.
  const engine::Vec3 from = menu->ship->transform()->position();
  runSeconds(1.0);
  // One second of flight covers shipSpeed units, as long as the ship keeps a straight line. The
  // tolerance takes up the rounding of the frame steps.
  EXPECT_NEAR(engine::distance(from, menu->ship->transform()->position()), menu->shipSpeed, 0.02f);
  // The sand blows while particles are on; switched off, the storm and its grains are gone.
  // The desktop at the default quality blows the desktop variant.
  const auto* storm = menu->sandstorm->getComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(storm, nullptr);
  EXPECT_GT(storm->particleCount(), 0);
  Prefs::setInt("ParticlesEnabled", 0);
  // The setting is picked up while the menu runs, so one frame is enough and no reload is needed.
  frames(1);
  EXPECT_EQ(storm->particleCount(), 0);
  EXPECT_TRUE(engine::RenderScene::current().particleSystems().empty());

  engine::Platform::setCurrent(engine::PlatformKind::android);
  // The menu is opened again because the exit button is checked on a scene built under the new
  // platform.
  openMenu();
  EXPECT_FALSE(active("Exit"));
}

TEST_F(MainMenuSceneTest, PlayButtonLeadsToTheTutorialRunOrTheLevelSelector) {
  struct Case {
    int tutorial;  // -1: missing
    std::string_view scene;
    int selectedPlanet;
  };
  // The planet a level selector stored is 2; only the tutorial run changes it.
  const Case cases[] = {
      {-1, game::scenes::kNewRun, 1}, {0, game::scenes::kNewRun, 1}, {1, game::scenes::kLevelSelector, 2}};
  for (const Case& c : cases) {
    // Prefs are cleared before the restart and filled after it, so nothing from the previous case
    // leaks in and the -1 row really has no tutorial entry.
    Prefs::deleteAll();
    restartWorld();
    Prefs::setInt("selectedPlanet", 2);
    if (c.tutorial >= 0) Prefs::setInt("tutorial", c.tutorial);
    openMenu();
    ASSERT_TRUE(click("Play"));
    frames(1);
    EXPECT_EQ(w().activeSceneName(), c.scene) << c.tutorial;
    // With tutorial at 0 the stored 2 becomes 1, while with tutorial at 1 it stays 2. The fallback
    // of -1 shows up a deleted entry.
    EXPECT_EQ(Prefs::getInt("selectedPlanet", -1), c.selectedPlanet) << c.tutorial;
  }
}

TEST_F(MainMenuSceneTest, LeavingAPausedBattleOpensARunningMenu) {
  w().loadSceneNow(game::scenes::kNewRun);
  frames(1);
  engine::Time::setTimeScale(0.0f);
  // Leaves by build index through SceneManager, and the frames after it let the load happen. Time
  // stands still at that point, so the menu itself has to bring the scale back to 1.
  engine::SceneManager::loadScene(game::scenes::kMainMenuIndex);
  frames(2);
  EXPECT_EQ(w().activeSceneName(), game::scenes::kMainMenu);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MainMenuSceneTest, HiddenMenuTextStaysHiddenUntilShownAgain) {
  openMenu();
  EXPECT_FALSE(active("ShowText"));
  ASSERT_TRUE(click("HideText"));
  EXPECT_FALSE(active("Title"));
  EXPECT_FALSE(active("HideText"));
  EXPECT_TRUE(active("Play")) << "only the text goes";
  // The fallback of -1 tells a stored 0 from an entry that was never written.
  EXPECT_EQ(Prefs::getInt("mainMenuText", -1), 0);

  // A fresh world has none of the old objects, so the title can only stay hidden because the
  // choice was stored.
  restartWorld();
  openMenu();
  EXPECT_FALSE(active("Title"));
  ASSERT_TRUE(click("ShowText"));
  EXPECT_TRUE(active("Title"));
  EXPECT_TRUE(active("HideText"));
  EXPECT_EQ(Prefs::getInt("mainMenuText", -1), 1);
}

TEST_F(MainMenuSceneTest, NoticeGiftIsClaimedOnce) {
  // The notice needs this entry: the first menu test opens without it and finds the notice hidden.
  Prefs::setInt("tutorial", 1);
  Prefs::setInt("vandix", 40);
  openMenu();
  ASSERT_TRUE(active("Notice"));
  ASSERT_TRUE(click("Claim"));
  EXPECT_FALSE(active("Notice"));
  // The gift is 500, added to what was there: 40 + 500 = 540. Starting from a non-zero amount
  // shows that it is not simply overwritten.
  EXPECT_EQ(Prefs::getInt("vandix", -1), 540);
  restartWorld();
  openMenu();
  EXPECT_FALSE(active("Notice"));
}

TEST_F(MainMenuSceneTest, ButtonsSpeakThePlayersLanguage) {
  const char* play[] = {"Play", "Hrať", "Hrát", "Играть"};
  const char* exit[] = {"Exit", "Ukončiť", "Ukončit", "Выход"};
  for (int language = 0; language < 4; ++language) {
    // Language numbers follow the order of the arrays above: 0 English, 1 Slovak, 2 Czech, 3
    // Russian. The setting is stored before the restart so that the menu is built with it.
    Prefs::setInt("language", language);
    restartWorld();
    openMenu();
    EXPECT_EQ(label("Play"), play[language]) << language;
    EXPECT_EQ(label("Exit"), exit[language]) << language;
  }
}
