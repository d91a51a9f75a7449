// A planet globe of the level selector: dragging turns it, a tap picks an uncompleted level point
// on it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class screenTutorial;
class singleLevel;

// Lives for one level selector scene.
class rotate : public engine::Component {
 public:
  // Degrees per unit of pointer movement; a unit is 10 pixels of the 1280 x 720 view.
  float speed = 10.0f;
  // Optional: advanced when a point is picked.
  screenTutorial* tutorialLink = nullptr;
  bool isRotating = false;
  // The point picked last on this globe.
  singleLevel* oldSelection = nullptr;
  // Seconds of the current press.
  float elapsedTime = 0.0f;

  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // A press held longer than this turns the globe instead of picking.
  static constexpr float kTapSeconds = 0.15f;
  // Pixels of the reference view in one unit of pointer movement.
  static constexpr float kPixelsPerUnit = 10.0f;

 private:
  // The object under the pointer when it is this globe or below it, else null.
  engine::GameObject* hitOnGlobe(engine::Vec2 pointer) const;
  void pick(engine::Vec2 pointer, bool overUi);
};

}  // namespace game
