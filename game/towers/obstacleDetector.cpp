/*
 * Each trigger enter or stay overwrites obstacleInTheWay with whether that collider is tagged
 * ground or border, so the flag reflects the latest contact reported.
 */
#include "game/towers/obstacleDetector.h"

#include "engine/core/gameObject.h"
#include "engine/physics/collider.h"

namespace game {

namespace {
bool blocks(engine::Collider& other) {
  const engine::GameObject* go = other.gameObject();
  return go->compareTag("ground") || go->compareTag("border");
}
}  // namespace

void obstacleDetector::OnTriggerEnter(engine::Collider& other) { obstacleInTheWay = blocks(other); }
void obstacleDetector::OnTriggerStay(engine::Collider& other) { obstacleInTheWay = blocks(other); }

}  // namespace game
