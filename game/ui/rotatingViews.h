// Two turning 3D views outside the battle: an object that spins endlessly about its vertical
// axis, and an object the player turns by dragging over the interface image that shows it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class RectTransform;
}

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

}  // namespace game
