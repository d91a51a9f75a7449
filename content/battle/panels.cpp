/*
 * Builds the parts that battle screens have in common. modal() puts a dim image and a panel side
 * by side on one canvas and returns the panel, so that callers can parent their own content to it.
 * labelledButton() creates a button, finds the text inside it and passes that on to translate(),
 * which attaches the component holding the other wordings.
 */
#include "content/battle/panels.h"

#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/localization.h"

namespace content {

namespace ui = engine::ui;

namespace {
const engine::Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
}

ui::Image* modal(engine::GameObject* canvas, engine::Vec2 panelSize) {
  ui::Image* dim = ui::createImage("Dim", canvas->transform(), kDim);
  ui::rectOf(dim->gameObject())->stretch();
  ui::Image* panel = ui::createImage("Panel", canvas->transform(), style::kPanel);
  panel->setCornerRadius(20.0f);
  ui::rectOf(panel->gameObject())->place({0.5f, 0.5f}, panelSize);
  return panel;
}

void translate(ui::Text* text, std::vector<std::string> skCzRu) {
  // Adds a component on each call, so call it once for a text; the list is moved along.
  text->gameObject()->addComponent<game::localization>()->texts = std::move(skCzRu);
}

ui::Button* labelledButton(const char* name, engine::Transform* parent, const char* label, engine::Vec4 color,
                           engine::Vec4 labelColor, std::vector<std::string> skCzRu) {
  ui::Button* button = ui::createButton(name, parent, label, color, labelColor);
  // Its own label, also under a parent still hidden.
  ui::Text* text = button->gameObject()->getComponentInChildren<ui::Text>(true);
  text->setBold(true);
  translate(text, std::move(skCzRu));
  return button;
}

}  // namespace content
