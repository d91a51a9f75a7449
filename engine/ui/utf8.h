// UTF-8 helpers for interface texts: counting and cutting by code points, never by bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` and moves `pos` past it. A malformed sequence
// gives U+FFFD and moves one byte, so broken text still counts and cuts predictably.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);
void appendUtf8(std::string& out, char32_t codePoint);
std::size_t codePointCount(std::string_view text);
// The first `count` code points of `text` (all of it when it is shorter).
std::string_view firstCodePoints(std::string_view text, std::size_t count);
std::u32string toCodePoints(std::string_view text);

}  // namespace engine::ui
