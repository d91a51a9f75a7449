#include "game/environment/sandstormEffect.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/environment/hazardRemoval.h"
#include "game/environment/weather.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/tempChanger.h"
#include "game/gadgets/trainingBase.h"
#include "game/placement/RangeVisualizer.h"
#include "game/placement/isBlockTaken.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"

namespace game {

void sandstormEffect::Start() {
  invokeRepeating("sandstorm", 0.0, 1.0, [this] { check(); });
}

bool sandstormEffect::mountainCheck() {
  const engine::LayerMask mask = ~engine::Layers::getMask({"Ignore Raycast", "obstacle", "towerArea", "tower"});
  engine::RaycastHit hit;
  // From a hair above the foot: a tower stands exactly on the block's top, where a ray from the
  // foot itself may start on the surface and miss it.
  const engine::Vec3 from = transform()->position() + engine::Vec3(0.0f, 0.05f, 0.0f);
  lastMountainCheck_ = false;
  if (!engine::Physics::raycast(from, engine::Vec3(0.0f, -1.0f, 0.0f), hit, engine::Physics::kInfinity, mask,
                                engine::QueryTriggers::ignore)) {
    return false;
  }
  // A block a tower stands on has left the mountain layer for the occupied one: its type letter
  // still tells a mountain.
  const engine::GameObject* top = hit.gameObject();
  const isBlockTaken* block = top->getComponentInParent<isBlockTaken>();
  lastMountainCheck_ = top->layer() == RangeVisualizer::kMountainLayer || (block && block->type == "m");
  return lastMountainCheck_;
}

void sandstormEffect::check() {
  if (removing_ || awaitingRemoval(*gameObject())) return;
  const weather* w = weather::Instance;
  if (!w || !w->isSandstorm) return;
  const auto* tower = gameObject()->getComponent<TowerBehaviour>();
  if (!tower || !tower->isPlaced || !mountainCheck()) return;
  removing_ = true;
  if (gameObject()->getComponent<cataclysmCollector>() && Shop::Instance) Shop::Instance->cataCollectorImage(true);
  if (auto* training = gameObject()->getComponent<trainingBase>()) training->sell();
  if (auto* changer = gameObject()->getComponent<tempChanger>()) changer->Sell();
  // Other hazards and the sale leave a tower already on its way out alone.
  if (auto* data = gameObject()->getComponent<evolutions>()) data->leaving = true;
  startRoutine(removal());
}

engine::Routine sandstormEffect::removal() {
  co_await engine::wait(0.3);
  engine::destroy(gameObject(), 0.5);
}

void sandstormEffect::dumpFields(engine::Json& out) const { out["mountainCheck"] = lastMountainCheck_; }

}  // namespace game
