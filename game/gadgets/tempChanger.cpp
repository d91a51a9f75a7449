/*
 * Adds a tower's shift to the shared temperature once per placement and subtracts the same amount
 * on Sell. Three flags order this: one marks the shift as standing, one holds off a new shift
 * until the tower is lifted, and one limits the laboratory's doubling to a single time.
 */
#include "game/gadgets/tempChanger.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"

namespace game {
namespace {

constexpr int kPlacedXp = 10;

}  // namespace

void tempChanger::Start() { TB_ = gameObject()->getComponent<TowerBehaviour>(); }

// The shift's sign must match the upgrade: -3 becomes -6 with the cold one and stays -3 with only
// the hot one. The flag is set even when there is no laboratory, so the amount is settled at the
// first call.
void tempChanger::doubleByLaboratory() {
  if (doubled_) return;
  doubled_ = true;
  const laboratory* lab = laboratory::Instance;
  if (!lab) return;
  if ((lab->tempHotUpgrade && temperatureChange > 0) || (lab->tempColdUpgrade && temperatureChange < 0)) {
    temperatureChange = engine::saturatingAdd(temperatureChange, temperatureChange);
  }
}

void tempChanger::Update() {
  if (!TB_) return;
  // Taken back: a sold tower stands on for its last half second, a moved one is lifted first.
  if (takenBack_) {
    // Without this wait the next frame would find the tower still placed and add the shift again.
    takenBack_ = TB_->isPlaced;
    return;
  }
  if (applied_ || !TB_->isPlaced) return;
  // Doubling comes before the shift is added, so Sell later subtracts exactly the amount that went
  // in.
  doubleByLaboratory();
  applied_ = true;
  if (enviroment* env = enviroment::Instance) env->temperature = engine::saturatingAdd(env->temperature, temperatureChange);
  // A moved tower shifts the temperature again but earns its XP only once.
  if (xpGiven_) return;
  xpGiven_ = true;
  if (savingTowerXp* store = savingTowerXp::Instance) {
    auto kind = store->towersXp.find("Temperature");
    if (kind != store->towersXp.end()) kind->second = engine::saturatingAdd(kind->second, kPlacedXp);
  }
}

void tempChanger::restored() {
  doubleByLaboratory();
  applied_ = true;
  xpGiven_ = true;
}

void tempChanger::Sell() {
  if (!applied_) return;
  applied_ = false;
  takenBack_ = true;
  if (enviroment* env = enviroment::Instance) {
    // Widening before the negation keeps even the lowest int from overflowing.
    env->temperature = engine::saturatingAdd(env->temperature, -static_cast<std::int64_t>(temperatureChange));
  }
}

void tempChanger::dumpFields(engine::Json& out) const { out["temperatureChange"] = temperatureChange; }

}  // namespace game
