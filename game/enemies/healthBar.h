// A health bar: a value out of a maximum, drawn either as a fill quad over an enemy (its parts
// face the camera) or as an interface image (the boss bar), with an opacity its owner fades.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace game {

// Lives as long as its object.
class healthBar : public engine::Component {
 public:
  // World bar: the fill (a unit quad stretched along x from the bar's left end) and its full width.
  engine::Transform* fill = nullptr;
  float width = 1.0f;
  // World bar: every part that fades (background and fill).
  std::vector<engine::Renderer*> parts;
  // Interface bar: a filled image.
  engine::ui::Image* fillImage = nullptr;

  float maxValue() const { return max_; }
  float value() const { return value_; }
  // Kept above 0, so the bar never divides by it.
  void setMaxValue(float max);
  // Shown held to 0..max; the value itself is kept as given.
  void setValue(float value);

  float alpha() const { return alpha_; }
  // At 0 the parts are not drawn at all.
  void setAlpha(float alpha);

  // Each part gets its own material here, once, rather than on the first hit.
  void Awake() override;
  void dumpFields(engine::Json& out) const override;

 private:
  void showFill();
  // Part i's own material, made again only when the part was given another one.
  engine::Material& ownMaterial(std::size_t i);

  float max_ = 1.0f;
  float value_ = 1.0f;
  float alpha_ = 1.0f;
  std::vector<std::shared_ptr<engine::Material>> materials_;
};

}  // namespace game
