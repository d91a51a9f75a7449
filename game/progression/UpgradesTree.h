// The upgrade tree of a battle: each tower kind's nodes, bought with that kind's tower XP, each
// unlocking the evolution that carries its code. Two branches of eleven slots hang off the
// tower's own tile: the first evolution's line above, the second's below.
//
// Sections: node rules · tiles and buy buttons · the screen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/towers/evolutions.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class buttonAnimator;

// --- node rules ----------------------------------------------------------------------------------

// The node that must be owned before `code` can be bought; empty for "A1", "A2" and codes
// outside the tree.
std::string_view upgradeParent(std::string_view code);
// The tier's base cost: A 100, B 500, C 1000, D 5000; 0 for a code with none of those letters.
int upgradeTierBase(std::string_view code);
// What a kind's nodes cost against the base: 2 for "Earthquake" and "Laser", 3 for "Trench",
// 0.5 for "Fighter", 1 for every other kind.
float upgradeKindFactor(std::string_view kind);
// The base times the factor, truncated.
int upgradeCost(std::string_view kind, int base);
int upgradeNodeCost(std::string_view kind, std::string_view code);
// The terrain a tower may stand on, by its terrain kind and language; null for a language
// outside 0..3.
const std::string* placeableName(int terrainKind, int language);
// The node codes the branch's slots carry, in slot order.
const std::array<std::string_view, 11>& branchCodes(bool top);

// --- tiles and buy buttons -----------------------------------------------------------------------

class UgradesTreeTile : public engine::Component {
 public:
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* header = nullptr;
  engine::ui::Text* description = nullptr;
  engine::ui::Text* price = nullptr;
  // The tier's base cost; the kind's factor is laid over it.
  int startPrice = 0;
  evolutionsBlueprint evo;

  void updatePrice(const std::string& tower);
  // Shows `evo`'s name and text in the player's language.
  void setHeader();
  // The tower tooltip of the tile's evolution, or none.
  void showTooltip(bool show);
};

class buyUpgrade : public engine::Component {
 public:
  std::string upgrade = "A1";
  engine::ui::Button* button = nullptr;

  void Start() override;
  // Hides the button once its node is owned; a node with a parent is usable only while the
  // parent is owned.
  void refresh();
};

// --- the screen ----------------------------------------------------------------------------------

class UpgradesTree : public engine::Component {
 public:
  static UpgradesTree* Instance;
  static constexpr std::size_t kSlots = 11;

  std::vector<engine::GameObject*> upgradesTopBranch;
  std::vector<engine::GameObject*> upgradesBottomBranch;
  // Where a throwaway copy of a template would stand; the layout reads the never-awake templates
  // instead, so nothing is made.
  engine::Vec3 dummyCoord{0.0f, -100.0f, 0.0f};
  std::string curTower = "Soldier";
  std::vector<engine::GameObject*> bgColor;
  // The tab buttons' animators, one per tab: the chosen tab slides out, the others back.
  std::vector<buttonAnimator*> animator;
  UgradesTreeTile* basicTile = nullptr;
  engine::ui::Image* basicIcon = nullptr;
  engine::ui::Text* xpText = nullptr;
  engine::ui::Text* placeableText = nullptr;
  engine::GameObject* transaction = nullptr;
  engine::ui::Text* transactionText = nullptr;
  engine::GameObject* rectTransformOfPlacement = nullptr;
  // The screen itself, hidden until a tab or the tower panel opens it.
  engine::GameObject* screen = nullptr;
  std::vector<std::string> notEnoughXp{"Not enough XP", "Nedostatok XP", "Nedostatek XP", "Недостаточно опыта"};

  void Awake() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Hides every slot but the first of each branch and makes `tower` the kind shown.
  void setTower(const std::string& tower);
  // Lays out the tree of the tower template `tower`.
  void asignTower(const std::string& tower);
  void buyUpgrade(const std::string& level);
  void colorAnimation(int ignoreIndex);
  // Shows the screen with the tree of the kind `kind` and its basic template.
  void open(const std::string& kind, const std::string& basicTemplate);
  void close();

  // The kind's XP and node string; zero and empty without the battle's tower XP.
  int kindXp() const;
  const std::string* kindNodes() const;

 private:
  void branchStep(std::vector<engine::GameObject*>& branch, std::size_t slot, const evolutionsBlueprint& e);
  void refreshButtons();
  engine::Routine notEnough();
  engine::Routine showTransaction(int cost);
};

}  // namespace game
