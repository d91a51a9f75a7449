#include "game/progression/enhancementCodes.h"

#include <string>

#include "engine/core/prefs.h"

namespace game {

bool holdsEnhancement(std::string_view codes, std::string_view code) {
  if (code.empty()) return false;
  for (std::size_t at = codes.find(code); at != std::string_view::npos; at = codes.find(code, at + 1)) {
    const std::size_t end = at + code.size();
    // A code ends where the next one's slash begins, or with the list.
    if (end == codes.size() || codes[end] == '/') return true;
  }
  return false;
}

bool ownsEnhancement(std::string_view code) {
  const std::string codes = engine::Prefs::getString("enhancements");
  return holdsEnhancement(codes, code);
}

}  // namespace game
