/*
 * Builds the battle map: it reads the chosen planet, asks the planner for a path, traces that path
 * into an ordered list of cells and creates a path piece at the anchor of each cell that has one.
 * The planner's Instance must be set before Start runs, and the planner must outlive `field`,
 * which points into it. Border and ground anchors add their blocks through placeBlock, which
 * shares `generatedBlocks` with the path pieces. Two timed routines then mark the map as ready.
 */
#include "game/generation/levelGenerator.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "game/environment/weather.h"
#include "game/progression/savingSystem.h"
#include "game/roguelike/rogueManager.h"
#include "game/ui/settingKeys.h"

namespace game {

levelGenerator* levelGenerator::Instance = nullptr;

void levelGenerator::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  const int selected = engine::Prefs::getInt("selectedPlanet");
  hydro = selected == 0;
  lunar = selected == 1;
  ember = selected == 2;
  if (!hydro && !lunar && !ember) {
    engine::logWarning(engine::cat("\"selectedPlanet\" holds ", selected, ", not 0..2; the battle has no planet look"));
  }
}

void levelGenerator::OnDestroy() {
  // Clears the pointer only if it still names this builder, so a later one that has taken its
  // place is kept.
  if (Instance == this) Instance = nullptr;
}

void levelGenerator::Start() {
  startRoutine(ready());
  startRoutine(stop());
  doubleSided = engine::Prefs::getInt("doubleSided") == 1;
  // A loaded level skips planning and path laying, but still gets its planet look below.
  if (!isLoadedLevel) {
    if (levelPlanner::Instance) {
      // The arguments are the least and the greatest path length; a successful plan has the
      // greatest, so 50 cells when double-sided and 30 otherwise.
      field = doubleSided ? &levelPlanner::Instance->planField(30, 50) : &levelPlanner::Instance->planField(10, 30);
    } else {
      engine::logError("The battle has no map planner; no path is laid");
    }
    instantiating();
  }
  applyPlanetLook();
}

engine::Routine levelGenerator::ready() {
  // The wait outlasts the planner's reload check at 2 s and the ground blocks placed at 2.5 s, so
  // the save comes after both.
  co_await engine::wait(4.0);
  isGenerated = true;
  if (savingSystem::Instance) savingSystem::Instance->Save();
  if (rogueManager::Instance) rogueManager::Instance->drawCards(true);
}

engine::Routine levelGenerator::stop() {
  co_await engine::wait(4.0);
  forceStop = true;
}

PlanetLook planetOf(bool lunar, bool ember, bool hydro) {
  if (lunar) return PlanetLook::lunar;
  if (ember) return PlanetLook::ember;
  if (hydro) return PlanetLook::hydro;
  return PlanetLook::none;
}

PlanetLook levelGenerator::planet() const { return planetOf(lunar, ember, hydro); }

void levelGenerator::applyPlanetLook() {
  const PlanetLook look = planet();
  // The look is used as an array index below, and none is -1, so it must leave here.
  if (look == PlanetLook::none) return;
  const auto entry = static_cast<std::size_t>(look);
  engine::RenderScene::current().settings().skybox = skyboxes[entry];
  if (fogRenderer) fogRenderer->setSharedMaterial(fogMaterials[entry]);
  // A storm that began before the map (the hardcore debuff's) keeps the rain's light: the weather
  // tints the same planet light from its own base values.
  const bool raining = weather::Instance && weather::Instance->isRain;
  if (primaryLight && !raining) {
    primaryLight->colorTemperature = look == PlanetLook::hydro ? 6800.0f : 6500.0f;
    primaryLight->intensity = look == PlanetLook::hydro ? 0.6f : 1.0f;
  }
  engine::GameObject* emberAmbience = particlesAmbiance[0];
  engine::GameObject* hydroAmbience = particlesAmbiance[1];
  // The setting only holds back switching an ambience on; the other planet's ambience is switched
  // off whatever it says.
  const bool particles = readSetting("ParticlesEnabled") == 1;
  switch (look) {
    case PlanetLook::lunar:
      if (emberAmbience) emberAmbience->setActive(false);
      if (hydroAmbience) hydroAmbience->setActive(false);
      break;
    case PlanetLook::ember:
      if (emberAmbience && particles) emberAmbience->setActive(true);
      if (hydroAmbience) hydroAmbience->setActive(false);
      if (weather::Instance) weather::Instance->Sandstorm(true);
      break;
    case PlanetLook::hydro:
      if (hydroAmbience && particles) hydroAmbience->setActive(true);
      if (emberAmbience) emberAmbience->setActive(false);
      if (weather::Instance) weather::Instance->storm(true);
      break;
    case PlanetLook::none:
      break;
  }
}

// Maps a grid row to its anchor list, so y = 4 gives fifthRow. The caller still has to check the
// column against the list's length.
std::vector<engine::GameObject*>* levelGenerator::row(int y) {
  std::vector<engine::GameObject*>* rows[] = {&firstRow, &secondRow, &thirdRow,  &fourthRow, &fifthRow,
                                              &sixthRow, &seventhRow, &eighthRow, &ninthRow};
  if (y < 0 || y >= static_cast<int>(std::size(rows))) return nullptr;
  return rows[y];
}

bool levelGenerator::IsValidPosition(GridCell cell) const {
  // Without a planned grid no cell is valid, which also makes TracePath return an empty list.
  if (!field) return false;
  return cell.x >= 0 && cell.y >= 0 && cell.y < static_cast<int>(field->size()) &&
         cell.x < static_cast<int>((*field)[0].size());
}

// Walks from `start` to the path's other end and appends the cells in walking order. It steps to
// the first unvisited path neighbour until there is none; as a cell is visited at most once, the
// walk ends after at most 9 x 15 = 135 cells. `start` is appended without checking that it is
// marked as path, so a plan that gave up still yields that one cell.
void levelGenerator::TracePath(GridCell start, std::vector<GridCell>& list) const {
  if (!IsValidPosition(start)) return;
  // The tracer's own neighbour order; the planned path never touches itself, so any order
  // finds the one way on.
  static constexpr GridCell kOrder[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  levelPlanner::Grid visited{};
  // The grid is indexed row first, so y comes before x here and in the test below.
  const auto mark = [&](GridCell c) { visited[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = 1; };
  const auto isFree = [&](GridCell c) {
    return IsValidPosition(c) && (*field)[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] == 1 &&
           visited[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] == 0;
  };
  list.push_back(start);
  mark(start);
  GridCell current = start;
  for (;;) {
    bool moved = false;
    for (const GridCell step : kOrder) {
      const GridCell next = current + step;
      if (!isFree(next)) continue;
      list.push_back(next);
      mark(next);
      current = next;
      moved = true;
      break;
    }
    if (!moved) return;
  }
}

// Creates the path pieces in walking order, so `generatedBlocks` receives them from the start cell
// onwards. A cell without an anchor is logged and skipped, and the rest of the path is still laid.
void levelGenerator::instantiating() {
  std::vector<GridCell> cells;
  TracePath(levelPlanner::kStart, cells);
  engine::Transform* level = levelParent();
  for (const GridCell cell : cells) {
    std::vector<engine::GameObject*>* anchors = row(cell.y);
    engine::GameObject* anchor =
        anchors && cell.x < static_cast<int>(anchors->size()) ? (*anchors)[static_cast<std::size_t>(cell.x)] : nullptr;
    if (!anchor) {
      engine::logError(engine::cat("The grid has no anchor at column ", cell.x, ", row ", cell.y, "; no path piece there"));
      continue;
    }
    engine::GameObject* piece =
        engine::instantiate(pathObject, anchor->transform()->position(), engine::kQuatIdentity, level);
    if (!piece) continue;
    generatedBlocks.emplace_back(piece);
    // Counts pieces really created, so it can be smaller than the number of traced cells.
    ++generatedPath;
  }
  // Set even when no piece was laid: it tells that laying has finished, not that it succeeded.
  isEnd = true;
}

void levelGenerator::dumpFields(engine::Json& out) const {
  out["lunar"] = lunar;
  out["ember"] = ember;
  out["hydro"] = hydro;
  out["doubleSided"] = doubleSided;
  out["isEnd"] = isEnd;
  out["generatedPath"] = generatedPath;
  out["isGenerated"] = isGenerated;
  out["forceStop"] = forceStop;
  out["generatedBlocks"] = generatedBlocks.size();
}

PlanetLook currentPlanetLook() {
  return levelGenerator::Instance ? levelGenerator::Instance->planet() : PlanetLook::none;
}

std::string placeBlock(const std::vector<std::string>& templates, engine::Transform* anchor, engine::Transform* parent) {
  if (templates.empty()) {
    engine::logError(engine::cat("No block templates to draw from for '", anchor->gameObject()->name(), "'; the cell stays bare"));
    return {};
  }
  // The upper bound is exclusive, so a list of 3 names gives 0, 1 or 2. The empty list has to be
  // turned away first, since it leaves nothing to pick.
  const int pick = engine::Random::range(0, static_cast<int>(templates.size()));
  const std::string& name = templates[static_cast<std::size_t>(pick)];
  if (engine::GameObject* block = engine::instantiate(name, anchor)) {
    // The block must leave the anchor, because the anchors destroy themselves soon after and would
    // take a child with them.
    block->transform()->setParent(parent, true);
    if (levelGenerator::Instance) levelGenerator::Instance->generatedBlocks.emplace_back(block);
  }
  // The drawn name is returned even when no block could be created from it.
  return name;
}

engine::Transform* levelParent() {
  engine::GameObject* level = engine::findObjectByName("Level");
  return level ? level->transform() : nullptr;
}

}  // namespace game
