// The level selector scene: planets, level points and run modifiers before a run.
#include "engine/core/world.h"

namespace content {
namespace {

void buildLevelSelector() {
  engine::GameObject::create("Main Camera")->setTag("MainCamera");
  engine::instantiate("Menu Sound Hub");
  engine::instantiate("Notification");
}

const engine::SceneRegistration kLevelSelector(1, "Level Selector", buildLevelSelector);

}  // namespace
}  // namespace content
