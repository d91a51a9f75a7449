// The main menu scene (build index 0): the game's entry point and the hub between runs.
#include "engine/core/world.h"

namespace content {
namespace {

void buildMainMenu() {
  engine::GameObject::create("Main Camera")->setTag("MainCamera");
  engine::instantiate("Menu Sound Hub");
  engine::instantiate("Notification");
}

const engine::SceneRegistration kMainMenu(0, "Main Menu", buildMainMenu);

}  // namespace
}  // namespace content
