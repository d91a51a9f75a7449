// The achievements earned and not yet claimed: letters appended to "achievements_ready".
#pragma once

#include <string_view>

namespace game {

// Appends `letter` to "achievements_ready" unless the preference already holds it.
void markAchievementReady(std::string_view letter);

}  // namespace game
