// Swaps an enemy's material for a lighter one while the game runs at speed 4 or more, when the
// player has asked for it ("optimizeSpeed").
#pragma once

#include <memory>

#include "engine/core/component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Lives as long as its enemy.
class speedOptimizer : public engine::Component {
 public:
  std::shared_ptr<engine::Material> normalMaterial;
  std::shared_ptr<engine::Material> liteMaterial;
  engine::Renderer* enemyRenderer = nullptr;
  bool isLite = false;
  bool optimize = false;

  void Awake() override;
  void Update() override;

  // Takes the first renderer of the object or its children and its material as the normal one.
  void AsignNormalMat();

 private:
  void follow();

  // The material the renderer wore when it went lite (the enemy's own tinted copy), put back
  // when it comes back; the template's normal material when it wore none.
  std::shared_ptr<engine::Material> worn_;
};

}  // namespace game
