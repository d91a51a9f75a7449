// Remembers whether the main menu shows its text, and replays the matching button at start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Button;
}

namespace game {

// Lives for one main menu scene; the choice itself is the preference "mainMenuText".
class mainMenuTextDisabler : public engine::Component {
 public:
  // Their click actions show and hide the menu text; the disabler only chooses which to run.
  engine::Ref<engine::ui::Button> enable;
  engine::Ref<engine::ui::Button> disable;

  void Start() override;
  // 1 shows the menu text at the next start, 0 hides it.
  void enableText(int value);
};

}  // namespace game
