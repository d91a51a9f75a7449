/*
 * Drives the main menu's screens by object name over a fake HTTP client. SetUp installs the client
 * before a test calls openMenu, so the menu finds it when it loads; tap then clicks and runs a
 * frame, and the query methods share one name lookup to read the outcome.
 */
#include "support/menuScreenFixture.h"

#include <memory>

#include "engine/core/gameObject.h"
#include "engine/core/platform.h"
#include "engine/platform/gameService.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/sceneRouting.h"
#include "support/uiHelpers.h"

namespace testsupport {

void MenuScreenTest::SetUp() {
  WorldTest::SetUp();
  auto fake = std::make_unique<FakeHttp>();
  fake->next = timeReply("2025-06-01T10:00:00.5");
  // The pointer is taken before the move, after which the client belongs to engine::Http. It is
  // valid only until TearDown replaces the client.
  http = fake.get();
  engine::Http::setClient(std::move(fake));
}

// The client, store, game service and platform are global and outlive the world, so they are put
// back here to keep one test's choices out of the next.
void MenuScreenTest::TearDown() {
  engine::Http::setClient(nullptr);
  engine::Stores::setStore(nullptr);
  engine::GameServices::setService(nullptr);
  engine::Platform::setCurrent(engine::PlatformKind::pc);
  WorldTest::TearDown();
}

void MenuScreenTest::openMenu() {
  w().loadSceneNow(game::scenes::kMainMenu);
  frames(2);
}

void MenuScreenTest::tap(const std::string& name) {
  clickButton(name.c_str());
  frames(1);
}

namespace {

// "Object" or "Object/child/path".
engine::GameObject* lookUp(const std::string& name) {
  // "Shop/Panel/Buy" looks up "Shop" and then the child path "Panel/Buy". Without a slash the
  // position is npos, and substr returns the whole name.
  const std::size_t slash = name.find('/');
  engine::GameObject* go = engine::findObjectByName(name.substr(0, slash), true);
  if (!go || slash == std::string::npos) return go;
  engine::Transform* child = go->transform()->find(name.substr(slash + 1));
  return child ? child->gameObject() : nullptr;
}

}  // namespace

// False for a missing object as well as an inactive one, so a misspelt name also passes a check
// for false.
bool MenuScreenTest::active(const std::string& name) const {
  const engine::GameObject* go = lookUp(name);
  return go && go->activeInHierarchy();
}

bool MenuScreenTest::interactable(const std::string& name) const {
  const engine::GameObject* go = lookUp(name);
  const auto* b = go ? go->getComponent<engine::ui::Button>() : nullptr;
  return b && b->interactable();
}

std::string MenuScreenTest::text(const std::string& name) const {
  const engine::GameObject* go = lookUp(name);
  // A missing object or label reads as an empty string, just as an empty label does.
  const auto* t = go ? go->getComponentInChildren<engine::ui::Text>(true) : nullptr;
  return t ? t->text() : std::string();
}

}  // namespace testsupport
