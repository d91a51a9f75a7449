// The scene's directional light (the sun), whose colour can come from a colour temperature.
#pragma once

#include "engine/core/component.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// Shines along its object's forward axis. The backend lights the scene with the first enabled
// light (RenderScene::sun).
class Light final : public Component {
 public:
  Color color = kColorWhite;
  float intensity = 1.0f;
  // Kelvin; tints `color` while useColorTemperature is set.
  float colorTemperature = 6570.0f;
  bool useColorTemperature = true;

  Vec3 direction() const;
  // The colour the light casts: its colour, tinted by the temperature, times its intensity
  // (alpha stays 1).
  Color finalColor() const;
  // The colour of a black body at `kelvin` (1000 to 40000; clamped), white near 6600 K.
  static Color colorFromTemperature(float kelvin);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int renderSlot_ = -1;  // place in the render scene's list
};

}  // namespace engine
