/*
 * Picks the player's text out of authored per-language data and reports faults in that data
 * without flooding the log. languageText() falls back to the first entry, while languageList()
 * returns null and leaves the choice to its caller. Except for an empty array, both hand back the
 * caller's own data rather than a copy, so the result must not outlive what was passed in.
 */
#include "game/ui/languageText.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "game/ui/settingKeys.h"

namespace game {

int languageIndex() { return readSetting("language"); }

void logContentErrorOnce(const std::string& message) {
  // Lives for the process: a fault in authored content is the same fault in every scene.
  static std::unordered_set<std::string> logged;
  // insert() reports true only for a message not yet in the set. The whole text is the key, so the
  // same fault on another page logs again.
  if (logged.insert(message).second) engine::logError(message);
}

const std::string& languageText(const std::vector<std::string>& texts, int language) {
  static const std::string kEmpty;
  if (texts.empty()) return kEmpty;
  if (language >= 0 && static_cast<std::size_t>(language) < texts.size()) {
    return texts[static_cast<std::size_t>(language)];
  }
  // Two faults are told apart: index 5 is a bad preference, while index 2 with only two texts is
  // an incomplete array.
  if (language < 0 || language >= kLanguageCount) {
    logContentErrorOnce(engine::cat("Language index ", language, " is not 0..3; showing English for '", texts[0], "'"));
  } else {
    logContentErrorOnce(engine::cat("Text '", texts[0], "' has ", texts.size(), " of its four languages; showing English"));
  }
  return texts[0];
}

const std::string& languageText(const std::vector<std::string>& texts) { return languageText(texts, languageIndex()); }

const std::vector<std::string>* languageList(int language, const std::vector<std::string>& en,
                                             const std::vector<std::string>& sk, const std::vector<std::string>& cz,
                                             const std::vector<std::string>& ru) {
  switch (language) {
    case 0: return &en;
    case 1: return &sk;
    case 2: return &cz;
    case 3: return &ru;
    default: return nullptr;
  }
}

std::vector<std::string> splitBarJoined(std::string_view joined) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = joined.find('|', from);
    // Empty parts are kept: "a||b" gives "a", "" and "b", and a text without a bar gives one part.
    parts.emplace_back(joined.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  return parts;
}

}  // namespace game
