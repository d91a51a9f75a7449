// How a text is chosen for the player's language: the language index, four-text arrays and
// bar-joined texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The preference "language": 0 English, 1 Slovak, 2 Czech, 3 Russian.
inline constexpr int kLanguageCount = 4;
int languageIndex();

// The entry of a four-text array (English, Slovak, Czech, Russian) for the language index.
// An array too short for the index, or an index outside 0..3, is a content or preference fault:
// the English text is shown and the fault logged once per text. An empty array gives "".
const std::string& languageText(const std::vector<std::string>& texts, int language);
const std::string& languageText(const std::vector<std::string>& texts);

// The one of four per-language lists (English, Slovak, Czech, Russian) for the language index;
// null for an index outside 0..3, which leaves a text as it was.
const std::vector<std::string>* languageList(int language, const std::vector<std::string>& en,
                                             const std::vector<std::string>& sk, const std::vector<std::string>& cz,
                                             const std::vector<std::string>& ru);

// The parts of a bar-joined text ("Yes|Áno|Ano|Да"), split at every '|'.
std::vector<std::string> splitBarJoined(std::string_view joined);

// Logs `message` the first time it comes, for faults that would repeat every frame or check.
void logContentErrorOnce(const std::string& message);

}  // namespace game
