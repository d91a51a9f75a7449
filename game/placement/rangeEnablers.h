// One of the two range toggles of the run controls: the tints of the map while a tower is in
// hand, and whether they reach the blocks other towers occupy.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::ui {
class Image;
}

namespace game {

// Lives for one battle scene.
class rangeEnablers : public engine::Component {
 public:
  // Scene values.
  engine::Color disabledColor{0.3f, 0.3f, 0.3f, 1.0f};
  engine::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::ui::Image* background = nullptr;
  bool Enabled = true;

  void Start() override;
  void dumpFields(engine::Json& out) const override;

  // Flip the switch and hand it to the base: the tower range, or the level range.
  void towerRangeEnabler();
  void levelRangeEnabler();

 private:
  void recolour();
};

}  // namespace game
