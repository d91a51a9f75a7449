// A screen canvas: the root of one interface tree. It scales the 1280 x 720 reference layout to
// the window and decides, by its sorting order, which canvas draws over which.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rectTransform.h"

namespace engine::ui {

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);
  // Canvas units to screen pixels.
  float scaleFactor() const { return scaleFactor_; }

  // Follows the screen size: places the canvas over the whole screen at its scale.
  void fitScreen(Vec2 screenSize);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Order in which canvases were enabled; breaks ties between equal sorting orders.
  long long enableSerial() const { return enableSerial_; }

 private:
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
  Vec2 fittedSize_{-1.0f};
  long long enableSerial_ = 0;
  UiStructureMark mark_;
};

// The scale from the reference size to `screenSize`, matching width and height halfway
// (geometric mean), so phones of any shape keep the layout readable.
float canvasScaleFor(Vec2 screenSize);

}  // namespace engine::ui
