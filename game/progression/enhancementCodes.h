// The permanent enhancements the profile owns: codes such as "/B5" in the preference "enhancements".
#pragma once

#include <string_view>

namespace game {

// Whether `codes` holds `code` as a whole code: "/B1" is not owned through "/B10".
bool holdsEnhancement(std::string_view codes, std::string_view code);
// Whether the profile's "enhancements" holds `code`.
bool ownsEnhancement(std::string_view code);

}  // namespace game
