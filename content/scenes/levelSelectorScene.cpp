// The level selector scene: planets, level points and run modifiers before a run.
#include <string>

#include "engine/core/world.h"
#include "game/ui/sceneRouting.h"

namespace content {
namespace {

void buildLevelSelector() {
  engine::GameObject::create("Main Camera")->setTag("MainCamera");
  engine::instantiate("Menu Sound Hub");
  engine::instantiate("Notification");
}

const engine::SceneRegistration kLevelSelector(game::scenes::kLevelSelectorIndex,
                                               std::string(game::scenes::kLevelSelector), buildLevelSelector);

}  // namespace
}  // namespace content
