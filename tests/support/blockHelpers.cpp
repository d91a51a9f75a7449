/*
 * Assembles one map block from bare engine objects, so that a test can use it without loading a
 * scene. The box, the marker and the middle point hang under one root, and the planeVisualizer on
 * that root is handed the box and the middle point by pointer, so they have to live as long as it
 * does.
 */
#include "support/blockHelpers.h"

#include "engine/core/gameObject.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/placement/planeVisualizer.h"

namespace testsupport {

game::planeVisualizer* layBlock(const char* layer, float x, float top, bool water) {
  engine::GameObject* root = engine::GameObject::create("Block");
  root->transform()->setPosition({x, 0.0f, 0.0f});
  engine::GameObject* placeable = engine::GameObject::create("Placeable", root->transform());
  placeable->setLayer(engine::Layers::nameToLayer(layer));
  auto* box = placeable->addComponent<engine::BoxCollider>();
  box->setSize({2.0f, 1.0f, 2.0f});
  // The box is 1 high, so its centre lies half a unit below the top: for a top of 0.2 it spans
  // -0.8 to 0.2.
  box->setCenter({0.0f, top - 0.5f, 0.0f});
  engine::GameObject* marker = engine::GameObject::create("Terrain Marker", root->transform());
  marker->setLayer(engine::Layers::nameToLayer("terrain"));
  marker->setTag("terrain");
  marker->transform()->setLocalPosition({0.0f, top, 0.0f});
  auto* trigger = marker->addComponent<engine::BoxCollider>();
  trigger->setTrigger(true);
  trigger->setSize({1.2f, 0.1f, 1.2f});
  engine::GameObject* middle = engine::GameObject::create("Middle Point", root->transform());
  middle->transform()->setLocalPosition({0.0f, top, 0.0f});
  auto* state = root->addComponent<game::planeVisualizer>();
  state->placingObj = placeable;
  state->middlePoint = middle->transform();
  state->water = water;
  return state;
}

}  // namespace testsupport
