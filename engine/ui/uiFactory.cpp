/*
 * Builds ready-made widget trees. Each builder creates a root object, hangs its graphics and child
 * objects below it, then adds the widget component and hands it pointers to those parts. The
 * larger builders stack on createRect and createImage, and rely on pointer events climbing the
 * parent chain, so a hit on a child reaches the widget above it. Purely decorative parts are
 * switched off as raycast targets, so the hit goes to what lies behind them. Sizes and colours are
 * starting values that the caller may change through the returned component.
 */
#include "engine/ui/uiFactory.h"

#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

GameObject* createCanvas(std::string name, int sortingOrder) {
  GameObject* go = GameObject::create(std::move(name));
  RectTransform* r = go->addComponent<RectTransform>();
  // Children laid out against the reference size keep their anchored places when the canvas
  // is fitted to the real screen.
  r->setSizeDelta({kReferenceWidth, kReferenceHeight});
  // Half of 1280 x 720 is (640, 360), the middle of a reference screen whose corner is at the
  // origin.
  go->transform()->setPosition({kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, 0.0f});
  go->addComponent<Canvas>()->setSortingOrder(sortingOrder);
  return go;
}

GameObject* createRect(std::string name, Transform* parent) {
  GameObject* go = GameObject::create(std::move(name), parent);
  go->addComponent<RectTransform>();
  return go;
}

Image* createImage(std::string name, Transform* parent, Vec4 color) {
  GameObject* go = createRect(std::move(name), parent);
  Image* img = go->addComponent<Image>();
  img->setColor(color);
  return img;
}

Text* createText(std::string name, Transform* parent, std::string text, float fontSize, TextAnchor alignment,
                 Vec4 color) {
  GameObject* go = createRect(std::move(name), parent);
  Text* t = go->addComponent<Text>();
  t->setText(std::move(text));
  t->setFontSize(fontSize);
  t->setAlignment(alignment);
  t->setColor(color);
  return t;
}

Button* createButton(std::string name, Transform* parent, std::string label, Vec4 color, Vec4 labelColor) {
  Image* img = createImage(std::move(name), parent, color);
  img->setCornerRadius(8.0f);
  rectOf(img->gameObject())->setSizeDelta({200.0f, 56.0f});
  Button* b = img->gameObject()->addComponent<Button>();
  b->setTargetGraphic(img);
  Text* t = createText("Text", img->transform(), std::move(label), 24.0f, TextAnchor::middleCenter, labelColor);
  // Insets of 8 at the sides and 4 above and below leave the label 184 x 48 in a 200 x 56 button,
  // and it follows when the button is resized.
  rectOf(t->gameObject())->stretch({8.0f, 4.0f}, {-8.0f, -4.0f});
  return b;
}

Toggle* createToggle(std::string name, Transform* parent, std::string label, bool isOn) {
  GameObject* go = createRect(std::move(name), parent);
  rectOf(go)->setSizeDelta({260.0f, 40.0f});
  Image* box = createImage("Background", go->transform(), {0.92f, 0.94f, 0.98f, 1.0f});
  box->setCornerRadius(6.0f);
  rectOf(box->gameObject())->place({0.0f, 0.5f}, {36.0f, 36.0f});
  Image* check = createImage("Checkmark", box->transform(), {0.2f, 0.62f, 0.35f, 1.0f});
  check->setCornerRadius(4.0f);
  // The mark covers the middle of the box, so without this it would be hit in place of the box.
  check->setRaycastTarget(false);
  // 7 off each side of the 36 x 36 box leaves a 22 x 22 mark.
  rectOf(check->gameObject())->stretch({7.0f, 7.0f}, {-7.0f, -7.0f});
  Text* t = createText("Label", go->transform(), std::move(label), 22.0f, TextAnchor::middleLeft);
  // The box is 36 wide, so starting at 46 leaves a gap of 10 before the label.
  rectOf(t->gameObject())->stretch({46.0f, 0.0f}, {0.0f, 0.0f});
  Toggle* toggle = go->addComponent<Toggle>();
  toggle->setTargetGraphic(box);
  toggle->setIsOnWithoutNotify(isOn);
  toggle->setGraphic(check);
  return toggle;
}

Switch* createSwitch(std::string name, Transform* parent, bool isOn) {
  Image* bg = createImage(std::move(name), parent, Vec4(1.0f));
  // Half the height of 36 gives fully round ends; the knob does the same with 14 for its 28.
  bg->setCornerRadius(18.0f);
  rectOf(bg->gameObject())->setSizeDelta({76.0f, 36.0f});
  Image* knob = createImage("Knob", bg->transform(), Vec4(1.0f));
  knob->setCornerRadius(14.0f);
  knob->setRaycastTarget(false);
  rectOf(knob->gameObject())->setSizeDelta({28.0f, 28.0f});
  Switch* s = bg->gameObject()->addComponent<Switch>();
  s->setIsOnWithoutNotify(isOn);
  s->setKnob(rectOf(knob->gameObject()), bg, {0.25f, 0.7f, 0.4f, 1.0f}, {0.45f, 0.48f, 0.55f, 1.0f});
  return s;
}

Slider* createSlider(std::string name, Transform* parent, float minValue, float maxValue, float value,
                     bool withHandle, Vec4 fillColor) {
  Image* bg = createImage(std::move(name), parent, {0.1f, 0.12f, 0.16f, 0.9f});
  bg->setCornerRadius(6.0f);
  rectOf(bg->gameObject())->setSizeDelta({300.0f, 20.0f});
  GameObject* area = createRect("Fill Area", bg->transform());
  rectOf(area)->stretch();
  Image* fill = createImage("Fill", area->transform(), fillColor);
  fill->setCornerRadius(6.0f);
  fill->setRaycastTarget(false);
  Slider* s = bg->gameObject()->addComponent<Slider>();
  // With a handle the target stays null here and becomes the handle once that exists below;
  // without one the whole bar takes the tint.
  s->setTargetGraphic(withHandle ? nullptr : bg);
  // The range goes in before the value, so the value is taken against these limits and not the
  // default 0 to 1.
  s->setRange(minValue, maxValue);
  s->setValueWithoutNotify(value);
  s->setFillRect(rectOf(fill->gameObject()));
  if (withHandle) {
    Image* handle = createImage("Handle", bg->transform(), Vec4(1.0f));
    handle->setCornerRadius(14.0f);
    RectTransform* hr = rectOf(handle->gameObject());
    hr->setSizeDelta({28.0f, 8.0f});
    s->setHandleRect(hr);
    s->setTargetGraphic(handle);
  }
  return s;
}

Dropdown* createDropdown(std::string name, Transform* parent, std::vector<std::string> items, int value) {
  Image* bg = createImage(std::move(name), parent, {0.92f, 0.94f, 0.98f, 1.0f});
  bg->setCornerRadius(6.0f);
  rectOf(bg->gameObject())->setSizeDelta({260.0f, 44.0f});
  Text* caption = createText("Label", bg->transform(), "", 22.0f, TextAnchor::middleLeft, {0.1f, 0.12f, 0.18f, 1.0f});
  // The 36 kept free on the right holds the arrow: 32 wide, 4 in from the edge. At 260 wide the
  // caption gets 212.
  rectOf(caption->gameObject())->stretch({12.0f, 0.0f}, {-36.0f, 0.0f});
  Text* arrow = createText("Arrow", bg->transform(), "\xE2\x96\xBE", 22.0f, TextAnchor::middleCenter,
                           {0.1f, 0.12f, 0.18f, 1.0f});
  rectOf(arrow->gameObject())->place({1.0f, 0.5f}, {32.0f, 32.0f}, {-4.0f, 0.0f});
  Dropdown* d = bg->gameObject()->addComponent<Dropdown>();
  d->setTargetGraphic(bg);
  d->setCaption(caption);
  d->setItems(std::move(items));
  d->setValueWithoutNotify(value);
  return d;
}

ScrollRect* createScrollView(std::string name, Transform* parent, bool horizontal, bool vertical) {
  GameObject* go = createRect(std::move(name), parent);
  rectOf(go)->setSizeDelta({400.0f, 300.0f});
  // A clear image on the viewport takes drags that start between the children.
  Image* viewport = createImage("Viewport", go->transform(), Vec4(0.0f));
  // Alpha 0 keeps the image out of the draw list, but hit tests look at the enabled and raycast
  // flags and not at alpha, so it is still found.
  rectOf(viewport->gameObject())->stretch();
  viewport->gameObject()->addComponent<RectMask>();
  GameObject* content = createRect("Content", viewport->transform());
  RectTransform* cr = rectOf(content);
  // Anchors and pivot all sit at the top left, so a larger content size extends to the right and
  // down while the top left corner stays put.
  cr->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  cr->setPivot({0.0f, 1.0f});
  cr->setSizeDelta({400.0f, 300.0f});
  cr->setAnchoredPosition(Vec2(0.0f));
  // The scroll component sits on the outer object, above the viewport, so a drag that starts on a
  // child without its own drag handler climbs up to it.
  ScrollRect* s = go->addComponent<ScrollRect>();
  s->horizontal = horizontal;
  s->vertical = vertical;
  s->setViewport(rectOf(viewport->gameObject()));
  s->setContent(cr);
  return s;
}

}  // namespace engine::ui
