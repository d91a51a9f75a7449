/*
 * Handles each contact of a bolt's trigger: an enemy takes fixed damage, while a tower goes
 * through the clean-up of the gadget components it carries and is then destroyed. Both branches
 * enter the target in `struck_` before acting on it, so a further collider of the same target
 * returns early. The clean-up calls come before engine::destroy, while the components can still be
 * reached through the object.
 */
#include "game/environment/lightning.h"

#include <algorithm>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyHealth.h"
#include "game/environment/hazardRemoval.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/submarine.h"
#include "game/gadgets/tempChanger.h"
#include "game/gadgets/trainingBase.h"
#include "game/gadgets/trenchPlaceableArea.h"
#include "game/gadgets/weatherControl.h"
#include "game/placement/smartSnapping.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

namespace {
// Passed to takeDamage once per enemy and bolt: an enemy touched by three colliders gets 50, not
// 150.
constexpr float kBoltDamage = 50.0f;
}  // namespace

void lightning::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (go->compareTag("Enemy")) {
    EnemyHealth* enemy = go->getComponentInParent<EnemyHealth>();
    // The key is the object holding EnemyHealth, not the one that was hit, so colliders on
    // different children count as one enemy.
    if (!enemy || std::find(struck_.begin(), struck_.end(), enemy->gameObject()) != struck_.end()) return;
    struck_.push_back(enemy->gameObject());
    enemy->takeDamage(kBoltDamage, "Weather", "weather", 0.0f);
    return;
  }
  // Weather-control towers call the storm down; it never strikes them.
  if (go->layer() != kTowerLayer || go->getComponent<weatherControl>()) return;
  if (awaitingRemoval(*go) || std::find(struck_.begin(), struck_.end(), go) != struck_.end()) return;
  // Recorded before the placement test below: a tower first touched while unplaced is not struck
  // by this bolt later.
  struck_.push_back(go);
  // An earthquake tower is stopped even before it is placed.
  if (earthquake* quake = go->getComponent<earthquake>()) {
    quake->beforeDestroy();
    quake->DisableShaking();
  }
  TowerBehaviour* tower = go->getComponent<TowerBehaviour>();
  if (!tower || !tower->placedOnMap()) return;
  if (submarine* sub = go->getComponent<submarine>()) sub->destroy();
  if (tower->isTrench && tower->placeableArea) {
    trenchPlaceableAreaScript = tower->placeableArea->getComponent<trenchPlaceableArea>();
    if (trenchPlaceableAreaScript) trenchPlaceableAreaScript->destroy();
  }
  if (go->getComponent<cataclysmCollector>() && Shop::Instance) Shop::Instance->cataCollectorImage(true);
  // The pointer is kept after the sale because it also picks the delay of the final destroy.
  trainingBase* training = go->getComponent<trainingBase>();
  if (training) training->sell();
  if (tempChanger* changer = go->getComponent<tempChanger>()) changer->Sell();
  // A training base's next tick must still take its boosts back.
  engine::destroy(go, training ? 0.5 : 0.0);
}

}  // namespace game
