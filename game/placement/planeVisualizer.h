// The state of one map block that placement reads and shows: its terrain, how many towers occupy
// it, the layer its placeable object goes back to, the middle point a tower placed on it stands
// at, and the red or yellow tint it takes while a tower in hand may not stand on it.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class TowerPlacement;

// Lives as long as its block.
class planeVisualizer : public engine::Component {
 public:
  // Template values: the block's terrain (plains, mountain, water, lowland, path).
  bool ground = false;
  bool hill = false;
  bool water = false;
  bool hole = false;
  bool path = false;
  // After a colour change the material is assigned to the renderer again.
  bool alreadyInstanciated = false;
  // Towers occupying the block; 1 or more is occupied.
  int ocupied = 0;
  // Template values: its placeable object, the middle of its top and its renderer.
  engine::GameObject* placingObj = nullptr;
  engine::Transform* middlePoint = nullptr;
  engine::Renderer* meshRenderer = nullptr;
  // The placeable object's own layer and the terrain flags, as they were before any tower came.
  int layerIndex = 0;
  bool tempGround = false;
  bool tempHill = false;
  bool tempWater = false;
  bool tempHole = false;
  bool tempPath = false;
  // The block touches the path.
  bool nearPath = false;
  std::shared_ptr<engine::Material> mat;
  engine::Ref<TowerPlacement> TP;
  // The block is tinted.
  bool changed = false;
  engine::Color waterColor{1.0f};

  static constexpr engine::Color kRed{1.0f, 0.52f, 0.52f, 1.0f};
  static constexpr engine::Color kYellow{1.0f, 0.85f, 0.55f, 1.0f};
  // Seconds after its start at which the block takes its material and remembers its terrain.
  static constexpr double kSettleTime = 2.0;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // One tower more (true) or fewer (false) occupies the block: occupied, its placeable object
  // stands on the "ocupied" layer, which placement snaps away from, and it counts as no terrain
  // but water; free again, it takes back its layer and terrain.
  void setOccupation(bool occupied);
  // Whether a tower of terrain kind `kind` may not stand here, by the terrain flags alone.
  bool forbids(int kind) const;

 private:
  // Takes the layer and the terrain flags once, while no tower occupies the block.
  void remember();
  const char* colorProperty() const;
  void tint(const engine::Color& c, const char* property);
  bool remembered_ = false;
};

}  // namespace game
