/*
 * Turns pointer events into widget state, looks and signals. The base keeps the hover, press and
 * interactable flags and derives one tint from them; buttons, toggles, switches and sliders add a
 * value or a click on top. Pointer and script clicks pass the same isInteractable check, while
 * direct setters such as setIsOn and setValue don't. Values and looks are updated before listeners
 * run, so a listener reads the new state.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/ui/rectTransform.h"

namespace engine::ui {

// --- selectable base ---------------------------------------------------------------------------

void Selectable::Awake() {
  // A graphic set before Awake is kept; the object's own image is only the fallback.
  if (!targetGraphic_) targetGraphic_ = gameObject()->getComponent<Image>();
  refreshTint();
}

void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // Forgets the press, so the widget doesn't look pressed when it is made interactable again.
  if (!on) pressed_ = false;
  refreshTint();
}

bool Selectable::isInteractable() const {
  return interactable_ && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

void Selectable::setTargetGraphic(Graphic* g) {
  if (targetGraphic_ && targetGraphic_ != g) {
    // Gives the old graphic a neutral tint again, so it stops showing this widget's state.
    targetGraphic_->setTint(Vec4(1.0f));
    targetGraphic_->setLockedTint(nullptr);
  }
  targetGraphic_ = g;
  refreshTint();
}

// The first state that holds wins: disabled, pressed, highlighted, normal. A widget both pressed
// and hovered shows the pressed colour.
void Selectable::refreshTint() {
  if (!targetGraphic_) return;
  // A canvas group that locks the widget is applied by the draw walk, which knows the groups
  // above for free; this tint is the widget's own state.
  const Vec4& tint = !interactable_ ? colors_.disabled
                     : pressed_     ? colors_.pressed
                     : hovered_     ? colors_.highlighted
                                    : colors_.normal;
  targetGraphic_->setTint(tint);
  targetGraphic_->setLockedTint(&colors_.disabled);
}

void Selectable::OnDisable() {
  // Neither flag outlasts disabling, so the widget doesn't come back highlighted or pressed.
  hovered_ = false;
  pressed_ = false;
  refreshTint();
}

void Selectable::onPointerEnter(const PointerEventData&) {
  // Recorded even while the widget is locked, so it shows the highlight as soon as it is
  // interactable with the pointer still on it.
  hovered_ = true;
  refreshTint();
}

void Selectable::onPointerExit(const PointerEventData&) {
  hovered_ = false;
  refreshTint();
}

void Selectable::onPointerDown(const PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  refreshTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
  // Unlike the press, the release has no interactable check: a widget locked while held down must
  // still let go.
  pressed_ = false;
  refreshTint();
}

// --- button ------------------------------------------------------------------------------------

void ClickableSelectable::onPointerClick(const PointerEventData&) {
  if (isInteractable()) onClick.invoke();
}

// Returns whether the click went through, so a caller can tell a locked button from one that ran
// its listeners.
bool ClickableSelectable::scriptClick() {
  if (!isInteractable()) return false;
  onClick.invoke();
  return true;
}

void ClickableSelectable::dumpEntry(Json& entry) const { entry["interactable"] = interactable(); }

// --- the widget pack's button ------------------------------------------------------------------

void PackButton::onPointerEnter(const PointerEventData& e) {
  Selectable::onPointerEnter(e);
  // The highlight follows the pointer in any case, but the signals fire only while interactable. A
  // button locked between enter and exit sends onHover without onLeave.
  if (isInteractable()) onHover.invoke();
}

void PackButton::onPointerExit(const PointerEventData& e) {
  Selectable::onPointerExit(e);
  if (isInteractable()) onLeave.invoke();
}

// --- toggle and switch -------------------------------------------------------------------------

void OnOffSelectable::Awake() {
  Selectable::Awake();
  refreshLook();
}

// Setting the current value does nothing. On a change, onValueChanged fires before turned, so a
// switch's onEvents and offEvents come after it.
void OnOffSelectable::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  refreshLook();
  onValueChanged.invoke(on);
  turned(on);
}

void OnOffSelectable::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  refreshLook();
}

void OnOffSelectable::onPointerClick(const PointerEventData&) {
  if (isInteractable()) setIsOn(!isOn_);
}

bool OnOffSelectable::scriptClick() {
  if (!isInteractable()) return false;
  setIsOn(!isOn_);
  return true;
}

void OnOffSelectable::dumpEntry(Json& entry) const {
  entry["interactable"] = interactable();
  entry["isOn"] = isOn_;
}

void Toggle::setGraphic(Graphic* g) {
  graphic_ = g;
  refreshLook();
}

void Toggle::refreshLook() {
  if (graphic_) graphic_->setEnabled(isOn());
}

void Switch::setKnob(RectTransform* knob, Graphic* background, Vec4 onColor, Vec4 offColor) {
  knob_ = knob;
  background_ = background;
  onColor_ = onColor;
  offColor_ = offColor;
  refreshLook();
}

void Switch::refreshLook() {
  if (knob_) {
    // The knob rests at the right end when on, at the left when off.
    const float x = isOn() ? 1.0f : 0.0f;
    // Anchor and pivot share the same x, so the offset of -4 or 4 is the gap between the knob's
    // edge and the end it rests at.
    knob_->setAnchors({x, 0.5f}, {x, 0.5f});
    knob_->setPivot({x, 0.5f});
    knob_->setAnchoredPosition({isOn() ? -4.0f : 4.0f, 0.0f});
  }
  if (background_) background_->setColor(isOn() ? onColor_ : offColor_);
}

void Switch::turned(bool on) {
  if (on) {
    onEvents.invoke();
  } else {
    offEvents.invoke();
  }
}

// --- slider ------------------------------------------------------------------------------------

void Slider::Awake() {
  Selectable::Awake();
  refreshVisuals();
}

void Slider::setRange(float minValue, float maxValue) {
  if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
  // Bounds given in reverse are swapped: 10 and 0 make a range from 0 to 10. A value of 15 then
  // drops to 10, and listeners hear of it.
  minValue_ = std::min(minValue, maxValue);
  maxValue_ = std::max(minValue, maxValue);
  set(value_, true);
  refreshVisuals();
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  set(value_, true);
}

float Slider::clampValue(float v) const {
  // An infinite or NaN value becomes the minimum before the clamp, which would let a NaN through.
  if (!std::isfinite(v)) v = minValue_;
  v = std::clamp(v, minValue_, maxValue_);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  const float clamped = clampValue(v);
  // Compares after clamping: asking for 12 in a range up to 10 while already at 10 notifies
  // nobody.
  const bool changed = clamped != value_;
  value_ = clamped;
  refreshVisuals();
  if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero; it reads as 0.
  if (maxValue_ <= minValue_) return 0.0f;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::setNormalizedValue(float n) { setValue(minValue_ + (maxValue_ - minValue_) * n); }

void Slider::setFillRect(RectTransform* fill) {
  fill_ = fill;
  refreshVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
  handle_ = handle;
  refreshVisuals();
}

// The value is shown through anchors, so the visuals follow when the slider is resized. In a range
// from 0 to 12, a value of 3 makes the fill cover the left quarter and centres the handle's anchor
// there. The fill's size delta is zeroed to match its anchors exactly, while the handle keeps its
// own width.
void Slider::refreshVisuals() {
  const float n = normalizedValue();
  if (fill_) {
    fill_->setAnchors({0.0f, 0.0f}, {n, 1.0f});
    fill_->setSizeDelta(Vec2(0.0f));
    fill_->setAnchoredPosition(Vec2(0.0f));
  }
  if (handle_) {
    handle_->setAnchors({n, 0.0f}, {n, 1.0f});
    handle_->setAnchoredPosition(Vec2(0.0f));
  }
}

void Slider::setFromPointer(Vec2 screenPoint) {
  auto* r = gameObject()->getComponent<RectTransform>();
  if (!r) return;
  const Rect local = r->rect();
  const float width = local.size().x;
  if (width <= 0.0f) return;
  // The local x counts from the pivot, so the left edge is subtracted first. On a slider 200 wide
  // with pivot 0.5, a local x of 50 gives (50 + 100) / 200 = 0.75. A pointer beyond the ends gives
  // a value outside the range, which set clamps.
  setNormalizedValue((r->screenToLocal(screenPoint).x - local.min.x) / width);
}

void Slider::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  // A press jumps to the pointer at once, without waiting for a drag.
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::dumpEntry(Json& entry) const {
  entry["interactable"] = interactable();
  entry["value"] = value_;
}

// --- event trigger -----------------------------------------------------------------------------

unsigned EventTrigger::pointerEvents() const {
  // Only the kinds something listens to, so a hover trigger on a child lets clicks reach the
  // button above it.
  unsigned mask = 0;
  // Built afresh on each call, so a listener added or removed later changes which events this
  // object takes.
  if (pointerEnter.listenerCount()) mask |= kPointerEnter;
  if (pointerExit.listenerCount()) mask |= kPointerExit;
  if (pointerDown.listenerCount()) mask |= kPointerDown;
  if (pointerUp.listenerCount()) mask |= kPointerUp;
  if (pointerClick.listenerCount()) mask |= kPointerClick;
  return mask;
}

}  // namespace engine::ui
