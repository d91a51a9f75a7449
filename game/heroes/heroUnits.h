// The units the hero abilities send: the shuttle that carries a moved tower, the flight or tank
// that travels the enemy path backwards dropping bombs, and the strike device that fires a beam
// once it stands.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class TowerBehaviour;

// A position as the dump writes it.
engine::Json positionJson(const engine::Vec3& p);

// One per battle scene; the tower move writes `moveTo` and `moveBack`.
class airMover : public engine::Component {
 public:
  static airMover* Instance;
  engine::Vec3 startTransform{0.0f};
  engine::Vec3 moveTo{0.0f};
  bool moveBack = false;
  // A tower at x = 0 is a target like any other: the flag, not the x, says there is one.
  bool hasTarget = false;

  airMover();
  ~airMover() override;
  airMover(const airMover&) = delete;
  airMover& operator=(const airMover&) = delete;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // Sends the shuttle to `point`, and home again.
  void flyTo(const engine::Vec3& point);
  void flyHome();
};

// The scene's flight lives inactive between uses and resumes from where its end step left it; a
// tank lives from its creation to the first waypoint.
class airSupport : public engine::Component {
 public:
  bool isFlying = true;
  float speed = 6.0f;
  float pointDetectArea = 0.4f;
  const std::vector<engine::Transform*>* wayPoints = nullptr;
  engine::Transform* target = nullptr;
  engine::Transform* previousTarget = nullptr;
  int wayPointIndex = 0;
  engine::Vec3 savePos{0.0f};
  bool dropBombs = true;
  std::string ammo;

  static constexpr float kFlightHeight = 4.3f;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

 private:
  void aimAtLast();
  void stand();
  void end();
  engine::Routine deactivate();
  bool done_ = false;
  bool ending_ = false;
};

// Lives from the pick into hand until 3.05 s after it was found standing.
class airStrike : public engine::Component {
 public:
  engine::GameObject* beamerObj = nullptr;
  float radius = 3.0f;
  float damage = 40.0f;
  TowerBehaviour* Tb = nullptr;
  bool isPlaced = false;
  engine::GameObject* renderer = nullptr;

  static constexpr double kFiringTime = 3.05;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // One hit on every enemy collider in reach.
  void laser();

 private:
  engine::Routine delay();
};

}  // namespace game
