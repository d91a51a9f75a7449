// The map builder: the planet flags, the path pieces laid along the planned path, the list of
// every block on the map, the planet's sky, fog, light and ambience, and the battle's ready step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/generation/levelPlanner.h"

namespace engine {
class GameObject;
class Light;
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

// Per-planet arrays of the scene and the block templates are indexed lunar 0, ember 1, hydro 2.
enum class PlanetLook { none = -1, lunar = 0, ember = 1, hydro = 2 };

// Lives for one battle scene; the run save restores `doubleSided`, `isEnd` and
// `generatedBlocks` in a continued run.
class levelGenerator : public engine::Component {
 public:
  static levelGenerator* Instance;

  engine::Light* primaryLight = nullptr;
  bool doubleSided = false;
  // "selectedPlanet": 0 hydro, 1 lunar, 2 ember; any other value sets none.
  bool lunar = false;
  bool ember = false;
  bool hydro = false;
  std::array<std::shared_ptr<engine::Material>, 3> skyboxes;
  engine::Renderer* fogRenderer = nullptr;
  std::array<std::shared_ptr<engine::Material>, 3> fogMaterials;
  // 0 the ember ambience, 1 the hydro ambience.
  std::array<engine::GameObject*, 2> particlesAmbiance{};
  // Template names; a uniform draw from a list, so a name listed twice comes twice as often.
  std::vector<std::string> borders;
  std::vector<std::string> grounds;
  std::vector<std::string> groundsEmber;
  std::vector<std::string> groundsHydro;
  bool isEnd = false;
  std::int32_t generatedPath = 0;
  bool isGenerated = false;
  bool forceStop = false;
  std::string pathObject;
  // Every block on the map; a block destroyed later leaves an empty entry.
  std::vector<engine::Ref<engine::GameObject>> generatedBlocks;
  // The planner's own grid, not a copy; null until planned (and in a continued run).
  levelPlanner::Grid* field = nullptr;
  // Anchors of the grid cells: row y is the (y + 1)-th list, column x its x-th entry.
  std::vector<engine::GameObject*> firstRow, secondRow, thirdRow, fourthRow, fifthRow, sixthRow, seventhRow,
      eighthRow, ninthRow;
  bool isLoadedLevel = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  void instantiating();
  void TracePath(GridCell start, std::vector<GridCell>& list) const;
  bool IsValidPosition(GridCell cell) const;

  // The anchors of row y (firstRow for 0 up to ninthRow for 8); null for another row.
  std::vector<engine::GameObject*>* row(int y);
  PlanetLook planet() const;

 private:
  engine::Routine ready();
  engine::Routine stop();
  void applyPlanetLook();
};

// The planet look of three planet flags: the first set of lunar, ember and hydro, or none.
PlanetLook planetOf(bool lunar, bool ember, bool hydro);
// The planet look of the current battle: none when there is no map builder.
PlanetLook currentPlanetLook();
// The transform of the scene object named "Level", under which every block stands; null without one.
engine::Transform* levelParent();
// Draws a template uniformly from `templates`, creates the block as a child of `anchor`, moves it
// under `parent` and appends it to the map's block list. Returns the name drawn, empty when the
// list is.
std::string placeBlock(const std::vector<std::string>& templates, engine::Transform* anchor, engine::Transform* parent);

}  // namespace game
