// The component every tower carries: whether it stands on the map, where it may stand, which
// special kind it is, its click collider fitted to its model, and the radiation stutter that
// freezes it at random moments.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class BoxCollider;
class GameObject;
class MeshFilter;
class Renderer;
}  // namespace engine

namespace game {

class RangeVisualizer;
class Targeting;
class TowerPlacement;
class blockade;
class earthquake;
class nanobot;

// Lives as long as its tower: from the shop pick (in hand) through placement to its removal.
class TowerBehaviour : public engine::Component {
 public:
  // Set by placement confirmation, the run-save loader and an evolution; cleared only while the
  // tower move carries the tower.
  bool isPlaced = false;
  // Terrain kind: 0 plains, 1 mountains, 2 water, 3 lowlands, 4 plains or mountains, 5 path,
  // 6 plains next to the path.
  int placeableOn = 0;
  bool disableStats = false;
  bool ignoreTowerRanges = false;
  // Kind flags.
  bool isTrench = false;
  bool isWB = false;
  bool isSub = false;
  bool isMine = false;
  bool isCata = false;
  bool isNano = false;
  bool isSmoke = false;
  // A trench's units, each with its own TowerBehaviour, Targeting and ShootingSystem.
  std::vector<engine::GameObject*> trenchUnitsObjects;
  // The trench area other towers may stand on; it travels with the trench in hand and stays where
  // the trench is placed.
  engine::GameObject* placeableArea = nullptr;
  // Found at start.
  engine::BoxCollider* towerCollider = nullptr;
  engine::MeshFilter* meshFilter = nullptr;
  TowerPlacement* towerPlacement = nullptr;
  // The placement manager's flag, as placement last wrote it.
  bool isPlacing = false;
  // The base's tower range switch, as last copied.
  bool displayEnabled = false;
  bool isWaterBasePlatform = false;
  RangeVisualizer* rangeVisualizer = nullptr;
  // A radiation-shield tower stands by: the radiation effects are off.
  bool radioShielded = false;
  // A temperature-shield tower stands by; nothing reads it.
  bool tempShielded = false;
  // Sibling components, found at start; each may be absent.
  Targeting* targeting = nullptr;
  earthquake* Earthquake = nullptr;
  nanobot* Nanobot = nullptr;
  blockade* Blockade = nullptr;
  // A submarine in hand lifted to a height of at least 1.16.
  bool flyingSub = false;

  // The height from which a submarine in hand counts as flying.
  static constexpr float kFlyingSubHeight = 1.16f;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // The tower stands on the map: it is placed, or, for a trench, whose own component stays not
  // placed, one of its units is.
  bool placedOnMap() const;
  // Shows or hides the range indicator.
  void rangeShow(bool show);
  // true starts the radiation stutter; false stops it and ends a freeze at once.
  void stutter(bool enable);
  // The submarine's endless bobbing once it is placed.
  void subFloat();
  // Whether the stutter routine holds the tower frozen now.
  bool frozen() const { return frozen_; }

 private:
  engine::Routine stutterRoutine();
  void freeze(bool on);
  // Fits the click collider to the model's world bounds.
  void fitCollider(engine::Renderer& renderer);

  engine::RoutineHandle stutterHandle_{};
  bool stuttering_ = false;
  bool frozen_ = false;
};

}  // namespace game
