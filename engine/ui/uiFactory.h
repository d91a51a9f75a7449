// Builders for the usual widget trees, so content code reads as a list of widgets. Each creates
// its objects with a RectTransform under `parent` (100 x 100 at the parent's centre unless it
// says otherwise); place them afterwards with rectOf(object)->place(...) or stretch(...).
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Button;
class Dropdown;
class ScrollRect;
class Slider;
class Switch;
class Toggle;

// A root canvas at the 1280 x 720 reference size (fitted to the screen when it awakes).
GameObject* createCanvas(std::string name, int sortingOrder = 0);
GameObject* createRect(std::string name, Transform* parent);
Image* createImage(std::string name, Transform* parent, Vec4 color);
Text* createText(std::string name, Transform* parent, std::string text, float fontSize,
                 TextAnchor alignment = TextAnchor::middleCenter, Vec4 color = Vec4(1.0f));
// A rounded button with a centred label child named "Text".
Button* createButton(std::string name, Transform* parent, std::string label, Vec4 color,
                     Vec4 labelColor = Vec4(1.0f));
// A box with a check mark child ("Checkmark") and a label to its right.
Toggle* createToggle(std::string name, Transform* parent, std::string label, bool isOn);
// A pill with a sliding knob ("Knob").
Switch* createSwitch(std::string name, Transform* parent, bool isOn);
// A horizontal bar: background, "Fill Area/Fill", and a "Handle" when `withHandle`.
Slider* createSlider(std::string name, Transform* parent, float minValue, float maxValue, float value,
                     bool withHandle, Vec4 fillColor);
// A caption box ("Label") that opens its item list when clicked.
Dropdown* createDropdown(std::string name, Transform* parent, std::vector<std::string> items, int value);
// A masked "Viewport" holding a "Content" rectangle to put children in.
ScrollRect* createScrollView(std::string name, Transform* parent, bool horizontal, bool vertical);

}  // namespace engine::ui
