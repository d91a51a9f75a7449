#include "engine/backend/sdl/uiFonts.h"

#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

// Line heights baked, in pixels: small labels up to large titles on a big screen. Between them
// the nearest larger face is scaled down, which stays sharp.
constexpr float kBakedSizes[] = {17.0f, 26.0f, 40.0f, 62.0f};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// (ascent - descent) / units per em: how much taller a line is than the font's em.
float emToLineHeight(const std::string& ttf) {
  stbtt_fontinfo info;
  const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
  if (ttf.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return 1.164f;
  return stbtt_ScaleForMappingEmToPixels(&info, 1.0f) / stbtt_ScaleForPixelHeight(&info, 1.0f);
}

const ImWchar* glyphRanges() {
  static ImVector<ImWchar> ranges = [] {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImFontAtlas().GetGlyphRangesDefault());
    // Latin Extended-A holds the Slovak and Czech letters (č ď ě ľ ň ř š ť ů ž); without it
    // "kreditů" would show as "kredit?".
    static const ImWchar latinExtendedA[] = {0x0100, 0x017F, 0};
    builder.AddRanges(latinExtendedA);
    builder.AddRanges(ImFontAtlas().GetGlyphRangesCyrillic());
    // Dashes, ellipsis and the Slovak and Czech quotation marks.
    static const ImWchar punctuation[] = {0x2010, 0x205E, 0};
    builder.AddRanges(punctuation);
    // Geometric shapes: the dropdowns' and the pointers' triangles (▾ ▼ ▲ ►) drew as "?".
    static const ImWchar shapes[] = {0x25A0, 0x25FF, 0};
    builder.AddRanges(shapes);
    ImVector<ImWchar> out;
    builder.BuildRanges(&out);
    return out;
  }();
  return ranges.Data;
}

}  // namespace

UiFonts& UiFonts::get(const std::string& fontsDir) {
  static UiFonts fonts(fontsDir);
  return fonts;
}

UiFonts::UiFonts(const std::string& fontsDir) : atlas_(new ImFontAtlas()) {
  const std::string regularPath = fontsDir + "/DejaVuSans.ttf";
  const std::string boldPath = fontsDir + "/DejaVuSans-Bold.ttf";
  const std::string regularData = readFile(regularPath);
  const bool haveBold = !readFile(boldPath).empty();
  if (regularData.empty()) {
    logError(cat("The interface font '", regularPath, "' cannot be read; texts show only basic letters"));
    regular_.push_back(atlas_->AddFontDefault());
    bold_.push_back(regular_.back());
  } else {
    bundled_ = true;
    emToLine_ = emToLineHeight(regularData);
    for (const float size : kBakedSizes) {
      ImFontConfig config;
      // Small sizes gain from sub-pixel placement; large glyphs are wide enough without it.
      config.OversampleH = size < 30.0f ? 2 : 1;
      config.OversampleV = 1;
      regular_.push_back(atlas_->AddFontFromFileTTF(regularPath.c_str(), size, &config, glyphRanges()));
      ImFontConfig boldConfig = config;
      bold_.push_back(haveBold ? atlas_->AddFontFromFileTTF(boldPath.c_str(), size, &boldConfig, glyphRanges())
                               : regular_.back());
    }
    if (!haveBold) logWarning(cat("The bold interface font '", boldPath, "' cannot be read; bold texts use the regular face"));
  }
  atlas_->Flags |= ImFontAtlasFlags_NoMouseCursors;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas_->GetTexDataAsAlpha8(&pixels, &w, &h);
}

UiFonts::~UiFonts() { delete atlas_; }

ImFont* UiFonts::pick(bool bold, float pixels) const {
  const std::vector<ImFont*>& faces = bold ? bold_ : regular_;
  for (ImFont* f : faces) {
    if (f->FontSize >= pixels * 0.92f) return f;
  }
  return faces.back();
}

bool UiFonts::hasGlyph(char32_t codePoint, bool bold) const {
  const ImFont* f = (bold ? bold_ : regular_).front();
  return codePoint <= 0xFFFF && f->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

void UiFonts::layout(const ImFont* font, float lineHeight, std::string_view text, float wrapWidth,
                     std::vector<TextLine>& out) {
  out.clear();
  const char* p = text.data();
  const char* const end = p + text.size();
  const float scale = lineHeight / font->FontSize;
  const auto widthOf = [&](const char* b, const char* e) { return font->CalcTextSizeA(lineHeight, FLT_MAX, 0.0f, b, e).x; };
  for (;;) {
    const char* paragraphEnd = std::find(p, end, '\n');
    if (wrapWidth <= 0.0f || p == paragraphEnd) {
      out.push_back({p, paragraphEnd, widthOf(p, paragraphEnd)});
    } else {
      const char* s = p;
      while (s < paragraphEnd) {
        const char* wrap = font->CalcWordWrapPositionA(scale, s, paragraphEnd, wrapWidth);
        // A single glyph wider than the line still takes one line of its own.
        if (wrap <= s) {
          wrap = s + 1;
          while (wrap < paragraphEnd && (static_cast<unsigned char>(*wrap) & 0xC0) == 0x80) ++wrap;
        }
        const char* lineEnd = wrap;
        while (lineEnd > s && lineEnd[-1] == ' ') --lineEnd;
        out.push_back({s, lineEnd, widthOf(s, lineEnd)});
        s = wrap;
        while (s < paragraphEnd && *s == ' ') ++s;
      }
    }
    if (paragraphEnd == end) break;
    p = paragraphEnd + 1;
  }
}

Vec2 UiFonts::measure(std::string_view text, float fontSize, bool bold, float wrapWidth) const {
  if (text.empty() || !(fontSize > 0.0f)) return Vec2(0.0f);
  // Measured on the largest face: advances scale with the size, so the layout drawn at any
  // screen scale breaks its lines at the same words.
  const ImFont* font = (bold ? bold_ : regular_).back();
  const float line = lineHeight(fontSize);
  layout(font, line, text, wrapWidth, scratch_);
  float widest = 0.0f;
  for (const TextLine& l : scratch_) widest = std::max(widest, l.width);
  return {widest, line * static_cast<float>(scratch_.size())};
}

}  // namespace engine::sdl
