/*
 * Tells whether a tower is already leaving the map, and keeps the list of towers in contact with a
 * block. Trigger callbacks feed enter and exit, and removeAll destroys what is listed at that
 * moment. The list holds references that can go empty, so each one is tested before use.
 */
#include "game/environment/hazardRemoval.h"

#include <algorithm>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/gadgets/trainingBase.h"
#include "game/placement/smartSnapping.h"
#include "game/towers/evolutions.h"

namespace game {

bool awaitingRemoval(const engine::GameObject& tower) {
  if (tower.isDestroyed()) return true;
  if (const evolutions* data = tower.getComponent<evolutions>(); data && data->leaving) return true;
  const trainingBase* training = tower.getComponent<trainingBase>();
  return training && training->toSell;
}

void touchingTowers::enter(const engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (go->layer() != kTowerLayer) return;
  if (std::find(towers_.begin(), towers_.end(), go) != towers_.end()) return;
  towers_.emplace_back(go);
}

void touchingTowers::exit(const engine::Collider& other) {
  const engine::GameObject* go = other.gameObject();
  // Also drops entries whose tower has since vanished, which no exit would match by pointer.
  std::erase_if(towers_, [go](const engine::Ref<engine::GameObject>& t) { return !t || t.get() == go; });
}

void touchingTowers::removeAll() {
  for (const auto& tower : towers_) {
    if (tower) engine::destroy(tower.get());
  }
  towers_.clear();
}

}  // namespace game
