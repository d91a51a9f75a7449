// The shield towers that cost money every wave instead of once: the temperature shield marks the
// towers around it against the temperature, the reflector against radioactivity. While the run's
// money is at 0 or below they stop shielding and stop costing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TowerBehaviour;
class waveGenerator;

// What the two shields share: the 2 s tick, the marks and the counted upkeep. Lives as long as
// its tower; clears its marks and its upkeep when destroyed.
class upkeepShield : public engine::Component {
 public:
  // The shield's reach; the range indicator shows it.
  float radius = 3.0f;
  // This tower's upkeep per wave.
  int costPerWave = 0;
  TowerBehaviour* TB = nullptr;
  // The towers this shield marked.
  std::vector<engine::Ref<TowerBehaviour>> towersInRange;
  // `costPerWave` is counted in the wave payout's upkeep now.
  bool priceSent = false;

  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;
  // The 2 s tick.
  void customUpdate();

 protected:
  // The mark the shield sets, the upkeep sum it counts in, and whether an upkeep of 0 still goes
  // broke.
  virtual bool TowerBehaviour::*mark() const = 0;
  virtual std::int32_t waveGenerator::*costs() const = 0;
  virtual bool brokeWithoutCost() const = 0;
  virtual void tick() {}

 private:
  void unmarkAll();
  void count(bool on);
  std::vector<class engine::Collider*> hits_;
};

// The temperature shield; no kind key, no XP.
class autoTemp final : public upkeepShield {
 public:
  // Turns about its vertical axis once every 6 s.
  engine::GameObject* fan = nullptr;
  // Shown while "ParticlesEnabled" is 1.
  engine::GameObject* particles = nullptr;

  void Update() override;

 protected:
  bool TowerBehaviour::*mark() const override;
  std::int32_t waveGenerator::*costs() const override;
  bool brokeWithoutCost() const override { return false; }
  void tick() override;
};

// The reflector, which keeps radioactivity off the towers around it.
class reflector final : public upkeepShield {
 protected:
  bool TowerBehaviour::*mark() const override;
  std::int32_t waveGenerator::*costs() const override;
  bool brokeWithoutCost() const override { return true; }
};

}  // namespace game
