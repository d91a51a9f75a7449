// The game speed: normal, sped up by the factor the settings hold, or paused; the Space key
// that toggles the speed-up; and the screens a battle shows for a moment at its start so that
// they can prepare themselves.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

// Lives for one battle scene; the speed itself is the engine's time scale, which leaving the
// battle resets.
class gameSpeedup : public engine::Component {
 public:
  static gameSpeedup* Instance;

  // The speed a resume returns to.
  float savedSpeed = 1.0f;
  // Shown at normal speed (a click speeds up) and while sped up (a click slows down).
  engine::GameObject* xSpeedBtn = nullptr;
  engine::GameObject* normalSpeedBtn = nullptr;
  bool isSpeedup = false;
  engine::GameObject* loadingScreen = nullptr;
  engine::GameObject* settingsScreen = nullptr;
  engine::GameObject* labScreen = nullptr;
  engine::GameObject* towerInfoPanel = nullptr;

  // The time scale of a sped-up game: the preference "Speedup", 2 at least.
  static float speedupFactor();

  void Awake() override;
  void Start() override;
  void Update() override;
  // Deactivation ends the pending freeze with every routine; the request goes with it.
  void OnDisable() override { pending_ = {}; }
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // True: the speed-up factor; false: normal speed. While the game is paused the speed is kept
  // for the resume instead.
  void Speedup(bool activate);
  // True: the game stops 0.5 s of game time later; false: it goes on at the speed it had.
  void Pause(bool activate);
  // A pause was asked for and its half second has not yet run out.
  bool isPausing() const { return static_cast<bool>(pending_); }

 private:
  void setSpeed(float scale);
  void showSpeedButtons();
  engine::Routine freeze();
  engine::RoutineHandle pending_;
};

}  // namespace game
