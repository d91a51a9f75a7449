// Tower XP of the profile; so far only the XP each tower kind holds. Its file and the upgrade
// nodes join it.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene; the XP itself is the profile's, loaded into and saved from here.
class savingTowerXp : public engine::Component {
 public:
  static savingTowerXp* Instance;

  // Unspent XP by tower kind key ("Soldier", "Weather"...). Only kinds listed here earn XP.
  std::map<std::string, int> towersXp;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
