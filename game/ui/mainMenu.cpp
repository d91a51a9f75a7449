#include "game/ui/mainMenu.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/ui/sceneRouting.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {

// The ship counts as arrived within this distance of its point.
constexpr float kArrival = 0.01f;
// The ship circles this many of its points.
constexpr std::size_t kLoopLength = 3;

bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

void mainMenu::Awake() { engine::world().registerManager(this); }

void mainMenu::Start() {
  // A battle may have been left paused or sped up.
  engine::Time::setTimeScale(1.0f);
  if (engine::Prefs::hasKey("bugReward1")) engine::Prefs::deleteKey("bugReward1");
  if (engine::Platform::isPc() && exitBtn) exitBtn->setActive(true);

  seedSetting("ParticlesEnabled");
  showSandstorm();
  seedSetting("tutorial");

  if (achievementsScreen) achievementsScreen->setActive(true);

  // Only a player who finished the tutorial before this menu ever ran can have met the fault the
  // notice is about, so a new player never sees it, and nobody sees it twice.
  if (readSetting("tutorial") == 1 && !engine::Prefs::hasKey("bugReward1.1") && apologyForABugScreen) {
    apologyForABugScreen->setActive(true);
  }
  engine::Prefs::setInt("bugReward1.1", 1);

  if (ship && shipPoints.size() < kLoopLength) {
    engine::logError(engine::cat("mainMenu: the ship has ", shipPoints.size(), " of its ", kLoopLength,
                                 " loop points; it circles only those"));
  }
}

void mainMenu::Update() {
  moveShip();
  // The settings screen may switch particles off while the menu is open.
  showSandstorm();
}

void mainMenu::moveShip() {
  if (!ship || shipPoints.empty() || !shipPoints.front()) return;
  engine::Transform* t = ship->transform();
  const engine::Vec3 target = shipPoints.front()->transform()->position();
  t->setPosition(engine::moveTowards(t->position(), target, shipSpeed * engine::Time::deltaTime()));
  if (engine::distance(t->position(), target) < kArrival) {
    const std::size_t loop = std::min(kLoopLength, shipPoints.size());
    std::rotate(shipPoints.begin(), shipPoints.begin() + 1, shipPoints.begin() + static_cast<std::ptrdiff_t>(loop));
  }
}

void mainMenu::showSandstorm() {
  if (sandstorm) sandstorm->setActive(readSetting("ParticlesEnabled") == 1);
}

void mainMenu::exit() { engine::Platform::quit(); }

void mainMenu::play(engine::GameObject* fillAnimation) { startRoutine(playPress(fillAnimation)); }

void mainMenu::playFillAnimation(engine::GameObject* fillAnimation) { startRoutine(fillFlash(fillAnimation)); }

engine::Routine mainMenu::playPress(engine::Ref<engine::GameObject> fill) {
  if (fill) fill->setActive(true);
  co_await engine::wait(0.21);
}

engine::Routine mainMenu::fillFlash(engine::Ref<engine::GameObject> fill) {
  if (fill) fill->setActive(true);
  co_await engine::wait(0.23);
  if (fill) fill->setActive(false);
}

void mainMenu::startGame() {
  if (readSetting("tutorial") == 1) {
    engine::SceneManager::loadScene(scenes::kLevelSelector);
    return;
  }
  // The tutorial run sets only its planet; the run modifiers stay as the level selector last left them.
  engine::Prefs::setInt(handOver::kSelectedPlanet, handOver::kTutorialPlanet);
  engine::SceneManager::loadScene(scenes::kNewRun);
}

void mainMenu::forceStart(bool newGame) {
  engine::SceneManager::loadScene(newGame ? scenes::kLevelSelectorIndex : scenes::kNewRunIndex);
}

void mainMenu::addToPref(std::string_view key, int amount) {
  const std::int64_t sum = std::int64_t{engine::Prefs::getInt(key, 0)} + amount;
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
  engine::Prefs::setInt(key, static_cast<int>(std::clamp(sum, kLowest, kHighest)));
}

void mainMenu::addStars(int amount) { addToPref("stars", amount); }
void mainMenu::addLunarium(int amount) { addToPref("lunarium", amount); }
void mainMenu::addEmberstone(int amount) { addToPref("emberstone", amount); }
void mainMenu::addHydrolith(int amount) { addToPref("hydrolith", amount); }
void mainMenu::addVandix(int amount) { addToPref("vandix", amount); }

void mainMenu::dumpFields(engine::Json& out) const {
  out["shipSpeed"] = shipSpeed;
  out["ship"] = static_cast<bool>(ship);
  if (ship) {
    const engine::Vec3 p = ship->transform()->position();
    out["shipPosition"] = {p.x, p.y, p.z};
  }
  out["shipPoints"] = shipPoints.size();
  out["sandstorm"] = shown(sandstorm);
  out["exitBtn"] = shown(exitBtn);
  out["achievementsScreen"] = shown(achievementsScreen);
  out["apologyForABugScreen"] = shown(apologyForABugScreen);
}

}  // namespace game
