/*
 * Puts the planet's high or low quality material on a water block and keeps polling the quality
 * setting. Start applies it once, then followQuality checks every two seconds and calls
 * applyQuality only on a change.
 */
#include "game/generation/waterOptimization.h"

#include "engine/core/gameObject.h"
#include "engine/render/renderer.h"
#include "game/generation/levelGenerator.h"
#include "game/ui/settingKeys.h"

namespace game {

void waterOptimization::Start() {
  waterMesh = gameObject()->getComponent<engine::Renderer>();
  tempIndex = readSetting("QualityIndex");
  applyQuality();
  startRoutine(followQuality());
}

engine::Routine waterOptimization::followQuality() {
  for (;;) {
    const int quality = readSetting("QualityIndex");
    if (quality != tempIndex) {
      tempIndex = quality;
      applyQuality();
    }
    co_await engine::wait(2.0);
  }
}

void waterOptimization::applyQuality() {
  const PlanetLook planet = currentPlanetLook();
  if (planet == PlanetLook::none || !waterMesh) return;
  const auto entry = static_cast<std::size_t>(planet);
  // Only index 2 takes the high quality list; every other value falls to the low one.
  const std::shared_ptr<engine::Material>& material = tempIndex == 2 ? highQualityWater[entry] : lowQualityWater[entry];
  if (material) waterMesh->setSharedMaterial(material);
}

}  // namespace game
