// The display data every tower template carries: its kind key, sell value and texts. For now
// only what the tower cards read, and the tower's entry in the save system's list of towers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// Lives as long as its tower; the values are the template's.
class evolutions : public engine::Component {
 public:
  // The tower kind key.
  std::string type;
  int sellCost = 0;
  // The tower's own name and text, one per language.
  std::vector<std::string> header;
  std::vector<std::string> Description;

  // Every tower of the battle joins the save system's list as it starts, the one in hand too.
  void Start() override;
};

}  // namespace game
