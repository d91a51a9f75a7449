#include "game/environment/laboratory.h"

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

laboratory* laboratory::Instance = nullptr;

void laboratory::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void laboratory::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void laboratory::dumpFields(engine::Json& out) const {
  out["RP"] = RP;
  out["radSupLvl"] = radSupLvl;
  out["catSupLvl"] = catSupLvl;
  out["radDecAmount"] = radDecAmount;
  out["tempHotUpgrade"] = tempHotUpgrade;
  out["tempColdUpgrade"] = tempColdUpgrade;
}

void laboratory::addRP(int amount) { RP = engine::saturatingAdd(RP, amount); }

}  // namespace game
