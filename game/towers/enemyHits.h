// Splash damage around a point: every enemy in reach takes it once, however many colliders it
// wears.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyHealth;

// Calls `hit` once per enemy with a collider tagged "Enemy" within `radius` of `centre`, in the
// order the sphere query met them. `buffer` is the caller's, kept between calls.
void hitEnemiesAround(const engine::Vec3& centre, float radius, std::vector<engine::Collider*>& buffer,
                      const std::function<void(EnemyHealth&)>& hit);

}  // namespace game
