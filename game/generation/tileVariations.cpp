/*
 * Gives a block its mesh and material once, at its start, from a random draw and the current
 * planet. Start either takes the simplified route, which swaps one material and returns, or draws
 * a variation, shifts the child mesh for ground and mountains, and hands the index to applyMesh.
 * Path blocks stop after the mesh and keep their material.
 */
#include "game/generation/tileVariations.h"

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "game/generation/levelGenerator.h"

namespace game {

float tileVariations::groundSink(int planet, int a, bool borderGround) {
  // Rows lunar, ember, hydro; columns variation 0..4. A later variation is not sunk.
  static constexpr float kSink[3][5] = {
      {0.0f, 0.6f, 1.2f, 0.0f, 0.0f},
      {0.6f, 1.2f, 1.2f, 1.8f, 1.8f},
      {2.4f, 3.0f, 3.0f, 3.6f, 3.6f},
  };
  if (planet < 0 || planet > 2 || a < 0 || a > 4) return 0.0f;
  // The border extra counts on hydro alone: variation 1 there sinks 3.0, or 3.5 as border ground.
  const float extra = planet == 2 && borderGround ? 0.5f : 0.0f;
  return kSink[planet][a] + extra;
}

float tileVariations::mountainHeight(int planet) { return planet == 1 ? 1.0f : planet == 2 ? -0.8f : -0.65f; }

void tileVariations::Start() {
  const int planet = static_cast<int>(currentPlanetLook());
  if (simplified) {
    if (Renderer && planet >= 0 && Materials[static_cast<std::size_t>(planet)]) {
      Renderer->setSharedMaterial(Materials[static_cast<std::size_t>(planet)]);
    }
    return;
  }
  const int count = static_cast<int>(variations.size());
  // Both variation draws exclude their upper bound, the list's last index: the last mesh of a
  // list is never drawn.
  int a = engine::Random::range(0, count - 1);
  if (isGround && !isPath) {
    // Favours variation 0: any other first draw is replaced by 0 in 70 of 99 cases. With five
    // meshes, 0 comes up about 78% of the time and 1 to 3 share the rest.
    if (a >= 1) a = engine::Random::range(0, 99) < 70 ? 0 : engine::Random::range(1, count - 1);
    if (meshObject) {
      engine::Transform* t = meshObject->transform();
      engine::Vec3 p = t->localPosition();
      p.y -= groundSink(planet, a, borderGround);
      t->setLocalPosition(p);
    }
  }
  if (isMountain) {
    if (meshObject) meshObject->transform()->setLocalPosition({0.0f, mountainHeight(planet), 0.0f});
    if (planet == 1 && mountainBlock[0]) mountainBlock[0]->setActive(true);
    if (planet == 2 && mountainBlock[1]) mountainBlock[1]->setActive(true);
  }
  variation_ = a;
  if (isPath) {
    applyMesh(variations, a);
    return;
  }
  // Without a planet a block takes the hydro look.
  const std::size_t entry = planet == 0 ? 0 : planet == 1 ? 1 : 2;
  applyMesh(entry == 0 ? variations : entry == 1 ? variationsDesert : variationsSnow, a);
  if (meshRenderer && materials[entry]) meshRenderer->setSharedMaterial(materials[entry]);
}

void tileVariations::applyMesh(const std::vector<std::shared_ptr<engine::Mesh>>& set, int a) {
  if (!curMesh) return;
  // The index was drawn from the length of variations, so a shorter desert or snow list may not
  // hold it.
  if (a < 0 || a >= static_cast<int>(set.size())) {
    engine::logError(engine::cat("Block '", gameObject()->name(), "' has no mesh variation ", a, "; it keeps its own mesh"));
    return;
  }
  curMesh->setSharedMesh(set[static_cast<std::size_t>(a)]);
}

}  // namespace game
