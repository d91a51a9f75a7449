/*
 * Colours a tower's model red while its current position is invalid and white again when it is
 * valid or the tower is placed. Start gathers the materials, and Update changes them only when the
 * state flips, with isRed remembering the colour last applied.
 */
#include "game/placement/towerPlacementTowerEffect.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/placement/TowerPlacement.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

namespace {

const engine::Color kInvalid{1.0f, 0.0f, 0.0f, 200.0f / 255.0f};

}  // namespace

void towerPlacementTowerEffect::Start() {
  if (disableColorizer) return;
  towerBehaviour = gameObject()->getComponent<TowerBehaviour>();
  // The model's last part; lines and effects keep their own look.
  engine::MeshRenderer* last = nullptr;
  for (engine::MeshRenderer* r : gameObject()->getComponentsInChildren<engine::MeshRenderer>()) last = r;
  if (!last) return;
  for (const auto& m : last->materials()) {
    if (!m) continue;
    // The red's alpha is 200/255, about 0.78, which shows only on a transparent material.
    m->setTransparent(true);
    materials.push_back(m);
  }
}

void towerPlacementTowerEffect::colour(bool red) {
  for (const auto& m : materials) m->setColor(red ? kInvalid : engine::kColorWhite);
  isRed = red;
}

void towerPlacementTowerEffect::Update() {
  if (disableColorizer) return;
  const TowerPlacement* placement = TowerPlacement::Instance;
  if (!isPlaced && placement && !placement->PointClick) {
    isPlaced = towerBehaviour && towerBehaviour->placedOnMap();
    canBePlaced = placement->isCurrentPositionValid;
    if (!canBePlaced && !isRed) {
      colour(true);
    } else if (canBePlaced && isRed) {
      colour(false);
    }
    return;
  }
  // Reached once the tower is placed, in point-and-click mode or without a placement controller,
  // so a leftover red is cleared in each case.
  if (isRed) colour(false);
}

void towerPlacementTowerEffect::dumpFields(engine::Json& out) const {
  out["isRed"] = isRed;
  out["isPlaced"] = isPlaced;
}

}  // namespace game
