// The desktop camera of the battle: the mouse and the keys zoom, pan and turn it, and it carries
// the battle's shortcuts (Escape, Tab, the shop's category keys, the selected tower's keys). It
// also keeps the opened window, the one panel Escape closes.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class InputState;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class moveElement;

// Lives for one battle scene.
class CameraControl : public engine::Component {
 public:
  static CameraControl* Instance;

  // The camera moved; the main camera when unset at creation.
  engine::Ref<engine::Camera> camera;
  // The panel opened last; a panel that has gone reads as none.
  engine::Ref<engine::GameObject> openedWindow;
  // Zoom limits above and below the start height.
  float CameraUpperHeightBound = 10.0f;
  float CameraLowerHeightBound = 15.0f;
  // The point the zoom moves toward.
  engine::Vec3 rotatePoint{0.0f};
  bool isPanAllowed = false;
  bool enableMouseControls = true;
  bool enableKeyboardControls = true;
  // Left-drag panning; the tower placement switches it off while a tower is dragged.
  bool enableMouseClickToMove = true;
  float keyboardMoveSpeed = 5.0f;
  float keyboardZoomSpeed = 2.0f;
  float keyboardRotationSpeed = 50.0f;
  float minX = -18.0f, maxX = 18.0f, minZ = -5.0f, maxZ = 20.5f;
  engine::Vec3 cameraStartPosition{0.0f};

  engine::Ref<engine::GameObject> pauseScreen;
  engine::Ref<engine::GameObject> towerInfoPanel;
  // The shop column's mover; Tab slides it in and out.
  engine::Ref<moveElement> moveElementScript;
  engine::Ref<engine::GameObject> openShopBtn;
  engine::Ref<engine::GameObject> closeShopBtn;
  engine::Ref<engine::ui::Button> discardPlacementBtn;
  std::vector<engine::Ref<engine::ui::Button>> categoryBtns;
  int categoryId = 0;
  engine::Ref<engine::ui::Button> evolutionBtn1, evolutionBtn2, atckBtn, spdBtn, rngBtn;
  engine::Ref<engine::GameObject> evolution1blck, evolution2blck, evolution1Obj, evolution2Obj;

  bool isMoving = false;
  // Pivots of the mouse and the keyboard rotation; the origin means unset.
  engine::Vec3 mainRotatePoint{0.0f};
  engine::Vec3 keyboardRotatePoint{0.0f};
  // How long the left button has been held for panning.
  float timer = 0.0f;

  // Mouse axes are the frame's movement in pixels of the 1280 x 720 view times this; the wheel
  // gives this much per notch.
  static constexpr float kMouseAxisScale = 0.1f;
  static constexpr float kPanHoldSeconds = 0.1f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Reads "moving": 0 mouse only, 1 keys only, 2 both.
  void updateMovingControls();
  void asignOpenedWindow(engine::GameObject* window) { openedWindow = window; }
  void clearOpenedWindow();
  // An open tower panel becomes the window to close when none is set.
  void updateOpenedWindow();
  bool IsPointerOverUIObject() const;

 private:
  void zoom(const engine::InputState& in, float dt);
  void movement(const engine::InputState& in, float dt);
  void rotation(const engine::InputState& in, float dt);
  void shortcuts(const engine::InputState& in);
  void escape();
  void toggleShop();
  void chooseCategory(int index);
  bool panelShown() const;
  engine::Vec2 mouseAxes(const engine::InputState& in) const;
};

// A position counts as unset when it is this near the origin.
bool isUnsetPoint(const engine::Vec3& p);

}  // namespace game
