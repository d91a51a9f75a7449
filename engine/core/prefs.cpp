/*
 * Keeps typed preferences in one process-wide map and moves them between that map and a JSON file.
 * Loading parses the text into a separate map, which replaces the store's contents only once the
 * whole text has parsed. Setters and deletions raise a dirty flag when they change something, and
 * saving writes only while that flag is up. Loading must come first for anything to reach the
 * disk, since it alone sets the path.
 */
#include "engine/core/prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/record.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  // The transparent std::less<> lets a string_view be looked up without building a std::string for
  // it.
  std::map<std::string, Value, std::less<>> values;
  std::string path;
  // True while the map and the file may differ, which includes a load that could not keep all the
  // file said.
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
    // Variants holding different types compare unequal, so putting 1.0f over the int 1 replaces it
    // and changes the type the key answers to.
    it->second = std::move(value);
  } else {
    return;
  }
  store().dirty = true;
}

// Only `changed` and `dropped` lose something the file said and so lead to it being set aside;
// `converted` just earns a log line.
enum class Reading { asStored, converted, changed, dropped };

// One stored value as a preference; every reading but the first says how in `note`.
Reading readValue(const std::string& key, const JsonValue& v, Value& out, std::string& note) {
  constexpr auto kIntMin = std::numeric_limits<int>::min();
  constexpr auto kIntMax = std::numeric_limits<int>::max();
  if (v.is_string()) {
    out = v.get<std::string>();
    return Reading::asStored;
  }
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1 : 0;
    note = cat("Preference '", key, "' holds ", v.dump(), "; read as ", std::get<int>(out));
    return Reading::converted;
  }
  if (v.is_number_integer()) {
    bool fits = true;
    // The parser delivers non-negative integers as unsigned, so each sign has its own range check:
    // 3000000000 is kept as 2147483647 and -3000000000 as -2147483648, both reported as changed.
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
    note = cat("Preference '", key, "' is ", v.dump(), ", beyond a whole number; kept as ", std::get<int>(out));
    return Reading::changed;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Saturates first, then judges the original: 1e39 is kept as the largest float and reported as
    // changed.
    out = toFloat(d);
    if (fitsFloat(d)) return Reading::asStored;
    note = cat("Preference '", key, "' is ", v.dump(), ", beyond a real number; kept as ",
               JsonValue(floatForJson(std::get<float>(out))).dump());
    return Reading::changed;
  }
  note = cat("Preference '", key, "' holds ", v.is_null() ? "null" : "a value", ", which a preference cannot; dropped");
  return Reading::dropped;
}

// Reads a preferences file's members straight into the store's map, building no document on the
// way, so that loading stays linear in the file's size. Members holding arrays or objects are
// skipped whole. Nothing is logged until the whole text has parsed.
class PrefsReader final : public nlohmann::json_sax<JsonValue> {
 public:
  std::map<std::string, Value, std::less<>> values;
  std::vector<std::string> notes;  // one line per member that needed a conversion
  bool altered = false;            // some member was dropped or changed: the file no longer says it
  std::string problem;             // why the text does not parse

  bool null() override { return member(JsonValue()); }
  bool boolean(bool b) override { return member(JsonValue(b)); }
  bool number_integer(number_integer_t n) override { return member(JsonValue(n)); }
  bool number_unsigned(number_unsigned_t n) override { return member(JsonValue(n)); }
  bool number_float(number_float_t d, const string_t&) override { return member(JsonValue(d)); }
  bool string(string_t& text) override { return member(JsonValue(std::move(text))); }
  bool binary(binary_t&) override { return member(JsonValue()); }
  bool key(string_t& name) override {
    // Depth 1 is directly inside the top-level object; keys of nested objects must not replace the
    // name of the member being dropped.
    if (depth_ == 1) key_ = std::move(name);
    return true;
  }
  bool start_object(std::size_t) override { return open("an object"); }
  bool start_array(std::size_t) override { return depth_ == 0 ? notAnObject() : open("an array"); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    problem = cat("does not parse (", e.what(), ")");
    return false;
  }

 private:
  // Returning false from a handler stops the parse and makes sax_parse return false, which load
  // treats as a damaged file.
  bool notAnObject() {
    problem = "does not parse as a JSON object";
    return false;
  }
  bool open(const char* kind) {
    // The depth is still that of the parent here. In {"a": {"b": [1]}} the outer object opens at
    // 0, the one under "a" opens at 1 and is noted, and the array opens at 2 in silence, so a
    // dropped member gives one note however deep it goes.
    if (depth_ == 1) {
      notes.push_back(cat("Preference '", key_, "' holds ", kind, ", which a preference cannot; dropped"));
      // An earlier value under the same key goes too, because the last occurrence decides.
      values.erase(key_);
      altered = true;
    }
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  bool member(const JsonValue& v) {
    // A lone scalar such as 5 arrives with no object open around it.
    if (depth_ == 0) return notAnObject();
    if (depth_ > 1) return true;  // inside a member that is dropped
    Value value;
    std::string note;
    const Reading reading = readValue(key_, v, value, note);
    if (!note.empty()) notes.push_back(std::move(note));
    altered = altered || reading == Reading::changed || reading == Reading::dropped;
    // A key given twice keeps its last value.
    if (reading == Reading::dropped) values.erase(key_);
    else values.insert_or_assign(key_, std::move(value));
    return true;
  }

  // Number of objects and arrays now open.
  int depth_ = 0;
  std::string key_;
};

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
  // NaN and the infinities become 0: JSON cannot express them, and a NaN never equals itself, so
  // put() would see a change at every call.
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
  // Clearing an empty store is no change, so it must not cause a write.
  if (store().values.empty()) return;
  store().values.clear();
  store().dirty = true;
}

// Empties the store before reading, so unsaved changes are lost and each early return leaves an
// empty store already tied to the new path.
void Prefs::load(const std::string& path) {
  Store& s = store();
  s.values.clear();
  s.path = path;
  s.dirty = false;
  StoredFile file = Files::readStored(path);
  PrefsReader reader;
  // Text that was read but does not parse joins the damaged case below; the reader's partial map
  // is then never used.
  if (file.state == StoredFile::State::ok && !JsonValue::sax_parse(file.text, &reader)) {
    Files::setAside(path, reader.problem);
    file.state = StoredFile::State::damaged;
  }
  if (file.state == StoredFile::State::damaged) {
    logWarning("Starting with empty preferences");
    // Dirty although empty, so the next save puts a valid file at the path again.
    s.dirty = true;
  }
  // A missing file also leaves here, but with the store not dirty, so no file appears until some
  // value is set.
  if (file.state != StoredFile::State::ok) return;
  s.values = std::move(reader.values);
  for (const std::string& note : reader.notes) logWarning(note);
  if (reader.altered) {
    // The next save will write over this path, so the original is set aside before the reduced set
    // of values can replace it.
    Files::setAside(path, "holds preferences that cannot be kept as they are");
    s.dirty = true;
  }
}

bool Prefs::save() {
  Store& s = store();
  // Without a path, or with nothing changed, there is nothing to do, and that counts as success.
  if (s.path.empty() || !s.dirty) return true;
  // A failed write leaves the dirty flag up, so a later save tries again.
  if (!Files::write(s.path, jsonText(toJson(), 1, '\t'))) return false;
  s.dirty = false;
  return true;
}

const std::string& Prefs::path() { return store().path; }

Json Prefs::toJson() {
  // Starts as an object so that an empty store is written as {} and not null, which load would
  // refuse.
  Json j = Json::object();
  for (const auto& [key, value] : store().values) {
    if (std::holds_alternative<int>(value)) {
      j[key] = std::get<int>(value);
    } else if (std::holds_alternative<float>(value)) {
      // Goes in as a real, so 2.0f is written as 2.0 and loads back as a float; written as 2 it
      // would return as an int and getFloat would give its default.
      j[key] = floatForJson(std::get<float>(value));
    } else {
      j[key] = std::get<std::string>(value);
    }
  }
  return j;
}

}  // namespace engine
