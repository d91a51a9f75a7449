/*
 * Zooms, pans and turns the desktop camera and then runs the key shortcuts, all from one Update on
 * the same input. Each camera step writes the transform directly, so the next starts from wherever
 * the last one left it. The hold timer and the two rotation pivots carry a gesture from frame to
 * frame and are reset when it ends. The control flags are loaded from the preferences in Start and
 * rewritten by the settings screen during the battle. Escape and the category keys act through the
 * windows and buttons of the other screens, with openedWindow deciding what Escape closes.
 */
#include "game/ui/CameraControl.h"

#include "game/ui/uiAnimation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "game/placement/TowerPlacement.h"
#include "game/run/Base.h"
#include "game/run/gameSpeedup.h"
#include "game/shop/Shop.h"
#include "game/towers/Upgrades.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/settingKeys.h"

namespace game {

namespace {

// An unset reference reads as not shown, so callers need no test of their own.
bool shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->setActive(on);
}

// Fires the button's own signal, so a key runs the same listeners as a press on the screen.
void click(const engine::Ref<engine::ui::Button>& button) {
  if (button) button->onClick.invoke();
}

engine::Json vec3Json(const engine::Vec3& v) { return engine::Json::array({v.x, v.y, v.z}); }

}  // namespace

// Compares the squared length, so the limit is a distance of 0.00001. A point 0.001 from the
// origin gives 0.000001 and counts as set.
bool isUnsetPoint(const engine::Vec3& p) { return glm::dot(p, p) < 1e-10f; }

CameraControl* CameraControl::Instance = nullptr;

void CameraControl::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  if (!camera) camera = engine::Camera::main();
  // The height taken here is the base of the zoom limits, so it must be read before the camera
  // first moves.
  if (camera) cameraStartPosition = camera->transform()->position();
}

void CameraControl::Start() {
  // A new install has never panned with the mouse; the phone's touch camera reads missing as on.
  isPanAllowed = engine::Prefs::getInt("CameraPanAllowed", 0) == 1;
  updateMovingControls();
}

void CameraControl::OnDestroy() {
  // Clears the pointer only if it is still this object's, so an instance that has since taken the
  // slot keeps it.
  if (Instance == this) Instance = nullptr;
}

// Each flag rules out only the other scheme's value, so anything besides 0 and 1 turns both on.
void CameraControl::updateMovingControls() {
  const int m = readSetting("moving");
  enableMouseControls = m != 1;
  enableKeyboardControls = m != 0;
}

void CameraControl::clearOpenedWindow() {
  openedWindow = nullptr;
  // Emptying the slot at once offers it to the tower panel, which takes it if it is still on
  // screen.
  updateOpenedWindow();
}

void CameraControl::updateOpenedWindow() {
  if (!openedWindow && shown(towerInfoPanel)) openedWindow = towerInfoPanel.get();
}

bool CameraControl::IsPointerOverUIObject() const { return engine::world().input().isPointerOverUI(); }

bool CameraControl::panelShown() const { return shown(towerInfoPanel); }

// Dividing by the canvas scale makes a drag count the same at any resolution: at a scale of 2, 100
// pixels become 50 and then 5.
engine::Vec2 CameraControl::mouseAxes(const engine::InputState& in) const {
  return in.mouseDelta() / engine::ui::canvasScaleFor(in.screenSize()) * kMouseAxisScale;
}

void CameraControl::Update() {
  // The camera is tested here once; zoom, movement and rotation use it without a test.
  if (Base::gameIsEnded || engine::Platform::isAndroid() || !camera) return;
  const engine::InputState& in = engine::world().input();
  // Real frame time: the camera keeps its pace whatever the game's speed, also while paused, and
  // a short press stays short at twenty times the speed.
  const float dt = engine::Time::unscaledDeltaTime();
  zoom(in, dt);
  movement(in, dt);
  rotation(in, dt);
  shortcuts(in);
}

void CameraControl::zoom(const engine::InputState& in, float dt) {
  float a = 0.0f;
  if (enableMouseControls) a += in.scrollDelta() * kMouseAxisScale;
  if (enableKeyboardControls) {
    // Plus and keypad Plus reach the engine as one key with Equals.
    if (in.getKey(engine::Key::plus)) a += keyboardZoomSpeed * dt;
    if (in.getKey(engine::Key::minus)) a -= keyboardZoomSpeed * dt;
  }
  if (a == 0.0f) return;
  engine::Transform* t = camera->transform();
  const engine::Vec3 p = t->position();
  // Scales the offset from rotatePoint by 1 - a. One wheel notch gives a = 0.1, so a camera 20
  // units away comes to 18.
  const engine::Vec3 next = rotatePoint + (1.0f - a) * (p - rotatePoint);
  const float startHeight = cameraStartPosition.y;
  // A step that would cross a limit is dropped whole, not shortened. With the default bounds and a
  // start height of 12 the range is up to 22, and the floor of 1 applies before the lower bound of
  // -3.
  if (next.y > startHeight + CameraUpperHeightBound || next.y < startHeight - CameraLowerHeightBound || next.y <= 1.0f) {
    return;
  }
  t->setPosition(next);
}

// Adds the mouse drag and the keys into one offset, so both can act in a frame and the bounds are
// applied once.
void CameraControl::movement(const engine::InputState& in, float dt) {
  engine::Transform* t = camera->transform();
  engine::Vec3 m(0.0f);
  bool dragged = false;
  if (enableMouseControls && in.getMouseButton(0) && isPanAllowed && !IsPointerOverUIObject() &&
      enableMouseClickToMove) {
    timer += dt;
    // A press shorter than the hold time stays a click and moves nothing. Running onto the
    // interface mid-drag resets the timer, so the hold starts over.
    if (timer >= kPanHoldSeconds) {
      isMoving = true;
      const engine::Vec2 axes = mouseAxes(in);
      // The minus signs make the ground follow the cursor: a drag to the right moves the camera
      // left. An axis value of 5 gives 1.5 units.
      m += -0.3f * axes.x * t->right() + -0.3f * axes.y * t->forward();
      dragged = true;
    }
  } else {
    timer = 0.0f;
  }
  engine::Vec3 k(0.0f);
  if (enableKeyboardControls) {
    if (in.getKey(engine::Key::w)) k += t->forward();
    if (in.getKey(engine::Key::s)) k -= t->forward();
    if (in.getKey(engine::Key::a)) k -= t->right();
    if (in.getKey(engine::Key::d)) k += t->right();
  }
  // Opposite keys cancel to zero and count as no key at all.
  if (k != engine::Vec3(0.0f)) {
    isMoving = true;
    // Dividing by the length keeps a diagonal such as W with D from being faster than one key.
    const float length = glm::length(k);
    // Forward keeps its downward part, so W and S move slower over the ground than A and D.
    if (length > 1e-5f) m += k / length * keyboardMoveSpeed * dt;
  } else if (!dragged) {
    isMoving = false;
    return;
  }
  // A held but still mouse ends here with isMoving on, and the position isn't rewritten.
  if (m == engine::Vec3(0.0f)) return;
  const engine::Vec3 p = t->position();
  // Only panning holds the camera inside the bounds; a zoom or a turn may leave them.
  t->setPosition({std::clamp(p.x + m.x, minX, maxX), p.y, std::clamp(p.z + m.z, minZ, maxZ)});
}

void CameraControl::rotation(const engine::InputState& in, float dt) {
  engine::Transform* t = camera->transform();
  float angle = 0.0f;
  bool rotating = false;
  engine::Vec3 pivot(0.0f);
  if (enableMouseControls && in.getMouseButton(1)) {
    // With the axis scale of 0.1 this is one degree for each pixel of the 1280 x 720 view.
    angle = 10.0f * mouseAxes(in).x;
    engine::RaycastHit hit;
    // Only the first hit of a press is kept. Taking a new one every frame would let the pivot
    // slide with the turning view.
    if (engine::Physics::raycast(camera->screenPointToRay(in.mousePosition()), hit) && isUnsetPoint(mainRotatePoint)) {
      mainRotatePoint = hit.point;
    }
    pivot = mainRotatePoint;
    rotating = true;
  } else {
    mainRotatePoint = engine::Vec3(0.0f);
  }
  // With the tower panel open, Q and E belong to the evolution buttons in shortcuts.
  if (enableKeyboardControls && !panelShown()) {
    const bool e = in.getKey(engine::Key::e);
    const bool q = in.getKey(engine::Key::q);
    if (e) angle -= keyboardRotationSpeed * dt;
    if (q) angle += keyboardRotationSpeed * dt;
    if (e || q) {
      // The pivot is taken once per key press, from the middle of the screen. If the ray hits
      // nothing, a point 10 units ahead serves, so the keys can turn over empty space where the
      // mouse cannot.
      if (isUnsetPoint(keyboardRotatePoint)) {
        const engine::Vec2 size = in.screenSize();
        const engine::Vec2 centre(std::floor(size.x / 2.0f), std::floor(size.y / 2.0f));
        engine::RaycastHit hit;
        keyboardRotatePoint = engine::Physics::raycast(camera->screenPointToRay(centre), hit)
                                  ? hit.point
                                  : t->position() + 10.0f * t->forward();
      }
      // With the right button and a key held together the angles add up, but the keys' pivot is
      // used.
      pivot = keyboardRotatePoint;
      rotating = true;
    } else {
      keyboardRotatePoint = engine::Vec3(0.0f);
    }
  }
  // Q and E together cancel to an angle of 0, and a mouse ray that has hit nothing leaves the
  // pivot unset.
  if (!rotating || angle == 0.0f || isUnsetPoint(pivot)) return;
  t->rotateAround(pivot, engine::Vec3(0.0f, 1.0f, 0.0f), angle);
}

void CameraControl::shortcuts(const engine::InputState& in) {
  if (in.getKeyDown(engine::Key::escape)) escape();
  if (tutorialRunning()) return;
  if (in.getKeyDown(engine::Key::tab)) toggleShop();
  const int count = static_cast<int>(categoryBtns.size());
  if (count > 0) {
    // The choice wraps round: with four categories, left from 0 goes to 3 and right from 3 goes to
    // 0.
    if (in.getKeyDown(engine::Key::left)) chooseCategory(categoryId - 1 < 0 ? count - 1 : categoryId - 1);
    if (in.getKeyDown(engine::Key::right)) chooseCategory(categoryId + 1 >= count ? 0 : categoryId + 1);
    constexpr engine::Key kDigits[] = {engine::Key::alpha1, engine::Key::alpha2, engine::Key::alpha3,
                                       engine::Key::alpha4};
    for (int i = 0; i < 4 && i < count; ++i) {
      if (in.getKeyDown(kDigits[i])) chooseCategory(i);
    }
  }
  if (!panelShown()) return;
  if (in.getKeyDown(engine::Key::q) && !shown(evolution1blck) && shown(evolution1Obj)) click(evolutionBtn1);
  if (in.getKeyDown(engine::Key::e) && !shown(evolution2blck) && shown(evolution2Obj)) click(evolutionBtn2);
  if (in.getKeyDown(engine::Key::z)) click(atckBtn);
  if (in.getKeyDown(engine::Key::x)) click(spdBtn);
  if (in.getKeyDown(engine::Key::c)) click(rngBtn);
}

// One press does one thing, in this order: discard a placement, close the opened window, toggle
// the pause. During the tutorial, before the base is generated and while the shop or the air mover
// is moving, it does nothing.
void CameraControl::escape() {
  if (tutorialRunning()) return;
  if (!Base::Instance || !Base::Instance->isGenerated) return;
  if (Shop::Instance && Shop::Instance->moverIsMoving) return;
  if (Upgrades::Instance && Upgrades::Instance->airMoverInAction) return;
  if (TowerPlacement::Instance && TowerPlacement::Instance->isPlacing) {
    // A tower being moved has no shop purchase behind it: throwing it away would lose it.
    if (TowerPlacement::Instance->currentBlueprint) {
      // The button is preferred so that its other listeners run too; the direct call stands in
      // when none is assigned.
      if (discardPlacementBtn) {
        click(discardPlacementBtn);
      } else {
        TowerPlacement::Instance->discardPlacement();
      }
    }
    return;
  }
  if (openedWindow) {
    openedWindow->setActive(false);
    openedWindow = nullptr;
    // A tower panel under the closed window takes the slot, so the next Escape closes it and the
    // one after that pauses.
    updateOpenedWindow();
    return;
  }
  // A time scale of 0 means already paused, so the same key then hides the pause screen and
  // resumes.
  const bool running = engine::world().time().timeScale != 0.0f;
  show(pauseScreen, running);
  if (gameSpeedup::Instance) gameSpeedup::Instance->Pause(running);
}

void CameraControl::toggleShop() {
  // The open button is visible only while the shop is shut, so its state tells which way to slide.
  const bool open = shown(openShopBtn);
  show(openShopBtn, !open);
  show(closeShopBtn, open);
  if (moveElementScript) moveElementScript->move(open);
}

void CameraControl::chooseCategory(int index) {
  if (index < 0 || index >= static_cast<int>(categoryBtns.size())) return;
  // Remembered for clicks made by keys, so that the arrows go on from the last digit or arrow
  // choice.
  categoryId = index;
  click(categoryBtns[static_cast<std::size_t>(index)]);
}

void CameraControl::dumpFields(engine::Json& out) const {
  out["enabled"] = enabled();
  out["isPanAllowed"] = isPanAllowed;
  out["enableMouseControls"] = enableMouseControls;
  out["enableKeyboardControls"] = enableKeyboardControls;
  out["enableMouseClickToMove"] = enableMouseClickToMove;
  out["timer"] = timer;
  out["categoryId"] = categoryId;
  out["openedWindow"] = openedWindow ? engine::Json(openedWindow->name()) : engine::Json(nullptr);
  out["bounds"] = engine::Json::array({minX, maxX, minZ, maxZ});
  out["heightBounds"] = engine::Json::array({CameraUpperHeightBound, CameraLowerHeightBound});
  out["cameraStartPosition"] = vec3Json(cameraStartPosition);
  out["mainRotatePoint"] = vec3Json(mainRotatePoint);
  out["keyboardRotatePoint"] = vec3Json(keyboardRotatePoint);
  if (camera) {
    out["cameraPosition"] = vec3Json(camera->transform()->position());
    out["cameraYaw"] = camera->transform()->eulerAngles().y;
  }
}

}  // namespace game
