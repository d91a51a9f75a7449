/*
 * Runs a shield from a 2 s tick: a tick either marks the towers in reach and counts the upkeep,
 * or, when the run is out of money, takes both back. The base class holds this flow, while the
 * derived classes supply the tower flag, the wave sum and the rule for an upkeep of 0.
 * `towersInRange` and `priceSent` remember what was given out, so that OnDestroy can undo it.
 */
#include "game/gadgets/upkeepShield.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/enemies/waveGenerator.h"
#include "game/placement/RangeVisualizer.h"
#include "game/run/playerStats.h"
#include "game/towers/TowerBehaviour.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {

// More towers than fit in a shield's reach.
constexpr std::size_t kMostHits = 64;
// Degrees a second: one turn in 6 s.
constexpr float kFanSpeed = 60.0f;

}  // namespace

void upkeepShield::Start() {
  if (auto* indicator = gameObject()->getComponent<RangeVisualizer>()) indicator->range = radius;
  TB = gameObject()->getComponent<TowerBehaviour>();
  towersInRange.reserve(16);
  hits_.resize(kMostHits);
  invokeRepeating("customUpdate", 0.0, 2.0, [this] { customUpdate(); });
}

// Changes the sum only when the state changes: with a cost of 50, the first true adds 50, a second
// true returns at once, and false takes the 50 off again.
void upkeepShield::count(bool on) {
  if (priceSent == on) return;
  priceSent = on;
  waveGenerator* waves = waveGenerator::Instance;
  if (!waves) return;
  std::int32_t& sum = waves->*costs();
  sum = engine::saturatingAdd(sum, on ? std::int64_t{costPerWave} : -std::int64_t{costPerWave});
}

void upkeepShield::unmarkAll() {
  for (const auto& tower : towersInRange) {
    if (tower) tower.get()->*mark() = false;
  }
  towersInRange.clear();
}

void upkeepShield::customUpdate() {
  if (!TB || !TB->isPlaced) return;
  tick();
  // With an upkeep of 0 the temperature shield goes on shielding without money, while the
  // reflector stops even then.
  if (playerStats::money <= 0 && (costPerWave > 0 || brokeWithoutCost())) {
    unmarkAll();
    count(false);
    return;
  }
  count(true);
  const int found = engine::Physics::overlapSphere(transform()->position(), radius, hits_);
  for (int i = 0; i < found; ++i) {
    engine::GameObject* go = hits_[static_cast<std::size_t>(i)]->gameObject();
    if (!go->compareTag("tower") || go->isDestroyed()) continue;
    auto* behaviour = go->getComponent<TowerBehaviour>();
    if (!behaviour) continue;
    // Set on every tick, even for a tower already listed, because another shield of the same kind
    // clears this shared flag when it unmarks.
    behaviour->*mark() = true;
    if (std::find(towersInRange.begin(), towersInRange.end(), behaviour) == towersInRange.end()) {
      towersInRange.emplace_back(behaviour);
    }
  }
}

void upkeepShield::OnDestroy() {
  unmarkAll();
  count(false);
}

void upkeepShield::dumpFields(engine::Json& out) const {
  out["costPerWave"] = costPerWave;
  out["priceSent"] = priceSent;
  out["towersInRange"] = towersInRange.size();
}

bool TowerBehaviour::*autoTemp::mark() const { return &TowerBehaviour::tempShielded; }
std::int32_t waveGenerator::*autoTemp::costs() const { return &waveGenerator::tempCosts; }

void autoTemp::Update() {
  // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
  // turns the fan 1.2°.
  if (fan) fan->transform()->rotate(engine::Vec3(0.0f, 1.0f, 0.0f), kFanSpeed * engine::Time::deltaTime());
}

void autoTemp::tick() {
  if (particles) particles->setActive(readSetting("ParticlesEnabled") == 1);
}

bool TowerBehaviour::*reflector::mark() const { return &TowerBehaviour::radioShielded; }
std::int32_t waveGenerator::*reflector::costs() const { return &waveGenerator::reflectorCosts; }

}  // namespace game
