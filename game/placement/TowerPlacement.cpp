/*
 * Carries a tower from the pick to its confirmation or discard, and selects placed towers while
 * none is in hand. SetTowerToPlace creates the copy and fixes its price; fingers, clicks or drags
 * then move it to spots that chooseSpot or dragValidity accept. confirmPlacement charges the price
 * and turns the copy into a real tower, while discardPlacement destroys it. What is read from the
 * tower is cached once per tower, with currentPlacingTowerSave as the mark, and both endings clear
 * that cache. In the drag scheme the camera's click-to-move is borrowed and must be given back.
 */
#include "game/ui/uiAnimation.h"
#include "game/placement/TowerPlacement.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/environment/hazardRemoval.h"
#include "game/gadgets/barracks.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/weatherControl.h"
#include "game/gadgets/earthquake.h"
#include "game/placement/placingAnimation.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/shop/TurretBlueprint.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/TowerBehaviour.h"
#include "game/tutorial/tutorial.h"
#include "game/towers/Upgrades.h"
#include "game/ui/CameraControl.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/settingKeys.h"

namespace game {

TowerPlacement* TowerPlacement::Instance = nullptr;

namespace {

// Scene references may be left unset, so callers pass them here without testing them first.
void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

void bounce(engine::GameObject* tower, bool light) {
  auto* animation = tower ? tower->getComponent<placingAnimation>() : nullptr;
  if (!animation) return;
  if (light) {
    animation->startStretchAnimationLight();
  } else {
    animation->startStretchAnimation();
  }
}

audioPlayer* sounds() { return audioPlayer::Instance; }

engine::InputState& input() { return engine::world().input(); }

// The name a copy was instantiated from: "Soldier(Clone)" came from "Soldier".
std::string templateOf(const engine::GameObject& object) {
  std::string name = object.name();
  constexpr std::string_view kClone = "(Clone)";
  // The length is tested first because the subtraction is unsigned and would wrap for a name
  // shorter than the suffix. One suffix is removed at most.
  if (name.size() >= kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0) {
    name.resize(name.size() - kClone.size());
  }
  return name;
}

constexpr double kFadeTime = 2.0;
constexpr float kRaise = 0.5f;

}  // namespace

void TowerPlacement::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  // Only a phone reads fingers; the desktop places with the mouse in either placement scheme.
  isMobile = engine::Platform::isAndroid();
}

void TowerPlacement::Start() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  // Phones keep point-and-click; elsewhere the "placement" setting chooses.
  const int scheme = readSetting("placement");
  if (scheme != 0 && scheme != 1) {
    engine::logWarning(
        engine::cat("\"placement\" holds ", scheme, ", not 0 or 1; towers are placed by point-and-click"));
  }
  // Exactly one of the two schemes ends up on: a desktop holding 1 drags, while a phone holding 1
  // or a desktop holding 7 uses point-and-click.
  const bool drag = !isMobile && scheme == 1;
  PointClick = !drag;
  DragDrop = drag;
  startRoutine(heroCheck());
}

// heroActivated stays false for the first three seconds, and until it is set showHero does
// nothing, so the hero button is not brought up in a battle where it was not active.
engine::Routine TowerPlacement::heroCheck() {
  co_await engine::wait(3.0);
  heroActivated = heroBtn && heroBtn->activeInHierarchy();
}

void TowerPlacement::OnDestroy() {
  // A newer controller may already have taken the slot; it must not be cleared by the old one
  // going away.
  if (Instance == this) Instance = nullptr;
}

void TowerPlacement::dumpFields(engine::Json& out) const {
  out["isPlacing"] = isPlacing;
  engine::GameObject* tower = currentPlacingTower.get();
  out["currentPlacingTower"] = tower ? tower->name() : "";
  out["currentPlacingTower_cost"] = currentPlacingTower_cost;
  out["canBePlaced"] = canBePlaced;
  out["isCurrentPositionValid"] = isCurrentPositionValid;
  out["placeableOn"] = placeableOn;
  out["whereToPlace"] = whereToPlace;
  out["PointClick"] = PointClick;
  out["DragDrop"] = DragDrop;
  out["isMobile"] = isMobile;
}

// --- the tower in hand ---------------------------------------------------------------------------

void TowerPlacement::SetTowerToPlace(TurretBlueprint* blueprint, engine::GameObject* toCopy) {
  // A second pick while a tower is still in hand replaces it rather than leaving it standing.
  if (engine::GameObject* old = currentPlacingTower.get()) engine::destroy(old);
  currentPlacingTower.reset();
  // Emptying currentPlacingTowerSave is what makes the next drag frame or tap read the new tower's
  // behaviour and colliders.
  forgetTowerInHand();
  isCurrentPositionValid = false;
  isPlacing = true;
  currentBlueprint = blueprint;
  // The new tower has no spot yet: a confirm left from the old one would place it where it came in.
  show(confirmPlacementBtn, false);
  show(towerInfoPanel, false);
  if (heroActivated) show(heroBtn, false);
  Fader(false);
  if (moneyAnimationText) show(moneyAnimationText->gameObject(), false);

  const engine::Vec3 spawn = baseTowerSpawnPos ? baseTowerSpawnPos->position() : engine::Vec3(0.0f);
  engine::GameObject* copy = nullptr;
  int price = 0;
  if (!toCopy) {
    if (blueprint) {
      copy = engine::instantiate(blueprint->tower);
      price = blueprint->cost;
    }
  } else {
    // A move starts again from the template the tower came from and carries over the rotation
    // alone. The price stays 0, so confirming it costs nothing.
    copy = engine::instantiate(templateOf(*toCopy));
    if (copy) copy->transform()->setRotation(toCopy->transform()->rotation());
  }
  if (!copy) {
    engine::logError("Nothing to put in hand: the tower's template is missing");
    // The flags set above are taken back; with isPlacing left on, hovering would stay off although
    // no tower is in hand.
    isPlacing = false;
    currentBlueprint = nullptr;
    return;
  }
  copy->transform()->setPosition(spawn);
  // Keeps the copy out of the way of ordinary rays until confirmPlacement moves it to the tower
  // layer.
  copy->setLayer(engine::kIgnoreRaycastLayer);
  currentPlacingTower = copy;
  currentPlacingTower_cost = price;
  // towersPlaced grows only on confirmations made during the tutorial, so this lesson comes no
  // earlier than the pick after the second of them.
  if (tutorialRunning() && !advancedPlacingTutorialShown && towersPlaced > 1) {
    advancedPlacingTutorialShown = true;
    tutorial::Instance->showFirstStep(tutorial::Instance->advancedPlacing, "the advanced placing");
  }
}

// Copies the tower's placement rules into the fields the spot search works with, then refreshes
// the text that tells the player where it may stand. The rules must be in place first, since
// getIgnoredLayers picks the text by placeableOn.
void TowerPlacement::updateText() {
  engine::GameObject* tower = currentPlacingTower.get();
  towerBehaviour = tower ? tower->getComponent<TowerBehaviour>() : nullptr;
  if (towerBehaviour) {
    placeableOn = towerBehaviour->placeableOn;
    ignoreRanges = towerBehaviour->ignoreTowerRanges;
    hasBlockade = towerBehaviour->Blockade != nullptr;
  }
  getIgnoredLayers();
}

void TowerPlacement::getIgnoredLayers() {
  if (applyTerrainRule()) {
    const int language = readSetting("language");
    // The setting indexes a table of four languages, so a value outside 0 to 3 keeps the text
    // shown before.
    if (language >= 0 && language <= 3) {
      whereToPlace = whereToPlaceTexts[static_cast<std::size_t>(placeableOn)][static_cast<std::size_t>(language)];
    }
  }
  engine::log(engine::cat("Hole layer index: ", engine::Layers::nameToLayer("hole"), " (should not be -1)"));
  if (whereToPlaceText) whereToPlaceText->setText(whereToPlace);
}

// Called once per tower in hand, from the first drag frame or the first tap. The second collider
// is the box on a child named "cannot" where there is one, else the tower's own box again, so
// setColliders may switch the same box twice, which does no harm.
void TowerPlacement::readTowerInHand() {
  updateText();
  engine::GameObject* tower = currentPlacingTower.get();
  towerCollider = tower ? tower->getComponent<engine::BoxCollider>() : nullptr;
  towerCollider2 = towerCollider;
  if (tower) {
    if (engine::Transform* cannot = tower->transform()->find("cannot")) {
      if (auto* box = cannot->gameObject()->getComponent<engine::BoxCollider>()) towerCollider2 = box;
    }
  }
}

void TowerPlacement::forgetTowerInHand() {
  currentPlacingTowerSave.reset();
  towerBehaviour.reset();
  towerCollider.reset();
  towerCollider2.reset();
}

void TowerPlacement::setColliders(bool on) {
  if (towerCollider) towerCollider->setEnabled(on);
  if (towerCollider2) towerCollider2->setEnabled(on);
}

// true fades the group out to 0 and false fades it in to 1, over two seconds. A fade still under
// way is ended first, or two of them would pull at the same alpha when a tower is picked soon
// after another was confirmed.
void TowerPlacement::Fader(bool state) {
  if (!fadingCanvasGroup) return;
  engine::ui::CanvasGroup* group = fadingCanvasGroup;
  const float to = state ? 0.0f : 1.0f;
  engine::tween::kill(group);
  engine::tween::fade(group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, to,
                      kFadeTime);
}

void TowerPlacement::showHero(bool on) {
  if (heroActivated) show(heroBtn, on);
}

// --- input ---------------------------------------------------------------------------------------

void TowerPlacement::Update() {
  // A phone stops after the touches: hovering and the mouse rules have no meaning for fingers.
  if (isMobile) {
    touchInput();
    return;
  }
  pointerInput();
  hoverStep();
}

// Follows the first touch only. The press position and whether it began over the UI are noted at
// the start, and the tap is decided when the finger lifts.
void TowerPlacement::touchInput() {
  const engine::InputState& in = input();
  bool firstEnded = false;
  if (in.touchCount() > 0) {
    const engine::Touch& touch = in.getTouch(0);
    if (touch.phase == engine::TouchPhase::began) {
      inputDownPosition = engine::Vec3(touch.position, 0.0f);
      inputWasPressed = true;
      touchStartedOverUI = in.isPointerOverUI(touch.fingerId);
    } else if (touch.phase == engine::TouchPhase::ended) {
      firstEnded = true;
      if (inputWasPressed) {
        inputWasPressed = false;
        const float moved = glm::distance(engine::Vec2(inputDownPosition), touch.position);
        // The distance must be below the threshold: with 15 pixels, a finger moving from (100,
        // 100) to (109, 112) has gone exactly 15 and is no tap.
        if (!touchStartedOverUI && moved < dragThreshold) handleTap(touch.position);
        touchStartedOverUI = false;
      }
    }
  }
  // A cancelled touch ends here without ever being a tap.
  if (in.touchCount() == 0 || firstEnded) {
    inputWasPressed = false;
    touchStartedOverUI = false;
  }
}

void TowerPlacement::pointerInput() {
  if (PointClick) {
    if (placeControlsHints && placeControlsHints->activeSelf()) placeControlsHints->setActive(false);
    if (discardPlacementBtn && !discardPlacementBtn->activeSelf()) discardPlacementBtn->setActive(true);
    clickRule();
  } else if (DragDrop) {
    // The drag rule goes first, so the click rule's tap is judged by the spot checked in this same
    // frame.
    dragRule();
    clickRule();
  }
}

void TowerPlacement::clickRule() {
  const engine::InputState& in = input();
  const engine::Vec2 pointer = in.mousePosition();
  if (in.getMouseButtonDown(0)) {
    inputDownPosition = engine::Vec3(pointer, 0.0f);
    inputWasPressed = true;
  }
  // A release over the UI is not a tap on the field behind it; the line at the end still forgets
  // the press, so it cannot be completed later.
  if (in.getMouseButtonUp(0) && inputWasPressed && !in.isPointerOverUI()) {
    inputWasPressed = false;
    if (glm::distance(engine::Vec2(inputDownPosition), pointer) < dragThreshold) handleTap(pointer);
  }
  if (!in.getMouseButton(0)) inputWasPressed = false;
}

// Moves the tower with the pointer and drops it as soon as the left button is down over a valid
// spot. Over the UI the tower stays where it was, with its last verdict.
void TowerPlacement::dragRule() {
  const engine::InputState& in = input();
  const bool overUI = in.isPointerOverUI();
  if (!overUI) dragUpdate(in.mousePosition());
  // A press on a button (the discard, the next wave) is not a drop where the tower last stood.
  if (!overUI && in.getMouseButton(0) && canBeClicked && currentPlacingTower && canBePlaced &&
      isCurrentPositionValid) {
    // Cleared before confirming, so a button held for several frames drops one tower; allowClick
    // opens it again for the next.
    canBeClicked = false;
    // Gives the camera back the setting dragUpdate saved when this tower came in hand.
    setCameraClickToMove(mouseInput);
    // Taken before the confirmation forgets them with the tower in hand.
    const engine::Ref<engine::BoxCollider> a = towerCollider, b = towerCollider2;
    if (confirmPlacementButtonEvent) {
      confirmPlacementButtonEvent->onClick.invoke();
    } else {
      confirmPlacement();
    }
    // The copies are tested again when the half second is over, as either box may have gone with
    // its tower by then.
    invoke("collidersBack", 0.5, [a, b] {
      if (a) a->setEnabled(true);
      if (b) b->setEnabled(true);
    });
  }
}

// Half a second of grace after a tower comes in hand, so that the click that picked it does not
// also drop it.
engine::Routine TowerPlacement::allowClick() {
  co_await engine::wait(0.5);
  canBeClicked = true;
}

void TowerPlacement::dragUpdate(engine::Vec2 screen) {
  engine::GameObject* tower = currentPlacingTower.get();
  if (!tower) {
    show(placeControlsHints, false);
    return;
  }
  show(placeControlsHints, true);
  // First frame with this tower. The camera's flag has to be read here and only here, because the
  // frames that follow see it already switched off and would save false.
  if (currentPlacingTowerSave.get() != tower) {
    canBePlaced = false;
    startRoutine(allowClick());
    mouseInput = CameraControl::Instance && CameraControl::Instance->enableMouseClickToMove;
    readTowerInHand();
    currentPlacingTowerSave = tower;
  }
  // The left button drags the tower, not the camera.
  if (mouseInput) setCameraClickToMove(false);
  show(confirmPlacementBtn, false);
  // The tower follows the pointer: while the button is held it is being dragged, otherwise the
  // discard button offers to throw it away (never a moved tower).
  show(discardPlacementBtn, currentBlueprint && !input().getMouseButton(0));
  // The tower's own boxes are switched off before the spot is tested, so they do not get in the
  // way of the test.
  setColliders(false);
  if (!mainCamera) return;
  const dragVerdict verdict = dragValidity(mainCamera->screenPointToRay(screen));
  // A ray that meets ground moves the tower even where it may not stand; the hidden range then
  // shows that the spot is refused. Without a hit the tower stays put and cannot be dropped.
  if (verdict.hit) {
    tower->transform()->setPosition(verdict.hit->point + engine::Vec3(0.0f, kRaise, 0.0f));
    canBePlaced = true;
  } else {
    canBePlaced = false;
  }
  isCurrentPositionValid = verdict.valid;
  if (towerBehaviour) towerBehaviour->rangeShow(isCurrentPositionValid);
}

// Gives a placed tower a light bounce when the pointer comes onto it. Remembering the tower keeps
// it from bouncing again each frame, and forgetting it on leaving lets it bounce on the next
// visit.
void TowerPlacement::hoverStep() {
  if (isPlacing) return;
  const engine::InputState& in = input();
  if (in.isPointerOverUI() || !mainCamera) {
    currentHoveredTower.reset();
    return;
  }
  engine::RaycastHit hit;
  if (engine::Physics::raycast(mainCamera->screenPointToRay(in.mousePosition()), hit, kRayLength,
                              engine::kDefaultRaycastLayers, engine::QueryTriggers::ignore) &&
      hit.gameObject()->layer() == kTowerLayer) {
    if (currentHoveredTower.get() != hit.gameObject()) bounce(hit.gameObject(), true);
    currentHoveredTower = hit.gameObject();
  } else {
    currentHoveredTower.reset();
  }
}

// --- taps ----------------------------------------------------------------------------------------

void TowerPlacement::handleTap(engine::Vec2 screen) {
  if (isMobile && touchStartedOverUI) return;
  engine::GameObject* tower = currentPlacingTower.get();
  // With empty hands a tap selects; with a tower in hand it chooses a spot.
  if (!tower) {
    select(screen);
    return;
  }
  // Dragging has already moved the tower and judged the spot, so the tap only refuses it or offers
  // the confirm button.
  if (DragDrop) {
    if (!isCurrentPositionValid) {
      refuseSpot();
      return;
    }
    show(confirmPlacementBtn, true);
    if (sounds()) sounds()->playPlane();
    bounce(tower, false);
    if (towerBehaviour && towerBehaviour->flyingSub && discardPlacementButtonEvent) {
      discardPlacementButtonEvent->onClick.invoke();
    }
    return;
  }
  if (currentPlacingTowerSave.get() != tower) {
    readTowerInHand();
    currentPlacingTowerSave = tower;
  }
  setColliders(false);
  // Without a camera there is no ray, which counts as no spot and is refused like one.
  const auto spot = mainCamera ? chooseSpot(mainCamera->screenPointToRay(screen)) : std::nullopt;
  if (spot) {
    if (tutorialRunning() && setTowerPlacementAsNextStep) {
      setTowerPlacementAsNextStep = false;
      tutorial::Instance->nextStep(2);
    }
    show(confirmPlacementBtn, true);
    if (sounds()) sounds()->playPlane();
    // The tower stands 0.5 above the spot found, the same lift dragging gives, and is moved before
    // it bounces.
    tower->transform()->setPosition(*spot + engine::Vec3(0.0f, kRaise, 0.0f));
    bounce(tower, false);
    if (towerBehaviour && towerBehaviour->flyingSub && discardPlacementButtonEvent) {
      discardPlacementButtonEvent->onClick.invoke();
    }
  } else {
    // The tower and the confirm button stay as they were, so a spot accepted by an earlier tap can
    // still be confirmed.
    refuseSpot();
  }
  // Harmless if the discard click above has already emptied the two references, since setColliders
  // tests each one.
  setColliders(true);
}

void TowerPlacement::refuseSpot() {
  if (placeInfoAnimator) placeInfoAnimator->hoverOver(true);
  if (sounds()) sounds()->playNotEnough();
}

// Opens the panel of the tower or base at a screen point. The nearest object hit decides: terrain
// in front of a tower ends the selection, while enemies, obstacles and tower areas are looked
// through.
void TowerPlacement::select(engine::Vec2 screen) {
  if (!mainCamera) return;
  const engine::LayerMask mask = ~engine::Layers::getMask({"Ignore Raycast", "towerArea", "enemy", "obstacle"});
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(mainCamera->screenPointToRay(screen), hit, kRayLength, mask,
                               engine::QueryTriggers::ignore)) {
    return;
  }
  engine::GameObject* object = hit.gameObject();
  if (object->layer() != kTowerLayer) return;
  tutorial* lesson = tutorialRunning() ? tutorial::Instance : nullptr;
  // The base lies on the tower layer too and is told apart by its tag, so it must be handled
  // before the tower steps below.
  if (object->compareTag("base")) {
    if (lesson) {
      if (lesson->disableBaseClick) return;
      lesson->nextStep(7);
      if (lesson->curSteps[7] <= 1) lesson->nextStep(7);
    }
    show(basePanel, true);
    openWindow(basePanel);
    return;
  }
  if (lesson && lesson->disableTowerClick) return;
  // A tower in its last half second after a sale or a removal is not selected again.
  if (awaitingRemoval(*object)) return;
  // Counts a tap on the tower already shown as well, since it stands before that early return.
  ++towerInfoPanelOpened;
  const bool open = towerInfoPanel && towerInfoPanel->activeSelf();
  if (open && Upgrades::currentTower.get() == object) return;
  // For another tower the open panel is switched off and on again around the change of
  // currentTower, so it is activated anew with the new tower already set.
  if (open) show(towerInfoPanel, false);
  Upgrades::currentTower = object;
  show(towerInfoPanel, true);
  if (!open) openWindow(towerInfoPanel);
  if (!lesson) return;
  lesson->nextStep(4);
  // From the fifth counted tap, and once only, the lesson on evolutions is offered, provided step
  // list 6 is not finished.
  if (towerInfoPanelOpened > 4 && !lesson->finished(6) && !evolutionsShown) {
    evolutionsShown = true;
    lesson->showFirstStep(lesson->evolutions, "the evolutions");
  }
}

// --- confirmation --------------------------------------------------------------------------------

void TowerPlacement::confirmPlacement() {
  // Does not judge the spot itself: callers come here after a spot was accepted. Nothing has been
  // charged or counted when one of the early returns is taken.
  engine::GameObject* tower = currentPlacingTower.get();
  if (!tower) return;
  const int price = currentPlacingTower_cost;
  // The money can have dropped since the pick: then nothing happens.
  if (playerStats::money < price) return;
  if (debuffs::isDrawn(8)) {
    debuffs* limit = debuffs::Instance;
    // With the allowance used up, the tower is thrown away rather than kept in hand, and no money
    // is taken.
    if (limit->towerLeft <= 0) {
      limit->cantPlace();
      discardPlacement();
      return;
    }
    limit->towerLeft -= 1;
    limit->showTowerLeft();
  }
  if (Base::Instance) Base::Instance->towersPlaced = engine::saturatingAdd(Base::Instance->towersPlaced, 1);
  Shop* shop = Shop::Instance;
  // A moved tower has no blueprint and so does not count towards inflation. Otherwise the tower
  // remembers its blueprint, and the count and price go up to date unless it is an evolution.
  if (currentBlueprint && shop && shop->inflation) {
    auto* asigner = tower->getComponent<blueprintAsigner>();
    if (!asigner) asigner = tower->addComponent<blueprintAsigner>();
    asigner->blueprint = currentBlueprint;
    if (!asigner->evolution) {
      currentBlueprint->placedAmmount += 1;
      currentBlueprint->setPrice();
      shop->updatePriceTexts();
    }
  }
  // Charges the price fixed at the pick, not the one setPrice may just have worked out; that one
  // applies from the next pick.
  playerStats::money -= price;
  if (savingSystem* save = savingSystem::Instance) save->towersPlaced = engine::saturatingAdd(save->towersPlaced, 1);
  if (shop) {
    shop->updatePrice(true);
    if (price == 0) shop->updateBaricade();
  }
  if (!placeEffect.empty()) engine::instantiate(placeEffect, tower->transform());
  if (sounds()) sounds()->playPlacing();
  show(confirmPlacementBtn, false);
  showHero(true);
  if (moneyAnimationText) {
    moneyAnimationText->setText(engine::cat("-", price));
    show(moneyAnimationText->gameObject(), true);
  }
  Fader(true);
  // The tower's own component: what a tap read may belong to a tower that has gone since.
  if (TowerBehaviour* behaviour = tower->getComponent<TowerBehaviour>()) {
    if (behaviour->isSub) behaviour->subFloat();
    // For a trench the placed mark goes to its units, not to the trench's own behaviour.
    if (behaviour->isTrench) {
      for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
        if (auto* own = unit ? unit->getComponent<TowerBehaviour>() : nullptr) own->isPlaced = true;
      }
    } else {
      behaviour->isPlaced = true;
    }
  }
  if (shop && tower->getComponent<weatherControl>()) shop->weatherImage(false);
  if (shop && tower->getComponent<cataclysmCollector>()) shop->cataCollectorImage(false);
  if (auto* quake = tower->getComponent<earthquake>()) {
    quake->isPlaced = true;
    quake->isBuyed = true;
  }
  // A moved tower's confirmation ends the move: the shop's discard button comes back.
  if (shop && shop->moverIsMoving) shop->placementActive(false);
  // From here on select and hoverStep can find it, as both look for this layer.
  tower->setLayer(kTowerLayer);
  barracks::RegisterTower(tower);
  if (tutorialRunning()) {
    if (!tutorial::Instance->finished(2)) tutorial::Instance->nextStep(2);
    towersPlaced = engine::saturatingAdd(towersPlaced, 1);
  }
  // The colliders must be switched on before forgetTowerInHand empties the references to them.
  setColliders(true);
  isPlacing = false;
  currentPlacingTower.reset();
  forgetTowerInHand();
  currentBlueprint = nullptr;
  isCurrentPositionValid = false;
}

void TowerPlacement::setCameraClickToMove(bool on) {
  if (CameraControl::Instance) CameraControl::Instance->enableMouseClickToMove = on;
}

void TowerPlacement::openWindow(engine::GameObject* window) {
  if (CameraControl::Instance && window) CameraControl::Instance->asignOpenedWindow(window);
}

// Throws the tower in hand away without touching money or counts. It also works with empty hands,
// where it just resets the flags and buttons.
void TowerPlacement::discardPlacement() {
  isPlacing = false;
  currentBlueprint = nullptr;
  canBeClicked = false;
  isCurrentPositionValid = false;
  // Only dragging switches the camera's click-to-move off, so only then does mouseInput hold a
  // value to give back.
  if (DragDrop) setCameraClickToMove(mouseInput);
  show(confirmPlacementBtn, false);
  showHero(true);
  // The tower is destroyed through currentPlacingTower, so this has to come before that reference
  // is emptied.
  if (engine::GameObject* tower = currentPlacingTower.get()) engine::destroy(tower);
  currentPlacingTower.reset();
  forgetTowerInHand();
}

}  // namespace game
