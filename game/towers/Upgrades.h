// The selected-tower panel: the tapped tower's name, model and stats, its three stat levels for
// sale (damage, speed, range; five each), its sale with a confirmation, its two evolutions behind
// their upgrade nodes, and the tower move of the hero ability.
//
// Sections: scene values · the panel's state · operations · level effects.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"
#include "game/towers/evolutions.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ShootingSystem;
class disableUpgrades;
class statsColorizer;
class trenchPlaceableArea;

// The three stats a tower buys levels of.
enum class Stat { damage, speed, range };

// Lives for one battle scene, on an object that stays on; `panel` is the part the player sees,
// switched on for every selection.
class Upgrades : public engine::Component {
 public:
  static Upgrades* Instance;
  // The selected tower: the placement tap writes it, and so do the core tower's blast and the
  // laboratory before they sell.
  static engine::Ref<engine::GameObject> currentTower;

  // A stat's levels run 0..5; the next one costs 100 x level + 100.
  static constexpr int kMaxLevel = 5;
  static int levelPrice(int level) { return 100 * level + 100; }
  // What buying level `level` (1..5) adds to the sell value: half its price, in integers.
  static int sellStep(int level) { return levelPrice(level) / 2; }

  // --- scene values ------------------------------------------------------------------------------
  engine::GameObject* panel = nullptr;
  engine::GameObject* dummyObj = nullptr;
  engine::GameObject* dummyContainer = nullptr;
  engine::Vec4 disabledUpgradeIndicator{0.3f, 0.33f, 0.42f, 1.0f};
  engine::ui::Text* sellCostText = nullptr;
  engine::GameObject* sellConfirmPanel = nullptr;
  std::array<engine::ui::Image*, 2> evolutionImage{};
  std::array<engine::GameObject*, 2> evolutionImageObj{};
  std::array<engine::ui::Text*, 2> evolutionPrice{};
  // Two per evolution.
  std::array<engine::ui::Text*, 4> evolutionHeader{};
  std::array<engine::ui::Button*, 2> evolutionButton{};
  engine::GameObject* upgrades = nullptr;
  engine::GameObject* noneEvolutionText = nullptr;
  engine::GameObject* noneUpgradesText = nullptr;
  std::array<engine::GameObject*, 2> evolutionLocks{};
  engine::GameObject* airMoverObj = nullptr;
  engine::GameObject* doingBlocker = nullptr;
  std::array<engine::ui::Image*, 5> dmgUpgradeCounters{};
  std::array<engine::ui::Image*, 5> spdUpgradeCounters{};
  std::array<engine::ui::Image*, 5> rngUpgradeCounters{};
  std::array<engine::ui::Text*, 3> cost{};
  std::array<engine::GameObject*, 3> costObj{};
  engine::ui::Text* header = nullptr;
  engine::ui::Text* damage = nullptr;
  engine::ui::Text* speed = nullptr;
  engine::ui::Text* range = nullptr;
  engine::ui::Button* dmgButton = nullptr;
  engine::ui::Button* spdButton = nullptr;
  engine::ui::Button* rngButton = nullptr;
  engine::GameObject* stats = nullptr;
  engine::GameObject* rngObj = nullptr;
  engine::GameObject* spdObj = nullptr;
  // The rows' pictures: which of them a row shows depends on the tower's kind.
  engine::ui::SpriteRef dmgIcon, spdIcon, rngIcon, durationIcon, loadTimeIcon, chanceIcon, slowRatioIcon;
  engine::ui::Image* dmgImg = nullptr;
  engine::ui::Image* spdImg = nullptr;
  engine::ui::Image* rngImg = nullptr;
  statsColorizer* dmgColorizer = nullptr;
  statsColorizer* spdColorizer = nullptr;
  statsColorizer* rngColorizer = nullptr;
  // The notice when money is short and no shop is there to give it.
  std::vector<std::string> notEnoughCredits;

  // --- the panel's state -------------------------------------------------------------------------
  int curDmg = 0;
  int curSpd = 0;
  int curRng = 0;
  bool statsChanged = true;
  bool statsPredicted = false;
  int evolutionCount = 0;
  evolutionsBlueprint firstEvolution;
  evolutionsBlueprint secondEvolution;
  ShootingSystem* shootingSystemScript = nullptr;
  trenchPlaceableArea* trenchPlaceableAreaScript = nullptr;
  disableUpgrades* disableUpgradesScript = nullptr;
  bool airMoverInAction = false;
  // The kind and basic template of the selected tower, for the upgrade tree.
  std::string evo1Name;
  std::string basicTower;

  Upgrades();
  ~Upgrades() override;
  Upgrades(const Upgrades&) = delete;
  Upgrades& operator=(const Upgrades&) = delete;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void dumpFields(engine::Json& out) const override;

  // --- operations --------------------------------------------------------------------------------
  // The panel was switched on: reads the current tower into it.
  void open();
  bool isOpen() const;
  void close();
  void UpgradeDmg() { buy(Stat::damage); }
  void UpgradeSpd() { buy(Stat::speed); }
  void UpgradeRng() { buy(Stat::range); }
  void buy(Stat stat);
  // Sells `currentTower`; with `withoutMoney` (the core blast, the laboratory, the move) nothing
  // is paid or counted.
  void Sell(bool withoutMoney);
  void moveTower();
  void evolution(int n);
  void openEvolutionScreen(int n);
  // The header, the three numbers of the stat rows and their pictures, from the tower.
  void setCurrentStats();
  // Pointer on stat button n (1 damage, 2 speed, 3 range): the rows show what the level gives.
  void updateStatsUpgrades(int n);
  // Pointer on evolution button n (1, 2): the rows show the evolved tower's stats.
  void updateStatsEvolutions(int n);
  // Pointer off such a button: the rows show the tower again.
  void returnStats();

  // --- level effects -----------------------------------------------------------------------------
  // Applies what level `level` of `stat` does to `tower`'s components and display stats and
  // writes the level into each changed component; adds nothing to the sell value.
  static void applyLevel(engine::GameObject& tower, Stat stat, int level);
  // The acting component's three levels (damage, speed, range); zeros without one.
  static std::array<int, 3> levelsOf(const engine::GameObject& tower);
  // Gives a tower the levels it paid for elsewhere (a continued run, a move): each level's effect
  // and sell step, free.
  static void grantLevels(engine::GameObject& tower, const std::array<int, 3>& levels);

 private:
  void sellTower(engine::GameObject* tower, bool withoutMoney, bool moving);
  void notEnoughMoney();
  void showLevels();
  void showEvolutions(const evolutions& data);
  void placeModel();
  std::array<engine::ui::Image*, 5>& counters(Stat stat);
  int& panelLevel(Stat stat);
  engine::ui::Button* button(Stat stat);
  engine::Routine move(engine::Ref<engine::GameObject> tower);
  // The tower's own number (kept for the previews' comparisons) or a preview's.
  void showRow(Stat stat, float value);
  void writeRow(Stat stat, float value);
  void rebuildStats();
  // What the rows show now: damage, speed, range.
  std::array<float, 3> shown_{};
};

// Put on a tower whose levels were paid before it was made (a continued run's restore, a moved
// tower): once the tower's own components have started, grants them and takes itself away.
class paidLevels : public engine::Component {
 public:
  std::array<int, 3> levels{};
  // The sell value and target mode to keep, when set (a moved tower).
  int sellCost = -1;
  std::string targetMode;

  void Start() override;
};

// Forwards the panel's switching on to `Upgrades::open`.
class towerPanelOpener : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
