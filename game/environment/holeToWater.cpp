#include "game/environment/holeToWater.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/environment/enviroment.h"
#include "game/environment/terrainBlocks.h"
#include "game/environment/waterToHole.h"
#include "game/environment/weather.h"
#include "game/generation/levelGenerator.h"

namespace game {

namespace {
constexpr double kHoleLingers = 0.1;
}  // namespace

void holeToWater::Start() { parent = levelParent(); }

void holeToWater::Update() {
  const weather* sky = weather::Instance;
  const enviroment* env = enviroment::Instance;
  if (!sky || !sky->isRain || !env || env->temperature >= kBoilingPoint) return;
  placeableAreaTowersPlaced.removeAll();
  waterFill();
}

void holeToWater::OnTriggerEnter(engine::Collider& other) {
  // Contacts reach disabled components too; a disabled hole does nothing with them.
  if (!enabled()) return;
  placeableAreaTowersPlaced.enter(other);
  // A filled hole waiting for its removal is no hole any more: not even for its own new water.
  if (!once || !other.gameObject()->compareTag("water")) return;
  if (currentPlanetLook() == PlanetLook::ember) {
    if (auto* drain = other.gameObject()->getComponent<waterToHole>()) drain->destroy();
  } else {
    waterFill();
  }
}

void holeToWater::OnTriggerExit(engine::Collider& other) { placeableAreaTowersPlaced.exit(other); }

void holeToWater::waterFill() {
  if (!once) return;
  once = false;
  addTerrainBlock(water, transform()->position());
  engine::destroy(gameObject(), kHoleLingers);
}

void holeToWater::dumpFields(engine::Json& out) const { out["enabled"] = enabled(); }

}  // namespace game
