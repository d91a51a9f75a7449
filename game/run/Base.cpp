#include "game/run/Base.h"

namespace game {

Base* Base::Instance = nullptr;

void Base::Awake() { Instance = this; }

void Base::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
