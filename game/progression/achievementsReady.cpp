/*
 * Adds an earned letter to the stored string only when absent, so awarding it again changes
 * nothing and writes nothing.
 */
#include "game/progression/achievementsReady.h"

#include <string>

#include "engine/core/prefs.h"

namespace game {

void markAchievementReady(std::string_view letter) {
  constexpr const char* kKey = "achievements_ready";
  const std::string ready = engine::Prefs::getString(kKey);
  if (ready.find(letter) == std::string::npos) engine::Prefs::setString(kKey, ready + std::string(letter));
}

}  // namespace game
