// One projectile: a second gun's shot, a main gun's tracer or an air-support bomb. It homes on
// its target and hits it, or explodes around where it lands; an enemy's shield stops it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/layers.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class shield;

// Lives from its shot until it hits, loses its target or meets a shield; a bomb lives 1 s.
class Bullet : public engine::Component {
 public:
  // A tracer: its hit deals nothing.
  bool isAnimation = false;
  engine::Ref<engine::GameObject> target;
  float speed = 70.0f;
  float damage = 0.0f;
  // Above 0 the projectile explodes.
  float explosionRadius = 0.0f;
  // A child shown and left behind where it explodes.
  engine::GameObject* explosionEffect = nullptr;
  std::string impactParticles;
  std::string source;
  // The tower kind key its hits name.
  std::string shootSource;
  // A bomb: it goes off 1 s after it is dropped.
  bool airSupport = false;
  // Passes enemy shields.
  bool isCharged = false;
  // Its hits deal "laser" damage.
  bool isLaser = false;
  engine::Ref<shield> _shield;
  bool targetPlaced = false;
  float minExplosionDistance = 0.5f;
  engine::LayerMask raycastLayers = engine::kAllLayers;

  void Start() override;
  void Update() override;

  void Seek(engine::GameObject* newTarget);
  // The impact: once only, whoever calls it first (the projectile or a shield dome).
  void HitTarget();
  void dealDamage(engine::GameObject* enemy, const char* kind);

 private:
  engine::Routine dropBomb();
  // The target, while it is still a live object this frame.
  engine::GameObject* liveTarget() const;

  bool hit_ = false;
};

}  // namespace game
