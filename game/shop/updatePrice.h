// The price labels of the shop's buttons: the label that shows its record's current price (and
// re-rolls it every wave under debuff 2), the label that shows a record's price once, the label
// that shows an enhancement's price over a fixed text, and the lock over a tower button until a
// card unlocks it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

struct TurretBlueprint;

// Lives as long as its shop button.
class updatePrice : public engine::Component {
 public:
  // Scene value: the blueprint field name of the record shown.
  std::string tower;
  // The text of the child "price/money text".
  engine::ui::Text* text = nullptr;
  bool debuff = false;
  int savedWave = 0;
  TurretBlueprint* blueprint = nullptr;

  void Start() override;
  void Update() override;
  void updatePriceText();
  void dumpFields(engine::Json& out) const override;

 private:
  void reroll();
  void show();
};

// Lives as long as its label.
class towerPrices : public engine::Component {
 public:
  // Scene values: the display name that picks a record, the text, and the price shown for a name
  // outside the table.
  std::string tower;
  engine::ui::Text* price = nullptr;
  int towerPrice = 0;

  void Start() override;
};

// Lives as long as its label.
class towerPriceUpdator : public engine::Component {
 public:
  std::string savedTxt;
  bool updatedPrice = false;
  bool changedPrice = false;
  engine::ui::Text* text = nullptr;
  // Scene values: which price the label shows.
  bool fighter = false;
  bool attackingTower = false;
  bool barricade = false;
  bool skipUpdate = false;
  // The owned price codes, in the order "/A5", "/H8", "/D7".
  std::string enhancement;

  void Start() override;
  void Update() override;

 private:
  void showHalf();
};

// Lives as long as its shop button.
class towerButton : public engine::Component {
 public:
  // Scene value: the card tower name that unlocks the button.
  std::string towerName;
  std::vector<std::string> unlockedTowersTemp;
  engine::ui::Button* button = nullptr;
  engine::GameObject* lockedScreen = nullptr;

  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;
};

}  // namespace game
