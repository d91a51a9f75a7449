// The two battle scenes: a new run ("SampleScene") and a continued run ("Loaded level").
#include <string>

#include "content/battle/bossBar.h"
#include "content/battle/runControls.h"
#include "content/battle/waveControls.h"
#include "content/scenes/battlefield.h"
#include "content/shop/shopContent.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/run/Base.h"
#include "game/ui/sceneRouting.h"

namespace content {
namespace {

void buildBattle(bool continuedRun) {
  buildBattlefield(continuedRun);
  engine::instantiate("Sound Hub");
  engine::instantiate("Notification");
  engine::instantiate("Loading Screen");
  addRunControls(continuedRun);
  addShop(continuedRun);
  auto* waves = engine::world().findObjectOfType<game::waveGenerator>(true);
  auto* base = engine::world().findObjectOfType<game::Base>(true);
  if (waves && base) addWaveControls(*waves, *base);
  addBossBar();
}

const engine::SceneRegistration kSampleScene(game::scenes::kNewRunIndex, std::string(game::scenes::kNewRun),
                                             [] { buildBattle(false); });
const engine::SceneRegistration kLoadedLevel(game::scenes::kContinuedRunIndex, std::string(game::scenes::kContinuedRun),
                                             [] { buildBattle(true); });

}  // namespace
}  // namespace content
