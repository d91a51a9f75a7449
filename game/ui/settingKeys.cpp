/*
 * Finds the default of a setting in one registered table and reads, clamps or seeds the stored
 * preference with it. Until a table is registered the span is empty, and each lookup logs the key
 * and gives 0.
 */
#include "game/ui/settingKeys.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/ui/languageText.h"

namespace game {
namespace {

// Constant-initialised, so a registration that runs first at start-up finds it ready.
std::span<const settingKey> g_table;

}  // namespace

// Only the view is kept, so the array behind it must outlive its readers; a later registration
// replaces the earlier one.
settingsTableRegistration::settingsTableRegistration(std::span<const settingKey> table) { g_table = table; }

std::span<const settingKey> settingsKeys() { return g_table; }

int settingDefault(std::string_view key) {
  for (const settingKey& k : g_table) {
    if (k.key == key) return k.defaultValue;
  }
  logContentErrorOnce(engine::cat("\"", key, "\" is not a settings key; it reads as 0 when missing"));
  return 0;
}

// The default is looked up before the preference is read, so an unknown key is logged even when it
// has a stored value.
int readSetting(std::string_view key) { return engine::Prefs::getInt(key, settingDefault(key)); }

int readSettingIn(std::string_view key, int lo, int hi) {
  const int value = readSetting(key);
  if (value >= lo && value <= hi) return value;
  logContentErrorOnce(engine::cat("The setting \"", key, "\" holds ", value, ", outside ", lo, "..", hi,
                                  "; it is used as ", value < lo ? lo : hi));
  return value < lo ? lo : hi;
}

void seedSetting(std::string_view key) {
  if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, settingDefault(key));
}

}  // namespace game
