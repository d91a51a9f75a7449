#include "content/battle/cameraRig.h"

#include "content/shop/shopCategories.h"
#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "game/ui/uiAnimation.h"
#include "game/platform/AdsManager.h"
#include "game/platform/PlatformManager.h"
#include "game/towers/Upgrades.h"
#include "game/ui/CameraControl.h"
#include "game/ui/ScrollAndPinch.h"
#include "game/ui/Settings.h"

namespace content {

namespace {

// Both cameras pan the camera's position within these bounds, which hold the start position
// south of the field.
constexpr float kMinX = -18.0f, kMaxX = 18.0f, kMinZ = -34.0f, kMaxZ = -8.5f;
// Zoom limits above and below the start height; a 2x pinch from the start stays inside.
constexpr float kAbove = 10.0f, kBelow = 15.0f;
// The field's centre on the ground, where the wheel zooms toward.
const engine::Vec3 kRotatePoint{0.0f, 0.0f, 0.0f};
// The plains' top: the touch camera's ground plane.
constexpr float kGroundHeight = 0.0f;

engine::GameObject* find(const char* name) { return engine::findObjectByName(name, true); }

engine::ui::Button* buttonOf(engine::GameObject* go) {
  return go ? go->getComponent<engine::ui::Button>() : nullptr;
}

// Both cameras share the pan bounds and the zoom limits.
template <typename CameraController>
void bound(CameraController& c) {
  c.CameraUpperHeightBound = kAbove;
  c.CameraLowerHeightBound = kBelow;
  c.minX = kMinX;
  c.maxX = kMaxX;
  c.minZ = kMinZ;
  c.maxZ = kMaxZ;
}

}  // namespace

void addCameraRig() {
  engine::GameObject* rig = engine::GameObject::create("Camera Controls");
  auto* desk = rig->addComponent<game::CameraControl>();
  bound(*desk);
  desk->rotatePoint = kRotatePoint;
  desk->pauseScreen = find("Pause Screen");
  if (engine::GameObject* column = find("Shop Column")) desk->moveElementScript = column->getComponent<game::moveElement>();
  desk->openShopBtn = find("Open Shop Button");
  desk->closeShopBtn = find("Close Shop Button");
  desk->discardPlacementBtn = buttonOf(find("Discard Placement Button"));
  for (const shop::Category& c : shop::categories()) {
    if (engine::ui::Button* tab = buttonOf(find(c.tabName))) desk->categoryBtns.emplace_back(tab);
  }
  if (game::Upgrades* panel = game::Upgrades::Instance) {
    desk->towerInfoPanel = panel->panel;
    desk->evolutionBtn1 = panel->evolutionButton[0];
    desk->evolutionBtn2 = panel->evolutionButton[1];
    desk->evolution1blck = panel->evolutionLocks[0];
    desk->evolution2blck = panel->evolutionLocks[1];
    desk->evolution1Obj = panel->evolutionImageObj[0];
    desk->evolution2Obj = panel->evolutionImageObj[1];
    desk->atckBtn = panel->dmgButton;
    desk->spdBtn = panel->spdButton;
    desk->rngBtn = panel->rngButton;
  }

  engine::GameObject* ground = engine::GameObject::create("Touch Camera");
  ground->transform()->setPosition({kRotatePoint.x, kGroundHeight, kRotatePoint.z});
  auto* touch = ground->addComponent<game::ScrollAndPinch>();
  bound(*touch);

  // Set up asleep: its creation steps read the fields.
  engine::GameObject* flags = engine::GameObject::create("Platform Manager");
  flags->setActive(false);
  auto* platform = flags->addComponent<game::PlatformManager>();
  platform->isLevel = true;
  platform->adsManagerScript = game::AdsManager::Instance;
  platform->cameraMovementScript = desk;
  platform->scrollAndPinchScript = touch;
  // No control offers doubled rewards.
  platform->doubleRewardsByAd = engine::GameObject::create("Double Rewards By Ad");
  platform->doubleRewardsByAd->setActive(false);
  platform->respawnByAd = find("Respawn By Ad");
  platform->placeSystemDropdown = find("Placement Dropdown Row");
  platform->movementSystemDropdown = find("Moving Dropdown Row");
  platform->respawnAdButton = find("Respawn Ad Button");
  platform->respawnVandixButton = find("Respawn Vandix Button");
  flags->setActive(true);
}

}  // namespace content
