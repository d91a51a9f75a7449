// A map block that shakes in an earthquake and throws down the placed towers it touches meanwhile.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

class TowerBehaviour;
class submarine;

// Lives as long as its block; the run save keeps `startPosition`.
class shaking : public engine::Component {
 public:
  // Shakes a second.
  float speed = 20.0f;
  // The largest offset on each axis.
  float amount = 0.07f;
  // Where the block rests.
  engine::Vec3 startPosition{0.0f};
  bool isShaking = false;
  // Loops running that throw towers down.
  int hazardousShakes = 0;
  // The components looked up last.
  TowerBehaviour* towerBehaviourScript = nullptr;
  submarine* submarineScript = nullptr;
  // The tower layer.
  int TARGET_LAYER = 11;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void dumpFields(engine::Json& out) const override;

  // Each call starts one more shake loop; a loop that is not `hazardous` (the hero's big
  // earthquake) throws no tower down by itself.
  void startShake(bool hazardous = true);
  // Ends every loop and puts the block back at rest at once.
  void stopShake();

 private:
  engine::Routine shakeLoop();
  void hazard(engine::Collider& other);
};

}  // namespace game
