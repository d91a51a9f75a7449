// The run's money: one balance that the whole battle changes directly, its display, and the
// check that notices a gain once per frame, halves it under debuff 0, counts it into the
// lifetime statistics and shows it in a fading popup.
#pragma once

#include <climits>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

// The component lives for one scene. `money`, `vandix` and `savedMoney` live for the process: a
// new battle's start sets them, a continued run's save restores the money.
class playerStats : public engine::Component {
 public:
  static int money;
  // The preference "vandix" as it stood at the start.
  static int vandix;
  // The gain popup, its text and the group that fades it.
  engine::GameObject* moneyAdd = nullptr;
  engine::ui::Text* moneyAddText = nullptr;
  engine::ui::CanvasGroup* fadingCanvasGroup = nullptr;
  // The balance the last frame check saw.
  static int savedMoney;
  int startingMoney = 200;
  engine::ui::Text* moneyText = nullptr;
  engine::ui::Text* vandixText = nullptr;
  // Scene value: this battle continues a saved run, whose save brings the balance.
  bool levelForLoading = false;

  // Sets the balance without the change counting as a gain or a spending: for the run save's
  // restore, so a continued run's money is neither halved nor counted again.
  static void restoreMoney(int amount);

  void Awake() override;
  void Start() override;
  // After the frame's fixed steps, updates and routines, so all their changes are one gain.
  void LateUpdate() override;
  void dumpFields(engine::Json& out) const override;

 private:
  void checkMoney();
  void showGain(int gain);
  void hideGain();
  void showTexts();

  int shownMoney_ = INT_MIN;
  int shownVandix_ = INT_MIN;
};

}  // namespace game
