/*
 * Jitters a map block around a stored rest position and, while a hazardous shake is counted, tears
 * down placed towers that touch its trigger. startShake raises the flag and starts a loop, the
 * loop moves the block while the flag holds, and the trigger callbacks read that flag together
 * with the counter. `startPosition` has to be right before the first shake, because every offset
 * is taken from it.
 */
#include "game/environment/shaking.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/record.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/environment/hazardRemoval.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/submarine.h"
#include "game/gadgets/tempChanger.h"
#include "game/gadgets/trainingBase.h"
#include "game/gadgets/trenchPlaceableArea.h"
#include "game/gadgets/weatherControl.h"
#include "game/generation/levelGenerator.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

void shaking::Start() {
  // A continued run's map loader has put the saved rest position in place.
  const bool continuedRun = levelGenerator::Instance && levelGenerator::Instance->isLoadedLevel;
  // Reading the present position in a continued run would overwrite the restored one.
  if (!continuedRun) startPosition = transform()->position();
}

void shaking::startShake(bool hazardous) {
  isShaking = true;
  // The count is lowered nowhere but in stopShake, so a harmless shake started later does not make
  // the block harmless again.
  if (hazardous) ++hazardousShakes;
  startRoutine(shakeLoop());
}

void shaking::stopShake() {
  isShaking = false;
  hazardousShakes = 0;
  // The loops read the flag only when they wake, up to 0.05 s later at the default speed, so the
  // block is put back here and not by them.
  transform()->setPosition(startPosition);
}

engine::Routine shaking::shakeLoop() {
  while (isShaking) {
    const float x = engine::Random::range(-amount, amount);
    const float y = engine::Random::range(-amount, amount);
    const float z = engine::Random::range(-amount, amount);
    // Offsets start from the rest position, not the current one, so they do not add up: by default
    // the block stays within 0.07 on each axis, even with several loops running.
    transform()->setPosition(startPosition + engine::Vec3(x, y, z));
    // A speed of 20 gives 0.05 s between jumps; `speed` must stay above 0.
    co_await engine::wait(1.0 / static_cast<double>(speed));
  }
}

void shaking::OnTriggerEnter(engine::Collider& other) { hazard(other); }
// A tower already in contact when the shaking begins gets no new enter event, so staying contacts
// are tested too.
void shaking::OnTriggerStay(engine::Collider& other) { hazard(other); }

void shaking::hazard(engine::Collider& other) {
  if (!isShaking || hazardousShakes == 0) return;
  engine::GameObject* go = other.gameObject();
  // Staying contacts can report a training base again during its half second before removal;
  // skipping it keeps the sale from running twice.
  if (go->layer() != TARGET_LAYER || awaitingRemoval(*go)) return;
  // The earthquake tower shakes the ground it stands on; the base is no tower.
  if (go->getComponent<earthquake>()) return;
  towerBehaviourScript = go->getComponent<TowerBehaviour>();
  if (!towerBehaviourScript || !towerBehaviourScript->placedOnMap()) return;
  submarineScript = go->getComponent<submarine>();
  if (submarineScript) submarineScript->destroy();
  if (towerBehaviourScript->isTrench && towerBehaviourScript->placeableArea) {
    if (auto* area = towerBehaviourScript->placeableArea->getComponent<trenchPlaceableArea>()) area->destroy();
  }
  Shop* shop = Shop::Instance;
  if (go->getComponent<cataclysmCollector>() && shop) shop->cataCollectorImage(true);
  trainingBase* training = go->getComponent<trainingBase>();
  if (training) training->sell();
  if (tempChanger* changer = go->getComponent<tempChanger>()) changer->Sell();
  if (weatherControl* control = go->getComponent<weatherControl>()) {
    // Only the shop's picture depends on a shop being there; the control is disabled either way.
    if (shop) shop->weatherImage(true);
    control->disable();
  }
  // A training base's next tick must still take its boosts back.
  engine::destroy(go, training ? 0.5 : 0.0);
}

void shaking::dumpFields(engine::Json& out) const {
  out["isShaking"] = isShaking;
  // As the dump writes positions.
  out["startPosition"] = engine::Json::array({engine::floatForJson(startPosition.x), engine::floatForJson(startPosition.y),
                                              engine::floatForJson(startPosition.z)});
}

}  // namespace game
