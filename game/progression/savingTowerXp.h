// Tower XP of the profile: the unspent XP and the bought upgrade nodes of each tower kind, their
// file, the kinds filled in a second into every battle, and the test of a fully upgraded profile.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/progression/serializableDictionary.h"

namespace game {

// The tower-XP file's record: both dictionaries with their pair lists.
struct Tower {
  serializableDictionary<int> towersXp;
  serializableDictionary<std::string> towersUpgrades;

  template <class V>
  void fields(V& v) {
    v("towersXp", towersXp);
    v("towersUpgrades", towersUpgrades);
  }
};

// Lives for one battle scene; the XP and the nodes are the profile's, loaded into and saved from
// here. Before the file is read, the dictionaries hold what the scene gave them.
class savingTowerXp : public engine::Component {
 public:
  static savingTowerXp* Instance;
  static constexpr int kKinds = 22;

  // The tower kind keys in the order they are filled in.
  static const std::array<std::string_view, kKinds> kTowerKinds;
  // Each kind's full node set, its codes written one after the other.
  static const std::array<std::pair<std::string_view, std::string_view>, kKinds> maxedOutValues;

  // Unspent XP by tower kind key ("Soldier", "Weather"...). Only kinds listed here earn XP.
  serializableDictionary<int> towersXp;
  // The upgrade node string of each kind: "00", then the codes bought, two characters each.
  serializableDictionary<std::string> towersUpgrades;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Replaces both dictionaries with the file's; without a usable file they stay as they are.
  void load();
  void save();
  // Every kind owns exactly its full node set.
  bool AreAllTowersMaxed() const;
  // The node codes of a node string: two characters each (an odd last one alone), "00" left out.
  static std::set<std::string> SplitParts(std::string_view nodes);

 private:
  engine::Routine fillKinds();
  static std::string path();
};

}  // namespace game
