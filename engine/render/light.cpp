#include "engine/render/light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/render/renderScene.h"

namespace engine {

Vec3 Light::direction() const { return transform()->forward(); }

Color Light::colorFromTemperature(float kelvin) {
  // A fit of the black-body colours (per channel, in hundreds of kelvin), good to a few percent
  // over the range the game uses (6500 to 7900 K).
  const float t = std::clamp(std::isfinite(kelvin) ? kelvin : 6600.0f, 1000.0f, 40000.0f) / 100.0f;
  float r, g, b;
  if (t <= 66.0f) {
    r = 255.0f;
    g = 99.4708025861f * std::log(t) - 161.1195681661f;
    b = t <= 19.0f ? 0.0f : 138.5177312231f * std::log(t - 10.0f) - 305.0447927307f;
  } else {
    r = 329.698727446f * std::pow(t - 60.0f, -0.1332047592f);
    g = 288.1221695283f * std::pow(t - 60.0f, -0.0755148492f);
    b = 255.0f;
  }
  auto channel = [](float v) { return std::clamp(v, 0.0f, 255.0f) / 255.0f; };
  return {channel(r), channel(g), channel(b), 1.0f};
}

Color Light::finalColor() const {
  Color c = color;
  if (useColorTemperature) c = c * colorFromTemperature(colorTemperature);
  c = c * std::max(0.0f, intensity);
  c.w = 1.0f;  // alpha
  return c;
}

void Light::OnEnable() { world().system<RenderScene>().add(this); }
void Light::OnDisable() { world().system<RenderScene>().remove(this); }

}  // namespace engine
