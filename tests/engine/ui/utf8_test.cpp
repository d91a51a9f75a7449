/*
 * Checks that UTF-8 text is counted, cut, decoded and encoded by code points rather than bytes,
 * including malformed input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/utf8.h"

using engine::ui::codePointCount;
using engine::ui::firstCodePoints;

TEST(Utf8, CountsAndCutsByCodePoints) {
  struct Case {
    std::string text;
    std::size_t count;
    std::size_t cut;
    std::string firstCut;
  };
  // Bytes and characters differ here: "kreditů" has 8 bytes but counts 7, and "a😀" is 5 bytes cut
  // after 2. A cut beyond the end returns the whole text.
  const Case cases[] = {
      {"", 0, 3, ""},
      {"Tower", 5, 3, "Tow"},
      {"kreditů", 7, 7, "kreditů"},
      {"Nedostatok kreditov", 19, 3, "Ned"},
      {"ťžľ", 3, 2, "ťž"},
      {"Недостаточно", 12, 4, "Недо"},
      {"Загрузка…", 9, 9, "Загрузка…"},
      {"a😀b", 3, 2, "a😀"},
      {"short", 5, 50, "short"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codePointCount(c.text), c.count) << c.text;
    EXPECT_EQ(std::string(firstCodePoints(c.text, c.cut)), c.firstCut) << c.text;
  }
}

TEST(Utf8, BrokenBytesCountOneEachAndNeverCutMidCharacter) {
  // A lone continuation byte, a truncated two-byte sequence and an overlong '/'.
  const std::string broken = std::string("a\x80") + "b\xC5" + "\xC0\xAF";
  // One each for a, 80, b, C5, C0 and AF. The literal is split before the b, which the hex escape
  // would otherwise swallow as a digit.
  EXPECT_EQ(codePointCount(broken), 6u);
  const std::u32string cps = engine::ui::toCodePoints(broken);
  ASSERT_EQ(cps.size(), 6u);
  EXPECT_EQ(cps[1], engine::ui::kReplacementCharacter);
  EXPECT_EQ(cps[3], engine::ui::kReplacementCharacter);
  // Cutting "ďalej" after one character keeps both bytes of the 'ď'.
  EXPECT_EQ(std::string(firstCodePoints("ďalej", 1)), "ď");
}

TEST(Utf8, AppendRoundTrips) {
  std::string out;
  // Covers encoded lengths of one to four bytes.
  for (char32_t cp : {U'A', U'č', U'Ж', U'…', U'😀'}) engine::ui::appendUtf8(out, cp);
  EXPECT_EQ(out, "AčЖ…😀");
  EXPECT_EQ(engine::ui::toCodePoints(out), U"AčЖ…😀");
}
