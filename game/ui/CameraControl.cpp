#include "game/ui/CameraControl.h"

namespace game {

CameraControl* CameraControl::Instance = nullptr;

void CameraControl::Awake() { Instance = this; }

void CameraControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
