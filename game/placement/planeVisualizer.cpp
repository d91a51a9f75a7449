/*
 * Keeps one block's occupation count and tints its material while a tower is in hand. Occupying
 * towers switch the placeable object's layer and clear the land flags; when the count falls back
 * to zero, both return from the values remembered beforehand. Each frame Update either tints the
 * block, judging by those flags and the count, or puts its normal colour back. Tinting waits for
 * the settle step, which fetches the material.
 */
#include "game/placement/planeVisualizer.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/placement/TowerPlacement.h"
#include "game/placement/smartSnapping.h"
#include "game/run/Base.h"
#include "game/ui/settingKeys.h"

namespace game {

namespace {

// The limit is on the squared distance, so colours within about 0.00001 of each other count as
// equal.
bool sameColor(const engine::Color& a, const engine::Color& b) {
  const engine::Vec4 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void planeVisualizer::Start() {
  TP = TowerPlacement::Instance;
  invoke("settle", kSettleTime, [this] {
    if (meshRenderer) mat = meshRenderer->material();
    // What the water goes back to when no tint was ever put on it.
    if (mat && water) waterColor = mat->getColor(colorProperty());
    remember();
  });
}

void planeVisualizer::remember() {
  // Flags taken while occupied would be the cleared ones, and the block would never get its
  // terrain back.
  if (remembered_ || ocupied > 0) return;
  remembered_ = true;
  tempGround = ground;
  tempHill = hill;
  tempWater = water;
  tempHole = hole;
  tempPath = path;
  if (placingObj) layerIndex = placingObj->layer();
}

void planeVisualizer::setOccupation(bool occupied) {
  if (!placingObj) return;
  // The first tower can come before the block has settled (a continued run, a blocked spot): what
  // the block goes back to is what it is now.
  if (occupied) remember();
  // Towers are counted because several can share a block: with two, the first to leave brings 2 to
  // 1 and the block stays occupied.
  ocupied = engine::saturatingAdd(ocupied, occupied ? 1 : -1);
  if (ocupied <= 0) {
    placingObj->setLayer(layerIndex);
    ground = tempGround;
    hill = tempHill;
    hole = tempHole;
    path = tempPath;
  } else {
    placingObj->setLayer(kOcupiedLayer);
    ground = hill = hole = path = false;
  }
}

bool planeVisualizer::forbids(int kind) const {
  switch (kind) {
    case 0: return hill || water || hole || path;
    case 1: return water || ground || hole || path;
    case 2: return hill || ground || hole || path;
    case 3: return hill || water || ground || path;
    case 4: return water || hole || path;
    case 5: return hill || ground || hole || water;
    case 6: return !nearPath;
    default: return false;
  }
}

const char* planeVisualizer::colorProperty() const {
  // Water at quality index 2 is coloured through a different property, so reads and writes of its
  // colour must both ask here.
  return water && readSetting("QualityIndex") == 2 ? "Color_F01C36BF" : "_BaseColor";
}

void planeVisualizer::tint(const engine::Color& c, const char* property) {
  mat->setColor(property, c);
  changed = true;
  if (alreadyInstanciated && meshRenderer) meshRenderer->setMaterial(mat);
}

void planeVisualizer::Update() {
  if (!mat) return;
  const TowerPlacement* placement = TP.get();
  const Base* base = Base::Instance;
  const bool occupiedNow = ocupied > 0;
  const bool inHand = placement && placement->isPlacing && placement->currentPlacingTower;
  // An occupied block needs both switches on; with either off, or no tower in hand, control falls
  // through to the colour reset below.
  if (inHand && base && base->levelRangeEnabled && (!occupiedNow || base->towerRangeEnabled)) {
    if (changed) return;
    if (water && meshRenderer) {
      // The water's look can have changed with the quality since the block settled.
      mat = meshRenderer->material();
      waterColor = mat->getColor(colorProperty());
    }
    const int kind = placement->placeableOn;
    // A water tower's red goes on the main colour, even on water.
    if (kind >= 0 && kind <= 6 && (occupiedNow || forbids(kind))) tint(kRed, kind == 2 ? "_BaseColor" : colorProperty());
    // Comes after the red, so it wins where both write the same property.
    if (occupiedNow && readSetting("yellowRange") == 1) tint(kYellow, colorProperty());
    return;
  }
  if (water) {
    if (!sameColor(mat->getColor(colorProperty()), waterColor)) {
      mat->setColor(colorProperty(), waterColor);
      changed = false;
    }
  } else if (!sameColor(mat->getColor("_BaseColor"), engine::kColorWhite)) {
    mat->setColor("_BaseColor", engine::kColorWhite);
    changed = false;
  }
}

void planeVisualizer::dumpFields(engine::Json& out) const {
  out["ground"] = ground;
  out["hill"] = hill;
  out["water"] = water;
  out["hole"] = hole;
  out["path"] = path;
  out["ocupied"] = ocupied;
  out["nearPath"] = nearPath;
  out["changed"] = changed;
}

}  // namespace game
