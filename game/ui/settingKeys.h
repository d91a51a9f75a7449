// The settings keys and the values a new install starts with, read through one helper so that
// every reader of a key agrees on its default.
#pragma once

#include <span>
#include <string_view>

namespace game {

// One settings key (a preference integer) and its default.
struct settingKey {
  std::string_view key;
  int defaultValue;
};

// Hands the authored table to the game; content registers it once, at start-up. Lives as long
// as the program.
struct settingsTableRegistration {
  explicit settingsTableRegistration(std::span<const settingKey> table);
};

// The settings keys in the order the settings screen seeds them.
std::span<const settingKey> settingsKeys();
// The default of a settings key; a key the table lacks is logged once and reads as 0.
int settingDefault(std::string_view key);
// The stored value of a settings key, or its default while the key is missing.
int readSetting(std::string_view key);
// Writes the default of a settings key that is missing; a stored value stays.
void seedSetting(std::string_view key);
// The stored value clamped to lo..hi for use; a value outside is logged once per key and value,
// and the stored one stays as it is.
int readSettingIn(std::string_view key, int lo, int hi);

}  // namespace game
