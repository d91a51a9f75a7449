// The in-run laboratory; so far its Research Points and the levels and flags its purchases set. The
// panel and the purchases join them.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene; the run save restores `RP`, the levels and the flags in a continued
// run.
class laboratory : public engine::Component {
 public:
  static laboratory* Instance;

  std::int32_t RP = 0;
  // Radiation suppression 0, 1 or 2; cataclysm suppression 0..5.
  std::int32_t radSupLvl = 0;
  std::int32_t catSupLvl = 0;
  // The price factor of a radiation decrease: one more per use.
  std::int32_t radDecAmount = 1;
  // Temperature changers placed afterwards double a positive, or a negative, change.
  bool tempHotUpgrade = false;
  bool tempColdUpgrade = false;

  void Awake() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void addRP(int amount);
  // Refreshes the panel after every cleared wave; the wave cycle calls it. It does nothing until
  // the panel is built.
  void updateStats() {}
  // The radiation suppression's charge after every wave; the environment step calls it. It does
  // nothing until the suppression can be bought.
  void radioSupSubscription() {}
};

}  // namespace game
