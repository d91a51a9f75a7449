/*
 * Holds the parts of the drawable widgets that need computing: text size, anchor shares, and the
 * combined effect of canvas groups. Text size comes from the installed measure when there is one,
 * otherwise from an estimate that gives each character the same advance. Group queries walk from
 * an object up through its parent rectangles and combine the enabled groups they meet.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

// One measure is shared by all texts. Being a function-local static, it is constructed on first
// use, so setMeasure() works even during static initialisation.
Text::Measure& measureHook() {
  static Text::Measure m;
  return m;
}

// DejaVu Sans averages a little over half an em per character in these four languages.
constexpr float kAverageAdvance = 0.56f;
constexpr float kBoldAdvance = 0.62f;
constexpr float kLineHeight = 1.17f;

}  // namespace

void Image::setFillAmount(float amount) {
  fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

Vec2 anchorFraction(TextAnchor a) {
  // Relies on the enum running row by row, three to a row: middleRight is 5, so x = (5 % 3) * 0.5
  // = 1 and y = 1 - (5 / 3) * 0.5 = 0.5.
  const int i = static_cast<int>(a);
  const float x = static_cast<float>(i % 3) * 0.5f;
  const float y = 1.0f - static_cast<float>(i / 3) * 0.5f;
  return {x, y};
}

std::size_t Text::codePointCount() const { return engine::ui::codePointCount(text_); }

void Text::setMeasure(Measure measure) { measureHook() = std::move(measure); }

// Counts advances per line. "ab cd" at size 10, not bold, has an advance of 5.6: unwrapped it is
// 28 wide; wrapped at 20 it becomes two lines, 11.2 wide and 23.4 high. Empty text still counts as
// one line, and a trailing line break adds another.
Vec2 Text::estimateSize(std::string_view text, float fontSize, bool bold, float wrapWidth) {
  const float advance = fontSize * (bold ? kBoldAdvance : kAverageAdvance);
  float widest = 0.0f;
  int lines = 0;
  std::size_t pos = 0;
  for (;;) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    ++lines;
    // Greedy word wrap; a word longer than the width takes a line of its own.
    float lineWidth = 0.0f;
    bool lineEmpty = true;
    float word = 0.0f;
    // Ends the pending word, adding one advance for the space before it unless it opens the line.
    // Repeated spaces flush empty words, so each still adds its width.
    const auto flushWord = [&] {
      if (lineEmpty) {
        lineWidth = word;
        lineEmpty = false;
      } else if (wrapWidth > 0.0f && lineWidth + advance + word > wrapWidth) {
        widest = std::max(widest, lineWidth);
        ++lines;
        lineWidth = word;
      } else {
        lineWidth += advance + word;
      }
      word = 0.0f;
    };
    for (std::size_t i = 0; i < line.size();) {
      // decodeUtf8 moves i past the character it reads, which is why the loop has no step of its
      // own.
      if (decodeUtf8(line, i) == U' ') {
        flushWord();
      } else {
        word += advance;
      }
    }
    flushWord();
    widest = std::max(widest, lineWidth);
    if (end >= text.size()) break;
    pos = end + 1;
  }
  return {widest, static_cast<float>(lines) * fontSize * kLineHeight};
}

Vec2 Text::preferredSize(float wrapWidth) const {
  const float w = wrap_ ? wrapWidth : 0.0f;
  if (const Measure& m = measureHook()) return m(text_, fontSize_, bold_, w);
  return estimateSize(text_, fontSize_, bold_, w);
}

void Text::dumpEntry(Json& entry) const { entry["text"] = text_; }

void CanvasGroup::setAlpha(float a) { alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f; }

// Walks the interface objects from `go` to the root of its tree.
template <class Fn>
bool forEachGroupUp(const GameObject* go, Fn&& fn) {
  // Disabled groups are skipped but the walk continues above them; the first false from fn stops
  // it. With no groups at all the result is true, so alpha stays 1 and interaction is allowed.
  for (const RectTransform* r = go->getComponent<RectTransform>(); r; r = r->parentRect()) {
    const CanvasGroup* g = r->parts().group;
    if (g && g->enabled() && !fn(*g)) return false;
  }
  return true;
}

float groupAlpha(const GameObject* go) {
  float alpha = 1.0f;
  forEachGroupUp(go, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool groupsAllowInteraction(const GameObject* go) {
  return forEachGroupUp(go, [](const CanvasGroup& g) { return g.interactable(); });
}

}  // namespace engine::ui
