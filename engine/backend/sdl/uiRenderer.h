// The interface: the engine's widgets, in their draw order, turned into Dear ImGui draw lists
// (rounded panels, sprites, bars, radial fills, texts) and drawn over the 3D picture.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/glUtil.h"
#include "engine/backend/sdl/uiFonts.h"
#include "engine/ui/sprite.h"

struct ImDrawData;
struct ImDrawList;
struct ImGuiContext;

namespace engine {
struct RenderTexture;
}
namespace engine::ui {
class Image;
class UiSystem;
struct UiDrawItem;
}  // namespace engine::ui

namespace engine::sdl {

// Lives as long as the GL context it was made in. While it lives, texts are measured with its
// font (engine::ui::Text::setMeasure).
class UiRenderer {
 public:
  explicit UiRenderer(const std::string& fontsDir);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool valid() const { return program_.valid(); }
  // Draws every visible widget of `ui` over the framebuffer of width x height pixels.
  void draw(ui::UiSystem& ui, int width, int height, float deltaSeconds);
  int drawCalls() const { return drawCalls_; }
  const UiFonts& fonts() const { return fonts_; }
  // Where model views find the texture their camera drew (0: none yet, the view stays empty).
  void setTargetTextures(std::function<GLuint(const RenderTexture*)> lookup) { targetTextures_ = std::move(lookup); }

 private:
  struct SpriteTexture {
    std::weak_ptr<const ui::Sprite> source;
    GLuint texture = 0;
    std::int64_t lastUsed = 0;
  };

  void addItem(ImDrawList& list, const ui::UiDrawItem& item, float screenHeight);
  void addImage(ImDrawList& list, const ui::Image& image, float x0, float y0, float x1, float y1, unsigned color,
                float scale);
  void addRadialFill(ImDrawList& list, const ui::Image& image, void* texture, float x0, float y0, float x1,
                     float y1, unsigned color);
  void addText(ImDrawList& list, const ui::UiDrawItem& item, float x0, float y0, float x1, float y1, unsigned color);
  void* textureFor(const ui::SpriteRef& sprite);
  void render(const ImDrawData& data, int width, int height);
  void releaseUnusedSprites();

  UiFonts& fonts_;
  ImGuiContext* context_ = nullptr;
  GlProgram program_;
  GLuint fontTexture_ = 0;
  GLuint vao_ = 0;
  StreamBuffer vertices_;
  StreamBuffer indices_{GL_ELEMENT_ARRAY_BUFFER};
  std::unordered_map<const ui::Sprite*, SpriteTexture> sprites_;
  std::vector<TextLine> lines_;
  std::int64_t frame_ = 0;
  int drawCalls_ = 0;
  std::function<GLuint(const RenderTexture*)> targetTextures_;
};

}  // namespace engine::sdl
