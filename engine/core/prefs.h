// The preference store: int, float and string values by key, kept in memory and written to
// prefs.json in the data directory (atomically) when saved, on every scene load and at exit, and
// only when a value really changed.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Process-wide: survives scene loads; lives as long as the profile.
class Prefs {
 public:
  // A missing key, or a key holding another type, gives the default.
  static int getInt(std::string_view key, int defaultValue = 0);
  static float getFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string getString(std::string_view key, std::string_view defaultValue = "");
  static void setInt(std::string_view key, int value);
  static void setFloat(std::string_view key, float value);
  static void setString(std::string_view key, std::string_view value);
  static bool hasKey(std::string_view key);
  static void deleteKey(std::string_view key);
  static void deleteAll();

  // Reads the file at `path` and makes it the file that save() writes. A missing file gives an
  // empty store. A damaged one is moved aside and gives an empty store. Keys that need a
  // conversion get one log line each: true and false read as 1 and 0, numbers beyond an int or a
  // float saturate, and arrays, objects and nulls are dropped; the last two change what the file
  // said, so the file is moved aside first and the rest is written back at the next save.
  static void load(const std::string& path);
  // Writes the store when it changed since the last load or save.
  static bool save();
  static const std::string& path();

  // Every preference, keys sorted: ints as integers, floats as reals, strings as strings.
  static Json toJson();
};

}  // namespace engine
