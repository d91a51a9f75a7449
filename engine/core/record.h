// Plain records stored as JSON: members in declaration order, compact text.
//
//   struct savedStats {
//     int gamesPlayed = 0;
//     std::vector<int> counters;
//     template <class V> void fields(V& v) { v("gamesPlayed", gamesPlayed); v("counters", counters); }
//   };
//
// Writing emits every field. Reading keeps a field's current value when its member is missing,
// ignores unknown members, and reports (without crashing) text that does not parse and members
// of the wrong type or length, which also keep their current value. A member that is read after a
// conversion (true as 1, 7.0 as 7, null as "") is noted, and the record still reads. An optional
// field is written as null while empty and read back empty from null.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A stored reference to a scene object; 0 refers to nothing.
struct ObjectRef {
  int instanceID = 0;
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// Read side: members are looked up by name, so reading uses the JSON type whose objects are
// sorted maps; the ordered one looks members up one by one and makes big files quadratic.
using JsonValue = nlohmann::json;

struct ReadResult {
  bool parsed = false;
  std::vector<std::string> errors;
  std::vector<std::string> conversions;  // members read after a conversion, one line each
  bool ok() const { return parsed && errors.empty(); }
};

namespace record_detail {

struct Probe {
  template <class T>
  void operator()(const char*, T&) {}
};

}  // namespace record_detail

template <class R>
concept Record = requires(R& r, record_detail::Probe& p) { r.fields(p); };

// Shortest text that reads back as the same float, so 0.1f is stored as 0.1.
double floatForJson(float f);

// True when `d` rounds to a finite float. The largest float is stored as 3.4028235e+38, a little
// above its exact value, and must still read back.
inline bool fitsFloat(double d) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return std::isfinite(d) && std::fabs(d) < kLargest + std::ldexp(1.0, 103);
}
// `d` as a float, saturating at the largest float either way.
inline float toFloat(double d) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::isnan(d) ? 0.0 : std::clamp(d, -kLargest, kLargest));
}

namespace record_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

template <class T>
Json toValue(const T& v);

struct Writer {
  Json* out;
  template <class T>
  void operator()(const char* name, const T& value) {
    (*out)[name] = toValue(value);
  }
};

template <class T>
Json toValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::int64_t>(v);
  } else if constexpr (std::is_integral_v<T>) {
    return v;
  } else if constexpr (std::is_same_v<T, float>) {
    return floatForJson(v);
  } else if constexpr (std::is_same_v<T, double>) {
    return v;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, Vec3>) {
    Json j = Json::object();
    j["x"] = floatForJson(v.x);
    j["y"] = floatForJson(v.y);
    j["z"] = floatForJson(v.z);
    return j;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    Json j = Json::object();
    j["x"] = floatForJson(v.x);
    j["y"] = floatForJson(v.y);
    return j;
  } else if constexpr (std::is_same_v<T, Quat>) {
    Json j = Json::object();
    j["x"] = floatForJson(v.x);
    j["y"] = floatForJson(v.y);
    j["z"] = floatForJson(v.z);
    j["w"] = floatForJson(v.w);
    return j;
  } else if constexpr (std::is_same_v<T, ObjectRef>) {
    Json j = Json::object();
    j["instanceID"] = v.instanceID;
    return j;
  } else if constexpr (IsOptional<T>::value) {
    return v ? toValue(*v) : Json(nullptr);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    Json j = Json::array();
    for (const auto& e : v) j.push_back(toValue(e));
    return j;
  } else if constexpr (IsStringMap<T>::value) {
    Json j = Json::object();
    for (const auto& [k, e] : v) j[k] = toValue(e);
    return j;
  } else if constexpr (Record<T>) {
    Json j = Json::object();
    Writer w{&j};
    const_cast<T&>(v).fields(w);
    return j;
  } else {
    static_assert(sizeof(T) == 0, "type cannot be stored in a record");
  }
}

template <class T>
bool fromValue(const JsonValue& j, T& out, const std::string& path, ReadResult& result);

struct Reader {
  const JsonValue* in;
  const std::string* path;
  ReadResult* result;
  template <class T>
  void operator()(const char* name, T& value) {
    auto it = in->find(name);
    if (it == in->end()) return;  // missing: keep the initial value
    T parsed = value;
    if (fromValue(*it, parsed, *path + "." + name, *result)) value = std::move(parsed);
  }
};

inline bool readFloatMember(const JsonValue& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number() || !fitsFloat(it->template get<double>())) return false;
  out = toFloat(it->template get<double>());
  return true;
}

template <class T>
bool fromValue(const JsonValue& j, T& out, const std::string& path, ReadResult& result) {
  auto fail = [&](const char* expected) {
    result.errors.push_back(path + ": expected " + expected);
    return false;
  };
  auto converted = [&](const std::string& how) { result.conversions.push_back(path + ": " + how); };
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) { out = j.template get<bool>(); return true; }
    if (j.is_number_integer()) {
      out = j.template get<std::int64_t>() != 0;
      converted(cat("the number ", j.dump(), " read as ", out ? "true" : "false"));
      return true;
    }
    return fail("a boolean");
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using I = std::conditional_t<std::is_enum_v<T>, std::int64_t, T>;
    if (j.is_boolean()) {
      out = static_cast<T>(static_cast<I>(j.template get<bool>() ? 1 : 0));
      converted(cat(j.dump(), " read as ", j.template get<bool>() ? 1 : 0));
      return true;
    }
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        const auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return fail("an integer in range");
        out = static_cast<T>(static_cast<I>(u));
        return true;
      }
      const auto v = j.template get<std::int64_t>();
      if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
          (std::is_signed_v<I> && v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))) {
        return fail("an integer in range");
      }
      out = static_cast<T>(static_cast<I>(v));
      return true;
    }
    if (j.is_number_float()) {
      const double d = j.template get<double>();
      if (std::floor(d) != d || d < static_cast<double>(std::numeric_limits<I>::min()) ||
          d > static_cast<double>(std::numeric_limits<I>::max())) {
        return fail("an integer");
      }
      out = static_cast<T>(static_cast<I>(d));
      converted(cat("the real ", j.dump(), " read as a whole number"));
      return true;
    }
    return fail("an integer");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return fail("a number");
    const double d = j.template get<double>();
    if (!std::isfinite(d)) return fail("a finite number");
    if constexpr (std::is_same_v<T, float>) {
      if (!fitsFloat(d)) return fail("a number in range");
      out = toFloat(d);
    } else {
      out = d;
    }
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) { out = j.template get<std::string>(); return true; }
    if (j.is_null()) {
      out.clear();
      converted("null read as an empty text");
      return true;
    }
    return fail("a string");
  } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2> || std::is_same_v<T, Quat>) {
    if (!j.is_object()) return fail("an object with x, y, z");
    T v = out;
    bool ok = readFloatMember(j, "x", v.x) && readFloatMember(j, "y", v.y);
    if constexpr (!std::is_same_v<T, Vec2>) ok = ok && readFloatMember(j, "z", v.z);
    if constexpr (std::is_same_v<T, Quat>) ok = ok && readFloatMember(j, "w", v.w);
    if (!ok) return fail("numbers for x, y, z");
    out = v;
    return true;
  } else if constexpr (std::is_same_v<T, ObjectRef>) {
    if (!j.is_object()) return fail("an object with instanceID");
    auto it = j.find("instanceID");
    if (it != j.end()) {
      if (!it->is_number_integer()) return fail("an integer instanceID");
      int id = 0;
      if (!fromValue(*it, id, path + ".instanceID", result)) return false;
      out.instanceID = id;
    }
    return true;
  } else if constexpr (IsOptional<T>::value) {
    // null stands for a value that is absent.
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type v = out.value_or(typename T::value_type{});
    if (!fromValue(j, v, path, result)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return fail("an array");
    T v;
    v.reserve(j.size());
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type e{};
      if (fromValue(j[i], e, path + "[" + std::to_string(i) + "]", result)) {
        v.push_back(std::move(e));
      } else {
        ok = false;
      }
    }
    if (!ok) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsArray<T>::value) {
    if (!j.is_array()) return fail("an array");
    if (j.size() != out.size()) return fail(("an array of " + std::to_string(out.size())).c_str());
    T v = out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!fromValue(j[i], v[i], path + "[" + std::to_string(i) + "]", result)) return false;
    }
    out = v;
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return fail("an object");
    T v;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type e{};
      if (!fromValue(it.value(), e, path + "." + it.key(), result)) return false;
      v.emplace_hint(v.end(), it.key(), std::move(e));
    }
    out = std::move(v);
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return fail("an object");
    Reader r{&j, &path, &result};
    out.fields(r);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "type cannot be read from a record");
  }
}

}  // namespace record_detail

// The text of `j`; bytes of its strings that are not UTF-8 come out as U+FFFD instead of
// throwing, so a stray byte in a name can never stop a save.
std::string jsonText(const Json& j, int indent = -1, char indentChar = ' ');

template <Record R>
Json recordToJson(const R& r) {
  return record_detail::toValue(r);
}

template <Record R>
std::string recordToText(const R& r) {
  return jsonText(recordToJson(r));
}

template <Record R>
ReadResult recordFromJson(const JsonValue& j, R& r) {
  ReadResult result;
  if (!j.is_object()) {
    result.errors.push_back("the text is not a JSON object");
    return result;
  }
  result.parsed = true;
  record_detail::fromValue(j, r, std::string("$"), result);
  return result;
}

// Parses `text` as one JSON object. False, with `problem` saying why, when it is not one.
bool parseJsonObject(std::string_view text, JsonValue& out, std::string& problem);
// As parseJsonObject, logging the problem once, naming `source` (a file path).
ReadResult parseRecordText(std::string_view text, JsonValue& out, std::string_view source);
// Errors as errors, conversions as warnings, one line each.
void logRecordErrors(const ReadResult& result, std::string_view source);

// Parses `text` into `r`. Text that does not parse leaves `r` as it was.
template <Record R>
ReadResult recordFromText(std::string_view text, R& r, std::string_view source = "record") {
  JsonValue j;
  ReadResult result = parseRecordText(text, j, source);
  if (!result.parsed) return result;
  result = recordFromJson(j, r);
  logRecordErrors(result, source);
  return result;
}

// Reads the stored file at `path` as one JSON object (Files::readStored); a file that is not one
// is moved aside with its log line.
StoredFile::State readStoredJson(const std::string& path, JsonValue& out);

// Reads the record stored at `path` into `r`. A missing file leaves `r` alone. So does a damaged
// one (unreadable, not a JSON object, a member of the wrong type or length), which is logged and
// moved aside: its owner goes on as without the file.
template <Record R>
StoredFile::State readRecordFile(const std::string& path, R& r) {
  JsonValue j;
  const StoredFile::State state = readStoredJson(path, j);
  if (state != StoredFile::State::ok) return state;
  R read = r;
  const ReadResult result = recordFromJson(j, read);
  logRecordErrors(result, path);
  if (!result.errors.empty()) {
    Files::setAside(path, "holds members that cannot be kept");
    return StoredFile::State::damaged;
  }
  r = std::move(read);
  return StoredFile::State::ok;
}

}  // namespace engine
