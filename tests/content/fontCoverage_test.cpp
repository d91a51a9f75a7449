// Every letter the game can show must have a glyph in the bundled font, or a Slovak, Czech or
// Russian player sees boxes: the texts written in content/ and game/, and those the scenes hold.
#include <gtest/gtest.h>

#include <stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/utf8.h"
#include "game/ui/loadingScreen.h"
#include "game/ui/localization.h"
#include "support/worldFixture.h"

namespace {

namespace fs = std::filesystem;

// Holds a font file and the stb_truetype state that reads it. The state keeps a pointer into
// bytes, so the string must stay unchanged for as long as has() is used, and a copied Font would
// still read the original's buffer.
struct Font {
  std::string bytes;
  stbtt_fontinfo info{};
  bool ok = false;
  explicit Font(const std::string& path) {
    if (auto data = engine::Files::read(path)) bytes = std::move(*data);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The empty check comes first so that short-circuiting keeps stb_truetype away from a buffer
    // with no data. A file that could not be read therefore ends as ok == false.
    ok = !bytes.empty() && stbtt_InitFont(&info, p, stbtt_GetFontOffsetForIndex(p, 0)) != 0;
  }
  // Glyph index 0 is the font's "missing" glyph, the box a player would see.
  bool has(char32_t cp) { return stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0; }
};

// The string literals of a C++ source, decoded to their UTF-8 bytes.
std::vector<std::string> stringLiterals(const std::string& src) {
  std::vector<std::string> out;
  std::size_t i = 0;
  const auto hexValue = [](char c) {
    // Returns -1 for anything that is not a hex digit, which is what ends a \x run below.
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  // Each turn looks at what starts at i and moves past it whole. Comments and character literals
  // are skipped first, so a quote inside them cannot open a false string and shift every literal
  // after it.
  while (i < src.size()) {
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i);
      if (i == std::string::npos) break;
      i += 2;
    } else if (src[i] == '\'') {
      // A character literal (a digit separator only follows a digit).
      if (i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1]))) {
        // In 1'000 the quote follows a digit, so just the quote is stepped over. Treating it as an
        // opening quote would swallow code up to the next one.
        ++i;
        continue;
      }
      for (++i; i < src.size() && src[i] != '\''; ++i) {
        // Jumps over the escaped character, so the middle quote of '\'' does not end the literal.
        if (src[i] == '\\') ++i;
      }
      ++i;
    } else if (src[i] == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
      const std::size_t open = src.find('(', i);
      std::string close(1, ')');
      // Builds the closing mark from the delimiter. For R"x(abc)x" the one character between the
      // quote and the bracket is x, so the mark is )x" and the text taken is abc, with no escapes
      // decoded.
      close.append(src, i + 2, open - i - 2).push_back('"');
      const std::size_t end = src.find(close, open);
      out.push_back(src.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (src[i] == '"') {
      std::string lit;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          lit += src[i];
          continue;
        }
        const char e = src[++i];
        if (e == 'x') {
          // Takes hex digits for as long as they come, as C++ does. For \xC5 the value is 12 * 16
          // + 5 = 197, added as a single byte, so a letter written as two such escapes comes out
          // as its UTF-8 pair.
          int v = 0;
          while (i + 1 < src.size() && hexValue(src[i + 1]) >= 0) v = v * 16 + hexValue(src[++i]);
          lit += static_cast<char>(v);
        } else if (e == 'u' || e == 'U') {
          const int n = e == 'u' ? 4 : 8;
          char32_t v = 0;
          for (int k = 0; k < n; ++k) v = v * 16 + static_cast<char32_t>(hexValue(src[++i]));
          // These escapes name a code point rather than a byte, so it is encoded here and ends up
          // the same as a letter typed directly.
          engine::ui::appendUtf8(lit, v);
        } else if (e == 'n' || e == 't' || e == 'r') {
          // Line breaks and tabs need no glyph, so a space stands in and keeps a report on one
          // line.
          lit += ' ';
        } else {
          lit += e;
        }
      }
      ++i;
      out.push_back(lit);
    } else {
      ++i;
    }
  }
  return out;
}

class FontCoverage : public testsupport::WorldTest {
 protected:
  // Reports every character of `text` that `font` cannot draw.
  static void check(Font& font, const std::string& text, const std::string& where, std::set<std::string>& missing) {
    for (char32_t cp : engine::ui::toCodePoints(text)) {
      // Control characters are never drawn, so they are not looked up.
      if (cp < 0x20 || font.has(cp)) continue;
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      // The set drops repeats: a letter used five times in one text gives one entry.
      missing.insert(where + ": " + code + " in \"" + text + "\"");
    }
  }
};

const char* const kFonts[] = {"/assets/fonts/DejaVuSans.ttf", "/assets/fonts/DejaVuSans-Bold.ttf"};

}  // namespace

TEST_F(FontCoverage, TheFontCoversTheLettersOfAllFourLanguages) {
  for (const char* file : kFonts) {
    Font font(std::string(BASTION_SOURCE_DIR) + file);
    ASSERT_TRUE(font.ok) << file;
    std::set<std::string> missing;
    check(font, "ÁáÄäČčĎďÉéĚěÍíĹĺĽľŇňÓóÔôŔŕŘřŠšŤťÚúŮůÝýŽž", "Slovak and Czech", missing);
    check(font, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя", "Russian", missing);
    check(font, "0123456789 .,:;!?%()+-/|…–—«»„“”'", "punctuation", missing);
    // The streamed part runs only when the expectation fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(missing.empty()) << file << ": " << *missing.begin();
  }
}

TEST_F(FontCoverage, EveryTextWrittenInTheGameHasItsGlyphs) {
  Font font(std::string(BASTION_SOURCE_DIR) + kFonts[0]);
  ASSERT_TRUE(font.ok);
  std::set<std::string> missing;
  int files = 0;
  int nonAscii = 0;
  for (const char* dir : {"/content", "/game"}) {
    for (const auto& entry : fs::recursive_directory_iterator(std::string(BASTION_SOURCE_DIR) + dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      const std::string src = engine::Files::read(entry.path().string()).value_or("");
      for (const std::string& lit : stringLiterals(src)) {
        // Adds one per literal that holds a non-ASCII byte, not one per letter. The cast matters
        // where char is signed, since such bytes would be negative there and never reach 0x80.
        nonAscii += std::any_of(lit.begin(), lit.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        check(font, lit, entry.path().filename().string(), missing);
      }
    }
  }
  // Without these two floors a scan that found no files or decoded no literals would leave the set
  // empty and pass.
  EXPECT_GT(files, 5);
  EXPECT_GT(nonAscii, 20) << "the scan found the translated texts";
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << *missing.begin();
}

TEST_F(FontCoverage, EveryTextTheScenesHoldHasItsGlyphs) {
  Font font(std::string(BASTION_SOURCE_DIR) + kFonts[0]);
  ASSERT_TRUE(font.ok);
  std::set<std::string> missing;
  for (const auto& scene : engine::Scenes::all()) {
    // Each scene replaces the one before, so its texts are checked before the next load. The set
    // is shared, and the scene's name in each entry tells where a letter is missing.
    w().loadSceneNow(scene.name);
    for (const auto* t : w().findObjectsOfType<engine::ui::Text>(true)) check(font, t->text(), scene.name, missing);
    for (const auto* l : w().findObjectsOfType<game::localization>(true)) {
      // All six lists are checked whatever language is set, since the Text objects show just the
      // current one.
      for (const auto* list : {&l->texts, &l->textsList, &l->en, &l->sk, &l->cz, &l->ru}) {
        for (const auto& s : *list) check(font, s, scene.name, missing);
      }
    }
    for (const auto* d : w().findObjectsOfType<engine::ui::Dropdown>(true)) {
      for (const auto& item : d->items()) check(font, item.name, scene.name, missing);
    }
    for (const auto* o : w().findObjectsOfType<game::loadingScreen>(true)) {
      for (const auto* list : {&o->tipsEN, &o->tipsSK, &o->tipsCZ, &o->tipsRU}) {
        for (const auto& s : *list) check(font, s, scene.name, missing);
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << *missing.begin();
}
