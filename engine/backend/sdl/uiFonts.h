// The interface's fonts: the bundled regular and bold faces baked into one Dear ImGui atlas at a
// few sizes, with the letters of English, Slovak, Czech and Russian, and the line layout that
// both measuring and drawing use, so that what the layout reserves is what is drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct ImFont;
struct ImFontAtlas;

namespace engine::sdl {

struct TextLine {
  const char* begin;
  const char* end;
  float width;  // pixels at the size laid out
};

// Process-wide: the atlas is built once and shared by every interface renderer.
class UiFonts {
 public:
  // Builds the atlas on first call from `fontsDir` (DejaVuSans.ttf and DejaVuSans-Bold.ttf);
  // later calls return the same fonts whatever folder they name.
  static UiFonts& get(const std::string& fontsDir);

  ImFontAtlas* atlas() const { return atlas_; }
  // The baked face closest to, and not much smaller than, `pixels` high.
  ImFont* pick(bool bold, float pixels) const;
  // Line height in pixels of text `emSize` pixels to the em: the font's ascent to descent.
  float lineHeight(float emSize) const { return emSize * emToLine_; }
  bool hasGlyph(char32_t codePoint, bool bold) const;
  bool loadedBundledFonts() const { return bundled_; }

  // Breaks `text` into lines at its line breaks and, with wrapWidth > 0, between words so no
  // line is wider than wrapWidth (a word wider than that is broken). Sizes are pixels.
  static void layout(const ImFont* font, float lineHeight, std::string_view text, float wrapWidth,
                     std::vector<TextLine>& out);
  // The size in canvas units of text set at `fontSize` canvas units to the em.
  Vec2 measure(std::string_view text, float fontSize, bool bold, float wrapWidth) const;

  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

 private:
  explicit UiFonts(const std::string& fontsDir);
  ~UiFonts();

  ImFontAtlas* atlas_ = nullptr;
  std::vector<ImFont*> regular_;
  std::vector<ImFont*> bold_;
  float emToLine_ = 1.164f;  // DejaVu Sans: (ascent - descent) / units per em
  bool bundled_ = false;
  mutable std::vector<TextLine> scratch_;
};

}  // namespace engine::sdl
