// The defeat screen over a lost battle: leave keeping or deleting the saved run, or revive the run
// for vandix (desktop) or by a rewarded advertisement (phones).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class Base;

// Lives for one battle scene, on the screen's own object (hidden until a defeat).
class gameOverScreen : public engine::Component {
 public:
  static gameOverScreen* Instance;

  // Scene values.
  std::int32_t respawnPrice = 100;
  Base* baseScript = nullptr;
  // Shows the preference "vandix".
  engine::ui::Text* vandixText = nullptr;
  // Until the platform flags take over, the screen picks its revive button by the build itself.
  engine::GameObject* respawnVandixButton = nullptr;
  engine::GameObject* respawnAdButton = nullptr;
  // The refusal's notice, in the four languages.
  std::vector<std::string> notEnoughCredits;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Leaves the battle for the main menu; unless `dontDelete` the run save goes with it.
  void exit(bool dontDelete);
  void respawnWithMoney();
  void respawnWithAd();
  // The revival: full health, the screen hidden, a later defeat opens it again.
  void Respawn();

 private:
  void showRevivalButton();
};

}  // namespace game
