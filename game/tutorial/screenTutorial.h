// A menu screen's walkthrough; so far only what the level selector's globes reach. Its steps
// and overlays join it.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Lives for one menu scene; its done flag is the profile's preference named after it.
class screenTutorial : public engine::Component {
 public:
  std::string tutorialName;
  int curPart = 0;
  bool isCompleted = false;

  // Advances the walkthrough by one step.
  void nextStep() { ++curPart; }
  void dumpFields(engine::Json& out) const override;
};

}  // namespace game
