/*
 * Runs a walkthrough of overlay steps and stores its completion as a preference. begin() activates
 * the first part, and a part's OnEnable then schedules the lift of its control and the showing of
 * a further object. The step's button leads to stepCompleted(), which returns a lifted control,
 * waits briefly and calls nextStep() to hide this part and show the next. Hiding a part runs its
 * OnDisable, which returns a control still lifted, so every way of closing a step passes through
 * returnLifted().
 */
#include "game/tutorial/screenTutorial.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/ui/rectTransform.h"
#include "game/progression/levels.h"

namespace game {
namespace {

// An interface control keeps its place and size on the screen as it changes parent; any other
// object keeps its world place.
void reparentInPlace(engine::GameObject* object, engine::Transform* parent) {
  auto* rect = object->getComponent<engine::ui::RectTransform>();
  auto* parentRect = parent ? parent->gameObject()->getComponent<engine::ui::RectTransform>() : nullptr;
  // A null parent, or one without a RectTransform, sends even an interface control down the plain
  // transform path.
  if (rect && parentRect) {
    rect->setParent(parentRect, true);
  } else {
    object->transform()->setParent(parent, true);
  }
}

}  // namespace

// --- the walkthrough -----------------------------------------------------------------------------

void screenTutorial::OnEnable() { begin(); }

screenTutorialPart* screenTutorial::part(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) return nullptr;
  engine::GameObject* go = parts[static_cast<std::size_t>(index)];
  return go ? go->getComponent<screenTutorialPart>() : nullptr;
}

void screenTutorial::begin() {
  if (tutorialName.empty()) return;
  if (!engine::Prefs::hasKey(tutorialName)) engine::Prefs::setInt(tutorialName, 0);
  isCompleted = engine::Prefs::getInt(tutorialName) != 0;
  if (isCompleted) return;
  // Leaves without marking anything done, so each later opening of the screen tests the wins
  // again.
  if (tutorialName == kLevelingPopUp && !(levels::Instance && levels::Instance->wins >= 1)) return;
  // Shown again, the walkthrough shows its first step and keeps its place.
  if (!parts.empty() && parts[0]) parts[0]->setActive(true);
}

void screenTutorial::nextStep() {
  if (isCompleted) return;
  if (curPart >= 0 && static_cast<std::size_t>(curPart) < parts.size()) {
    engine::GameObject* shown = parts[static_cast<std::size_t>(curPart)];
    if (shown && shown->activeSelf()) shown->setActive(false);
  }
  ++curPart;
  // Past the last part the walkthrough is done: with three parts, curPart goes from 2 to 3 and the
  // flag is saved. A null entry still takes up a step, with nothing to show for it.
  if (static_cast<std::size_t>(curPart) < parts.size()) {
    if (engine::GameObject* next = parts[static_cast<std::size_t>(curPart)]) next->setActive(true);
    return;
  }
  isCompleted = true;
  engine::Prefs::setInt(tutorialName, 1);
}

void screenTutorial::dumpFields(engine::Json& out) const {
  out["tutorialName"] = tutorialName;
  out["curPart"] = curPart;
  out["isCompleted"] = isCompleted;
  engine::Json shown = engine::Json::array();
  for (engine::GameObject* p : parts) shown.push_back(p && p->activeSelf());
  out["stepsShown"] = shown;
}

// --- a step --------------------------------------------------------------------------------------

void screenTutorialPart::OnEnable() {
  // Fixed at the moment of showing; OnDisable and stepCompleted() go by this copy, so the step
  // closes under the same answer it opened with.
  isTutorial = linkedTutorial && !linkedTutorial->isCompleted;
  if (!isTutorial) return;
  // A step shown again must accept its button even if its last showing ended before advanceLater()
  // cleared this.
  advancing_ = false;
  if (bringOnTop) liftRoutine_ = startRoutine(lift());
  if (objToShow) startRoutine(showLater());
}

void screenTutorialPart::OnDisable() {
  // Left under the overlay, the lifted control would vanish with it.
  returnLifted();
  if (!isTutorial) return;
  if (objToDisable) objToDisable->setActive(false);
  if (objToEnable) objToEnable->setActive(true);
}

engine::Routine screenTutorialPart::lift() {
  if (bringOnTopDelay > 0.0f) co_await engine::wait(bringOnTopDelay);
  // The wait is over, so returnLifted() has no pending lift left to stop.
  liftRoutine_ = {};
  if (!bringOnTop) co_return;
  engine::Transform* t = bringOnTop->transform();
  // Parent and sibling index have to be read before the move, which changes both.
  _parent = t->parent();
  parentPos = t->siblingIndex();
  liftedObject_ = engine::Ref<engine::GameObject>(bringOnTop);
  parentObject_ = engine::Ref<engine::GameObject>(_parent ? _parent->gameObject() : nullptr);
  reparentInPlace(bringOnTop, tempParent ? tempParent : transform());
  lifted_ = true;
}

engine::Routine screenTutorialPart::showLater() {
  co_await engine::wait(timerToShowObj);
  if (objToShow) objToShow->setActive(true);
}

void screenTutorialPart::returnLifted() {
  // A lift still waiting is stopped first; otherwise it would raise the control after its step had
  // closed.
  if (liftRoutine_) {
    stopRoutine(liftRoutine_);
    liftRoutine_ = {};
  }
  if (!lifted_) return;
  // Cleared before the checks, so the second call, from OnDisable after stepCompleted(), does
  // nothing.
  lifted_ = false;
  engine::GameObject* control = liftedObject_.get();
  if (!control || control != bringOnTop || control->isDestroyed()) return;
  engine::GameObject* parent = parentObject_.get();
  // A null _parent means the control had no parent and may go back there; a parent that existed
  // but is gone leaves the control where it is.
  if (_parent && (!parent || parent->isDestroyed())) return;
  reparentInPlace(bringOnTop, _parent);
  // Set after the reparenting, as the index counts among the old parent's children.
  bringOnTop->transform()->setSiblingIndex(parentPos);
}

void screenTutorialPart::stepCompleted() {
  // Presses during the wait in advanceLater() are ignored; each would otherwise advance the
  // walkthrough by another step.
  if (!isTutorial || advancing_) return;
  if (lifted_) {
    returnLifted();
    advancing_ = true;
    startRoutine(advanceLater());
    return;
  }
  if (linkedTutorial) linkedTutorial->nextStep();
}

engine::Routine screenTutorialPart::advanceLater() {
  co_await engine::wait(kReturnWait);
  advancing_ = false;
  if (linkedTutorial) linkedTutorial->nextStep();
}

void screenTutorialPart::returnObjAndDisable() {
  returnLifted();
  gameObject()->setActive(false);
}

void screenTutorialPart::dumpFields(engine::Json& out) const {
  out["isTutorial"] = isTutorial;
  out["lifted"] = lifted_;
}

}  // namespace game
