// Two turning 3D views outside the battle: an object that spins endlessly about its vertical
// axis, and an object the player turns by dragging over the interface image that shows it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

// Spins its object once about the vertical axis every `rotationSpeed` seconds of game time.
class RotatingCamera : public engine::Component {
 public:
  // The duration of one turn, in seconds.
  float rotationSpeed = 10.0f;

  void Start() override;

 private:
  engine::Tween turn_;
};

// Turns its object while the finger or the left button drags over the image showing it.
class RotateObjectController : public engine::Component {
 public:
  float rotationSpeed = 1.0f;
  engine::Ref<engine::ui::RectTransform> renderTextureRectTransform;
  // An optional area of its own where dragging turns the object.
  engine::Ref<engine::ui::RectTransform> rotationPoint;
  bool isMobile = false;

  void Start() override;
  void Update() override;

  bool inside(engine::Vec2 screenPoint) const;
};

// A model view and its models, one per choice (null where a choice has none). The chosen model
// shows and the rest hide; a choice without a model hides the view and shows the flat pictures
// in its place.
struct modelChoice {
  engine::GameObject* view = nullptr;
  std::vector<engine::GameObject*> models;
  std::vector<engine::ui::Image*> flat;

  // False when `index` has no model.
  bool show(int index) const;
};

}  // namespace game
