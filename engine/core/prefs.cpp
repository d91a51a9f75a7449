#include "engine/core/prefs.h"

#include <cmath>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/record.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::map<std::string, Value, std::less<>> values;
  std::string path;
  bool dirty = false;
};

Store& store() {
  static Store s;
  return s;
}

const Value* findValue(std::string_view key) {
  auto& v = store().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &it->second;
}

void put(std::string_view key, Value value) {
  auto& v = store().values;
  auto it = v.find(key);
  if (it == v.end()) {
    v.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  store().dirty = true;
}

}  // namespace

int Prefs::getInt(std::string_view key, int defaultValue) {
  const Value* v = findValue(key);
  if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
  return defaultValue;
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
  const Value* v = findValue(key);
  if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
  return defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
  const Value* v = findValue(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return std::string(defaultValue);
}

void Prefs::setInt(std::string_view key, int value) { put(key, value); }
void Prefs::setFloat(std::string_view key, float value) {
  put(key, std::isfinite(value) ? value : 0.0f);
}
void Prefs::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }
bool Prefs::hasKey(std::string_view key) { return findValue(key) != nullptr; }

void Prefs::deleteKey(std::string_view key) {
  auto& v = store().values;
  auto it = v.find(key);
  if (it != v.end()) {
    v.erase(it);
    store().dirty = true;
  }
}

void Prefs::deleteAll() {
  store().values.clear();
  store().dirty = true;
}

void Prefs::load(const std::string& path) {
  Store& s = store();
  s.values.clear();
  s.path = path;
  s.dirty = false;
  const auto text = Files::read(path);
  if (!text) return;
  Json j;
  if (!parseRecordText(*text, j, path).parsed) {
    logError(cat("Preferences in '", path, "' are unreadable; starting with empty preferences"));
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Json& v = it.value();
    if (v.is_number_integer()) {
      const auto n = v.get<std::int64_t>();
      if (n < INT32_MIN || n > INT32_MAX) {
        logWarning(cat("Preference '", it.key(), "' is out of range; ignored"));
        continue;
      }
      s.values.emplace(it.key(), static_cast<int>(n));
    } else if (v.is_number_float()) {
      s.values.emplace(it.key(), v.get<float>());
    } else if (v.is_string()) {
      s.values.emplace(it.key(), v.get<std::string>());
    } else {
      logWarning(cat("Preference '", it.key(), "' holds neither a number nor a text; ignored"));
    }
  }
}

bool Prefs::save() {
  Store& s = store();
  if (s.path.empty() || !s.dirty) return true;
  if (!Files::write(s.path, toJson().dump(1, '\t'))) return false;
  s.dirty = false;
  return true;
}

const std::string& Prefs::path() { return store().path; }

Json Prefs::toJson() {
  Json j = Json::object();
  for (const auto& [key, value] : store().values) {
    if (std::holds_alternative<int>(value)) {
      j[key] = std::get<int>(value);
    } else if (std::holds_alternative<float>(value)) {
      j[key] = floatForJson(std::get<float>(value));
    } else {
      j[key] = std::get<std::string>(value);
    }
  }
  return j;
}

}  // namespace engine
