// The evolved submarine's reach over enemies: the atomic one strips their immunities, the
// energetic one their shield and regeneration, for as long as they stay in range.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TowerBehaviour;

// Lives as long as its tower. Runs only when its tower is already placed at start: evolved,
// loaded and dropped submarines; one that starts in hand stays idle.
class submarine : public engine::Component {
 public:
  // The variant; atomic is tested first.
  bool atomic = false;
  bool energetic = false;
  // Reach, inclusive.
  float range = 3.0f;
  // The enemies it has stripped, each once.
  std::vector<engine::Ref<engine::GameObject>> enemiesInRadius;
  TowerBehaviour* towerBehaviour = nullptr;

  void Awake() override;
  void Start() override;
  void dumpFields(engine::Json& out) const override;

  void UpdateEnemies();
  // Gives back the immunities, shields and regeneration it took from every enemy it still lists.
  void destroy();

 private:
  void strip(engine::GameObject& enemy) const;
  void giveBack(engine::GameObject& enemy) const;
};

}  // namespace game
