// The battle's cameras under real input: the desktop camera's zoom, pan, turn and shortcuts, the
// touch camera's drag, pinch and twist, the platform flags and the stand-in advertisement network.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/advertisements.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/placement/TowerPlacement.h"
#include "game/platform/AdsManager.h"
#include "game/platform/PlatformManager.h"
#include "game/run/Base.h"
#include "game/shop/TurretBlueprint.h"
#include "game/ui/CameraControl.h"
#include "game/ui/ScrollAndPinch.h"
#include "game/ui/rotatingViews.h"
#include "support/worldFixture.h"

namespace {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// Tests put the camera back here between cases so that one case's movement is not counted in the
// next. The zoom limits are also checked from this height: 31 - 15 = 16 below and 31 + 10 = 41
// above.
const Vec3 kStart{0.0f, 31.0f, -22.5f};

// Shared by the desktop and the touch tests. Nothing is built up front: each test calls the
// builder it needs, and the raw pointers below stay null until then. A test that calls
// restartWorld() has to build again before it uses them.
class BattleCameraTest : public testsupport::WorldTest {
 protected:
  // The battle's camera over a wide ground whose top is at height 0.
  void buildCamera(float pitch = 60.0f) {
    engine::GameObject* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition(kStart);
    cam->transform()->setEulerAngles({pitch, 0.0f, 0.0f});
    camera = cam->addComponent<engine::Camera>();
    engine::GameObject* ground = engine::GameObject::create("Ground");
    // The box is 1 high around its centre, so a centre at -0.5 puts its top at 0.
    ground->transform()->setPosition({0.0f, -0.5f, 0.0f});
    ground->addComponent<engine::BoxCollider>()->setSize({400.0f, 1.0f, 400.0f});
  }
  // Makes the control and what it needs: bounds, tower panel, evolution button and four category
  // tabs. The frame comes last, so the control's first frame already finds all of it in place.
  void buildDesktop() {
    buildCamera();
    desk = engine::GameObject::create("Camera Controls")->addComponent<game::CameraControl>();
    desk->minZ = -34.0f;
    desk->maxZ = -8.5f;
    // A distance below the starting height, not a height: with the start at 31 the wheel can bring
    // the camera down to 16.
    desk->CameraLowerHeightBound = 15.0f;
    panel = engine::GameObject::create("Tower Panel");
    // Q and E depend on whether this panel is open, so it starts shut and a test opens it when it
    // wants the other meaning.
    panel->setActive(false);
    desk->towerInfoPanel = panel;
    engine::GameObject* canvas = engine::ui::createCanvas("HUD");
    evolution = engine::ui::createButton("Evolution 1", canvas->transform(), "", engine::Vec4(1.0f));
    evolution->onClick.addListener([this] { ++evolutionClicks; });
    desk->evolutionBtn1 = evolution;
    desk->evolution1Obj = evolution->gameObject();
    for (int i = 0; i < 4; ++i) {
      engine::ui::Button* tab = engine::ui::createButton("Tab", canvas->transform(), "", engine::Vec4(1.0f));
      // The index is captured by value. Each tab keeps its own number that way, while a reference
      // would point at a loop variable that is gone by the time of the click.
      tab->onClick.addListener([this, i] { lastTab = i; });
      desk->categoryBtns.emplace_back(tab);
    }
    frames(1);
  }
  // Press and release get a frame each, so the key is seen down for one frame and the release is
  // already handled when the caller checks the result.
  void tap(Key key) {
    w().input().queueKey(key, true);
    frames(1);
    w().input().queueKey(key, false);
    frames(1);
  }
  // Frames run at 60 a second, so n = 30 holds the key for half a second. One more frame after
  // that takes in the release.
  void hold(Key key, int n) {
    w().input().queueKey(key, true);
    frames(n);
    w().input().queueKey(key, false);
    frames(1);
  }
  Vec3 position() const { return camera->transform()->position(); }
  float yaw() const { return camera->transform()->eulerAngles().y; }

  engine::Camera* camera = nullptr;
  game::CameraControl* desk = nullptr;
  engine::GameObject* panel = nullptr;
  engine::ui::Button* evolution = nullptr;
  int evolutionClicks = 0;
  // -1 means no tab was clicked, since 0 is a real tab index.
  int lastTab = -1;
};

// The same half-second hold of Q runs with the panel shut and then open, and exactly one of the
// two effects may appear. The single click expected from 30 held frames also shows that choosing
// an evolution answers the press itself and does not repeat while the key stays down.
TEST_F(BattleCameraTest, QAndETurnTheCameraWithThePanelShutAndChooseEvolutionsWithItOpen) {
  buildDesktop();
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "panel open" : "panel shut");
    panel->setActive(open);
    evolutionClicks = 0;
    const float before = yaw();
    hold(Key::q, 30);
    // Comparing with !open checks both directions at once: more than a degree of turn when the
    // panel is shut, and no such turn when it is open.
    EXPECT_EQ(std::abs(yaw() - before) > 1.0f, !open);
    EXPECT_EQ(evolutionClicks, open ? 1 : 0);
  }
}

// One desktop serves all the cases, so each sets the time scale, the permission and the camera
// position anew. At 60 frames a second, 5 frames are about 0.08 s, short of the tenth, and 12
// frames are 0.2 s, past it.
TEST_F(BattleCameraTest, ALeftPressPansOnlyAfterATenthOfASecondAndOnlyWhenPanningIsAllowed) {
  buildDesktop();
  struct Case {
    const char* name;
    bool allowed;
    int heldFrames;
    bool pans;
    float timeScale = 1.0f;
  } cases[] = {{"under 0.1 s", true, 5, false},
               {"held longer", true, 12, true},
               {"pan off", false, 12, false},
               {"a tap at twenty times the speed", true, 1, false, 20.0f},
               {"held while paused", true, 12, true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hold must be measured in real time. One frame at scale 20 is a third of a second of game
    // time but only 1/60 s of real time, so it must stay a tap. At scale 0 game time stands still,
    // yet 12 frames must still pan.
    w().time().timeScale = c.timeScale;
    desk->isPanAllowed = c.allowed;
    camera->transform()->setPosition(kStart);
    Vec2 at{100.0f, 120.0f};  // clear of the buttons in the middle
    w().input().queueMousePosition(at);
    w().input().queueMouseButton(0, true);
    for (int i = 0; i < c.heldFrames; ++i) {
      // The pointer moves in every case, the short ones included, so a camera that stays put was
      // held back by the rule under test and not by a lack of movement.
      at.x += 10.0f;
      w().input().queueMousePosition(at);
      frames(1);
    }
    // The button has to go up before the next case, or that case would begin inside the hold of
    // this one.
    w().input().queueMouseButton(0, false);
    frames(1);
    EXPECT_EQ(glm::distance(position(), kStart) > 1e-3f, c.pans);
    EXPECT_EQ(desk->timer, 0.0f) << "releasing resets the hold";
  }
}

// The limits are checked as bands, because the camera may come to rest a little short of them.
// Zooming in must end between 16 and 19, and zooming out above 37 and at most 41.
TEST_F(BattleCameraTest, TheWheelZoomsTowardTheFixedPointAndStopsAtItsLimits) {
  buildDesktop();
  for (int i = 0; i < 40; ++i) {
    // One notch a frame, so that each is handled as its own zoom step and the limit is met in
    // small steps.
    w().input().queueScroll(1.0f);
    frames(1);
  }
  const float low = position().y;
  EXPECT_GE(low, kStart.y - 15.0f);
  EXPECT_LT(low, kStart.y - 15.0f + 3.0f) << "it got close to the lower limit";
  for (int i = 0; i < 40; ++i) {
    w().input().queueScroll(-1.0f);
    frames(1);
  }
  EXPECT_LE(position().y, kStart.y + 10.0f);
  EXPECT_GT(position().y, kStart.y + 10.0f - 4.0f);

  // Zero and below never: a limit that would allow it still leaves the camera where it was.
  desk->CameraLowerHeightBound = 100.0f;
  // With a bound of 100 the lower limit counted from 31 would be -69, so it cannot be what keeps
  // the camera at 1.05. Only the rule against reaching zero is left to refuse this step.
  camera->transform()->setPosition({0.0f, 1.05f, 0.0f});
  w().input().queueScroll(1.0f);
  frames(1);
  EXPECT_FLOAT_EQ(position().y, 1.05f);
}

// Scheme 0 leaves only the mouse, 1 only the keys and 2 both. The number keys for the tabs have to
// work in all three, which is why the last check of the loop does not depend on the case.
TEST_F(BattleCameraTest, TheMovementSchemeGatesTheMouseAndTheKeysButNotTheShortcuts) {
  buildDesktop();
  struct Case {
    int moving;
    bool wheelZooms, keysMove;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moving);
    // The scheme is stored first and applied second: updateMovingControls() takes no argument, so
    // the new value has to be in the preferences before the call.
    engine::Prefs::setInt("moving", c.moving);
    desk->updateMovingControls();
    camera->transform()->setPosition(kStart);
    w().input().queueScroll(1.0f);
    frames(1);
    EXPECT_EQ(position().y < kStart.y - 0.1f, c.wheelZooms);
    // Undoes the wheel's zoom, so that the checks on the keys start from the known position.
    camera->transform()->setPosition(kStart);
    hold(Key::d, 30);
    EXPECT_EQ(position().x > kStart.x + 1.0f, c.keysMove);
    // No reset is needed before this: sideways panning keeps the height, so y is still the
    // starting one and any drop comes from the zoom key.
    hold(Key::plus, 10);
    EXPECT_EQ(position().y < kStart.y - 0.1f, c.keysMove);
    // Cleared so that the 2 expected below must come from this case's key and cannot be left from
    // the one before. Key 3 stands for the third tab, index 2.
    lastTab = -1;
    tap(Key::alpha3);
    EXPECT_EQ(lastTab, 2);
  }
}

TEST_F(BattleCameraTest, ArrowsWrapAroundTheCategoriesAndPanningStaysInsideTheBounds) {
  buildDesktop();
  // The category starts at 0, so one step left has to wrap to the last of the four tabs, index 3,
  // and one step right from there back to 0. The click is checked beside the index, since the
  // arrow must also press the tab.
  tap(Key::left);
  EXPECT_EQ(desk->categoryId, 3);
  EXPECT_EQ(lastTab, 3);
  tap(Key::right);
  EXPECT_EQ(desk->categoryId, 0);
  // Ten seconds, far more than the 11.5 units from -22.5 to the bound should take. Unlike the
  // zoom, panning is expected to end exactly on its bound.
  hold(Key::s, 600);
  EXPECT_FLOAT_EQ(position().z, -34.0f);
  EXPECT_FLOAT_EQ(position().y, kStart.y) << "panning keeps the height";
}

TEST_F(BattleCameraTest, EscapeDiscardsTheTowerInHandClosesTheWindowThenPausesAndWaitsForTheBase) {
  // Each Escape may do just one thing, in a fixed order: discard the tower in hand, close the
  // opened window, close the tower panel, and only then open the pause screen. The taps below go
  // through that order one at a time, so they depend on each other and cannot be rearranged.
  buildDesktop();
  engine::GameObject* pause = engine::GameObject::create("Pause Screen");
  pause->setActive(false);
  desk->pauseScreen = pause;
  engine::GameObject* canvas = engine::ui::createCanvas("Placement UI");
  engine::ui::Button* discard = engine::ui::createButton("Discard", canvas->transform(), "", engine::Vec4(1.0f));
  int discards = 0;
  desk->discardPlacementBtn = discard;
  auto* placement = engine::GameObject::create("Placement")->addComponent<game::TowerPlacement>();
  // The button has to end the placement for real. If the tower stayed in hand, the next Escape
  // would have it to deal with again and the window's turn would not come.
  discard->onClick.addListener([&] {
    ++discards;
    placement->discardPlacement();
  });
  auto* base = engine::GameObject::create("Base")->addComponent<game::Base>();
  engine::GameObject* warning = engine::GameObject::create("Warning");
  frames(1);

  desk->asignOpenedWindow(warning);
  tap(Key::escape);
  EXPECT_TRUE(warning->activeSelf()) << "nothing before the base stands";
  base->isGenerated = true;

  // Placement is given only the address of this local, so it has to stay alive until the discard.
  game::TurretBlueprint blueprint;
  placement->isPlacing = true;
  placement->currentBlueprint = &blueprint;
  tap(Key::escape);
  EXPECT_EQ(discards, 1);
  EXPECT_TRUE(warning->activeSelf()) << "the tower went, the window stays";

  // The panel is opened directly and not through asignOpenedWindow(), so the control has to notice
  // it by itself once the warning is closed.
  panel->setActive(true);
  tap(Key::escape);
  EXPECT_FALSE(warning->activeSelf());
  EXPECT_EQ(desk->openedWindow.get(), panel) << "the open tower panel is next";
  tap(Key::escape);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(desk->openedWindow);

  tap(Key::escape);
  EXPECT_TRUE(pause->activeSelf());
  // Stops time as a paused battle does: Escape must still be handled at scale 0, or the player
  // could not leave the pause screen with it.
  w().time().timeScale = 0.0f;
  tap(Key::escape);
  EXPECT_FALSE(pause->activeSelf());
}

// --- the touch camera ----------------------------------------------------------------------------

class TouchCameraTest : public BattleCameraTest {
 protected:
  void buildTouch(float pitch = 60.0f) {
    // The platform is chosen before the touch camera exists, so the component already finds a
    // phone when it is created and on its first frame. On a desktop build it ignores fingers.
    engine::Platform::setCurrent(engine::PlatformKind::android);
    buildCamera(pitch);
    touchCam = engine::GameObject::create("Touch Camera")->addComponent<game::ScrollAndPinch>();
    touchCam->minZ = -34.0f;
    touchCam->maxZ = -8.5f;
    touchCam->CameraLowerHeightBound = 15.0f;
    frames(1);
  }
  // Only queues the event; nothing reacts until the caller runs a frame. The id tells the fingers
  // of a pinch apart.
  void finger(int id, TouchPhase phase, Vec2 at) { w().input().queueTouch(id, phase, at); }

  game::ScrollAndPinch* touchCam = nullptr;
};

TEST_F(TouchCameraTest, OneFingerPansOnlyFromTheFieldWhileAllowedAndKeepsItsGroundPointOnAMiss) {
  struct Case {
    const char* name;
    bool overUi, allowed;
    float pitch;
    bool pans;
  } cases[] = {{"on the field", false, true, 60.0f, true},
               {"on the interface", true, true, 60.0f, false},
               {"pan toggle off", false, false, 60.0f, false},
               {"ray above the horizon", false, true, -10.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own world because the pitch is set while the camera is built, and a drag
    // left from one case must not reach the next.
    restartWorld();
    buildTouch(c.pitch);
    touchCam->isPanAllowed = c.allowed;
    // The interface is reported under the finger only in the frame where it comes down, and is
    // gone before the finger moves. The case on the interface must still not pan, so the decision
    // has to be made at the start of the touch and remembered.
    w().input().setPointerOverUiQuery([&c](Vec2) { return c.overUi; });
    finger(0, TouchPhase::began, {640.0f, 300.0f});
    frames(1);
    w().input().setPointerOverUiQuery([](Vec2) { return false; });
    const Vec3 ground = touchCam->lastSingleTouchPosition;
    finger(0, TouchPhase::moved, {700.0f, 320.0f});
    frames(1);
    EXPECT_EQ(glm::distance(position(), kStart) > 1e-3f, c.pans);
    // At a pitch of -10 the camera looks above the horizon, so the rays through the finger's
    // points miss the ground and give no new point.
    if (c.pitch < 0.0f) {
      EXPECT_EQ(touchCam->lastSingleTouchPosition, ground) << "the previous point is kept";
    }
    finger(0, TouchPhase::ended, {700.0f, 320.0f});
    frames(1);
    EXPECT_FALSE(touchCam->isDragging);
  }
}

TEST_F(TouchCameraTest, PinchesAndTwists) {
  buildTouch();
  // The fingers start 200 pixels apart around (640, 360), the middle that all later positions
  // keep.
  const Vec2 a{540.0f, 360.0f}, b{740.0f, 360.0f};
  finger(0, TouchPhase::began, a);
  finger(1, TouchPhase::began, b);
  frames(1);
  // The steps below make sense only inside a running pinch, so the test stops here if none began.
  ASSERT_TRUE(touchCam->isPinching);
  const Vec3 centre = touchCam->pinchCenter;

  // Still fingers change nothing.
  finger(0, TouchPhase::stationary, a);
  finger(1, TouchPhase::stationary, b);
  frames(1);
  EXPECT_EQ(position(), kStart);

  // Twice the distance: 0.2 of the way toward the pinch point.
  finger(0, TouchPhase::moved, {440.0f, 360.0f});
  finger(1, TouchPhase::moved, {840.0f, 360.0f});
  frames(1);
  // The gap grows from 200 to 400 pixels. The centre used is the one saved when the pinch began,
  // so it must be read before the fingers move.
  const Vec3 expected = kStart + (centre - kStart) * 0.2f;
  EXPECT_NEAR(glm::distance(position(), expected), 0.0f, 1e-3f);

  // 30 degrees in one step at 60 steps a second: half a degree.
  const float before = yaw();
  // Half of the 400 pixels the pinch ended with. Keeping the gap equal makes the next step a pure
  // twist with no zoom in it.
  const float r = 200.0f;
  const Vec2 mid{640.0f, 360.0f};
  // About (173, 100), which puts the fingers near (467, 260) and (813, 460): the line between them
  // tilts by 30 degrees and its middle stays.
  const Vec2 turned{r * std::cos(glm::radians(30.0f)), r * std::sin(glm::radians(30.0f))};
  finger(0, TouchPhase::moved, mid - turned);
  finger(1, TouchPhase::moved, mid + turned);
  frames(1);
  EXPECT_NEAR(std::abs(yaw() - before), 0.5f, 1e-2f);

  // Lifting one finger of a still pinch ends it.
  finger(0, TouchPhase::ended, mid - turned);
  // The second finger stays down and does not move, so the loss of the first alone has to end the
  // pinch.
  finger(1, TouchPhase::stationary, mid + turned);
  frames(1);
  EXPECT_FALSE(touchCam->isPinching);
}

TEST_F(TouchCameraTest, ADesktopBuildNeverMovesTheTouchCamera) {
  // Built by hand because buildTouch() would switch the platform to a phone. The component is
  // expected to stay enabled, so what keeps the camera still is the platform and not a component
  // that was turned off.
  buildCamera();
  touchCam = engine::GameObject::create("Touch Camera")->addComponent<game::ScrollAndPinch>();
  frames(1);
  finger(0, TouchPhase::began, {640.0f, 300.0f});
  frames(1);
  finger(0, TouchPhase::moved, {700.0f, 320.0f});
  frames(1);
  EXPECT_TRUE(touchCam->enabled());
  EXPECT_EQ(position(), kStart);
  EXPECT_FALSE(touchCam->isDragging);
}

// --- platform flags and advertisements -----------------------------------------------------------

TEST_F(BattleCameraTest, WithBothFlagsTheWrapperEndsEnabledAndTheBattleTakesThePhoneBranch) {
  buildDesktop();
  auto* touch = engine::GameObject::create("Touch Camera")->addComponent<game::ScrollAndPinch>();
  auto* ads = engine::GameObject::create("Ads Manager")->addComponent<game::AdsManager>();
  engine::GameObject* vandix = engine::GameObject::create("Respawn Vandix Button");
  engine::GameObject* flags = engine::GameObject::create("Platform Manager");
  // The object is inactive while the component is added and its fields are filled. Activating it
  // then runs the creation step with everything set, which is why the flags can be checked before
  // any frame; the choice of camera is checked one frame later.
  flags->setActive(false);
  auto* platform = flags->addComponent<game::PlatformManager>();
  platform->isLevel = true;
  platform->adsManagerScript = ads;
  platform->respawnVandixButton = vandix;
  flags->setActive(true);
  EXPECT_TRUE(platform->pc);
  EXPECT_FALSE(ads->enabled()) << "the desktop switches the wrapper off";
  frames(1);
  EXPECT_TRUE(desk->enabled());
  EXPECT_FALSE(touch->enabled());

  // pc is still set from before, so now both flags are on. The two steps already ran once by
  // themselves and are called again by hand to apply the changed flags, and the phone's choices
  // have to win over the desktop's.
  platform->android = true;
  platform->applyCreation();
  platform->applyLevel();
  EXPECT_TRUE(ads->enabled());
  EXPECT_FALSE(desk->enabled());
  EXPECT_TRUE(touch->enabled());
  EXPECT_FALSE(vandix->activeSelf());
}

TEST_F(BattleCameraTest, TheStandInNetworkLoadsInASecondAndANewLoadReleasesTheHeldAdvertisement) {
  engine::Platform::setCurrent(engine::PlatformKind::android);
  auto fake = std::make_unique<engine::FakeAdService>(engine::FakeAdService::Mode::early);
  // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. It may
  // be used only until the service is replaced at the end of the test.
  engine::FakeAdService* network = fake.get();
  engine::Ads::setService(std::move(fake));
  auto* ads = engine::GameObject::create("Ads Manager")->addComponent<game::AdsManager>();
  frames(30);
  EXPECT_FALSE(ads->rewardedAd) << "half a second in";
  // 30 + 40 frames make about 1.17 s, just past the one-second load, while the check before it
  // falls at 0.5 s.
  frames(40);
  ASSERT_TRUE(ads->rewardedAd);
  EXPECT_TRUE(ads->interstitial);
  EXPECT_TRUE(ads->initialised);
  ads->ShowRewardedAd();
  frames(70);
  EXPECT_FALSE(ads->rewardEarned) << "closed after a second, before its end";
  EXPECT_EQ(network->destroyed(), 1) << "the closed one was released for the next";
  // The service is global and outlives this world, so the fake is taken out again for the tests
  // that follow.
  engine::Ads::setService(nullptr);
}

TEST_F(BattleCameraTest, TheMenuPlanetTurnsOnceInItsDuration) {
  auto* planet = engine::GameObject::create("Planet")->addComponent<game::RotatingCamera>();
  // Despite its name the value is the seconds a full turn takes. 61 frames are about one second,
  // half of 2, hence 180 degrees. A frame turns 360 / 120 = 3 degrees, so the tolerance of 4
  // allows for one frame more or less.
  planet->rotationSpeed = 2.0f;
  frames(61);
  EXPECT_NEAR(planet->transform()->eulerAngles().y, 180.0f, 4.0f);
}

// --- the turning model ---------------------------------------------------------------------------

TEST_F(BattleCameraTest, AModelTurnsOnlyWhileDraggedOverItsViewByTheBuildsPointer) {
  // The ways a pointer can act on the model. The cases pair them with a platform, since a phone
  // must answer only to a moving finger and a desktop only to a mouse with its button held.
  enum class Pointer { mouseHeld, mouseUp, fingerMoved, fingerBegan };
  struct Case {
    const char* name;
    bool phone;
    Pointer pointer;
    Vec2 from;  // screen pixels, origin bottom left; the view spans x 440..840, y 160..560
    bool useArea = false;  // dragging turns only inside a smaller area at the view's left
    bool hidden = false;
    bool turns = false;
  } cases[] = {
      {"a held button over the view", false, Pointer::mouseHeld, {600.0f, 300.0f}, false, false, true},
      {"a held button beside the view", false, Pointer::mouseHeld, {200.0f, 300.0f}},
      {"the pointer moving with no button", false, Pointer::mouseUp, {600.0f, 300.0f}},
      {"the area in place of the view, outside it", false, Pointer::mouseHeld, {700.0f, 300.0f}, true},
      {"the area in place of the view, inside it", false, Pointer::mouseHeld, {460.0f, 300.0f}, true, false, true},
      {"a hidden view", false, Pointer::mouseHeld, {600.0f, 300.0f}, false, true},
      {"a finger moving over the view", true, Pointer::fingerMoved, {600.0f, 300.0f}, false, false, true},
      {"a finger moving beside the view", true, Pointer::fingerMoved, {200.0f, 300.0f}},
      {"a finger only put down", true, Pointer::fingerBegan, {600.0f, 300.0f}},
      {"the mouse on a phone", true, Pointer::mouseHeld, {600.0f, 300.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartWorld();
    engine::Platform::setCurrent(c.phone ? engine::PlatformKind::android : engine::PlatformKind::pc);
    engine::GameObject* canvas = engine::ui::createCanvas("Canvas");
    engine::GameObject* view = engine::ui::createRect("View", canvas->transform());
    engine::ui::rectOf(view)->place({0.0f, 0.0f}, {400.0f, 400.0f}, {440.0f, 160.0f});
    engine::GameObject* area = engine::ui::createRect("Area", view->transform());
    // Covers x 440..500 of the view, so the case starting at 460 drags to 480 and stays inside,
    // while the one at 700 lies in the view but outside the area.
    engine::ui::rectOf(area)->place({0.0f, 0.0f}, {60.0f, 400.0f});
    auto* model = engine::GameObject::create("Model")->addComponent<game::RotateObjectController>();
    model->renderTextureRectTransform = engine::ui::rectOf(view);
    if (c.useArea) model->rotationPoint = engine::ui::rectOf(area);
    view->setActive(!c.hidden);
    frames(1);

    const Vec2 to = c.from + Vec2(20.0f, 0.0f);
    if (c.pointer == Pointer::fingerMoved || c.pointer == Pointer::fingerBegan) {
      // Putting the finger down gets a frame of its own, so the move that follows is a change from
      // a known position.
      w().input().queueTouch(0, TouchPhase::began, c.from);
      frames(1);
      if (c.pointer == Pointer::fingerMoved) w().input().queueTouch(0, TouchPhase::moved, to);
      frames(1);
    } else {
      // The pointer comes to rest before the press, as a player's does.
      w().input().queueMousePosition(c.from);
      frames(1);
      // The button goes down before the pointer moves, so the whole 20 pixels are dragged. In the
      // mouseUp case the same movement happens without a button.
      if (c.pointer == Pointer::mouseHeld) w().input().queueMouseButton(0, true);
      frames(1);
      w().input().queueMousePosition(to);
      frames(1);
    }
    const float yaw = model->transform()->eulerAngles().y;
    // Angles read from 0 to 360, so a turn of -20 shows as 340 and the smaller of 340 and 20 gives
    // the amount. The direction is left open.
    const float turned = std::min(yaw, 360.0f - yaw);
    // A reference pixel turns it a degree at speed 1.
    EXPECT_NEAR(turned, c.turns ? 20.0f : 0.0f, 0.5f);
  }
  // The platform is a global setting, and the last case leaves it on the phone.
  engine::Platform::setCurrent(engine::PlatformKind::pc);
}

}  // namespace
