// The two battle scenes: a new run ("SampleScene") and a continued run ("Loaded level").
#include <string>

#include "content/battle/bossBar.h"
#include "content/battle/cameraRig.h"
#include "content/battle/laboratoryPanel.h"
#include "content/battle/runControls.h"
#include "content/battle/saveControls.h"
#include "content/battle/towerPanel.h"
#include "content/battle/upgradeTree.h"
#include "content/battle/tutorialSteps.h"
#include "content/battle/waveControls.h"
#include "content/environment/environmentContent.h"
#include "content/heroes/heroContent.h"
#include "content/progression/menuScreens.h"
#include "content/scenes/battlefield.h"
#include "content/shop/shopContent.h"
#include "content/ui/tooltipContent.h"
#include "content/ui/uiStyle.h"
#include "engine/core/world.h"
#include "content/towers/towerTemplates.h"
#include "content/ui/uiAnimations.h"
#include "game/ui/objectTimers.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/weather.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/ui/sceneRouting.h"

namespace content {
namespace {

// The order of creation is the order of the start steps: the debuff is drawn first, then the
// weather fixes its base light and the environment rolls its values, then the map builder lays
// the map and brings its planet's weather, then the wave cycle and the shop start; the save
// system restores a continued run over what they set up, and the base counts the battle on the
// statistics the save system has loaded.
void buildBattle(bool continuedRun) {
  engine::instantiate("Sound Hub");
  engine::instantiate("Notification");
  engine::instantiate("Loading Screen");
  addRunControls(continuedRun);
  const EnvironmentObjects environment = addEnvironment();
  environment.weather->_light = buildBattlefield(continuedRun);
  addShop(continuedRun);
  addTowerPanel();
  addUpgradeTree();
  heroes::addHeroes();
  addLaboratoryPanel(*environment.lab);
  auto* waves = engine::world().findObjectOfType<game::waveGenerator>(true);
  if (waves) waves->lab = environment.lab;
  game::savingSystem* save = addSaveSystem(continuedRun, waves, environment.lab);
  game::Base* base = addBase(continuedRun);
  handBase(*save, *base);
  if (waves) addWaveControls(*waves, *base);
  addBossBar();
  addTutorial(progression::addGuidebookScreen(style::kGuidebookOrder));
  addCameraRig();
  addBattleTooltips();
  auto* pool = engine::GameObject::create("Bullet Pool")->addComponent<game::BulletPool>();
  pool->bulletTemplate = content::towers::kTracer;
  pool->poolSize = anim::kBulletPoolSize;
  pool->fill();
  animateSceneButtons();
}

const engine::SceneRegistration kSampleScene(game::scenes::kNewRunIndex, std::string(game::scenes::kNewRun),
                                             [] { buildBattle(false); });
const engine::SceneRegistration kLoadedLevel(game::scenes::kContinuedRunIndex, std::string(game::scenes::kContinuedRun),
                                             [] { buildBattle(true); });

}  // namespace
}  // namespace content
