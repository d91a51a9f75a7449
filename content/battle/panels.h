// Pieces the battle's screens share: a modal panel over a dimmed screen, and a text's translations.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}
namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace content {

// A full-screen dim that takes every tap, with a centred panel on it; returns the panel.
engine::ui::Image* modal(engine::GameObject* canvas, engine::Vec2 panelSize);
// The Slovak, Czech and Russian wordings of a text authored in English.
void translate(engine::ui::Text* text, std::vector<std::string> skCzRu);
// A button with a bold label in the four languages.
engine::ui::Button* labelledButton(const char* name, engine::Transform* parent, const char* label, engine::Vec4 color,
                                   engine::Vec4 labelColor, std::vector<std::string> skCzRu);

}  // namespace content
