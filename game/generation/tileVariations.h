// A block's random look: its mesh variation and material by planet and kind, the sinking of
// ground meshes and the placing of mountain meshes.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Renderer;
}  // namespace engine

namespace game {

// Lives as long as its block; acts once, at the block's start.
class tileVariations : public engine::Component {
 public:
  // A simplified block only takes its planet's material.
  bool simplified = false;
  // Lunar, ember, hydro: for simplified blocks.
  std::array<std::shared_ptr<engine::Material>, 3> Materials;
  engine::Renderer* Renderer = nullptr;
  // 0 the ember extra, 1 the hydro extra of a mountain block; either may be absent.
  std::array<engine::GameObject*, 2> mountainBlock{};
  engine::MeshFilter* curMesh = nullptr;
  // The child that carries the block's mesh; sunk or raised by planet.
  engine::GameObject* meshObject = nullptr;
  bool isGround = false;
  bool isMountain = false;
  bool borderGround = false;
  bool isPath = false;
  // The lunar (and path) meshes; their count bounds the variation drawn.
  std::vector<std::shared_ptr<engine::Mesh>> variations;
  std::vector<std::shared_ptr<engine::Mesh>> variationsDesert;
  std::vector<std::shared_ptr<engine::Mesh>> variationsSnow;
  engine::MeshRenderer* meshRenderer = nullptr;
  // Lunar, ember, hydro.
  std::array<std::shared_ptr<engine::Material>, 3> materials;

  void Start() override;

  // How far a ground mesh of variation `a` sinks on a planet (0 lunar, 1 ember, 2 hydro, -1 none).
  static float groundSink(int planet, int a, bool borderGround);
  // The height a mountain mesh is put at on a planet.
  static float mountainHeight(int planet);

  // The variation drawn at start; -1 for a simplified block.
  int variation() const { return variation_; }

 private:
  void applyMesh(const std::vector<std::shared_ptr<engine::Mesh>>& set, int a);
  int variation_ = -1;
};

}  // namespace game
