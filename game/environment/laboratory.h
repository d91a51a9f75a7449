// The in-run laboratory; so far only its Research Points. The panel and its purchases join them.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Lives for one battle scene; the run save restores `RP` in a continued run.
class laboratory : public engine::Component {
 public:
  static laboratory* Instance;

  std::int32_t RP = 0;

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
