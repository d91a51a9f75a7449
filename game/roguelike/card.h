// One tower card of a draw: the tower it shows (a random list position no other card of the draw
// holds), its price and terrain, focus, the pick and the reroll.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class evolutions;
class buttonAnimator;

// Lives for one battle scene; its lists lose the towers the run has unlocked.
class card : public engine::Component {
 public:
  // Scene values, parallel lists: a name, its icon colour and its template go together.
  std::vector<std::string> towerTypes;
  std::vector<engine::Vec4> towerIcons;
  std::vector<std::string> towerObjects;
  std::vector<card*> otherCards;
  // The list position shown; -1 when the draw left this card none.
  int cardTower = -1;
  bool focused = false;
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* header = nullptr;
  engine::ui::Text* description = nullptr;
  engine::ui::Text* bgText = nullptr;
  engine::ui::Text* priceText = nullptr;
  engine::ui::Text* placeableText = nullptr;
  engine::GameObject* headerObj = nullptr;
  engine::GameObject* descriptionObj = nullptr;
  engine::GameObject* buttons = nullptr;
  engine::GameObject* infoTextObj = nullptr;
  // The hover zoom; off while the card is focused.
  buttonAnimator* animator = nullptr;
  engine::GameObject* placeableObj = nullptr;
  engine::GameObject* cardScreen = nullptr;
  // Anchored positions of the card's resting, focused and start places.
  engine::Vec2 cardBasePos{0.0f};
  engine::Vec2 cardFocusPos{0.0f};
  engine::Vec2 cardStartPos{0.0f};
  float cardMoveTime = 0.5f;
  float startSize = 0.2f;
  // In the tutorial this card always shows its first tower.
  bool firstCardInOrder = false;
  // The terrain row's text per terrain kind 0..4 and for any other kind, in the four languages.
  std::array<std::array<std::string, 4>, 6> placeableTexts;

  void OnEnable() override;
  void OnDisable() override;
  void dumpFields(engine::Json& out) const override;

  void focusCard(bool focus);
  void select();
  void reroll();
  void moveToBase();
  void moveToStart();
  // The name shown; empty when the card shows none.
  std::string shownTower() const;

 private:
  void showCard();
  // The shown tower's title from its template's data, in the language.
  void showName(const evolutions* data);
  void removeUnlocked(const char* where);
  void removeAt(std::size_t index);
  void moveTo(engine::Vec2 position, engine::Ease ease);
  void setParts(bool shown);
};

// What a card shows as the price of a tower whose sell value is `sellCost`: twice it, with 20,
// 30 and 0 shown as 25, 50 and 100.
std::string cardPriceText(int sellCost);

}  // namespace game
