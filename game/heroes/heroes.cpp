/*
 * Drives one hero's ability from its button: picks the hero, counts its reload and carries out the
 * ability. Start reads the hero from the preferences and works out the reloads, which
 * adjustReloadTimes lowers a second later once the levels are copied. Update counts down the
 * current hero's reload and runs the freeze and the parcel flight from flags. A click goes through
 * useAbility to ability, and the freeze, the quake and the parcel continue in routines that end
 * their effects after a fixed time. Per-hero arrays are indexed by id - 1.
 */
#include "game/heroes/heroes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/record.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/waveGenerator.h"
#include "game/environment/enviroment.h"
#include "game/environment/shaking.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/weatherControl.h"
#include "game/heroes/heroUnits.h"
#include "game/placement/isBlockTaken.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/notification.h"

namespace game {
namespace {

constexpr int kCreditBonus = 100;
constexpr double kFreezeTime = 3.0;
constexpr double kQuakeTime = 3.0;
// Hits at 0, 0.9, 1.8 and 2.7 s fit into kQuakeTime: four of them, 40 damage dealt to an enemy
// present throughout.
constexpr double kQuakeHitEvery = 0.9;
constexpr float kQuakeDamage = 10.0f;
constexpr double kParcelFlight = 5.0;
constexpr float kOutSpeed = 7.0f;
constexpr float kBackSpeed = 5.0f;
constexpr float kFloor = 10.0f;

audioPlayer* sounds() { return audioPlayer::Instance; }

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

// A random element of a list; the fallback when it is empty.
std::string pickFrom(const std::vector<std::string>& list, const std::string& fallback) {
  if (list.empty()) return fallback;
  return list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}

float dropHeight(const std::string& type) {
  if (type == "m") return 1.75f;
  if (type == "w") return 0.78f;
  if (type == "h") return 0.65f;
  return 1.0f;
}

}  // namespace

heroes* heroes::Instance = nullptr;

heroes::heroes() { Instance = this; }
heroes::~heroes() {
  if (Instance == this) Instance = nullptr;
}

// Keeps id within 0..9 so that id - 1 is a valid array index for any real hero: a stored 10 or -1
// is logged and becomes 0.
int heroes::validHero(int number, const char* key) {
  if (number >= 0 && number <= kHeroCount) return number;
  engine::logWarning(engine::cat("Preference \"", key, "\" holds hero ", number, ", which is no hero; the run has none"));
  return 0;
}

float heroes::fullReload(float sceneReload, int level, bool enhanced, int baseKind) {
  float r = sceneReload + 3.0f;
  if (enhanced) r *= 0.9f;
  if (baseKind == 2) r *= 0.5f;
  // The floor applies only here, from level 2 on. A scene reload of 40 at level 2, enhanced, goes
  // to 43, 38.7, then 32.7; one of 10 at level 0 on base kind 2 gives 6.5 and stays below the
  // floor.
  if (level >= 2) r = std::max(r - 3.0f * static_cast<float>(level), kFloor);
  return r;
}

void heroes::Start() {
  if (!engine::Prefs::hasKey("hero")) engine::Prefs::setInt("hero", 0);
  if (!engine::Prefs::hasKey("loadedHero")) engine::Prefs::setInt("loadedHero", 0);
  const bool continued = Base::Instance && Base::Instance->loadedLevel;
  if (continued) {
    id = validHero(engine::Prefs::getInt("loadedHero"), "loadedHero");
  } else {
    id = validHero(engine::Prefs::getInt("hero"), "hero");
    // Stored so that a continued run gets the hero it began with, even if "hero" has changed
    // since.
    engine::Prefs::setInt("loadedHero", id);
  }
  const bool enhanced = ownsEnhancement("/B4");
  const int baseKind = Base::Instance ? Base::Instance->baseIndex : 0;
  // Level 0 leaves the level step out; adjustReloadTimes takes it later, and passing the level
  // here as well would subtract it twice.
  for (float& r : reloadTime) r = fullReload(r, 0, enhanced, baseKind);
  // The full value serves both as the refill after a use and as the divisor for the button's fill.
  // reloadTime starts at the same value, so a hero has to reload before the first use.
  savedReloadTime = reloadTime;
  startRoutine(adjustReloadTimes());
  startRoutine(basePos());
  if (airParcel) airParcelStartPos = airParcel->transform()->position();
  if (id < 1) {
    show(heroButtonObj, false);
  } else if (heroIcon) {
    heroIcon->setSprite(icons[static_cast<std::size_t>(id - 1)]);
  }
}

engine::Routine heroes::adjustReloadTimes() {
  co_await engine::wait(1.0);
  if (savingSystem::Instance) {
    const auto& levels = savingSystem::Instance->heroLevels;
    std::copy(levels.begin(), levels.end(), heroLevels.begin());
  }
  for (std::size_t i = 0; i < heroLevels.size(); ++i) {
    const int level = heroLevels[i];
    if (level < 2) continue;
    // Same step as in fullReload: 40 at level 2 becomes 34, while 15 at level 3 would be 6 and is
    // raised to 10.
    reloadTime[i] -= 3.0f * static_cast<float>(level);
    savedReloadTime[i] = reloadTime[i];
    if (reloadTime[i] < kFloor) reloadTime[i] = savedReloadTime[i] = kFloor;
  }
}

engine::Routine heroes::basePos() {
  co_await engine::wait(7.0);
  // The tank ability places its unit here; if nothing is tagged "base", the position stays as it
  // was.
  if (engine::GameObject* base = engine::world().findWithTag("base")) basePosition = base->transform()->position();
}

void heroes::Update() {
  const float dt = engine::Time::deltaTime();
  if (id >= 1) {
    const auto i = static_cast<std::size_t>(id - 1);
    float& r = reloadTime[i];
    if (r > 0.0f) {
      if (heroButton) heroButton->setInteractable(false);
      if (waveGenerator::Instance && waveGenerator::Instance->waveRunning) {
        r -= dt;
        // The fill is the share still to wait: 15 of 30 s left shows half.
        if (loadingImage && savedReloadTime[i] > 0.0f) loadingImage->setFillAmount(r / savedReloadTime[i]);
      }
    } else if (heroButton && !heroButton->interactable()) {
      heroButton->setInteractable(true);
      if (loadingImage) loadingImage->setFillAmount(0.0f);
    }
  }
  if (deepFreeze) {
    for (const auto& enemy : Enemies) {
      engine::GameObject* go = enemy.get();
      if (!go || go->isDestroyed()) continue;
      // Repeated each frame while the flag is on, for the enemies found at the cast; one that
      // spawns later is not in the list.
      if (auto* movement = go->getComponent<EnemyMovement>()) movement->Slow(1.0f);
    }
  }
  if (!airParcel) return;
  engine::Transform* carrier = airParcel->transform();
  if (hasTarget && !moveBack) {
    carrier->setPosition(engine::moveTowards(carrier->position(), moveTo, kOutSpeed * dt));
    if (carrier->position() != moveTo) carrier->lookAt(moveTo);
  }
  if (moveBack) {
    hasTarget = false;
    moveTo.x = 0.0f;
    carrier->setPosition(engine::moveTowards(carrier->position(), airParcelStartPos, kBackSpeed * dt));
    if (carrier->position() != airParcelStartPos) carrier->lookAt(airParcelStartPos);
  }
}

void heroes::useAbility() {
  if (debuffs::isDrawn(17)) {
    if (sounds()) sounds()->playWarning();
    return;
  }
  if (id < 1) return;
  if (sounds()) sounds()->playHero();
  if (id > kHeroCount) return;
  const auto i = static_cast<std::size_t>(id - 1);
  if (reloadTime[i] > 0.0f) return;
  // A refusal leaves the reload as it was, so the player may try again at once.
  if (!ability(id)) return;
  reloadTime[i] = savedReloadTime[i];
  if (loadingImage) loadingImage->setFillAmount(1.0f);
}

// False when the ability was refused and the reload stays ready.
bool heroes::ability(int number) {
  switch (number) {
    case 1:
      // The sum stops at the integer limit instead of wrapping.
      playerStats::money = engine::saturatingAdd(playerStats::money, kCreditBonus);
      return true;
    case 2:
      if (enviroment::Instance) enviroment::Instance->enviroStabilizer();
      return true;
    case 3:
      if (towerInfoPanel && towerInfoPanel->activeInHierarchy() && Upgrades::Instance) {
        Upgrades::Instance->moveTower();
        return true;
      }
      if (notification::Instance) notification::Instance->show(selectTowerText);
      return false;
    case 4:
      show(airSupport, true);
      return true;
    case 5:
      show(frozenScreen, true);
      for (engine::GameObject* enemy : engine::world().findObjectsWithTag("Enemy")) Enemies.emplace_back(enemy);
      startRoutine(freezeTimer());
      return true;
    case 6:
      invokeRepeating("getEnemies", 0.0, kQuakeHitEvery, [this] { getEnemies(); });
      startRoutine(earthquakeTimer());
      return true;
    case 7:
      if (!tank.empty()) engine::instantiate(tank, basePosition, engine::kQuatIdentity);
      return true;
    case 8:
      return startParcel();
    case 9:
      // The reload starts when the device is picked, not when it is placed.
      if (Shop::Instance) Shop::Instance->selectAirStrike();
      return true;
    default:
      return true;
  }
}

// Only opens and closes the time window; the slowing itself is done in Update.
engine::Routine heroes::freezeTimer() {
  deepFreeze = true;
  co_await engine::wait(kFreezeTime);
  deepFreeze = false;
  show(frozenScreen, false);
}

void heroes::getEnemies() {
  // Looked up anew for each hit, so an enemy that appears during the quake is hit by the later
  // ones.
  for (engine::GameObject* enemy : engine::world().findObjectsWithTag("Enemy")) {
    if (auto* health = enemy->getComponent<EnemyHealth>()) health->takeDamage(kQuakeDamage, "Earthquake", "weather", 0.0f);
  }
}

engine::Routine heroes::earthquakeTimer() {
  quaking_.clear();
  for (const char* tag : {"path", "ground"}) {
    for (engine::GameObject* block : engine::world().findObjectsWithTag(tag)) {
      auto* shake = block->getComponent<shaking>();
      if (!shake) continue;
      // The hero's shake hurts the enemies only: it throws none of the player's towers down.
      shake->startShake(false);
      quaking_.emplace_back(block);
    }
  }
  co_await engine::wait(kQuakeTime);
  bigEarthquake = false;
  cancelInvoke("getEnemies");
  for (const auto& block : quaking_) {
    engine::GameObject* go = block.get();
    // A block may have been destroyed during the three seconds, so each reference is tested again.
    if (!go || go->isDestroyed()) continue;
    if (auto* shake = go->getComponent<shaking>()) shake->stopShake();
  }
  quaking_.clear();
}

bool heroes::startParcel() {
  std::vector<isBlockTaken*> free;
  for (engine::GameObject* block : engine::world().findObjectsWithTag("ground")) {
    auto* taken = block->getComponent<isBlockTaken>();
    if (taken && !taken->isTaken) free.push_back(taken);
  }
  // groundTowers must not be empty even for a drop on another type, since its first entry is the
  // fallback for the other lists and for an unknown type.
  if (free.empty() || groundTowers.empty()) {
    engine::log("The air parcel finds no free block: nothing is dropped");
    return false;
  }
  isBlockTaken* block = free[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(free.size())))];
  const std::string& type = block->type;
  std::string tower = groundTowers[0];
  if (type == "g") tower = pickFrom(groundTowers, tower);
  if (type == "m") tower = pickFrom(hillTowers, tower);
  if (type == "w") tower = pickFrom(waterTowers, tower);
  if (type == "h") tower = pickFrom(holeTowers, tower);
  const engine::Vec3 p = block->transform()->position();
  moveBack = false;
  moveTo = {p.x, dropHeight(type), p.z};
  hasTarget = true;
  startRoutine(parcel(tower, moveTo));
  return true;
}

// The name and the point are taken by value: tower is a local of startParcel, which returns long
// before the drop.
engine::Routine heroes::parcel(std::string tower, engine::Vec3 at) {
  // A fixed time, not the carrier's arrival: at 7 units a second it covers at most about 35 units
  // by then.
  co_await engine::wait(kParcelFlight);
  if (engine::GameObject* dropped = engine::instantiate(tower, at, engine::kQuatIdentity)) {
    if (auto* behaviour = dropped->getComponent<TowerBehaviour>()) {
      // The drop skips the player's placing step, so the tower, its trench units and an earthquake
      // gadget are marked as placed here.
      behaviour->isPlaced = true;
      for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
        if (!unit) continue;
        if (auto* own = unit->getComponent<TowerBehaviour>()) own->isPlaced = true;
      }
    }
    if (dropped->getComponent<weatherControl>() && Shop::Instance) Shop::Instance->weatherImage(false);
    if (dropped->getComponent<cataclysmCollector>() && Shop::Instance) Shop::Instance->cataCollectorImage(false);
    if (auto* quake = dropped->getComponent<earthquake>()) {
      quake->isPlaced = true;
      quake->isBuyed = true;
    }
  }
  // Runs even if nothing could be created, so the carrier still flies home.
  moveBack = true;
}

void heroes::dumpFields(engine::Json& out) const {
  out["id"] = id;
  out["reloadTime"] = reloadTime;
  out["savedReloadTime"] = savedReloadTime;
  out["heroLevels"] = heroLevels;
  out["deepFreeze"] = deepFreeze;
  out["bigEarthquake"] = bigEarthquake;
  out["Enemies"] = Enemies.size();
  out["basePosition"] = positionJson(basePosition);
  out["moveTo"] = positionJson(moveTo);
  out["moveBack"] = moveBack;
  out["hasTarget"] = hasTarget;
  if (heroButton) out["interactable"] = heroButton->interactable();
  if (loadingImage) out["fill"] = loadingImage->fillAmount();
}

}  // namespace game
