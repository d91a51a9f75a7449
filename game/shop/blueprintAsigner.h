// The shop record a placed tower was bought from, which an inflation run counts it against.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

struct TurretBlueprint;

// Lives as long as its tower; the run save restores `blueprint` by the field name in `tower`.
class blueprintAsigner : public engine::Component {
 public:
  // The template's blueprint field name.
  std::string tower;
  // Set at confirmation in an inflation run.
  TurretBlueprint* blueprint = nullptr;
  // An evolution's template: not counted in the record's `placedAmmount`.
  bool evolution = false;
};

}  // namespace game
