#include "game/environment/laboratory.h"

#include "engine/core/math.h"

namespace game {

laboratory* laboratory::Instance = nullptr;

void laboratory::Awake() { Instance = this; }

void laboratory::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void laboratory::addRP(int amount) { RP = engine::saturatingAdd(RP, amount); }

}  // namespace game
