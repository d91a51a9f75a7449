/*
 * Takes a base through defeat and out again: revival for vandix, revival for an advertisement, or
 * leaving to the menu scene with the run save kept or deleted. The fixture wires the base, its
 * hidden defeat screen, the save system and the advertisement wrapper together, and replaces the
 * real network with a scripted one. A test makes the base fall, presses a button by calling the
 * screen's method, and checks the screen, the static end-of-game flag, the health and the
 * preferences. Time and callbacks advance just when the test says so.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/advertisements.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/waveGenerator.h"
#include "game/platform/AdsManager.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/run/gameOverScreen.h"
#include "game/tutorial/tutorial.h"
#include "support/worldFixture.h"

using engine::Prefs;

namespace {

// An advertisement network whose loads succeed or fail as the test says, and which holds a shown
// advertisement open until the test closes it.
class ScriptedAds : public engine::AdService {
 public:
  // While this is false, a request fails at once with "no fill"; a test switches it on to let
  // later requests land.
  bool loadsSucceed = false;
  int loads = 0;
  int shows = 0;
  // The callbacks of the last advertisement shown. They are empty until show has run, and the test
  // calls them in place of the player who watches or closes it.
  std::function<void()> reward;
  std::function<void()> closed;

  void initialise(std::function<void(bool)> done) override { done(true); }
  // Counts the rewarded loads only; the interstitial has its own.
  void load(engine::AdKind kind, const std::string&, LoadDone done) override {
    if (kind == engine::AdKind::rewarded) ++loads;
    // Answers before load returns, so a test sees the result of a request without running a frame.
    if (loadsSucceed) {
      done(std::make_shared<engine::Advertisement>(kind), "");
    } else {
      done(nullptr, "no fill");
    }
  }
  bool canShow(const engine::Advertisement&) const override { return true; }
  void show(engine::Advertisement&, std::function<void()> onReward, std::function<void()> onClosed) override {
    ++shows;
    reward = std::move(onReward);
    closed = std::move(onClosed);
  }
};

// Installs the scripted network for the length of one test and offers the scene, the fatal hit and
// the check for a complete revival.
class GameOverScreenTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto fake = std::make_unique<ScriptedAds>();
    // The service takes ownership of the fake, so the plain pointer is fetched before the move and
    // is good only while the service stays installed.
    ads = fake.get();
    engine::Ads::setService(std::move(fake));
  }
  void TearDown() override {
    // Takes the scripted network out before the world it served is torn down.
    engine::Ads::setService(nullptr);
    WorldTest::TearDown();
  }

  // A battle with its save system, a wave generator that does not run, the base and its
  // (hidden) defeat screen.
  void build() {
    save = engine::GameObject::create("Saving System")->addComponent<game::savingSystem>();
    waves = engine::GameObject::create("Wave Generator")->addComponent<game::waveGenerator>();
    waves->setEnabled(false);
    base = engine::GameObject::create("Base")->addComponent<game::Base>();
    base->winScreen = engine::GameObject::create("Win Screen");
    base->winScreen->setActive(false);
    wrapper = engine::GameObject::create("Ads Manager")->addComponent<game::AdsManager>();
    engine::GameObject* canvas = engine::ui::createCanvas("Game Over Screen");
    screen = canvas->addComponent<game::gameOverScreen>();
    screen->baseScript = base;
    screen->notEnoughCredits = {"Not enough credits", "sk", "cz", "ru"};
    screen->vandixText = engine::ui::createText("Vandix Text", canvas->transform(), "", 20.0f);
    screen->respawnVandixButton = engine::GameObject::create("Respawn Vandix Button", canvas->transform());
    screen->respawnAdButton = engine::GameObject::create("Respawn Ad Button", canvas->transform());
    // The screen component sits on the canvas itself, so switching the canvas off hides the whole
    // screen until the base shows it.
    canvas->setActive(false);
    base->gameLoseScreen = canvas;
    frames(1);
  }
  void fall() {
    // One point more than full health, so the hit is fatal whatever the maximum is.
    base->takeDamage(base->maxHealth + 1.0f);
    frames(1);
  }
  bool screenShown() const { return screen->gameObject()->activeSelf(); }
  // A revival counts only if all three hold: the screen is gone, the static flag is cleared and
  // the health is back at its maximum.
  bool revived() const { return !screenShown() && !game::Base::gameIsEnded && base->currentHealth == base->maxHealth; }

  ScriptedAds* ads = nullptr;
  game::savingSystem* save = nullptr;
  game::waveGenerator* waves = nullptr;
  game::Base* base = nullptr;
  game::AdsManager* wrapper = nullptr;
  game::gameOverScreen* screen = nullptr;
};

}  // namespace

// The price is 100. With 99 the request is refused and nothing is taken; with exactly 100 it
// succeeds and leaves 0, so the limit itself is enough.
TEST_F(GameOverScreenTest, RevivalForVandixTakesExactlyThePriceAndRefusesBelowIt) {
  build();
  Prefs::setInt("vandix", 99);
  fall();
  ASSERT_TRUE(screenShown());
  EXPECT_EQ(screen->vandixText->text(), "99");
  screen->respawnWithMoney();
  EXPECT_TRUE(screenShown()) << "99 does not buy a revival of 100";
  EXPECT_EQ(Prefs::getInt("vandix"), 99);
  // The y component is green: white has 1 there and red has 0.
  EXPECT_EQ(screen->vandixText->color().y, 0.0f) << "the vandix show red";
  runSeconds(0.5);
  EXPECT_EQ(screen->vandixText->color(), engine::Vec4(1.0f)) << "and white again after 0.4 s";

  Prefs::setInt("vandix", 100);
  screen->respawnWithMoney();
  EXPECT_TRUE(revived());
  EXPECT_EQ(Prefs::getInt("vandix"), 0);
  EXPECT_FALSE(base->isGameOver);
}

// The first revival takes 300 down to 200, and the second fall must show that 200 rather than the
// text of the first opening. The revival does not take back the loss already counted, so the two
// falls make 2.
TEST_F(GameOverScreenTest, ARevivedRunThatFallsAgainShowsTheScreenAgainAndCountsASecondLoss) {
  build();
  Prefs::setInt("vandix", 300);
  fall();
  screen->respawnWithMoney();
  ASSERT_TRUE(revived());
  fall();
  EXPECT_TRUE(screenShown());
  EXPECT_TRUE(game::Base::gameIsEnded);
  EXPECT_EQ(save->loses, 2);
  EXPECT_EQ(screen->vandixText->text(), "200") << "the screen shows the vandix left each time it opens";
}

TEST_F(GameOverScreenTest, LeavingKeepsOrDeletesTheRunSave) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "exit(true)" : "exit(false)");
    restartWorld();
    build();
    for (const char* f : {"/savedLevel.json", "/savedTowers.json", "/savedData.json"}) {
      // The content does not matter here, as the test asks only whether the files still exist
      // after leaving.
      ASSERT_TRUE(engine::Files::write(dataDir() + f, "{}"));
    }
    fall();
    // A speed other than 1 makes it visible that leaving resets the time scale; otherwise the next
    // scene would run three times as fast.
    engine::Time::setTimeScale(3.0f);
    screen->exit(keep);
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneBuildIndex(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Files::exists(dataDir() + "/savedLevel.json"), keep);
    EXPECT_EQ(engine::Files::exists(dataDir() + "/savedData.json"), keep);
  }
}

TEST_F(GameOverScreenTest, TheScreenShowsTheRevivalOfItsBuild) {
  for (const auto kind : {engine::PlatformKind::pc, engine::PlatformKind::android}) {
    SCOPED_TRACE(engine::Platform::name(kind));
    // The platform has to be set before the scene is built, since the choice between the two
    // revivals is made for the platform in force.
    engine::Platform::setCurrent(kind);
    restartWorld();
    build();
    fall();
    EXPECT_EQ(screen->respawnVandixButton->activeSelf(), kind == engine::PlatformKind::pc);
    EXPECT_EQ(screen->respawnAdButton->activeSelf(), kind == engine::PlatformKind::android);
  }
}

// Follows the number of requests through the test: 1 at start, 2 and 3 from the two presses that
// find nothing to show, 4 when the first advertisement closes and 5 when the second does.
TEST_F(GameOverScreenTest, AnAdvertisementRevivesOnlyWhenItsRewardWasEarned) {
  engine::Platform::setCurrent(engine::PlatformKind::android);
  build();
  EXPECT_EQ(ads->loads, 1) << "the phone build requests one at start";
  fall();

  screen->respawnWithAd();
  EXPECT_TRUE(engine::Log::contains("Rewarded ad is not ready yet."));
  EXPECT_EQ(ads->loads, 2) << "and requests another";
  EXPECT_EQ(ads->shows, 0);
  EXPECT_TRUE(screenShown());

  ads->loadsSucceed = true;
  screen->respawnWithAd();  // the last load failed: still nothing to show, this request lands
  // The request made by the press above has landed, so the wrapper now holds an advertisement for
  // the next press.
  ASSERT_TRUE(wrapper->rewardedAd);
  screen->respawnWithAd();
  ASSERT_EQ(ads->shows, 1);
  EXPECT_TRUE(screenShown()) << "nothing happens while the advertisement plays";
  // The reward is reported before the closing, and the revival is checked once both have arrived.
  ads->reward();
  ads->closed();
  EXPECT_TRUE(revived());
  EXPECT_EQ(ads->loads, 4) << "the next one is requested when it closes";

  fall();
  screen->respawnWithAd();
  ASSERT_EQ(ads->shows, 2);
  ads->closed();  // closed before its end
  EXPECT_TRUE(screenShown()) << "a reward not earned revives nothing";
  EXPECT_TRUE(game::Base::gameIsEnded);
  // Closing requests the next advertisement even when no reward was earned.
  EXPECT_EQ(ads->loads, 5);
}

// The platform is left as the fixture gives it, a desktop one: no request goes out at the start or
// at the defeat, and the advertisement button stays hidden.
TEST_F(GameOverScreenTest, TheDesktopWrapperNeverTouchesTheNetwork) {
  build();
  fall();
  EXPECT_EQ(ads->loads, 0);
  EXPECT_TRUE(screen->respawnAdButton && !screen->respawnAdButton->activeSelf());
}

TEST_F(GameOverScreenTest, AWinOutsideTheTutorialLeavesTheLevelSelectorItsMark) {
  for (const bool inTutorial : {false, true}) {
    SCOPED_TRACE(inTutorial ? "tutorial" : "run");
    restartWorld();
    // Preferences survive the restart, so without this the mark could carry over from one pass to
    // the next.
    Prefs::setInt("win", 0);
    game::tutorial* lesson =
        inTutorial ? engine::GameObject::create("Tutorial")->addComponent<game::tutorial>() : nullptr;
    build();
    // Its start decides by the scene, and this is none of the battles.
    if (lesson) lesson->isTutorial = true;
    base->win();
    EXPECT_EQ(Prefs::getInt("win"), inTutorial ? 0 : 1);
  }
}
