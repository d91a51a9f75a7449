// A menu screen's walkthrough: the first time its screen opens, overlays shown one by one, each
// lifting the control it talks about above the overlay. Its done flag is the preference named
// after the walkthrough.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class screenTutorialPart;

// On the screen's walkthrough object; every showing of the screen (its OnEnable) starts it
// unless it is done.
class screenTutorial : public engine::Component {
 public:
  // The walkthrough that waits for a profile with a win.
  static constexpr const char* kLevelingPopUp = "Leveling Pop-up";

  std::string tutorialName;
  std::vector<engine::GameObject*> parts;
  int curPart = 0;
  bool isCompleted = false;

  void OnEnable() override;
  void dumpFields(engine::Json& out) const override;

  // Seeds and reads the done flag, then shows the current step unless done.
  void begin();
  // Hides the shown step and shows the next; after the last the walkthrough is done. Nothing
  // once it is done.
  void nextStep();

 private:
  screenTutorialPart* part(int index) const;
};

// One step: an overlay object whose button passes it.
class screenTutorialPart : public engine::Component {
 public:
  // Waits after the step's button puts the lifted control back.
  static constexpr double kReturnWait = 0.2;

  screenTutorial* linkedTutorial = nullptr;
  bool isTutorial = false;
  engine::GameObject* bringOnTop = nullptr;
  float bringOnTopDelay = 0.0f;
  engine::Transform* tempParent = nullptr;
  int parentPos = 0;
  float timerToShowObj = 0.0f;
  engine::GameObject* objToShow = nullptr;
  engine::Transform* _parent = nullptr;
  engine::GameObject* objToDisable = nullptr;
  engine::GameObject* objToEnable = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void dumpFields(engine::Json& out) const override;

  // The step's button.
  void stepCompleted();
  // Puts the lifted control back and hides the step.
  void returnObjAndDisable();
  // Puts the lifted control back under its parent at its place; cancels a lift still waiting.
  void returnLifted();
  bool lifted() const { return lifted_; }

 private:
  engine::Routine lift();
  engine::Routine showLater();
  engine::Routine advanceLater();
  engine::RoutineHandle liftRoutine_{};
  // Watch the lifted control and its old parent: either may go before the step (a scene ends).
  engine::Ref<engine::GameObject> liftedObject_;
  engine::Ref<engine::GameObject> parentObject_;
  bool lifted_ = false;
  bool advancing_ = false;
};

}  // namespace game
