// The tower card draw; for now only the entry the battle calls at its ready step.
#pragma once

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene.
class rogueManager : public engine::Component {
 public:
  static rogueManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  void drawCards(int kind);
};

}  // namespace game
