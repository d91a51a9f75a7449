/*
 * Builds interface parts in layers: small image and text helpers wrap the engine's factory, and
 * the screens, bar buttons, count rows and model stages are put together from them or from the
 * factory itself. Nothing is remembered between calls; a bar button finds its slot from the bar's
 * child count. Finished objects go back as raw pointers, while click handlers keep a Ref and test
 * it first. A model stage joins an interface view to a camera and pivot in the world.
 */
#include "content/progression/screenParts.h"

#include "content/battle/panels.h"
#include "content/ui/uiStyle.h"
#include "game/ui/rotatingViews.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/modelView.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"

namespace content::progression {

namespace ui = engine::ui;
using engine::Vec4;

// The dim is the screen's root and the panel its child, so switching the dim off hides both while
// the canvas object stays active. The screen is returned visible; addShopScreen hides its own
// after the last part is built.
menuScreen addMenuScreen(const std::string& name, const Words& title, int canvasOrder) {
  engine::GameObject* canvas = ui::createCanvas(name + " Canvas", canvasOrder);
  ui::Image* dim = ui::createImage(name, canvas->transform(), Vec4(0.0f, 0.0f, 0.0f, 0.7f));
  ui::rectOf(dim->gameObject())->stretch();
  // Opaque: the menu's own controls (and a battle's pause screen) would show through.
  ui::Image* panel = box(name + " Panel", dim->transform(), {style::kPanel.x, style::kPanel.y, style::kPanel.z, 1.0f}, 18.0f);
  ui::rectOf(panel->gameObject())->place({0.5f, 0.5f}, {1240.0f, 680.0f});
  ui::Text* heading = wordsText("Title", panel->transform(), title, 34.0f, ui::TextAnchor::middleLeft, style::kAccent);
  heading->setBold(true);
  ui::rectOf(heading->gameObject())->place({0.0f, 1.0f}, {600.0f, 52.0f}, {24.0f, -14.0f});
  ui::Button* close = ui::createButton(name + " Close Button", panel->transform(), "X", style::kButton, style::kText);
  ui::rectOf(close->gameObject())->place({1.0f, 1.0f}, {48.0f, 48.0f}, {-16.0f, -16.0f});
  engine::Ref<engine::GameObject> screen(dim->gameObject());
  // Closing only deactivates the screen, so its contents are kept for the next opening. An empty
  // Ref makes the click do nothing.
  close->onClick.addListener([screen] {
    if (screen) screen->setActive(false);
  });
  return {dim->gameObject(), panel};
}

ui::Image* box(const std::string& name, engine::Transform* parent, Vec4 colour, float radius) {
  ui::Image* b = ui::createImage(name, parent, colour);
  b->setCornerRadius(radius);
  return b;
}

ui::Text* plainText(const std::string& name, engine::Transform* parent, const std::string& value, float size,
                    ui::TextAnchor anchor, Vec4 colour) {
  ui::Text* t = ui::createText(name, parent, value, size, anchor, colour);
  t->setRaycastTarget(false);
  return t;
}

ui::Text* wordsText(const std::string& name, engine::Transform* parent, const Words& words, float size,
                    ui::TextAnchor anchor, Vec4 colour) {
  ui::Text* t = plainText(name, parent, words.en, size, anchor, colour);
  // The order Slovak, Czech, Russian is the one wordsButton passes too; all three are plain
  // strings, so a swap would compile and show the wrong language.
  translate(t, {words.sk, words.cz, words.ru});
  return t;
}

ui::Button* wordsButton(const std::string& name, engine::Transform* parent, const Words& words, Vec4 colour,
                        Vec4 labelColour, float size) {
  ui::Button* b = labelledButton(name.c_str(), parent, words.en.c_str(), colour, labelColour, {words.sk, words.cz, words.ru});
  // The font size is not among labelledButton's arguments here, so the label is looked up by its
  // child name "Text" and changed afterwards. If that child is missing, the button is still
  // returned, without this size and wrapping.
  if (engine::Transform* text = b->transform()->find("Text")) {
    if (auto* t = text->gameObject()->getComponent<ui::Text>()) {
      t->setFontSize(size);
      t->setWrap(true);
    }
  }
  return b;
}

ui::Image* picture(const std::string& name, engine::Transform* parent, ui::SpriteRef sprite, Vec4 tint) {
  ui::Image* image = ui::createImage(name, parent, tint);
  image->setRaycastTarget(false);
  image->setSprite(std::move(sprite));
  return image;
}

ui::Button* addMenuBarButton(engine::Transform* bar, const std::string& name, const Words& words,
                             engine::GameObject* screen) {
  constexpr float kWidth = 120.0f;
  constexpr float kGap = 8.0f;
  // Must be read before the button is created, since the new button becomes a child of the bar
  // itself. Children of any kind count, so another object in the bar would take up a slot.
  const int slot = bar->childCount();
  ui::Button* b = wordsButton(name, bar, words, style::kPanelLight, style::kText, 15.0f);
  // The longest one-word labels ("Достижения", "Справочник") break mid-word inside the usual margins.
  if (engine::Transform* text = b->transform()->find("Text")) ui::rectOf(text->gameObject())->stretch({3.0f, 2.0f}, {-3.0f, -2.0f});
  ui::rectOf(b->gameObject())->place({0.0f, 0.5f}, {kWidth, 48.0f}, {kGap + (kWidth + kGap) * static_cast<float>(slot), 0.0f});
  ui::RectTransform* rect = ui::rectOf(bar->gameObject());
  // With two children present slot is 2: the button starts at 8 + 128 * 2 = 264 and ends at 384,
  // and the bar becomes 8 + 128 * 3 = 392 wide, leaving the same gap of 8 at its end.
  rect->setSizeDelta({kGap + (kWidth + kGap) * static_cast<float>(slot + 1), rect->sizeDelta().y});
  engine::Ref<engine::GameObject> target(screen);
  b->onClick.addListener([target] {
    if (target) target->setActive(true);
  });
  return b;
}

void shadowedPicture(engine::Transform* parent, float size, engine::Vec2 at, ui::Image** image, ui::Image** shadow) {
  // The shadow is created first so that the picture, a later sibling, lies over it. Both start
  // without a sprite; the caller reaches them through the out pointers, either of which may be
  // null.
  ui::Image* back = picture("shadow", parent, nullptr, Vec4(0.0f, 0.0f, 0.0f, 0.45f));
  ui::rectOf(back->gameObject())->place({0.5f, 1.0f}, {size, size}, {at.x + 4.0f, at.y - 4.0f});
  ui::Image* front = picture("Image", parent, nullptr, style::kText);
  ui::rectOf(front->gameObject())->place({0.5f, 1.0f}, {size, size}, at);
  if (image) *image = front;
  if (shadow) *shadow = back;
}

modelStage addModelStage(const std::string& name, engine::Transform* parent, engine::Vec2 size, engine::Vec2 at,
                         engine::Vec3 stageAt, float distance) {
  engine::GameObject* viewObject = ui::createRect(name + " View", parent);
  auto* view = viewObject->addComponent<ui::ModelView>();
  ui::rectOf(viewObject)->place({0.5f, 1.0f}, size, at);
  engine::GameObject* stage = engine::GameObject::create(name + " Stage");
  stage->transform()->setPosition(stageAt);
  engine::GameObject* pivot = engine::GameObject::create(name + " Pivot", stage->transform());
  pivot->transform()->setLocalPosition(engine::Vec3(0.0f));
  auto* turner = pivot->addComponent<game::RotateObjectController>();
  turner->renderTextureRectTransform = ui::rectOf(viewObject);
  engine::GameObject* eye = engine::GameObject::create(name + " Camera", stage->transform());
  // A little above the model and looking down on it, as a player holds a toy.
  eye->transform()->setLocalPosition({0.0f, distance * 0.35f, -distance});
  // The pitch belongs to the position above: atan(0.35) is about 19.3 degrees, so the camera looks
  // straight at the pivot from any distance. At distance 4 it stands at (0, 1.4, -4). Changing the
  // 0.35 means changing this angle too.
  eye->transform()->setEulerAngles({19.3f, 0.0f, 0.0f});
  auto* camera = eye->addComponent<engine::Camera>();
  camera->fieldOfView = 35.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = distance * 4.0f;
  camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
  camera->cullingMask = engine::LayerMask{1} << kModelViewLayer;
  view->setCamera(camera);
  // Reaches only what exists now: the stage, pivot and camera. Models put under the pivot later
  // keep their own layer, which the camera's mask may leave out, until onStageLayer is called for
  // them.
  onStageLayer(stage);
  return {viewObject, pivot};
}

void onStageLayer(engine::GameObject* object) {
  if (!object) return;
  object->setLayer(kModelViewLayer);
  for (engine::Transform* child : object->transform()->children()) onStageLayer(child->gameObject());
}

std::vector<ui::Text*> materialRow(engine::Transform* parent, engine::Vec2 position) {
  struct Material {
    const char* name;
    Words words;
    Vec4 colour;
  };
  static const Material kMaterials[] = {
      {"Lunarium", {"Lunarium", "Lunárium", "Lunárium", "Лунарий"}, {0.74f, 0.8f, 0.95f, 1.0f}},
      {"Emberstone", {"Emberstone", "Žeravec", "Žhavec", "Жаркамень"}, {1.0f, 0.55f, 0.25f, 1.0f}},
      {"Hydrolith", {"Hydrolith", "Hydrolit", "Hydrolit", "Гидролит"}, {0.35f, 0.85f, 0.9f, 1.0f}},
  };
  std::vector<ui::Text*> counts;
  // The bound must match the table's length, and the returned texts keep the table's order, so a
  // caller can fill them by index.
  for (int i = 0; i < 3; ++i) {
    const Material& m = kMaterials[i];
    ui::Image* cell = box(std::string(m.name) + " Count", parent, style::kPanelLight, 10.0f);
    cell->setRaycastTarget(false);
    ui::rectOf(cell->gameObject())->place({0.0f, 1.0f}, {170.0f, 52.0f}, {position.x + 180.0f * static_cast<float>(i), position.y});
    ui::Image* dot = box("Mark", cell->transform(), m.colour, 9.0f);
    dot->setRaycastTarget(false);
    ui::rectOf(dot->gameObject())->place({0.0f, 0.5f}, {18.0f, 18.0f}, {10.0f, 0.0f});
    ui::Text* name = wordsText("Name", cell->transform(), m.words, 14.0f, ui::TextAnchor::upperLeft, style::kTextDim);
    // The name and the count share this rectangle, one at its top and one at its bottom. The left
    // margin of 36 clears the mark, which ends at 10 + 18 = 28.
    ui::rectOf(name->gameObject())->stretch({36.0f, 4.0f}, {-6.0f, -4.0f});
    ui::Text* count = plainText("Value", cell->transform(), "0", 20.0f, ui::TextAnchor::lowerLeft, style::kText);
    count->setBold(true);
    ui::rectOf(count->gameObject())->stretch({36.0f, 4.0f}, {-6.0f, -4.0f});
    counts.push_back(count);
  }
  return counts;
}

}  // namespace content::progression
