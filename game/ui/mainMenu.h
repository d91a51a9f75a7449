// The main menu's controller: its start steps, the Play routing, the decorative ship's loop, the
// sandstorm that follows the particles setting, and the currency operations of its buttons.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"

namespace game {

// Lives for one main menu scene; everything lasting is in the preference store.
class mainMenu : public engine::Component {
 public:
  // Scene content that the menu's own operations never touch.
  engine::Ref<engine::GameObject> levelLoadInfoPanel;
  // Shown at start on the desktop build only.
  engine::Ref<engine::GameObject> exitBtn;
  // Optional: a menu without a ship skips the ship step.
  engine::Ref<engine::GameObject> ship;
  // The ship circles the first three in order, for ever; later entries are never visited.
  std::vector<engine::Ref<engine::GameObject>> shipPoints;
  // Units per second.
  float shipSpeed = 0.5f;
  engine::Ref<engine::GameObject> sandstorm;
  // Switched on at start so that its own start step runs; it hides itself again.
  engine::Ref<engine::GameObject> achievementsScreen;
  // The one-time notice for players who finished the tutorial before this menu first ran.
  engine::Ref<engine::GameObject> apologyForABugScreen;

  void Awake() override;
  void Start() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // --- operations of the scene's buttons -------------------------------------------------------
  void exit();
  // Shows `fillAnimation` and leaves it shown.
  void play(engine::GameObject* fillAnimation);
  // Shows `fillAnimation` for 0.23 s.
  void playFillAnimation(engine::GameObject* fillAnimation);
  // Play: the tutorial run on the lunar planet until the tutorial is done, then the level selector.
  void startGame();
  // Build index 1 (the level selector) when `newGame`, else build index 2 (a new run).
  void forceStart(bool newGame);
  // Each adds `amount` (either sign) to its stored currency; the sum saturates at the int range.
  void addStars(int amount);
  void addLunarium(int amount);
  void addEmberstone(int amount);
  void addHydrolith(int amount);
  void addVandix(int amount);

 private:
  void moveShip();
  void showSandstorm();
  static void addToPref(std::string_view key, int amount);
  engine::Routine playPress(engine::Ref<engine::GameObject> fill);
  engine::Routine fillFlash(engine::Ref<engine::GameObject> fill);
};

}  // namespace game
