#include "engine/core/prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

// Setting a value a key already holds changes nothing, so it writes nothing either.
void put(std::string_view key, Value value) {
  auto& v = store().values;
  auto it = v.find(key);
  if (it == v.end()) {
    v.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  store().dirty = true;
}

const char* kindOf(const JsonValue& v) {
  if (v.is_array()) return "an array";
  if (v.is_object()) return "an object";
  return "null";
}

enum class Reading { asStored, converted, changed, dropped };

// One stored member as a preference; every reading but the first is logged.
Reading readValue(const std::string& key, const JsonValue& v, Value& out) {
  constexpr auto kIntMin = std::numeric_limits<int>::min();
  constexpr auto kIntMax = std::numeric_limits<int>::max();
  if (v.is_string()) {
    out = v.get<std::string>();
    return Reading::asStored;
  }
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1 : 0;
    logWarning(cat("Preference '", key, "' holds ", v.dump(), "; read as ", std::get<int>(out)));
    return Reading::converted;
  }
  if (v.is_number_integer()) {
    bool fits = true;
    if (v.is_number_unsigned()) {
      const auto n = v.get<std::uint64_t>();
      fits = n <= static_cast<std::uint64_t>(kIntMax);
      out = fits ? static_cast<int>(n) : kIntMax;
    } else {
      const auto n = v.get<std::int64_t>();
      fits = n >= kIntMin && n <= kIntMax;
      out = static_cast<int>(std::clamp<std::int64_t>(n, kIntMin, kIntMax));
    }
    if (fits) return Reading::asStored;
    logWarning(cat("Preference '", key, "' is ", v.dump(), ", beyond a whole number; kept as ", std::get<int>(out)));
    return Reading::changed;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    out = toFloat(d);
    if (fitsFloat(d)) return Reading::asStored;
    logWarning(cat("Preference '", key, "' is ", v.dump(), ", beyond a real number; kept as ",
                   JsonValue(floatForJson(std::get<float>(out))).dump()));
    return Reading::changed;
  }
  logWarning(cat("Preference '", key, "' holds ", kindOf(v), ", which a preference cannot; dropped"));
  return Reading::dropped;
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
  if (store().values.empty()) return;
  store().values.clear();
  store().dirty = true;
}

void Prefs::load(const std::string& path) {
  Store& s = store();
  s.values.clear();
  s.path = path;
  s.dirty = false;
  JsonValue j;
  const StoredFile::State state = readStoredJson(path, j);
  if (state == StoredFile::State::damaged) {
    logWarning("Starting with empty preferences");
    s.dirty = true;
  }
  if (state != StoredFile::State::ok) return;
  bool altered = false;
  // The parsed members come sorted like the store, so each one goes in at the end.
  for (auto it = j.begin(); it != j.end(); ++it) {
    Value value;
    const Reading reading = readValue(it.key(), it.value(), value);
    altered = altered || reading == Reading::changed || reading == Reading::dropped;
    if (reading != Reading::dropped) s.values.emplace_hint(s.values.end(), it.key(), std::move(value));
  }
  if (altered) {
    Files::setAside(path, "holds preferences that cannot be kept as they are");
    s.dirty = true;
  }
}

bool Prefs::save() {
  Store& s = store();
  if (s.path.empty() || !s.dirty) return true;
  if (!Files::write(s.path, jsonText(toJson(), 1, '\t'))) return false;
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
