#include "game/generation/blockRotation.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace game {

void blockRotation::Start() {
  // 0, 1 or 2 quarter turns: 0°, 90° or 180°, never 270°.
  const int quarters = engine::Random::range(0, 3);
  transform()->rotate(engine::Vec3(0.0f, 90.0f * static_cast<float>(quarters), 0.0f), true);
  // Both offsets are drawn whichever is used, so a mountain and a plain block consume the same draws.
  const float mountainOffset = engine::Random::range(-0.1f, 0.1f);
  const float plainOffset = engine::Random::range(-0.049f, 0.049f);
  transform()->translate(engine::Vec3(0.0f, isMountain ? mountainOffset : plainOffset, 0.0f), true);
}

}  // namespace game
