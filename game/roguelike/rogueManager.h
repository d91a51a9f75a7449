// The tower card draw: the start draw 4 s into a battle, the wave draws after set waves, the
// focus, the pick that unlocks a shop tower, and the one reroll a run may have.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class card;

// Lives for one battle scene; the run save keeps `unlockedTowers`, and "rerolled" lasts the run.
class rogueManager : public engine::Component {
 public:
  static rogueManager* Instance;

  // Scene value: the battle of a new run.
  bool isSampleScene = false;
  // The card tower names picked in this run, in pick order.
  std::vector<std::string> unlockedTowers;
  // The list positions taken by the cards of the open draw.
  std::vector<int> drawedTowers;
  std::vector<engine::GameObject*> cards;
  std::vector<engine::GameObject*> startCards;
  engine::GameObject* startCardsScreen = nullptr;
  engine::GameObject* cardsScreen = nullptr;
  // The time scale saved while a draw is open.
  float speed = 1.0f;
  engine::GameObject* rerollButton = nullptr;
  engine::GameObject* rerollButton2 = nullptr;

  // Whether the wave cycle deals a draw once the wave counter reaches `wave`.
  static bool isCardWave(int wave, bool tutorialDone);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Opens a draw; one still open is closed first, its screen and cards hidden.
  void drawCards(bool startCards);
  // Slides away the cards of the draw picked last.
  void hideCards();
  // A draw is open: dealt and not yet picked.
  bool isOpen() const { return open_; }
  // The reroll buttons' action: rerolls the focused card of the open draw.
  void rerollFocused();
  // A card was picked: the speed comes back.
  void picked();

 private:
  engine::Routine dealing(bool start, bool replacing);
  engine::Routine hiding(bool start);
  void closeOpenDraw();
  std::vector<card*> openCards() const;
  bool open_ = false;
  // Which draw is open (or was picked last): the start draw or a wave draw.
  bool openStart_ = false;
  bool pickedStart_ = false;
  engine::RoutineHandle dealing_{};
};

}  // namespace game
