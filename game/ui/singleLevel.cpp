/*
 * Shows the state of a level point with two overlays, each created from its template when first
 * needed and fitted to the point's box collider. Start picks the overlay by isCompleted, and
 * select switches the selection one on or off.
 */
#include "game/ui/singleLevel.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

void singleLevel::Start() {
  if (isCompleted) {
    completedLevel();
  } else {
    scale();
  }
}

void singleLevel::select(bool active) {
  isSelected = active;
  if (active) {
    // This has to come before the overlay is shown, because scale hides it. It also creates the
    // overlay if Start has not done so.
    scale();
    if (selectedObj) selectedObj->setActive(true);
  } else if (selectedObj) {
    selectedObj->setActive(false);
  }
}

// An existing overlay is refitted, not created again, so callers store the result. A missing
// template gives null, and the next call tries again.
engine::GameObject* singleLevel::fitted(engine::GameObject* overlay, const std::string& templateName) {
  if (!overlay) {
    overlay = engine::instantiate(templateName, transform());
    if (!overlay) {
      engine::logError(engine::cat("The level point '", gameObject()->name(), "' has no overlay template '",
                                   templateName, "'"));
      return nullptr;
    }
  }
  const auto* box = gameObject()->getComponent<engine::BoxCollider>();
  engine::Transform* t = overlay->transform();
  t->setLocalPosition(box ? box->center() : engine::Vec3(0.0f));
  // A box of size (2, 1, 2) gives that same local scale; without a box the overlay sits at the
  // point's origin at scale 1.
  t->setLocalScale(box ? box->size() : engine::Vec3(1.0f));
  t->setLocalRotation(engine::kQuatIdentity);
  return overlay;
}

void singleLevel::completedLevel() { completedObj = fitted(completedObj, completedObjObject); }

void singleLevel::scale() {
  selectedObj = fitted(selectedObj, selectedObjObject);
  if (selectedObj) selectedObj->setActive(false);
  scaled = true;
}

void singleLevel::checkIfCompleted() {
  if (isCompleted) completedLevel();
}

void singleLevel::dumpFields(engine::Json& out) const {
  out["isCompleted"] = isCompleted;
  out["isSelected"] = isSelected;
}

}  // namespace game
