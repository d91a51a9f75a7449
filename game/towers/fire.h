// The trigger area of a flame gun: enemies that enter it burn while inside, or are gassed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/pool.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyHealth;

// Lives as long as its flame gun; shown only while the gun has a target.
class fire : public engine::Component {
 public:
  // Burn damage per second; the flame gun writes its damage here every physics step.
  float DPS = 0.0f;
  // Also sets entering enemies burning for `burnDuration` seconds.
  bool setOnFire = false;
  float burnDuration = 0.0f;
  // The gas damage multiplier; 0 makes it a flame area.
  float gasEffect = 0.0f;
  float gasEffectDuration = 0.0f;
  bool inFire = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 private:
  // The enemies standing in the flames now; the room comes from recycled blocks as crowds walk in.
  engine::PooledVector<engine::Ref<EnemyHealth>> inside_;
};

}  // namespace game
