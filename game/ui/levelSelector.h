// The level selector: the three planet globes with their level points, the run modifiers and
// the rewards they raise, starting or continuing a run, and the level progress file.
//
// Sections: level progress records · scene values · state · operations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Switch;
class Text;
}  // namespace engine::ui

namespace game {

class singleLevel;

// --- level progress records ----------------------------------------------------------------------

// One level point's progress.
struct lvl {
  bool isCompleted = false;
  lvl() = default;
  explicit lvl(const singleLevel& point);
  template <class V>
  void fields(V& v) {
    v("isCompleted", isCompleted);
  }
};

// The level progress file "/savedLevels.json": one entry per level point, in the selector's order.
struct Levels {
  std::vector<lvl> levels;
  Levels() = default;
  explicit Levels(const std::vector<engine::GameObject*>& points);
  template <class V>
  void fields(V& v) {
    v("levels", levels);
  }
};

// Lives for one level selector scene; the level progress lives in the profile.
class levelSelector : public engine::Component {
 public:
  static levelSelector* instance;
  static constexpr int kPlanets = 3;
  // What starting a new run over a saved one costs, when the player has it.
  static constexpr int kStartAnywayPrice = 50;

  // --- scene values ------------------------------------------------------------------------------
  // The x of each planet's stop, by planet index.
  std::array<int, kPlanets> xCords{};
  std::array<engine::Vec3, kPlanets> planetPos{};
  // [0] the left arrow, [1] the right arrow.
  std::array<engine::GameObject*, 2> planetSwitchingButtons{};
  std::vector<engine::GameObject*> planetNames;
  // Every level point in order: the order of "selectedLevel" and of the progress file.
  std::vector<engine::GameObject*> levels;
  engine::GameObject* existingSaveScreen = nullptr;
  engine::GameObject* continueButton = nullptr;
  engine::GameObject* levelInfoPanel = nullptr;
  // Each planet's title; only the current one shows.
  std::array<engine::GameObject*, kPlanets> planetName{};
  engine::ui::Switch* hardcoreToggle = nullptr;
  engine::ui::Switch* inflationToggle = nullptr;
  engine::ui::Switch* doubleSidedToggle = nullptr;
  // Interface objects whose places are the info panel's shown and hidden places.
  engine::GameObject* movePoint = nullptr;
  engine::GameObject* hidePoint = nullptr;
  engine::ui::Text* lunarRewardsText = nullptr;
  engine::ui::Text* emberRewardsText = nullptr;
  engine::ui::Text* hydroRewardsText = nullptr;
  engine::ui::Text* vandixRewardsText = nullptr;
  // A run's materials by planet index.
  std::array<int, kPlanets> lunarRewards{};
  std::array<int, kPlanets> emberRewards{};
  std::array<int, kPlanets> hydroRewards{};
  int vandixRewards = 0;
  engine::ui::Text* vandixCount = nullptr;

  // --- state -------------------------------------------------------------------------------------
  int curPlanet = 1;
  int modifiersCount = 0;
  bool debuff = false;
  bool inflation = false;
  bool doubleSided = false;
  int completedLevelsLunar = 0;
  int completedLevelsEmber = 0;
  int completedLevelsHydro = 0;
  int totalLevelsLunar = 0;
  int totalLevelsEmber = 0;
  int totalLevelsHydro = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void dumpFields(engine::Json& out) const override;

  // --- operations --------------------------------------------------------------------------------
  // A globe's point was picked.
  void showLevelInfo();
  void updateRewards();
  void hardcoreMode(bool enable);
  void inflationMode(bool enable);
  void doubleSidedMode(bool enable);
  void startLevel();
  void continueGame();
  void forceStartLevel();
  void loadScene();
  void switchPlanet(bool left);
  void switchingAnimation(int planet);
  void moveLevelInfoPanel(bool show);
  void loadLevels();
  void saveLevels();
  void checkAch();

  // The run's rewards as the preview shows them: lunarium, emberstone, hydrolith, vandix.
  std::array<int, 4> previewRewards() const;
  // The planet whose rewards the preview and the run pay: the battle's, "selectedPlanet".
  int rewardsPlanet() const;

 private:
  void showOnlyPlanetName();
  void modifierSwitched(bool& state, const char* key, bool enable);
  void storeSelectedLevel();
  singleLevel* point(std::size_t index) const;
};

// "/savedLevels.json" under the data directory.
std::string levelProgressPath();

}  // namespace game
