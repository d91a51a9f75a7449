// The tutorial run; so far only the flag the save system reads. Its steps join it.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene of the tutorial run.
class tutorial : public engine::Component {
 public:
  static tutorial* Instance;

  // The tutorial is being played: the run is never saved.
  bool isTutorial = false;

  void Awake() override;
  void OnDestroy() override;
};

// Whether the tutorial runs in this scene.
bool tutorialRunning();

}  // namespace game
