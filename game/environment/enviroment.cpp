#include "game/environment/enviroment.h"

namespace game {

enviroment* enviroment::Instance = nullptr;

void enviroment::Awake() { Instance = this; }

void enviroment::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
