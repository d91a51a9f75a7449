/*
 * Turns a water block into a hole once the temperature is at the boiling point. Start sets a
 * repeating check, and the trigger callbacks meanwhile keep the list of towers on the block. When
 * the check succeeds, evaporate leaves steam and a hole behind, destroys the listed towers and
 * then the water.
 */
#include "game/environment/evaporation.h"

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "game/environment/enviroment.h"
#include "game/environment/terrainBlocks.h"
#include "game/ui/audioPlayer.h"

namespace game {

namespace {
constexpr float kHoleDrop = 0.4f;
constexpr double kWaterLingers = 0.5;
}  // namespace

void evaporation::Start() {
  invokeRepeating("check", 0.0, 5.5, [this] { check(); });
}

void evaporation::OnTriggerEnter(engine::Collider& other) { placeableAreaTowersPlaced.enter(other); }
void evaporation::OnTriggerExit(engine::Collider& other) { placeableAreaTowersPlaced.exit(other); }

void evaporation::check() {
  if (!enviroment::Instance || enviroment::Instance->temperature != kBoilingPoint) return;
  // Ends the repeat first, so the block boils only once even with no parentObj to destroy.
  cancelInvoke("check");
  evaporate();
}

void evaporation::evaporate() {
  if (steamParticles) {
    steamParticles->setActive(true);
    // The cloud outlives the water it rose from.
    steamParticles->transform()->setParent(nullptr, true);
  }
  if (audioPlayer::Instance) audioPlayer::Instance->playEvaporation();
  const engine::Vec3 at = transform()->position() - engine::Vec3(0.0f, kHoleDrop, 0.0f);
  if (!steamTemplate.empty()) engine::instantiate(steamTemplate, at, engine::kQuatIdentity);
  addTerrainBlock(holeTile, at);
  placeableAreaTowersPlaced.removeAll();
  if (parentObj) engine::destroy(parentObj, kWaterLingers);
}

}  // namespace game
