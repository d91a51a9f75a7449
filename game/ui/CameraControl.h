// The desktop camera of the battle; so far only the opened window, the one panel Escape closes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"

namespace game {

// Lives for one battle scene.
class CameraControl : public engine::Component {
 public:
  static CameraControl* Instance;

  // The panel opened last; a panel that has gone reads as none.
  engine::Ref<engine::GameObject> openedWindow;

  void Awake() override;
  void OnDestroy() override;

  void asignOpenedWindow(engine::GameObject* window) { openedWindow = window; }
};

}  // namespace game
