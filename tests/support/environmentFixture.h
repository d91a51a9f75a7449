// A small battle for environment tests: the planet, the wave cycle, the hardcore debuff, the
// laboratory, the sound hub and the desktop camera, with the environment and the weather as the
// scene authors them, and the map's real blocks and towers laid on the grid's cells.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "support/enemyFixture.h"
#include "support/worldFixture.h"

namespace engine {
class GameObject;
}
namespace game {
class enviroment;
class laboratory;
class levelGenerator;
class waveGenerator;
class weather;
}  // namespace game

namespace envtest {

using enemytest::kEmber;
using enemytest::kHydro;
using enemytest::kLunar;
using enemytest::kNoPlanet;

class EnvironmentTest : public testsupport::WorldTest {
 protected:
  // The managers around the environment; none of them starts. `debuff` -1: not a hardcore run.
  void battle(int planet, int debuff = -1, bool continuedRun = false);
  // The environment with the scene's values. Unstarted, it keeps the values a test gives it;
  // started, it rolls its own first.
  game::enviroment* environment(bool start);
  // The weather with its scene looks and a light, started.
  game::weather* sky();

  // A block from `templateName` on grid cell (x, y), under "Level", as the map lays one.
  engine::GameObject* block(std::string_view templateName, int x, int y);
  // Where a tower placed on `onBlock` stands.
  engine::Vec3 middleOf(engine::GameObject* onBlock);
  // A tower from `templateName` placed there, a few physics steps on.
  engine::GameObject* towerOn(std::string_view templateName, engine::GameObject* onBlock);
  // The live objects whose name is `name`.
  int count(std::string_view name);

  game::levelGenerator* map = nullptr;
  game::waveGenerator* waves = nullptr;
  game::laboratory* lab = nullptr;
};

}  // namespace envtest
