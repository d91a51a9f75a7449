// A dictionary from text keys that keeps, for its stored form, the list of key/value pairs it was
// last written as or read from, so the order of first appearance outlives every write and keys
// repeated in a file are carried along.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One stored pair. A pair without a key, or repeating an earlier pair's key, stays in the list
// without being in the dictionary.
template <class V>
struct serializedPair {
  std::optional<std::string> Key;
  V Value{};
  // Its place in the list.
  int index = 0;
  bool isKeyRepeated = false;
  bool isKeyNull = false;

  template <class Visitor>
  void fields(Visitor& v) {
    v("Key", Key);
    v("Value", Value);
    v("index", index);
    v("isKeyRepeated", isKeyRepeated);
    v("isKeyNull", isKeyNull);
  }
};

// Lives as long as its owner. The entries keep the order they were added in.
template <class V>
class serializableDictionary {
 public:
  using Entry = std::pair<std::string, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  std::vector<serializedPair<V>> serializedKvps;
  // Carried along unchanged.
  float dividerPos = 0.33f;

  serializableDictionary() = default;
  serializableDictionary(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) (*this)[e.first] = e.second;
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(std::string_view key) {
    return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  }
  const_iterator find(std::string_view key) const {
    return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  }
  bool contains(std::string_view key) const { return find(key) != end(); }
  std::size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }
  const V& at(std::string_view key) const { return find(key)->second; }
  V& at(std::string_view key) { return find(key)->second; }
  // A new key comes last.
  V& operator[](std::string_view key) {
    auto it = find(key);
    if (it != end()) return it->second;
    entries_.emplace_back(std::string(key), V{});
    return entries_.back().second;
  }
  void erase(std::string_view key) {
    auto it = find(key);
    if (it != end()) entries_.erase(it);
  }

  // Brings the pair list up to date before the dictionary is written: each key's first pair takes
  // its value, a key without a pair gets one at the end, pairs of keys no longer held go, and
  // every pair's index becomes its place.
  void syncPairs() {
    for (const Entry& e : entries_) {
      auto pair = std::find_if(serializedKvps.begin(), serializedKvps.end(),
                               [&](const serializedPair<V>& p) { return p.Key && *p.Key == e.first; });
      if (pair != serializedKvps.end()) {
        pair->Value = e.second;
      } else {
        serializedKvps.push_back({e.first, e.second, 0, false, false});
      }
    }
    std::erase_if(serializedKvps, [this](const serializedPair<V>& p) { return !p.Key || !contains(*p.Key); });
    for (std::size_t i = 0; i < serializedKvps.size(); ++i) serializedKvps[i].index = static_cast<int>(i);
  }

  // Rebuilds the dictionary from a pair list just read: the first pair of a key wins, later ones
  // are marked repeated and kept in the list.
  void readPairs() {
    entries_.clear();
    for (serializedPair<V>& p : serializedKvps) {
      p.isKeyNull = !p.Key.has_value();
      if (p.isKeyNull) {
        p.isKeyRepeated = false;
        continue;
      }
      p.isKeyRepeated = contains(*p.Key);
      if (!p.isKeyRepeated) entries_.emplace_back(*p.Key, p.Value);
    }
  }

  template <class Visitor>
  void fields(Visitor& v) {
    v("serializedKvps", serializedKvps);
    v("dividerPos", dividerPos);
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
