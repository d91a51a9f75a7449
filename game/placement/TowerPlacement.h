// The placement controller: the tower in hand from a shop pick (or a tower move) to its
// confirmation or discard; taps, clicks and drags turned into spots; the selection of placed
// towers and of the base.
//
// Sections: scene values · the tower in hand · input · operations.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/placement/smartSnapping.h"

namespace engine {
class BoxCollider;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

class TowerBehaviour;
class buttonAnimator;
struct TurretBlueprint;

// Lives for one battle scene.
class TowerPlacement : public engine::Component, public smartSnapping {
 public:
  static TowerPlacement* Instance;

  // --- scene values ----------------------------------------------------------------------------
  engine::Camera* mainCamera = nullptr;
  engine::ui::Text* moneyAnimationText = nullptr;
  engine::ui::CanvasGroup* fadingCanvasGroup = nullptr;
  engine::GameObject* confirmPlacementBtn = nullptr;
  engine::GameObject* discardPlacementBtn = nullptr;
  engine::GameObject* heroBtn = nullptr;
  engine::GameObject* towerInfoPanel = nullptr;
  engine::GameObject* basePanel = nullptr;
  engine::ui::Text* whereToPlaceText = nullptr;
  engine::Transform* baseTowerSpawnPos = nullptr;
  // Template created under each confirmed tower.
  std::string placeEffect;
  // The where-to-place text per terrain kind 0..6, in the four languages.
  std::array<std::array<std::string, 4>, 7> whereToPlaceTexts;
  // Shaken when a spot is refused.
  // Shaken when a spot is refused.
  buttonAnimator* placeInfoAnimator = nullptr;
  engine::ui::Button* discardPlacementButtonEvent = nullptr;
  engine::ui::Button* confirmPlacementButtonEvent = nullptr;
  // Follows the pointer while dragging.
  engine::GameObject* placeControlsHints = nullptr;

  // --- the tower in hand -----------------------------------------------------------------------
  engine::Ref<engine::GameObject> currentPlacingTower;
  // Fixed when the tower came in hand; later price changes leave it.
  int currentPlacingTower_cost = 0;
  // Read from the tower in hand; empty again whenever the tower in hand goes.
  engine::Ref<TowerBehaviour> towerBehaviour;
  engine::Ref<engine::GameObject> currentPlacingTowerSave;
  std::string whereToPlace;
  bool isPlacing = false;
  bool heroActivated = false;
  // None for a moved tower.
  TurretBlueprint* currentBlueprint = nullptr;
  int towersPlaced = 0;
  int towerInfoPanelOpened = 0;
  bool advancedPlacingTutorialShown = false;
  bool evolutionsShown = false;
  // Set by a tutorial step: the next spot found advances the placing lesson.
  bool setTowerPlacementAsNextStep = false;

  // --- input -----------------------------------------------------------------------------------
  engine::Vec3 inputDownPosition{0.0f};
  bool inputWasPressed = false;
  // Screen pixels: a release this far from its press or farther is a drag, not a tap.
  float dragThreshold = 15.0f;
  bool isMobile = false;
  bool PointClick = true;
  bool DragDrop = false;
  // The camera's click-to-move flag, kept while a tower is dragged.
  bool mouseInput = false;
  bool canBeClicked = false;
  bool canBePlaced = false;
  bool isCurrentPositionValid = false;
  bool touchStartedOverUI = false;
  engine::Ref<engine::BoxCollider> towerCollider;
  engine::Ref<engine::BoxCollider> towerCollider2;
  engine::Ref<engine::GameObject> currentHoveredTower;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // --- operations ------------------------------------------------------------------------------
  // A blueprint (a shop pick) or an object to copy (a tower move), either may be none.
  void SetTowerToPlace(TurretBlueprint* blueprint, engine::GameObject* toCopy);
  void updateText();
  void getIgnoredLayers();
  void confirmPlacement();
  void discardPlacement();
  void setCameraClickToMove(bool on);
  void openWindow(engine::GameObject* window);
  void Fader(bool state);
  // A tap or click at a screen point, origin bottom left.
  void handleTap(engine::Vec2 screen);

 private:
  void touchInput();
  void pointerInput();
  void clickRule();
  void dragRule();
  void dragUpdate(engine::Vec2 screen);
  void hoverStep();
  void readTowerInHand();
  // Forgets what was read from the tower in hand.
  void forgetTowerInHand();
  void setColliders(bool on);
  void select(engine::Vec2 screen);
  void refuseSpot();
  void showHero(bool show);
  engine::Routine heroCheck();
  engine::Routine allowClick();
};

}  // namespace game
