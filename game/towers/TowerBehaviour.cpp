/*
 * Holds a tower's placement state and spreads the radiation freeze to its working parts. Start
 * looks up the sibling components, which may be absent, and sizes the click collider from the
 * model. While the stutter is on, a routine alternates random waits and freezes, and each change
 * goes through one function that sets the flag on every sibling found. Those siblings must
 * therefore be looked up before a freeze can reach them.
 */
#include "game/towers/TowerBehaviour.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/placement/RangeVisualizer.h"
#include "game/run/Base.h"
#include "game/towers/Targeting.h"

namespace game {

void TowerBehaviour::Start() {
  towerCollider = gameObject()->getComponent<engine::BoxCollider>();
  meshFilter = gameObject()->getComponentInChildren<engine::MeshFilter>();
  engine::Renderer* renderer = meshFilter ? meshFilter->gameObject()->getComponent<engine::Renderer>() : nullptr;
  if (towerCollider && renderer) fitCollider(*renderer);

  targeting = gameObject()->getComponent<Targeting>();
  rangeVisualizer = gameObject()->getComponent<RangeVisualizer>();
  Blockade = gameObject()->getComponent<blockade>();
  Earthquake = gameObject()->getComponent<earthquake>();
  Nanobot = gameObject()->getComponent<nanobot>();
}

void TowerBehaviour::fitCollider(engine::Renderer& renderer) {
  const engine::Bounds bounds = renderer.bounds();
  engine::Vec3 size = bounds.size();
  // A submarine and a mine sit low and small: a bigger box is easier to tap.
  if (isSub) {
    size *= 2.0f;
  } else if (isMine) {
    size *= 3.5f;
  }
  towerCollider->setSize(size);
  // The bounds are in world space while the collider's centre is local, hence the conversion.
  engine::Vec3 centre = transform()->inverseTransformPoint(bounds.center);
  // Mountain towers stand sunk into the rock; a water-base platform floats lower still.
  if (placeableOn == 1 || placeableOn == 4) {
    centre.y -= 0.1f;
    // Adds to the drop above, 0.4 in all, and applies only within these two terrain kinds.
    if (isWaterBasePlatform) centre.y -= 0.3f;
  }
  towerCollider->setCenter(centre);
}

bool TowerBehaviour::placedOnMap() const {
  if (isPlaced) return true;
  if (!isTrench) return false;
  for (engine::GameObject* unit : trenchUnitsObjects) {
    const auto* own = unit ? unit->getComponent<TowerBehaviour>() : nullptr;
    if (own && own->isPlaced) return true;
  }
  return false;
}

void TowerBehaviour::Update() {
  if (isPlaced && rangeVisualizer) rangeShow(false);
  // Without a base the last copied value stays.
  if (const Base* base = Base::Instance) displayEnabled = base->towerRangeEnabled;
  if (isSub && !isPlaced && transform()->position().y >= kFlyingSubHeight) flyingSub = true;
}

void TowerBehaviour::rangeShow(bool show) {
  if (!rangeVisualizer) return;
  rangeVisualizer->Show(show);
  // A placed tower no longer moves between mountains and plains.
  if (isPlaced) rangeVisualizer->dynamicMountainCheck = false;
}

void TowerBehaviour::stutter(bool enable) {
  if (enable) {
    // A repeated enable must not start a second routine, or two would set and clear the same flags
    // out of step.
    if (stuttering_) return;
    stuttering_ = true;
    stutterHandle_ = startRoutine(stutterRoutine());
    return;
  }
  stopAllRoutines();
  stuttering_ = false;
  stutterHandle_ = {};
  // The routine may have been stopped in the middle of a freeze, before its own release, so the
  // flags are cleared here.
  freeze(false);
}

engine::Routine TowerBehaviour::stutterRoutine() {
  for (;;) {
    co_await engine::wait(engine::Random::range(1.0f, 20.0f));
    // A tower in hand is not frozen; it goes back to a fresh random wait. The check is made only
    // before a freeze, so one already begun runs its full time.
    if (!isPlaced) continue;
    freeze(true);
    co_await engine::wait(engine::Random::range(1.0f, 5.0f));
    freeze(false);
  }
}

void TowerBehaviour::freeze(bool on) {
  frozen_ = on;
  // Targeting keeps the cold freeze in a separate flag, so releasing this one does not end that
  // one.
  if (targeting) targeting->stutter = on;
  if (Blockade) Blockade->stutter = on;
  if (Earthquake) Earthquake->stutter = on;
  if (Nanobot) Nanobot->stutter = on;
}

void TowerBehaviour::subFloat() {
  engine::Transform* t = transform();
  // The height at the call becomes the low point: the tween rises 0.05 in one second and returns
  // in the next, without end.
  engine::tween::moveY(t, t->position().y + 0.05f, 1.0)
      .setEase(engine::Ease::inOutSine)
      .setLoops(-1, engine::LoopType::yoyo);
}

void TowerBehaviour::dumpFields(engine::Json& out) const {
  out["isPlaced"] = isPlaced;
  out["placeableOn"] = placeableOn;
  out["radioShielded"] = radioShielded;
  out["tempShielded"] = tempShielded;
}

}  // namespace game
