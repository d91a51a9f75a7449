/*
 * Ties a placeable area to the life of its trench and keeps the list of towers standing on it.
 * Trigger events fill and empty the list, Update follows the trench frame by frame, and destroy
 * takes the listed towers down when called. A tower is added only while the trench still names
 * this area as its own; leaving the list has no such condition.
 */
#include "game/gadgets/trenchPlaceableArea.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

bool trenchPlaceableArea::owned() const {
  const TowerBehaviour* trench = towerBehaviourScript.get();
  return trench && trench->placeableArea == gameObject();
}

void trenchPlaceableArea::Update() {
  TowerBehaviour* trench = towerBehaviourScript.get();
  if (!trench || trench->gameObject()->isDestroyed()) {
    engine::destroy(gameObject());
    return;
  }
  // Once the trench stands, the area stays where it was put: a later move of the trench by the
  // tower move takes a new area with it only through a new placement.
  if (!detached_ && trench->placedOnMap()) {
    detached_ = true;
    transform()->setParent(nullptr, true);
  }
}

void trenchPlaceableArea::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (!owned() || !go->getComponent<TowerBehaviour>()) return;
  // The trench is a tower too, so without this check it could be listed among the towers that
  // destroy removes.
  if (go == towerBehaviourScript->gameObject()) return;
  placeableAreaTowersPlaced.emplace_back(go);
}

// Removes one entry per exit, so a tower listed for two colliders stays listed until both have
// left.
void trenchPlaceableArea::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  for (auto it = placeableAreaTowersPlaced.begin(); it != placeableAreaTowersPlaced.end(); ++it) {
    if (it->get() == go) {
      placeableAreaTowersPlaced.erase(it);
      return;
    }
  }
}

void trenchPlaceableArea::destroy() {
  for (const auto& listed : placeableAreaTowersPlaced) {
    engine::GameObject* go = listed.get();
    // The list may hold entries whose tower has since gone; they are passed over.
    if (!go || go->isDestroyed()) continue;
    const auto* behaviour = go->getComponent<TowerBehaviour>();
    if (behaviour && behaviour->isPlaced) engine::destroy(go);
  }
}

void trenchPlaceableArea::dumpFields(engine::Json& out) const {
  engine::Json ids = engine::Json::array();
  for (const auto& t : placeableAreaTowersPlaced) ids.push_back(t.get() ? t->instanceId() : 0);
  out["placeableAreaTowersPlaced"] = std::move(ids);
}

}  // namespace game
