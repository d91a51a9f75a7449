// The placement controller under real input: taps and clicks against the drag threshold, touches
// that began on the interface or were cancelled, a second tap before confirming, the tower limit
// of debuff 8, a moved tower, selection of placed towers, and drag-and-drop with the mouse.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/placement/TowerPlacement.h"
#include "game/progression/savingSystem.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "support/worldFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::TowerPlacement;

const engine::TemplateRegistration kTower("Placement Test Tower", [] {
  engine::GameObject* root = engine::GameObject::create("Placement Test Tower");
  root->addComponent<game::TowerBehaviour>();
  auto* box = root->addComponent<engine::BoxCollider>();
  // One unit high and centred half a unit up, so the bottom of the box lies at the tower's own
  // origin.
  box->setSize({0.8f, 1.0f, 0.8f});
  box->setCenter({0.0f, 0.5f, 0.0f});
  return root;
});

// The screen's middle looks straight down on the origin from 20 up.
constexpr Vec2 kMiddle{640.0f, 360.0f};

// Sets up a small scene with a camera, a ground plate, an interface, a shop and the placement
// controller, and drives it with queued input. Queued input takes effect in the next frame, which
// is why touch(), press() and release() each run one. The pointers below are null until a test has
// called build().
class TowerPlacementTest : public testsupport::WorldTest {
 protected:
  void build(bool phone, int placementScheme = 0) {
    // Platform and preference come first, because the controller chooses its scheme from them as
    // it starts, within the two frames at the end.
    engine::Platform::setCurrent(phone ? engine::PlatformKind::android : engine::PlatformKind::pc);
    engine::Prefs::setInt("placement", placementScheme);
    engine::GameObject* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0.0f, 20.0f, 0.0f});
    cam->transform()->setEulerAngles({90.0f, 0.0f, 0.0f});
    cam->addComponent<engine::Camera>();
    engine::GameObject* ground = engine::GameObject::create("Plains");
    ground->setLayer(engine::Layers::nameToLayer("ground"));
    // The plate is one unit thick, so with its centre at -0.5 its upper face lies at height 0, the
    // level that groundUnder() computes.
    ground->transform()->setPosition({0.0f, -0.5f, 0.0f});
    ground->addComponent<engine::BoxCollider>()->setSize({30.0f, 1.0f, 30.0f});

    engine::GameObject* canvas = engine::ui::createCanvas("HUD");
    button = engine::ui::createButton("Shop Button", canvas->transform(), "Shop", engine::Vec4(1.0f));
    // Covers the lower left corner of the screen, so the point (100, 100) lies in its middle.
    engine::ui::rectOf(button->gameObject())->place({0.0f, 0.0f}, {200.0f, 200.0f});
    confirm = engine::ui::createRect("Confirm", canvas->transform());
    confirm->setActive(false);
    panel = engine::ui::createRect("Tower Panel", canvas->transform());
    panel->setActive(false);

    engine::GameObject* root = engine::GameObject::create("Placement");
    placement = root->addComponent<TowerPlacement>();
    placement->confirmPlacementBtn = confirm;
    placement->towerInfoPanel = panel;
    engine::GameObject* spawn = engine::GameObject::create("Spawn", nullptr);
    // Far outside the ground, which reaches 15 units from the origin. A tower still waiting here
    // cannot be taken for one standing over a tapped spot.
    spawn->transform()->setPosition({50.0f, 0.0f, 50.0f});
    placement->baseTowerSpawnPos = spawn->transform();
    shop = root->addComponent<game::Shop>();
    shop->TowerPlacementScript = placement;
    shop->soldier.tower = "Placement Test Tower";
    // With 1000 in hand and a price of 100, one paid tower leaves 900, the figure the tests look
    // for.
    shop->soldier.cost = 100;
    root->addComponent<game::savingSystem>();
    game::playerStats::money = 1000;
    frames(2);
  }
  engine::GameObject* inHand() const { return placement->currentPlacingTower.get(); }
  // The world point under a screen point, on the ground.
  Vec3 groundUnder(Vec2 screen) {
    const engine::Ray ray = engine::Camera::main()->screenPointToRay(screen);
    // Solves for height 0 along the ray. From 20 up, looking straight down with direction.y = -1,
    // the distance is 20 / 1 = 20. It needs a ray that is not level, which this camera ensures.
    return ray.getPoint(-ray.origin.y / ray.direction.y);
  }
  void touch(engine::TouchPhase phase, Vec2 at) {
    w().input().queueTouch(0, phase, at);
    frames(1);
  }
  void press(Vec2 at) {
    w().input().queueMousePosition(at);
    w().input().queueMouseButton(0, true);
    frames(1);
  }
  void release(Vec2 at) {
    w().input().queueMousePosition(at);
    w().input().queueMouseButton(0, false);
    frames(1);
  }
  // The tower in hand stands 0.5 above the spot it was moved to.
  bool standsOver(Vec2 screen) const {
    engine::GameObject* t = inHand();
    // No tower in hand counts as not standing there, so tests can ask without checking first.
    if (!t) return false;
    const engine::Ray ray = engine::Camera::main()->screenPointToRay(screen);
    const Vec3 ground = ray.getPoint(-ray.origin.y / ray.direction.y);
    return glm::distance(t->transform()->position(), ground + Vec3(0.0f, 0.5f, 0.0f)) < 1e-3f;
  }

  TowerPlacement* placement = nullptr;
  game::Shop* shop = nullptr;
  engine::ui::Button* button = nullptr;
  engine::GameObject* confirm = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(TowerPlacementTest, ATouchIsATapOnlyBelowFifteenPixelsAndNeverFromTheInterfaceOrWhenCancelled) {
  struct Case {
    const char* what;
    Vec2 start, end;
    bool cancelled;
    bool placed;
  };
  const Vec2 overButton{100.0f, 100.0f};
  // The distance is measured from start to end: (3, 4) is 5 px and (9, 12) is exactly 15 px, which
  // already counts as a drag. The touch on the button moves only 10 px, so it is refused for where
  // it began and not for its length.
  const Case cases[] = {
      {"a tap", kMiddle, kMiddle + Vec2(3.0f, 4.0f), false, true},
      {"14.9 px is still a tap", kMiddle, kMiddle + Vec2(14.9f, 0.0f), false, true},
      {"15 px is a drag", kMiddle, kMiddle + Vec2(9.0f, 12.0f), false, false},
      {"began on a button, ended over the map", overButton, overButton + Vec2(10.0f, 0.0f), false, false},
      {"a cancelled touch", kMiddle, kMiddle, true, false},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so neither a tower nor an open confirmation carries over from
    // the one before.
    restartWorld();
    build(true);
    ASSERT_TRUE(placement->isMobile);
    // The mouse pointer stays parked on the button throughout. A check that asked about the mouse
    // instead of the finger would then refuse the good taps in the middle.
    w().input().queueMousePosition(overButton);
    frames(1);
    ASSERT_TRUE(w().input().isPointerOverUI()) << "the button covers the bottom-left corner";
    shop->selectSoldier();
    frames(1);
    touch(engine::TouchPhase::began, c.start);
    touch(engine::TouchPhase::moved, c.end);
    touch(c.cancelled ? engine::TouchPhase::cancelled : engine::TouchPhase::ended, c.end);
    frames(1);
    // One condition decides both results: the confirmation is offered exactly when the tower has
    // been given a spot.
    EXPECT_EQ(standsOver(c.end), c.placed) << c.what;
    EXPECT_EQ(confirm->activeSelf(), c.placed) << c.what;
  }
}

TEST_F(TowerPlacementTest, TheMouseClicksAndDragsOnTheDesktopInPointAndClick) {
  build(false);
  ASSERT_FALSE(placement->isMobile) << "the desktop places with the mouse";
  ASSERT_TRUE(placement->PointClick);
  shop->selectSoldier();
  frames(1);
  // 20 px away, beyond the limit of 15 for a click.
  const Vec2 far = kMiddle + Vec2(0.0f, 20.0f);
  press(kMiddle);
  release(far);
  EXPECT_FALSE(standsOver(far)) << "a 20 px drag moves the camera, not the tower";
  press(far);
  // A slip of 2 px is still a click, and the tower goes to where the button was released, not to
  // where it was pressed.
  release(far + Vec2(2.0f, 0.0f));
  EXPECT_TRUE(standsOver(far + Vec2(2.0f, 0.0f)));
}

TEST_F(TowerPlacementTest, ASecondTapMovesTheTowerAndKeepsThePriceOfThePick) {
  build(false);
  shop->selectSoldier();
  frames(1);
  const Vec2 first = kMiddle + Vec2(-100.0f, 0.0f);
  const Vec2 second = kMiddle + Vec2(120.0f, 60.0f);
  press(first);
  release(first);
  ASSERT_TRUE(standsOver(first));
  // The price is fixed when the tower is picked. Reading it again at the second tap would charge
  // 400 instead of 100.
  shop->soldier.cost = 400;  // inflation or a debuff-2 re-roll after the pick
  press(second);
  release(second);
  EXPECT_TRUE(standsOver(second));
  EXPECT_EQ(placement->currentPlacingTower_cost, 100);
  // Fetched before confirming, since afterwards the tower is no longer in hand.
  engine::GameObject* tower = inHand();
  placement->confirmPlacement();
  EXPECT_EQ(game::playerStats::money, 900);
  // Confirming also moves the tower to the layer of placed towers, marks it as placed and adds it
  // to the saving system's count.
  EXPECT_EQ(tower->layer(), engine::Layers::nameToLayer("tower"));
  EXPECT_TRUE(tower->getComponent<game::TowerBehaviour>()->isPlaced);
  EXPECT_FALSE(placement->isPlacing);
  EXPECT_EQ(game::savingSystem::Instance->towersPlaced, 1);
}

TEST_F(TowerPlacementTest, ConfirmingWithoutTheMoneyLeavesTheTowerInHand) {
  build(false);
  shop->selectSoldier();
  frames(1);
  // The money falls below the price of 100 after the pick, so the confirmation itself has to check
  // it. A refusal keeps the tower in hand and takes nothing.
  game::playerStats::money = 50;
  placement->confirmPlacement();
  EXPECT_TRUE(placement->isPlacing);
  EXPECT_NE(inHand(), nullptr);
  EXPECT_EQ(game::playerStats::money, 50);
}

TEST_F(TowerPlacementTest, DebuffEightTurnsTheConfirmationAfterTheLastTowerIntoADiscard) {
  engine::Prefs::setInt("hardcore", 1);
  auto* limit = engine::GameObject::create("Debuffs")->addComponent<game::debuffs>();
  // Keeps the debuff chosen by hand from being replaced by a random one.
  limit->DEBUGDisableRandom = true;
  limit->selectedDebuff = 8;
  build(false);
  // Set after build(), whose frames have taken the component through its start, so that the start
  // cannot overwrite the count.
  limit->towerLeft = 1;
  shop->selectSoldier();
  frames(1);
  placement->confirmPlacement();
  EXPECT_EQ(limit->towerLeft, 0);
  EXPECT_EQ(game::playerStats::money, 900);
  // A moved tower costs nothing but counts against the limit all the same.
  engine::GameObject* placed = engine::findObjectByName("Placement Test Tower(Clone)");
  ASSERT_NE(placed, nullptr);
  // The second argument hands over a tower that already stands, which makes this a move: the price
  // becomes 0.
  placement->SetTowerToPlace(nullptr, placed);
  frames(1);
  EXPECT_EQ(placement->currentPlacingTower_cost, 0);
  engine::Ref<engine::GameObject> refused(inHand());
  placement->confirmPlacement();
  EXPECT_FALSE(placement->isPlacing);
  // Gives the destruction a frame to take effect before the reference is checked.
  frames(1);
  EXPECT_FALSE(refused) << "the refused tower is thrown away";
  EXPECT_EQ(game::playerStats::money, 900);
  EXPECT_EQ(limit->towerLeft, 0);
}

TEST_F(TowerPlacementTest, ATapOnAPlacedTowerSelectsItAndOnTheSameTowerDoesNothing) {
  build(false);
  engine::GameObject* towers[2];
  const Vec2 spots[2] = {kMiddle + Vec2(-150.0f, 0.0f), kMiddle + Vec2(150.0f, 0.0f)};
  for (int i = 0; i < 2; ++i) {
    shop->selectSoldier();
    frames(1);
    press(spots[i]);
    release(spots[i]);
    // Remembered before confirming empties the hand, for comparison with the selected tower later.
    towers[i] = inHand();
    placement->confirmPlacement();
    frames(1);
  }
  // An enemy in front of the first tower: the selection ray passes through it.
  engine::GameObject* enemy = engine::GameObject::create("Enemy");
  enemy->setLayer(engine::Layers::nameToLayer("enemy"));
  // Three units above the spot puts the enemy between the camera and the first tower, right on the
  // line of the click.
  enemy->transform()->setPosition(groundUnder(spots[0]) + Vec3(0.0f, 3.0f, 0.0f));
  enemy->addComponent<engine::BoxCollider>();
  frames(1);
  press(spots[0]);
  release(spots[0]);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(game::Upgrades::currentTower.get(), towers[0]);
  // Taken after the first selection, so the rise of two at the end covers the repeated click and
  // the switch to the other tower together.
  const int opened = placement->towerInfoPanelOpened;
  press(spots[0]);
  release(spots[0]);
  EXPECT_EQ(game::Upgrades::currentTower.get(), towers[0]);
  EXPECT_TRUE(panel->activeSelf());
  press(spots[1]);
  release(spots[1]);
  EXPECT_EQ(game::Upgrades::currentTower.get(), towers[1]) << "another tower re-opens the panel on it";
  EXPECT_EQ(placement->towerInfoPanelOpened, opened + 2);
}

TEST_F(TowerPlacementTest, ThePlacementSettingPicksTheSchemeAndPhonesKeepPointAndClick) {
  struct Case {
    bool phone;
    int setting;
    bool dragDrop;
    bool warned;
  };
  // A phone ignores the wish for drag and drop, and the unknown setting 7 falls back to point and
  // click with a warning in the log.
  const Case cases[] = {{false, 0, false, false}, {false, 1, true, false}, {true, 1, false, false},
                        {false, 7, false, true}};
  for (const Case& c : cases) {
    restartWorld();
    // Cleared before build(), so that a warning from an earlier case cannot pass for one from this
    // case.
    engine::Log::clear();
    build(c.phone, c.setting);
    EXPECT_EQ(placement->DragDrop, c.dragDrop) << c.setting;
    EXPECT_EQ(placement->PointClick, !c.dragDrop) << c.setting;
    EXPECT_EQ(engine::Log::contains("\"placement\" holds 7"), c.warned);
  }
}

TEST_F(TowerPlacementTest, TheWhereToPlaceLineFollowsTheLanguageAndKeepsItsTextForAnUnknownOne) {
  build(false);
  engine::GameObject* canvas = engine::ui::createCanvas("Info");
  placement->whereToPlaceText = engine::ui::createText("Where", canvas->transform(), "", 20.0f);
  // The first index is the kind of ground and the place within the braces is the language, so kind
  // 2 with language 3 reads the last word of the second line.
  placement->whereToPlaceTexts[0] = {"plains", "roviny", "rovinách", "равнины"};
  placement->whereToPlaceTexts[2] = {"water", "vodu", "vodu", "воду"};
  struct Case {
    int language, kind;
    const char* shown;
  };
  // The order matters. The last two cases ask for an unknown language and an unknown kind, and
  // must still show the word left by the third.
  const Case cases[] = {{0, 0, "plains"}, {1, 0, "roviny"}, {3, 2, "воду"}, {9, 0, "воду"}, {2, 12, "воду"}};
  for (const Case& c : cases) {
    engine::Prefs::setInt("language", c.language);
    placement->placeableOn = c.kind;
    // This call also refreshes the line of text, so both the language and the kind have to be set
    // before it.
    placement->getIgnoredLayers();
    EXPECT_EQ(placement->whereToPlaceText->text(), c.shown) << c.language << " " << c.kind;
  }
  EXPECT_TRUE(engine::Log::contains("Hole layer index: 8 (should not be -1)"));
}

TEST_F(TowerPlacementTest, DragAndDropFollowsThePointerAndConfirmsOnTheHeldButton) {
  build(false, 1);
  ASSERT_TRUE(placement->DragDrop);
  shop->selectSoldier();
  frames(1);
  const Vec2 spot = kMiddle + Vec2(40.0f, -30.0f);
  w().input().queueMousePosition(spot);
  frames(2);
  EXPECT_TRUE(standsOver(spot)) << "the tower follows the pointer";
  EXPECT_TRUE(placement->isCurrentPositionValid);
  EXPECT_TRUE(placement->isPlacing) << "no confirmation before half a second";
  // Passes the half second during which a press does not confirm yet.
  runSeconds(0.6);
  // Pressing alone drops and pays for the tower here. Point and click needs the release and then a
  // separate confirmation.
  press(spot);
  EXPECT_FALSE(placement->isPlacing);
  EXPECT_EQ(game::playerStats::money, 900);
}

TEST_F(TowerPlacementTest, DragAndDropThrowsTheTowerInHandAwayByTheDiscardButton) {
  build(false, 1);
  engine::GameObject* canvas = engine::ui::createCanvas("Placement UI");
  engine::ui::Button* discard = engine::ui::createButton("Discard", canvas->transform(), "Discard", engine::Vec4(1.0f));
  // Sits in the lower right corner and is 200 px wide. On a screen 1280 wide it spans 1080 to
  // 1280, which puts overDiscard at its centre.
  engine::ui::rectOf(discard->gameObject())->place({1.0f, 0.0f}, {200.0f, 200.0f});
  // The controller's own method is attached to the button, so a real click travels the whole way
  // through the interface.
  discard->onClick.addListener([this] { placement->discardPlacement(); });
  placement->discardPlacementBtn = discard->gameObject();
  placement->discardPlacementButtonEvent = discard;
  const Vec2 overDiscard{1180.0f, 100.0f};

  shop->selectSoldier();
  frames(1);
  const Vec2 spot = kMiddle + Vec2(40.0f, -30.0f);
  w().input().queueMousePosition(spot);
  frames(2);
  ASSERT_TRUE(standsOver(spot));
  EXPECT_TRUE(discard->gameObject()->activeSelf()) << "offered while the tower is not being dragged";
  press(spot);
  EXPECT_FALSE(discard->gameObject()->activeSelf()) << "hidden while it is";
  release(spot);
  // Waits out the half second, so the press on the button comes when a press could also drop the
  // tower.
  runSeconds(0.6);
  // Over to the button with the tower in hand: the press there is no drop where it last stood.
  engine::Ref<engine::GameObject> first(inHand());
  w().input().queueMousePosition(overDiscard);
  frames(1);
  press(overDiscard);
  // The click is complete only with the release, and the frame after it lets the destroyed tower
  // disappear.
  release(overDiscard);
  frames(1);
  EXPECT_FALSE(placement->isPlacing);
  EXPECT_FALSE(first) << "thrown away";
  EXPECT_EQ(game::playerStats::money, 1000) << "nothing was placed or paid";
}

TEST_F(TowerPlacementTest, ASecondPickForgetsTheTowerItReplacesAndWaitsForItsOwnSpot) {
  build(false);
  shop->selectSoldier();
  frames(1);
  press(kMiddle);
  release(kMiddle);
  ASSERT_TRUE(confirm->activeSelf());
  engine::Ref<engine::GameObject> first(inHand());
  // Picked while the first tower waits for its confirmation. The confirmation must close at once,
  // or it could place the second tower where nobody tapped.
  shop->selectSoldier();
  EXPECT_FALSE(confirm->activeSelf()) << "the new tower has no spot yet";
  frames(2);
  ASSERT_FALSE(first);
  engine::GameObject* second = inHand();
  ASSERT_NE(second, nullptr);
  // The cached behaviour has to belong to the new tower, because confirming marks that one as
  // placed.
  EXPECT_EQ(placement->towerBehaviour.get(), second->getComponent<game::TowerBehaviour>());
  // The collider stays empty until the new tower is given its own spot.
  EXPECT_FALSE(placement->towerCollider) << "nothing read from the tower that went";
  const Vec2 spot = kMiddle + Vec2(60.0f, 0.0f);
  press(spot);
  release(spot);
  placement->confirmPlacement();
  EXPECT_TRUE(second->getComponent<game::TowerBehaviour>()->isPlaced);
  EXPECT_EQ(second->layer(), engine::Layers::nameToLayer("tower"));
  // Both cached references are dropped on confirming, so the next pick starts without any trace of
  // this tower.
  EXPECT_FALSE(placement->towerBehaviour) << "forgotten with the tower in hand";
  EXPECT_FALSE(placement->towerCollider);
}

}  // namespace
