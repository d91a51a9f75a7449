#include "game/environment/weather.h"

namespace game {

weather* weather::Instance = nullptr;

void weather::Awake() { Instance = this; }

void weather::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void weather::Sandstorm(bool /*state*/) {}

void weather::storm(bool /*state*/) {}

}  // namespace game
