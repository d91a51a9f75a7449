/*
 * Drives the main menu controller through its start step, its per-frame work and the methods its
 * buttons call. The start step seeds preferences, resets the time scale and decides which screens
 * are visible; each frame then moves the ship round its loop points and matches the sandstorm to
 * the particles setting. Play and currency methods work through the preferences, so most tests
 * store values, act and compare what is stored afterwards. Building the menu is kept apart from
 * its first frame, which leaves room to change fields or preferences before the start step reads
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ui/mainMenu.h"
#include "support/worldFixture.h"

using engine::GameObject;
using engine::Prefs;
using engine::Vec3;

namespace {

// The smallest menu that shows the controller at work: the ship at the origin, three loop points
// and a fourth that the loop never reaches, the sandstorm and the screens it switches on.
class MainMenuTest : public testsupport::WorldTest {
 protected:
  // Only wires the fields; no step of the controller has run on return. The point count may be at
  // most 4, the number of positions in the table below.
  void build(bool withShip = true, int pointCount = 4) {
    menu = GameObject::create("Menu")->addComponent<game::mainMenu>();
    if (withShip) {
      ship = GameObject::create("Ship");
      menu->ship = ship;
    }
    const Vec3 at[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}};
    points.clear();
    for (int i = 0; i < pointCount; ++i) {
      GameObject* p = GameObject::create("Point " + std::to_string(i));
      p->transform()->setPosition(at[i]);
      // This copy keeps the creation order, since the controller reorders its own list while the
      // ship moves.
      points.push_back(p);
      menu->shipPoints.emplace_back(p);
    }
    sandstorm = GameObject::create("Sandstorm");
    menu->sandstorm = sandstorm;
    exitBtn = hidden("Exit");
    menu->exitBtn = exitBtn;
    achievements = hidden("Achievements");
    menu->achievementsScreen = achievements;
    notice = hidden("Notice");
    menu->apologyForABugScreen = notice;
  }
  // Starts inactive, so an active object later proves that the controller switched it on.
  static GameObject* hidden(const char* name) {
    GameObject* go = GameObject::create(name);
    go->setActive(false);
    return go;
  }
  // Builds the menu and runs its start step.
  void start(bool withShip = true, int pointCount = 4) {
    build(withShip, pointCount);
    frames(1);
  }
  Vec3 shipAt() const { return ship->transform()->position(); }

  game::mainMenu* menu = nullptr;
  GameObject* ship = nullptr;
  std::vector<GameObject*> points;
  GameObject* sandstorm = nullptr;
  GameObject* exitBtn = nullptr;
  GameObject* achievements = nullptr;
  GameObject* notice = nullptr;
};

}  // namespace

TEST_F(MainMenuTest, NewInstallIsSeededAndNeverSeesTheNotice) {
  start();
  EXPECT_EQ(Prefs::getInt("tutorial", -1), 0);
  EXPECT_EQ(Prefs::getInt("ParticlesEnabled", -1), 1);
  EXPECT_EQ(Prefs::getInt("bugReward1.1", -1), 1);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(sandstorm->activeSelf());
  EXPECT_TRUE(achievements->activeSelf()) << "switched on so that its own start step runs";
  // Keys the start step must not invent.
  for (const char* key : {"mainMenuText", "selectedPlanet", "bugReward1", "vandix"}) {
    EXPECT_FALSE(Prefs::hasKey(key)) << key;
  }
}

// The notice needs a finished tutorial and no "bugReward1.1" key. Whether it is shown or not, that
// key ends up as 1, which blocks it from then on, and the older "bugReward1" key is removed
// without having any say.
TEST_F(MainMenuTest, NoticeGoesOnlyToPlayersWhoFinishedTheTutorialBeforeAndOnlyOnce) {
  struct Case {
    const char* name;
    std::function<void()> stored;
    bool shown;
  };
  const Case cases[] = {
      {"tutorial done, never noticed", [] { Prefs::setInt("tutorial", 1); }, true},
      {"tutorial done, old flag left",
       [] {
         Prefs::setInt("tutorial", 1);
         Prefs::setInt("bugReward1", 1);
       },
       true},
      {"tutorial done, already noticed",
       [] {
         Prefs::setInt("tutorial", 1);
         Prefs::setInt("bugReward1.1", 1);
       },
       false},
      {"tutorial not done", [] { Prefs::setInt("tutorial", 0); }, false},
  };
  for (const Case& c : cases) {
    Prefs::deleteAll();
    restartWorld();
    // Stored after the wipe and before the start step, which decides on the notice.
    c.stored();
    start();
    EXPECT_EQ(notice->activeSelf(), c.shown) << c.name;
    EXPECT_EQ(Prefs::getInt("bugReward1.1", -1), 1) << c.name;
    EXPECT_FALSE(Prefs::hasKey("bugReward1")) << c.name;
  }
  // The next menu start, here after a restart of the game, does not show it again.
  Prefs::deleteAll();
  Prefs::setInt("tutorial", 1);
  restartWorld();
  start();
  ASSERT_TRUE(notice->activeSelf());
  // Only the world is renewed here; the preferences survive and carry the flag into the second
  // start.
  restartWorld();
  start();
  EXPECT_FALSE(notice->activeSelf());
}

TEST_F(MainMenuTest, StartSetsTheTimeScaleBackToOne) {
  for (float left : {0.0f, 3.0f}) {
    restartWorld();
    // Set after the restart and before the menu's first frame, so the start step meets a stopped
    // or a sped-up clock.
    engine::Time::setTimeScale(left);
    start();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << left;
  }
}

TEST_F(MainMenuTest, ExitButtonOnlyOnTheDesktopAndExitQuits) {
  // The platform has to be chosen before the start step, where the button's visibility is settled.
  engine::Platform::setCurrent(engine::PlatformKind::android);
  start();
  EXPECT_FALSE(exitBtn->activeSelf());
  restartWorld();
  engine::Platform::setCurrent(engine::PlatformKind::pc);
  start();
  EXPECT_TRUE(exitBtn->activeSelf());
  EXPECT_FALSE(engine::Platform::quitRequested());
  menu->exit();
  EXPECT_TRUE(engine::Platform::quitRequested());
}

// A finished tutorial makes the notice due although there is no screen for it. The flag must still
// be stored, and the extra frames take the per-frame work through the empty fields as well.
TEST_F(MainMenuTest, EmptyScreenFieldsAreSkipped) {
  build(false, 0);
  menu->sandstorm = nullptr;
  menu->exitBtn = nullptr;
  menu->achievementsScreen = nullptr;
  menu->apologyForABugScreen = nullptr;
  Prefs::setInt("tutorial", 1);
  frames(3);
  EXPECT_EQ(Prefs::getInt("bugReward1.1", -1), 1);
  EXPECT_FALSE(engine::Log::contains("mainMenu"));
}

// Only a tutorial value of exactly 1 leads to the level selector. Everything else starts the
// tutorial scene and stores planet 1.
TEST_F(MainMenuTest, PlayRoutesByTheTutorialKey) {
  struct Case {
    const char* name;
    int tutorial;  // -1: missing
    const char* scene;
    int selectedPlanet;  // -1: not written
  };
  const Case cases[] = {
      {"new install", -1, "SampleScene", 1},
      {"tutorial not done", 0, "SampleScene", 1},
      {"tutorial done", 1, "Level Selector", -1},
      {"nonsense counts as not done", 7, "SampleScene", 1},
  };
  for (const Case& c : cases) {
    Prefs::deleteAll();
    restartWorld();
    build();
    if (c.tutorial >= 0) Prefs::setInt("tutorial", c.tutorial);
    // Called before the start step, as a click in the first frame would be.
    menu->startGame();
    // The scene name is read after a frame, once the requested load has been carried out.
    frames(1);
    EXPECT_EQ(w().activeSceneName(), c.scene) << c.name;
    EXPECT_EQ(Prefs::getInt("selectedPlanet", -1), c.selectedPlanet) << c.name;
  }
}

TEST_F(MainMenuTest, LevelSelectorRouteWritesNothing) {
  Prefs::setInt("tutorial", 1);
  start();
  // Taken after the start step, which writes keys of its own that would otherwise spoil the
  // comparison.
  const auto before = Prefs::toJson();
  menu->startGame();
  EXPECT_EQ(Prefs::toJson(), before);
  frames(1);
  EXPECT_EQ(w().activeSceneName(), "Level Selector");
}

TEST_F(MainMenuTest, TutorialRunWritesOnlyThePlanet) {
  // A new install: nothing has written the run choices, and the tutorial run does not either.
  start();
  menu->startGame();
  for (const char* key : {"hardcore", "inflation", "doubleSided", "selectedLevel", "rewards"}) {
    EXPECT_FALSE(Prefs::hasKey(key)) << key;
  }
  // A replayed tutorial keeps what the level selector last stored.
  restartWorld();
  Prefs::setInt("selectedPlanet", 2);
  Prefs::setInt("hardcore", 1);
  Prefs::setInt("inflation", 1);
  Prefs::setInt("doubleSided", 1);
  Prefs::setInt("selectedLevel", 4);
  Prefs::setString("rewards", "2/4/6/100");
  start();
  auto expected = Prefs::toJson();
  // The whole store is compared with just this one value changed from 2 to 1, so a write to any
  // other key would fail the test.
  expected["selectedPlanet"] = 1;
  menu->startGame();
  EXPECT_EQ(Prefs::toJson(), expected);
  frames(1);
  EXPECT_EQ(w().activeSceneName(), "SampleScene");
}

TEST_F(MainMenuTest, ForceStartLoadsBuildIndexOneOrTwo) {
  for (const bool newGame : {true, false}) {
    restartWorld();
    start();
    menu->forceStart(newGame);
    frames(1);
    EXPECT_EQ(w().activeSceneBuildIndex(), newGame ? 1 : 2);
  }
}

// The front of the controller's list is the point the ship is heading for. When it changes, the
// ship must be standing on the former target, which is how arrivals are detected here.
TEST_F(MainMenuTest, ShipCirclesTheFirstThreePointsWithoutOvershooting) {
  start();
  std::vector<int> arrivals;
  GameObject* heading = menu->shipPoints.front().get();
  Vec3 last = shipAt();
  float farthestStep = 0.0f;
  // In 13 s the ship arrives at about 2, 4, 6, 8.8, 10.8 and 12.8 s, which makes six arrivals; the
  // seventh would come near 15.7 s.
  for (int frame = 0; frame < 60 * 13; ++frame) {
    frames(1);
    farthestStep = std::max(farthestStep, engine::distance(last, shipAt()));
    last = shipAt();
    if (menu->shipPoints.front().get() != heading) {
      EXPECT_LT(engine::distance(shipAt(), heading->transform()->position()), 0.01f);
      // The index in creation order names the point, whatever its place in the rotated list.
      arrivals.push_back(static_cast<int>(std::find(points.begin(), points.end(), heading) - points.begin()));
      heading = menu->shipPoints.front().get();
    }
  }
  // At 0.5 units a second: 2 s for each unit leg, 2.8 s for the diagonal back to the first point.
  EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  // One frame at 0.5 units a second covers about 0.0083 units; the small addition allows for float
  // rounding.
  EXPECT_LE(farthestStep, 0.5f / 60.0f + 1e-5f);
  EXPECT_EQ(menu->shipPoints[3].get(), points[3]) << "points after the third stay where they are";
}

TEST_F(MainMenuTest, ShipWithTooFewPointsCirclesThoseItHas) {
  start(true, 2);
  EXPECT_TRUE(engine::Log::contains("loop points"));
  // Four seconds bring the ship to (1,1,0), and the last half second takes it 0.25 back down, to y
  // = 0.75. The tolerance also covers the start frame's step.
  runSeconds(4.5);
  // Origin to (1,0,0) in 2 s, to (1,1,0) in 2 s more, then back toward (1,0,0).
  EXPECT_NEAR(shipAt().x, 1.0f, 1e-4f);
  EXPECT_NEAR(shipAt().y, 0.75f, 0.05f);
  EXPECT_EQ(menu->shipPoints.front().get(), points[0]);
  restartWorld();
  // Without points there is nothing to head for, so the ship stays at the origin.
  start(true, 0);
  runSeconds(1.0);
  EXPECT_EQ(shipAt(), Vec3(0.0f));
}

// Runs with and without a ship, because the sandstorm must follow the setting even when there is
// nothing to move.
TEST_F(MainMenuTest, SandstormFollowsTheParticlesSettingEveryFrame) {
  for (const bool withShip : {true, false}) {
    restartWorld();
    Prefs::deleteAll();
    start(withShip, withShip ? 4 : 0);
    ASSERT_TRUE(sandstorm->activeSelf());
    // The settings screen switches particles off while the menu is open.
    Prefs::setInt("ParticlesEnabled", 0);
    // The setting is read again in every frame, so one is enough for the change to show.
    frames(1);
    EXPECT_FALSE(sandstorm->activeSelf()) << withShip;
    Prefs::setInt("ParticlesEnabled", 1);
    frames(1);
    EXPECT_TRUE(sandstorm->activeSelf()) << withShip;
  }
  // Switched off before the menu opens: hidden from the start, and the choice is kept.
  restartWorld();
  Prefs::setInt("ParticlesEnabled", 0);
  start();
  EXPECT_FALSE(sandstorm->activeSelf());
  EXPECT_EQ(Prefs::getInt("ParticlesEnabled", -1), 0);
}

// A missing key counts as 0, and balances may go below zero: 10 and -15 make -5. Sums past either
// end of the int range stop there, so INT_MAX - 1 plus 10 stays at INT_MAX, and INT_MIN + 2 minus
// 10 ends at INT_MIN.
TEST_F(MainMenuTest, CurrencyAdditionsSaturateInsteadOfOverflowing) {
  start();
  struct Case {
    const char* key;
    void (*add)(game::mainMenu&, int);
    int stored;  // INT_MIN + 1 stands for missing
    int amount;
    int expected;
  };
  // Differs from every stored value in the table, so it can mark a missing key without hiding a
  // real case.
  constexpr int kMissing = INT_MIN + 1;
  const Case cases[] = {
      {"stars", [](game::mainMenu& m, int a) { m.addStars(a); }, kMissing, 5, 5},
      {"lunarium", [](game::mainMenu& m, int a) { m.addLunarium(a); }, 10, -15, -5},
      {"emberstone", [](game::mainMenu& m, int a) { m.addEmberstone(a); }, 7, 3, 10},
      {"hydrolith", [](game::mainMenu& m, int a) { m.addHydrolith(a); }, INT_MAX - 1, 10, INT_MAX},
      {"vandix", [](game::mainMenu& m, int a) { m.addVandix(a); }, INT_MIN + 2, -10, INT_MIN},
      {"vandix", [](game::mainMenu& m, int a) { m.addVandix(a); }, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    // Clears what an earlier row left, as "vandix" appears twice.
    Prefs::deleteKey(c.key);
    if (c.stored != kMissing) Prefs::setInt(c.key, c.stored);
    c.add(*menu, c.amount);
    EXPECT_EQ(Prefs::getInt(c.key, -1), c.expected) << c.key << " " << c.stored << " + " << c.amount;
  }
}

// Both calls show the fill they are given, but only the flash takes its own away again, somewhere
// between 0.2 and 0.3 s later.
TEST_F(MainMenuTest, PlayPressKeepsItsFillAndTheFlashHidesItsOwn) {
  start();
  GameObject* press = hidden("Press Fill");
  GameObject* flash = hidden("Flash Fill");
  menu->play(press);
  menu->playFillAnimation(flash);
  EXPECT_TRUE(press->activeSelf());
  EXPECT_TRUE(flash->activeSelf());
  runSeconds(0.2);
  EXPECT_TRUE(flash->activeSelf());
  runSeconds(0.1);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_TRUE(press->activeSelf());
  // A fill that goes away mid-flash is left alone.
  GameObject* gone = hidden("Gone Fill");
  menu->playFillAnimation(gone);
  // Destroyed while its hiding is still pending; the wait that follows runs past that moment.
  engine::destroy(gone);
  runSeconds(0.5);
  // Null is accepted by both calls. There is nothing to compare afterwards; getting through the
  // wait is the check.
  menu->play(nullptr);
  menu->playFillAnimation(nullptr);
  runSeconds(0.5);
}

TEST_F(MainMenuTest, DumpShowsTheShipAndTheSandstorm) {
  start();
  Prefs::setInt("ParticlesEnabled", 0);
  // The dump reports the sandstorm's current state, so a frame has to apply the changed setting
  // first.
  frames(1);
  const auto d = engine::dumpWorld(w());
  const auto& m = d["managers"]["mainMenu"];
  EXPECT_FLOAT_EQ(m["shipSpeed"].get<float>(), 0.5f);
  EXPECT_TRUE(m["ship"].get<bool>());
  EXPECT_FALSE(m["sandstorm"].get<bool>());
  EXPECT_TRUE(m["exitBtn"].get<bool>());
  EXPECT_FALSE(m["apologyForABugScreen"].get<bool>());
  // The points appear as a count, and the ship and screens as booleans.
  EXPECT_EQ(m["shipPoints"], 4);
}
