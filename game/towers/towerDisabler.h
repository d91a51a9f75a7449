// The switch the tower-disabling hardcore debuff throws: a disabled tower neither aims nor
// shoots, smokes or trains; a trench is switched through its units.
#pragma once

#include "engine/core/component.h"

namespace game {

class ShootingSystem;
class Targeting;
class smokeGenerator;
class trainingBase;

// Lives as long as its tower.
class towerDisabler : public engine::Component {
 public:
  // Siblings found at start; each may be absent.
  Targeting* tar = nullptr;
  ShootingSystem* shot = nullptr;
  smokeGenerator* smoke = nullptr;
  trainingBase* train = nullptr;
  bool isDisabled = false;

  void Start() override;
  void dumpFields(engine::Json& out) const override;

  void disableTower(bool disable);

  // Under the debuff, once per cleared wave: every disabled tower runs again, then one tower
  // drawn at random among those standing on the map stops. Does nothing without such towers.
  static void disableOneAtRandom();

 private:
  void findParts();
  bool found_ = false;
};

}  // namespace game
