/*
 * Creates three game objects in a fixed order, the weather, the environment and the laboratory,
 * and fills the first two with authored data. The environment also receives its warning panels
 * here. Only the weather and laboratory pointers go back to the caller, which still has to connect
 * them.
 */
#include "content/environment/environmentContent.h"

#include "content/environment/environmentTable.h"
#include "content/environment/warningPanels.h"
#include "content/environment/weatherContent.h"
#include "engine/core/gameObject.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/environment/weather.h"

namespace content {

EnvironmentObjects addEnvironment() {
  auto* sky = engine::GameObject::create("Weather")->addComponent<game::weather>();
  addWeatherLooks(*sky);

  auto* env = engine::GameObject::create("Environment")->addComponent<game::enviroment>();
  authorDrift(*env);
  addWarningPanels(*env);

  // The laboratory's panel comes with its purchases; the wave cycle keeps it hidden until then.
  auto* lab = engine::GameObject::create("Laboratory")->addComponent<game::laboratory>();
  return {sky, lab};
}

// Copies kDrift field by field, so a new field there has no effect until it is assigned here too.
void authorDrift(game::enviroment& env) {
  const environment::Drift& d = environment::kDrift;
  env.temperatureFluct = d.temperatureFluct;
  env.cataclysmFluct = d.cataclysmFluct;
  env.radioFluct = d.radioFluct;
  env.radioMin = d.radioMin;
  env.radioMax = d.radioMax;
  env.tempMin = d.tempMin;
  env.tempMax = d.tempMax;
}

}  // namespace content
