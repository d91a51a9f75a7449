// Pieces the hero, base and enhancement screens of the main menu share: a full-screen panel with
// its close button, texts in the four languages and the tile pictures.
#pragma once

#include <string>
#include <vector>

#include "content/ui/uiStyle.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
enum class TextAnchor;
}  // namespace engine::ui

namespace content::progression {

// A text in English, Slovak, Czech and Russian.
struct Words {
  std::string en, sk, cz, ru;
  std::vector<std::string> all() const { return {en, sk, cz, ru}; }
};

struct menuScreen {
  // The dim over the menu that takes every tap; shown and hidden as the screen.
  engine::GameObject* screen = nullptr;
  engine::ui::Image* panel = nullptr;
};

// A screen on its own canvas over the menu, with its title and "<name> Close Button" that hides it.
menuScreen addMenuScreen(const std::string& name, const Words& title, int canvasOrder = style::kPauseOrder);
engine::ui::Image* box(const std::string& name, engine::Transform* parent, engine::Vec4 colour, float radius = 12.0f);
engine::ui::Text* plainText(const std::string& name, engine::Transform* parent, const std::string& value, float size,
                            engine::ui::TextAnchor anchor, engine::Vec4 colour);
// A fixed text that follows the language setting.
engine::ui::Text* wordsText(const std::string& name, engine::Transform* parent, const Words& words, float size,
                            engine::ui::TextAnchor anchor, engine::Vec4 colour);
engine::ui::Button* wordsButton(const std::string& name, engine::Transform* parent, const Words& words,
                                engine::Vec4 colour, engine::Vec4 labelColour, float size = 20.0f);
// A picture that holds `sprite` and passes taps through.
engine::ui::Image* picture(const std::string& name, engine::Transform* parent, engine::ui::SpriteRef sprite,
                           engine::Vec4 tint = engine::Vec4(1.0f));
// A button at the bar's right end that opens `screen`; the bar grows to hold it.
engine::ui::Button* addMenuBarButton(engine::Transform* bar, const std::string& name, const Words& words,
                                     engine::GameObject* screen);
// The label colour on light buttons.
inline const engine::Vec4 kDarkLabel{0.08f, 0.07f, 0.1f, 1.0f};
// A picture ("Image") over its shadow ("shadow"), the two names a tile's start looks up; placed at
// `at` from the parent's top centre.
void shadowedPicture(engine::Transform* parent, float size, engine::Vec2 at, engine::ui::Image** image,
                     engine::ui::Image** shadow);
// The layer of the model views' stages: only their own cameras draw it.
inline constexpr int kModelViewLayer = 18;
struct modelStage {
  engine::GameObject* view = nullptr;  // the interface image showing the stage
  engine::GameObject* pivot = nullptr;  // models go under it; dragging over the view turns it
};
// A model view of `size` at `at` from the parent's top centre, showing the stage at `stageAt`
// (far from anything else the menu draws) from `distance` away. Put the models under the pivot,
// then call onStageLayer.
modelStage addModelStage(const std::string& name, engine::Transform* parent, engine::Vec2 size, engine::Vec2 at,
                         engine::Vec3 stageAt, float distance);
// Puts `object` and everything below it on the stages' layer.
void onStageLayer(engine::GameObject* object);
// The three material counts in a row: lunarium, emberstone, hydrolith.
std::vector<engine::ui::Text*> materialRow(engine::Transform* parent, engine::Vec2 position);

}  // namespace content::progression
