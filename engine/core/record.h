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
// of the wrong type or length, which also keep their current value.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A stored reference to a scene object; 0 refers to nothing.
struct ObjectRef {
  int instanceID = 0;
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

struct ReadResult {
  bool parsed = false;
  std::vector<std::string> errors;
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
bool fromValue(const Json& j, T& out, const std::string& path, std::vector<std::string>& errors);

struct Reader {
  const Json* in;
  const std::string* path;
  std::vector<std::string>* errors;
  template <class T>
  void operator()(const char* name, T& value) {
    auto it = in->find(name);
    if (it == in->end()) return;  // missing: keep the initial value
    T parsed = value;
    if (fromValue(*it, parsed, *path + "." + name, *errors)) value = std::move(parsed);
  }
};

inline bool readFloatMember(const Json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  out = it->template get<float>();
  return true;
}

template <class T>
bool fromValue(const Json& j, T& out, const std::string& path, std::vector<std::string>& errors) {
  auto fail = [&](const char* expected) {
    errors.push_back(path + ": expected " + expected);
    return false;
  };
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) { out = j.template get<bool>(); return true; }
    if (j.is_number_integer()) { out = j.template get<std::int64_t>() != 0; return true; }
    return fail("a boolean");
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using I = std::conditional_t<std::is_enum_v<T>, std::int64_t, T>;
    double d = 0.0;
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
      d = j.template get<double>();
      if (std::floor(d) != d || d < static_cast<double>(std::numeric_limits<I>::min()) ||
          d > static_cast<double>(std::numeric_limits<I>::max())) {
        return fail("an integer");
      }
      out = static_cast<T>(static_cast<I>(d));
      return true;
    }
    return fail("an integer");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return fail("a number");
    const double d = j.template get<double>();
    if (!std::isfinite(d)) return fail("a finite number");
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) { out = j.template get<std::string>(); return true; }
    if (j.is_null()) { out.clear(); return true; }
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
      out.instanceID = it->template get<int>();
    }
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return fail("an array");
    T v;
    v.reserve(j.size());
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type e{};
      if (fromValue(j[i], e, path + "[" + std::to_string(i) + "]", errors)) {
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
      if (!fromValue(j[i], v[i], path + "[" + std::to_string(i) + "]", errors)) return false;
    }
    out = v;
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return fail("an object");
    T v;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type e{};
      if (!fromValue(it.value(), e, path + "." + it.key(), errors)) return false;
      v.emplace(it.key(), std::move(e));
    }
    out = std::move(v);
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return fail("an object");
    Reader r{&j, &path, &errors};
    out.fields(r);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "type cannot be read from a record");
  }
}

}  // namespace record_detail

template <Record R>
Json recordToJson(const R& r) {
  return record_detail::toValue(r);
}

template <Record R>
std::string recordToText(const R& r) {
  return recordToJson(r).dump();
}

template <Record R>
ReadResult recordFromJson(const Json& j, R& r) {
  ReadResult result;
  if (!j.is_object()) {
    result.errors.push_back("the text is not a JSON object");
    return result;
  }
  result.parsed = true;
  record_detail::fromValue(j, r, std::string("$"), result.errors);
  return result;
}

// Parses `text` into `r`. Text that does not parse leaves `r` as it was. Problems are logged
// once, naming `source` (a file path).
ReadResult parseRecordText(std::string_view text, Json& out, std::string_view source);
void logRecordErrors(const ReadResult& result, std::string_view source);

template <Record R>
ReadResult recordFromText(std::string_view text, R& r, std::string_view source = "record") {
  Json j;
  ReadResult result = parseRecordText(text, j, source);
  if (!result.parsed) return result;
  result = recordFromJson(j, r);
  logRecordErrors(result, source);
  return result;
}

}  // namespace engine
