// A water block's surface material, high or low quality by the "QualityIndex" setting, kept in
// step with the setting while the battle runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Lives as long as its water block.
class waterOptimization : public engine::Component {
 public:
  // Lunar, ember, hydro.
  std::array<std::shared_ptr<engine::Material>, 3> highQualityWater;
  std::array<std::shared_ptr<engine::Material>, 3> lowQualityWater;
  engine::Renderer* waterMesh = nullptr;
  // The quality index last applied.
  std::int32_t tempIndex = 0;

  void Start() override;

 private:
  engine::Routine followQuality();
  void applyQuality();
};

}  // namespace game
