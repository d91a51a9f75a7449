// The display data and evolutions every tower template carries: its kind key, sell value, texts
// and display stats, and up to two evolutions with the upgrade node that unlocks each. The same
// component lets the battle's radioactivity reach the tower: a stutter above 30, half damage above
// 60 and, for some kinds, removal above 90.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class ShootingSystem;
class TowerBehaviour;
class blockade;
class earthquake;
class nanobot;
class trenchPlaceableArea;

// One evolution a tower can be turned into.
struct evolutionsBlueprint {
  // The icon's name; the panel draws the evolved tower's colour swatch.
  std::string icon;
  int cost = 0;
  // The evolved tower's template; empty when the slot is unused.
  std::string tower;
  // The upgrade node code that unlocks it.
  std::string level;
  std::vector<std::string> name;
  std::vector<std::string> description;
  // The evolved tower's display stats, filled by `pushData`.
  float dmg = 0.0f;
  float spd = 0.0f;
  float rng = 0.0f;
};

// Lives as long as its tower; the values are the template's.
class evolutions : public engine::Component {
 public:
  // The tower kind key.
  std::string type;
  int evolutionCount = 0;
  evolutionsBlueprint firstEvolution;
  evolutionsBlueprint secondEvolution;
  int sellCost = 0;
  bool isTemp = false;
  bool isWeather = false;
  // The display stats the panel shows; stat levels raise them.
  float curDmg = 0.0f;
  float curSpd = 0.0f;
  float curRng = 0.0f;
  bool lowDiscounted = false;
  bool highDiscounted = false;
  bool ignoreRadioactivity = false;
  // Radioactivity above 90 removes the tower.
  bool destroy = false;
  // The three radioactivity effects now applied: stutter, half damage, past the removal border.
  bool activated1 = false;
  bool activated2 = false;
  bool activated3 = false;
  trenchPlaceableArea* placeableArea = nullptr;
  // The tower's own name and text, one per language.
  std::vector<std::string> header;
  std::vector<std::string> Description;
  std::string icon;
  // The template of the kind's basic tower, whose upgrade tree the panel opens.
  std::string basicTower;
  // The name and text shown for this tower, by language.
  std::vector<std::string> curHead = std::vector<std::string>(4);
  std::vector<std::string> curDes = std::vector<std::string>(4);
  TowerBehaviour* towerBehaviourScript = nullptr;
  earthquake* earthquakeScript = nullptr;
  nanobot* nanobotScript = nullptr;
  blockade* blockadeScript = nullptr;
  ShootingSystem* shootingSystemScript = nullptr;
  float savedDmg = 0.0f;
  // The undiscounted evolution costs, kept by the first farm discount.
  bool originalCostsStored = false;
  int originalFirstEvolutionCost = 0;
  int originalSecondEvolutionCost = 0;
  // The tower is on its way out (a sale's or a removal's last half second): it can be neither
  // selected nor sold again.
  bool leaving = false;

  static constexpr float kStutterBorder = 30.0f;
  static constexpr float kWeaknessBorder = 60.0f;
  static constexpr float kRemovalBorder = 90.0f;

  // Every tower of the battle joins the save system's list as it starts, the one in hand too.
  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // The sell-value enhancements; only the first call acts, so a restore may run them before the
  // tower's start adds its paid levels.
  void applySellEnhancements();
  // Whether the kind's upgrade node string owns the node of evolution `n` (1 or 2).
  bool checkStatus(int n) const;
  // Evolution 1 or 2; null for any other number.
  const evolutionsBlueprint* evolution(int n) const;
  // Applies radioactivity `r` once, as the frame does.
  void radioactivityStep(float r);

  void setText();
  void pushText();
  void setData();
  void pushData();

 private:
  void findSiblings();
  void scaleDamage(float factor);
  engine::Routine removal();

  bool enhanced_ = false;
};

}  // namespace game
