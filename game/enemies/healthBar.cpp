/*
 * Turns a value and a maximum into a share from 0 to 1 and shows it on a fill quad, on a filled
 * image, or on both if both are set. Changing either number redraws at once. Fading works on each
 * part's own material, so bars that share a material do not fade together.
 */
#include "game/enemies/healthBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/record.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace game {

void healthBar::setMaxValue(float max) {
  max_ = std::max(max, 1e-6f);
  showFill();
}

void healthBar::setValue(float value) {
  value_ = value;
  showFill();
}

void healthBar::showFill() {
  const float share = std::clamp(value_ / max_, 0.0f, 1.0f);
  if (fill) {
    engine::Vec3 scale = fill->localScale();
    scale.x = width * share;
    fill->setLocalScale(scale);
    engine::Vec3 at = fill->localPosition();
    // The quad scales around its centre, so it is shifted left by half of what is missing. At
    // width 1 and share 0.25 it sits at -0.375 and covers -0.5 to -0.25.
    at.x = -width * (1.0f - share) * 0.5f;
    fill->setLocalPosition(at);
  }
  if (fillImage) fillImage->setFillAmount(share);
}

void healthBar::Awake() {
  for (std::size_t i = 0; i < parts.size(); ++i) ownMaterial(i);
}

engine::Material& healthBar::ownMaterial(std::size_t i) {
  if (materials_.size() < parts.size()) materials_.resize(parts.size());
  const auto& assigned = parts[i]->sharedMaterials();
  if (!materials_[i] || assigned.empty() || assigned.front() != materials_[i]) materials_[i] = parts[i]->material();
  return *materials_[i];
}

void healthBar::setAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    engine::Renderer* part = parts[i];
    part->setEnabled(alpha_ > 0.0f);
    // A hidden part keeps its last colour and opacity.
    if (alpha_ <= 0.0f) continue;
    engine::Material& material = ownMaterial(i);
    engine::Color c = material.color();
    c.w = alpha_;
    material.setColor(c);
  }
}

void healthBar::dumpFields(engine::Json& out) const {
  out["value"] = engine::floatForJson(value_);
  out["maxValue"] = engine::floatForJson(max_);
  out["alpha"] = engine::floatForJson(alpha_);
}

}  // namespace game
