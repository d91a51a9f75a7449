// The environment tests' battle.
#include "support/environmentFixture.h"

#include "content/environment/environmentContent.h"
#include "content/environment/weatherContent.h"
#include "content/generation/mapLayout.h"
#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/environment/weather.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/planeVisualizer.h"
#include "game/run/debuffs.h"
#include "game/ui/CameraControl.h"
#include "support/towerHelpers.h"

namespace envtest {

// Keeps the level, wave generator and laboratory in the fixture's members, since later calls use
// them: block adds to the map's list. Call it before laying blocks that the map should know about.
void EnvironmentTest::battle(int planet, int debuff, bool continuedRun) {
  engine::Prefs::setInt("selectedPlanet", planet);
  engine::Prefs::setInt("hardcore", debuff >= 0 ? 1 : 0);
  auto* d = engine::GameObject::create("Debuffs")->addComponent<game::debuffs>();
  d->DEBUGDisableRandom = true;
  // Both -1 and 0 select debuff 0; the "hardcore" preference set above is what separates a normal
  // run from a hardcore one with debuff 0.
  d->selectedDebuff = debuff >= 0 ? debuff : 0;
  d->setEnabled(false);
  map = engine::GameObject::create("Level")->addComponent<game::levelGenerator>();
  map->isLoadedLevel = continuedRun;
  map->setEnabled(false);
  waves = engine::GameObject::create("Wave Generator")->addComponent<game::waveGenerator>();
  waves->setEnabled(false);
  lab = engine::GameObject::create("Laboratory")->addComponent<game::laboratory>();
  // The generator is disabled, so its link to the laboratory is made by hand.
  waves->lab = lab;
  engine::instantiate("Sound Hub");
  engine::GameObject::create("Camera Control")->addComponent<game::CameraControl>();
  frames(1);
}

game::enviroment* EnvironmentTest::environment(bool start) {
  auto* env = engine::GameObject::create("Environment")->addComponent<game::enviroment>();
  content::authorDrift(*env);
  // Must come before the frame, or the component would start and replace the authored values.
  if (!start) env->setEnabled(false);
  frames(1);
  return env;
}

// The looks and the light are assigned before the frame, so they are in place when the component
// starts.
game::weather* EnvironmentTest::sky() {
  auto* w = engine::GameObject::create("Weather")->addComponent<game::weather>();
  content::addWeatherLooks(*w);
  w->_light = engine::GameObject::create("Sun")->addComponent<engine::Light>();
  frames(1);
  return w;
}

engine::GameObject* EnvironmentTest::block(std::string_view templateName, int x, int y) {
  engine::GameObject* b = engine::instantiate(templateName, content::layout::cellPosition(x, y), engine::kQuatIdentity,
                                              game::levelParent());
  // Without a battle there is no map, and the block is created but not listed. An unknown template
  // yields null and still costs a frame.
  if (b && map) map->generatedBlocks.emplace_back(b);
  frames(1);
  return b;
}

// Prefers the block's own middle point and falls back to the block's position when it has no
// planeVisualizer or no middle point. The block must not be null, so check what block returned
// first.
engine::Vec3 EnvironmentTest::middleOf(engine::GameObject* onBlock) {
  const auto* state = onBlock->getComponent<game::planeVisualizer>();
  return state && state->middlePoint ? state->middlePoint->position() : onBlock->transform()->position();
}

engine::GameObject* EnvironmentTest::towerOn(std::string_view templateName, engine::GameObject* onBlock) {
  engine::GameObject* tower = testsupport::placeTower(templateName, middleOf(onBlock));
  // Its collider is fitted to its model at its start, and the contacts come in the next step.
  frames(3);
  return tower;
}

// Destroyed objects can still be in the world's list and are skipped. The name must match exactly,
// and whether an object is active plays no part.
int EnvironmentTest::count(std::string_view name) {
  int n = 0;
  for (const auto& go : w().objects()) {
    if (go && !go->isDestroyed() && go->name() == name) ++n;
  }
  return n;
}

}  // namespace envtest
