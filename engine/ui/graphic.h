// What a widget draws: flat or sprite images and UTF-8 texts, with colour, and whether the
// pointer can hit them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  const Vec4& color() const { return color_; }
  void setColor(const Vec4& color) { color_ = color; }
  void setAlpha(float alpha) { color_.w = alpha; }
  // Hit by the pointer (and so blocking what lies under it).
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // Set by a selectable that uses this graphic as its target (hover, press, disabled).
  const Vec4& tint() const { return tint_; }
  void setTint(const Vec4& tint) { tint_ = tint; }
  // The tint it shows while a canvas group above locks its selectable; null when it has none.
  const Vec4* lockedTint() const { return hasLockedTint_ ? &lockedTint_ : nullptr; }
  void setLockedTint(const Vec4* tint) {
    hasLockedTint_ = tint != nullptr;
    if (tint) lockedTint_ = *tint;
  }

 protected:
  Vec4 color_{1.0f};
  Vec4 tint_{1.0f};
  Vec4 lockedTint_{1.0f};
  bool hasLockedTint_ = false;
  bool raycastTarget_ = true;

 private:
  UiStructureMark mark_;
};

class Image : public Graphic {
 public:
  enum class Type { simple, filled };
  enum class FillMethod { horizontal, vertical, radial360 };

  const SpriteRef& sprite() const { return sprite_; }
  void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void setType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0..1; a filled image shows this part of itself.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool cw) { fillClockwise_ = cw; }
  // Rounded corners of a flat image, in canvas units.
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float r) { cornerRadius_ = r; }

 private:
  SpriteRef sprite_;
  Type type_ = Type::simple;
  FillMethod fillMethod_ = FillMethod::horizontal;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float cornerRadius_ = 0.0f;
};

enum class TextAnchor { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight };

// The horizontal (0, 0.5, 1) and vertical (1 upper, 0.5 middle, 0 lower) share of an anchor.
Vec2 anchorFraction(TextAnchor anchor);

class Text : public Graphic {
 public:
  // Measures a text at a font size (canvas units) wrapped at `wrapWidth` (0: no wrapping).
  using Measure = std::function<Vec2(std::string_view text, float fontSize, bool bold, float wrapWidth)>;

  // Labels let the pointer through to what they sit on unless asked otherwise.
  Text() { raycastTarget_ = false; }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool bold() const { return bold_; }
  void setBold(bool bold) { bold_ = bold; }
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap) { wrap_ = wrap; }

  // Characters as the player counts them (code points), not bytes.
  std::size_t codePointCount() const;
  // Size the text would take, wrapped at `wrapWidth` (0: one line per line break).
  Vec2 preferredSize(float wrapWidth = 0.0f) const;

  // The desktop backend installs the font's own measure; headless uses an estimate from the
  // bundled font's average advance.
  static void setMeasure(Measure measure);
  static Vec2 estimateSize(std::string_view text, float fontSize, bool bold, float wrapWidth);

  void dumpEntry(Json& entry) const override;

 private:
  std::string text_;
  float fontSize_ = 24.0f;
  TextAnchor alignment_ = TextAnchor::middleCenter;
  bool bold_ = false;
  bool wrap_ = true;
};

// Fades and locks a whole subtree: alpha multiplies down the tree, a non-interactable group
// disables every selectable under it, and a group that does not block lets the pointer through.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  UiStructureMark mark_;
};

// Clips drawing and pointer hits of everything below it to its rectangle (scroll viewports).
class RectMask : public Component {
  UiStructureMark mark_;
};

// Alpha of every enabled canvas group from `object` up to its root.
float groupAlpha(const GameObject* object);
// False when some enabled canvas group above (or on) `object` is not interactable.
bool groupsAllowInteraction(const GameObject* object);

}  // namespace engine::ui
