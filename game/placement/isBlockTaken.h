// Which towers touch a map block, as its trigger hears them arrive; gone towers are dropped now
// and then.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Lives as long as its block.
class isBlockTaken : public engine::Component {
 public:
  bool isTaken = false;
  std::vector<engine::Ref<engine::GameObject>> towersInBlock;
  // Template value: the block type letter, "g" plains, "m" mountain, "w" water, "h" lowland.
  std::string type;

  static constexpr double kFirstPrune = 10.0;
  static constexpr double kPruneEvery = 5.0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void dumpFields(engine::Json& out) const override;

  // Drops the towers that are gone; the block is free when none is left.
  void prune();
};

}  // namespace game
