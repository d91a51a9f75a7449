// The two battle scenes: a new run ("SampleScene") and a continued run ("Loaded level").
#include "engine/core/world.h"

namespace content {
namespace {

void buildBattle(bool continuedRun) {
  (void)continuedRun;
  engine::GameObject::create("Main Camera")->setTag("MainCamera");
  engine::instantiate("Sound Hub");
  engine::instantiate("Notification");
  engine::instantiate("Loading Screen");
}

const engine::SceneRegistration kSampleScene(2, "SampleScene", [] { buildBattle(false); });
const engine::SceneRegistration kLoadedLevel(3, "Loaded level", [] { buildBattle(true); });

}  // namespace
}  // namespace content
