// Widgets the player operates: buttons, toggles, switches and sliders, with their interactable
// state and hover and press colours, and the event trigger that binds pointer events to actions.
//
// Sections: selectable base · button · the widget pack's button · toggle and switch · slider ·
// event trigger.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/signal.h"

namespace engine::ui {

class RectTransform;

// --- selectable base ---------------------------------------------------------------------------

struct ColorBlock {
  Vec4 normal{1.0f};
  Vec4 highlighted{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  Vec4 pressed{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
  Vec4 disabled{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Interactable, enabled on an active object, and not locked by a canvas group above it.
  bool isInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_; }
  void setTargetGraphic(Graphic* g);
  // Call refreshTint() after changing them on a live widget.
  ColorBlock& colors() { return colors_; }
  void refreshTint();

  bool isHovered() const { return hovered_; }
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;

  unsigned pointerEvents() const override { return kPointerEnter | kPointerExit | kPointerDown | kPointerUp; }
  void onPointerEnter(const PointerEventData&) override;
  void onPointerExit(const PointerEventData&) override;
  void onPointerDown(const PointerEventData&) override;
  void onPointerUp(const PointerEventData&) override;

 private:
  Graphic* targetGraphic_ = nullptr;
  ColorBlock colors_;
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

// --- button ------------------------------------------------------------------------------------

// What both kinds of button share: a list of click actions run by a click, a script or code.
class ClickableSelectable : public Selectable, public ScriptClickable {
 public:
  // The click actions, in the order they were added.
  Signal<> onClick;

  unsigned pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
  void onPointerClick(const PointerEventData&) override;
  bool scriptClick() override;
  void dumpEntry(Json& entry) const override;
};

class Button : public ClickableSelectable {};

// --- the widget pack's button ------------------------------------------------------------------

// A second kind of button with its own click list and interactable state, which the tower cards
// and the achievement claim buttons use; `getComponent<Button>()` does not find it.
class PackButton : public ClickableSelectable {
 public:
  Signal<> onHover;
  Signal<> onLeave;

  void onPointerEnter(const PointerEventData& e) override;
  void onPointerExit(const PointerEventData& e) override;
};

// --- toggle and switch -------------------------------------------------------------------------

// A widget that a click turns on and off.
class OnOffSelectable : public Selectable, public ScriptClickable {
 public:
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Notifies the listeners when the value changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void Awake() override;
  unsigned pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
  void onPointerClick(const PointerEventData&) override;
  bool scriptClick() override;
  void dumpEntry(Json& entry) const override;

 protected:
  // Shows the value.
  virtual void refreshLook() {}
  // After onValueChanged, when the value changed.
  virtual void turned(bool /*on*/) {}

 private:
  bool isOn_ = false;
};

class Toggle : public OnOffSelectable {
 public:
  // Shown while on (the check mark).
  void setGraphic(Graphic* g);
  Graphic* graphic() const { return graphic_; }

 protected:
  void refreshLook() override;

 private:
  Graphic* graphic_ = nullptr;
};

// The widget pack's on/off switch: a knob that slides between two ends, with its own on and off
// events beside the value change.
class Switch : public OnOffSelectable {
 public:
  Signal<> onEvents;
  Signal<> offEvents;

  void setKnob(RectTransform* knob, Graphic* background, Vec4 onColor, Vec4 offColor);

 protected:
  void refreshLook() override;
  void turned(bool on) override;

 private:
  RectTransform* knob_ = nullptr;
  Graphic* background_ = nullptr;
  Vec4 onColor_{1.0f};
  Vec4 offColor_{1.0f};
};

// --- slider ------------------------------------------------------------------------------------

class Slider : public Selectable {
 public:
  Signal<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void setRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);

  // The bar that grows from the left and the knob that sits at the value; either may be null.
  void setFillRect(RectTransform* fill);
  void setHandleRect(RectTransform* handle);

  void Awake() override;
  unsigned pointerEvents() const override {
    return Selectable::pointerEvents() | kBeginDrag | kDrag;
  }
  void onPointerDown(const PointerEventData& e) override;
  void onBeginDrag(const PointerEventData&) override {}
  void onDrag(const PointerEventData& e) override;
  void dumpEntry(Json& entry) const override;

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void setFromPointer(Vec2 screenPoint);
  void refreshVisuals();
  RectTransform* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

// --- event trigger -----------------------------------------------------------------------------

// Pointer events bound to actions in a scene (hover animations, tooltips, stat previews).
class EventTrigger : public Component, public PointerHandler {
 public:
  Signal<> pointerEnter;
  Signal<> pointerExit;
  Signal<> pointerDown;
  Signal<> pointerUp;
  Signal<> pointerClick;

  unsigned pointerEvents() const override;
  void onPointerEnter(const PointerEventData&) override { pointerEnter.invoke(); }
  void onPointerExit(const PointerEventData&) override { pointerExit.invoke(); }
  void onPointerDown(const PointerEventData&) override { pointerDown.invoke(); }
  void onPointerUp(const PointerEventData&) override { pointerUp.invoke(); }
  void onPointerClick(const PointerEventData&) override { pointerClick.invoke(); }
};

}  // namespace engine::ui
