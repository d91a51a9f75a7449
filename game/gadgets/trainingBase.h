// The training base: it fights nothing, it raises the stats of every tower that comes within its
// range, once per tower, and takes every step back when it goes.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class RangeVisualizer;
class TowerBehaviour;

// Lives as long as its tower; a remover keeps it 0.5 s longer so its next tick takes its boosts
// back.
class trainingBase : public engine::Component {
 public:
  // The boost radius, inclusive.
  float range = 4.0f;
  float radiusMultiplier = 0.0f;
  // Which steps this base gives; both flags of a kind give its step twice.
  bool rngI = false;
  bool spdI = false;
  bool dmgI = false;
  bool spdII = false;
  bool dmgII = false;
  // Boosted so far, each at most once; a boost stays when its tower leaves the range.
  std::vector<engine::Ref<engine::GameObject>> affectedTowers;
  // Set by the teardown hook: from then on the steps run backwards.
  bool toSell = false;
  TowerBehaviour* TB = nullptr;
  RangeVisualizer* rangeVisualizer = nullptr;

  // The step sizes; the sign turns while `toSell` is set.
  static constexpr float kRangeStep = 0.1f;
  static constexpr float kDamageStep = 0.2f;
  static constexpr float kSecondDamageStep = 0.1f;
  static constexpr float kShownStep = 0.1f;
  static constexpr float kRateStep = 0.1f;
  static constexpr float kSecondRateStep = 0.05f;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // The teardown hook: the next tick takes every boost back.
  void sell() { toSell = true; }
  // Boosts the newcomers in range, or takes the boosts back once selling.
  void training();
  // One step on one tower, signed by `toSell`.
  void rng(engine::GameObject& tower);
  void dmg(engine::GameObject& tower);
  void spd(engine::GameObject& tower);

 private:
  void steps(engine::GameObject& tower);
};

}  // namespace game
