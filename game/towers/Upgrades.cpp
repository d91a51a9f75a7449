/*
 * Runs the panel for one selected tower: it sells stat levels and evolutions, and sells or moves
 * the tower. currentTower must be set before open(), which copies the tower's levels, evolutions
 * and model into the panel. After that, changes set statsChanged, and the next Update() rewrites
 * the stat rows from the tower's evolutions data. Level purchases and replayed levels both go
 * through applyLevel(), so a moved tower regains its stats by repeating the same steps. Hover
 * previews write only the row texts, while shown_ keeps the real values they are compared with.
 */
#include "game/towers/Upgrades.h"

#include "game/progression/UpgradesTree.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layoutGroup.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/gadgets/barracks.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/gadgets/submarine.h"
#include "game/gadgets/tempChanger.h"
#include "game/gadgets/trainingBase.h"
#include "game/gadgets/trenchPlaceableArea.h"
#include "game/gadgets/weatherControl.h"
#include "game/heroes/heroUnits.h"
#include "game/placement/RangeVisualizer.h"
#include "game/placement/TowerPlacement.h"
#include "game/placement/cantPlaceVisualizer.h"
#include "game/placement/smartSnapping.h"
#include "game/progression/achievementsReady.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/shop/TurretBlueprint.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/disableUpgrades.h"
#include "game/towers/towerPanelDisplays.h"
#include "game/ui/languageText.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/notification.h"
#include "game/ui/settingKeys.h"

namespace game {

// Set by the constructor and cleared by the destructor, so code that reaches the panel through it
// has to test for null first.
Upgrades* Upgrades::Instance = nullptr;
// Static, so it outlives a panel instance; the destructor resets it. It is read again through
// get() at each use, because the tower can disappear while the panel is open.
engine::Ref<engine::GameObject> Upgrades::currentTower;

namespace {

// Seconds between a sale and the removal of the object. During that time the tower still exists
// but is marked as leaving.
constexpr double kSaleDelay = 0.5;
// Seconds that move() waits between sending the air mover out and lifting the tower.
constexpr double kMoveTime = 4.0;
// Where the first evolution slot stands when both are shown; alone it is centred.
constexpr float kFirstSlotX = -44.5f;
// A sold tower's sales counter that earns the achievement letter.
constexpr int kSalesForLetter = 1000;
// Colour of a counter whose level has been bought; open() first puts every counter back to
// disabledUpgradeIndicator.
const engine::Vec4 kBought{1.0f, 1.0f, 1.0f, 1.0f};

// Accepts null, so a panel part that is not assigned is skipped instead of needing a test at every
// call.
void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

// Can be null, which is why the callers test it before playing anything.
audioPlayer* sounds() { return audioPlayer::Instance; }

// Limits the stored setting to 0..3. Any other value, such as 7 or -1, falls back to 0, so the
// result can be used as an index.
int language() {
  const int l = readSetting("language");
  return l >= 0 && l <= 3 ? l : 0;
}

// Falls back to the first text when the chosen language has no entry or an empty one. It returns a
// reference, hence the static empty string for an empty list; otherwise the result lives only as
// long as the vector passed in.
const std::string& byLanguage(const std::vector<std::string>& texts) {
  static const std::string kNone;
  if (texts.empty()) return kNone;
  const auto i = static_cast<std::size_t>(language());
  return i < texts.size() && !texts[i].empty() ? texts[i] : texts[0];
}

// A stat as the rows show it: always two decimals.
std::string statText(float v) {
  // Tiny negative values left by float steps would print a minus sign: -0.001 formats as "-0.00"
  // and is returned as "0.00".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  std::string s(buffer);
  return s == "-0.00" ? "0.00" : s;
}

// Two shown values are the same when the rows would print them alike.
bool sameShown(float a, float b) { return std::lround(a * 100.0f) == std::lround(b * 100.0f); }

// The lowest speed a row shows: a rate of 0 would read as no shot at all.
constexpr float kLowestShownSpeed = 0.01f;

// A trench's units' guns, in unit order.
template <class F>
void eachUnitGun(TowerBehaviour* behaviour, F&& f) {
  // Does nothing for towers that are not trenches, so callers may use it without testing first.
  // Units that are null or have no gun are skipped, and the Targeting pointer handed to the
  // callback may be null.
  if (!behaviour || !behaviour->isTrench) return;
  for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
    if (auto* gun = unit ? unit->getComponent<ShootingSystem>() : nullptr) f(*gun, unit->getComponent<Targeting>());
  }
}

// Works on any component with curDmg, curSpd and curRng fields. It only records the level number;
// the stat itself is changed by the caller.
template <class C>
void writeLevel(C* c, Stat stat, int level) {
  if (!c) return;
  (stat == Stat::damage ? c->curDmg : stat == Stat::speed ? c->curSpd : c->curRng) = level;
}

// The speed step: a tenth of a second, a hundredth once the rate is down to 0.19 s.
float speedStep(const ShootingSystem& gun) { return gun.fireRate <= 0.19f ? -0.01f : -0.1f; }

// Adds one damage step to every matching component on the tower and gathers in shown what the
// damage row gains. The components keep the real values and evolutions keeps the displayed ones,
// so an amount changed here has to be changed in both.
void damageLevel(engine::GameObject& tower, TowerBehaviour* behaviour, evolutions* data, int level) {
  float shown = 0.0f;
  bool unitSeen = false;
  eachUnitGun(behaviour, [&](ShootingSystem& gun, Targeting*) {
    gun.damage += 0.2f;
    gun.secondDamage += 0.1f;
    // The saved values rise by the same amount as the live ones, so a later return to them does
    // not lose the level.
    gun.savedDamage += 0.2f;
    gun.savedSecondDamage += 0.1f;
    writeLevel(&gun, Stat::damage, level);
    unitSeen = true;
  });
  // Added once however many units fired the callback: a trench with three units gains 0.2 on its
  // damage row, not 0.6.
  if (unitSeen) shown += 0.2f;
  if (auto* c = tower.getComponent<earthquake>()) {
    c->DPS += 0.1f;
    shown += 0.1f;
    writeLevel(c, Stat::damage, level);
  }
  if (auto* c = tower.getComponent<nanobot>()) {
    c->dps += 0.1f;
    shown += 0.1f;
    writeLevel(c, Stat::damage, level);
  }
  if (auto* c = tower.getComponent<blockade>()) {
    c->dps += 0.1f;
    shown += 0.1f;
    writeLevel(c, Stat::damage, level);
  }
  if (auto* c = tower.getComponent<cataclysmCollector>()) {
    // This tower has no damage figure to raise here, so its damage level lengthens duration by
    // one, and the damage row shows that.
    c->duration += 1.0f;
    shown += 1.0f;
    writeLevel(c, Stat::damage, level);
  }
  if (auto* c = tower.getComponent<smokeGenerator>()) {
    c->slowRatio += 0.01f;
    shown += 0.1f;
    writeLevel(c, Stat::damage, level);
  }
  if (auto* gun = tower.getComponent<ShootingSystem>()) {
    gun->damage += 0.2f;
    gun->secondDamage += 0.1f;
    gun->savedDamage += 0.2f;
    gun->savedSecondDamage += 0.1f;
    if (gun->useLaser) {
      gun->DamagePerSecond += 0.1f;
      gun->startDamagePerSecond += 0.2f;
      gun->maxdamagePerSecond += 0.2f;
      gun->savedDPS += 0.2f;
    }
    shown += 0.2f;
    writeLevel(gun, Stat::damage, level);
  }
  // Written once at the end, after all components have added their share. A tower without
  // evolutions still gets its stronger components, just no row values.
  if (data) data->curDmg += shown;
}

// Adds one speed step. Lower fire rates mean quicker shots, so gun steps are negative. Kinds
// without a rate turn the level into something else, and for some of them the gain goes to the
// damage row, which is why two totals are kept.
void speedLevel(engine::GameObject& tower, TowerBehaviour* behaviour, evolutions* data, int level) {
  if (behaviour && behaviour->isTrench) {
    eachUnitGun(behaviour, [&](ShootingSystem& gun, Targeting*) {
      const float s = speedStep(gun);
      gun.fireRate += s;
      gun.savedFireRate += s;
      gun.secondFireRate -= 0.05f;
      gun.savedSecondFireRate -= 0.05f;
      writeLevel(&gun, Stat::speed, level);
      // Added per unit, unlike the damage row: three units above 0.19 s take 0.3 off the displayed
      // speed. speedPreview() sums the units the same way.
      if (data) data->curSpd += s;
    });
    // A trench ends here, so components on the trench object itself get nothing from a speed
    // level.
    return;
  }
  float dmgShown = 0.0f;
  float spdShown = 0.0f;
  if (auto* c = tower.getComponent<earthquake>()) {
    // No rate to quicken, so the speed level adds damage per second and counts towards the damage
    // row.
    c->DPS += 0.1f;
    dmgShown += 0.1f;
    writeLevel(c, Stat::speed, level);
  }
  if (auto* c = tower.getComponent<nanobot>()) {
    c->chanceToApply += 2.0f;
    spdShown += 2.0f;
    writeLevel(c, Stat::speed, level);
  }
  if (auto* c = tower.getComponent<blockade>()) {
    c->dps += 0.05f;
    dmgShown += 0.05f;
    writeLevel(c, Stat::speed, level);
  }
  if (auto* c = tower.getComponent<cataclysmCollector>()) {
    // A shorter timer is the gain here, so both the timer and the speed row go down; five levels
    // take off 25.
    c->timerStartValue -= 5.0f;
    spdShown -= 5.0f;
    writeLevel(c, Stat::speed, level);
  }
  if (auto* c = tower.getComponent<smokeGenerator>()) {
    // A generator that already stops its targets holds them longer; one with a stopDuration of 0
    // slows more instead. The row gains 0.1 in both cases.
    if (c->stopDuration > 0.0f) {
      c->stopDuration += 0.2f;
    } else {
      c->slowRatio += 0.01f;
    }
    dmgShown += 0.1f;
    writeLevel(c, Stat::speed, level);
  }
  if (auto* gun = tower.getComponent<ShootingSystem>()) {
    if (gun->useFlames) {
      gun->damage += 0.05f;
      dmgShown += 0.05f;
    }
    // Taken once, before fireRate changes. Reading it again after the first addition could cross
    // the 0.19 s limit and give the saved rate a different step.
    const float s = speedStep(*gun);
    gun->fireRate += s;
    gun->savedFireRate += s;
    gun->secondFireRate -= 0.05f;
    gun->savedSecondFireRate -= 0.05f;
    if (gun->useLaser) {
      gun->DamagePerSecond += 0.1f;
      gun->startDamagePerSecond += 0.1f;
      gun->maxdamagePerSecond += 0.1f;
      gun->savedDPS += 0.1f;
      dmgShown += 0.1f;
    }
    // Remembered before the rate is raised back to minRate, because the row correction below still
    // needs to know. Example: minRate 0.2 and fireRate 0.25 give 0.15, which is held at 0.2; a row
    // at 0.25 then moves by -0.05 instead of -0.1.
    const bool floored = gun->fireRate < gun->minRate;
    if (floored) {
      gun->fireRate = gun->minRate;
      gun->savedFireRate = gun->minRate;
    }
    spdShown += s;
    // The shown rate stops where the gun's does.
    if (floored && data && data->curSpd + spdShown < gun->minRate) spdShown = gun->minRate - data->curSpd;
    writeLevel(gun, Stat::speed, level);
  }
  if (data) {
    data->curDmg += dmgShown;
    data->curSpd += spdShown;
  }
}

// Adds one range step, then redraws the range fans. The fans come last because they copy the range
// that the steps above have just raised.
void rangeLevel(engine::GameObject& tower, TowerBehaviour* behaviour, evolutions* data, int level) {
  float rngShown = 0.0f;
  float dmgShown = 0.0f;
  if (behaviour && behaviour->isTrench) {
    // The trench's own range grows along with that of its units, while the row gains a single 0.2
    // for all of them.
    if (auto* own = tower.getComponent<Targeting>()) {
      own->range += 0.2f;
      own->savedRange += 0.2f;
    }
    eachUnitGun(behaviour, [&](ShootingSystem& gun, Targeting* aim) {
      if (aim) {
        aim->range += 0.2f;
        aim->savedRange += 0.2f;
      }
      writeLevel(&gun, Stat::range, level);
    });
    rngShown += 0.2f;
  }
  if (auto* c = tower.getComponent<earthquake>()) {
    c->range += 0.1f;
    rngShown += 0.1f;
    writeLevel(c, Stat::range, level);
  }
  if (auto* c = tower.getComponent<nanobot>()) {
    c->range += 0.1f;
    rngShown += 0.1f;
    writeLevel(c, Stat::range, level);
  }
  if (auto* c = tower.getComponent<blockade>()) {
    c->IncreaseRange(0.1f);
    rngShown += 0.1f;
    writeLevel(c, Stat::range, level);
  }
  if (auto* c = tower.getComponent<cataclysmCollector>()) {
    // A range level lengthens duration here, so its 0.2 is booked on the damage row and the range
    // row stays as it was.
    c->duration += 0.2f;
    dmgShown += 0.2f;
    writeLevel(c, Stat::range, level);
  }
  if (auto* c = tower.getComponent<smokeGenerator>()) {
    c->range += 0.1f;
    rngShown += 0.1f;
    writeLevel(c, Stat::range, level);
  }
  if (auto* gun = tower.getComponent<ShootingSystem>()) {
    if (auto* aim = tower.getComponent<Targeting>()) {
      aim->range += 0.2f;
      aim->savedRange += 0.2f;
    }
    rngShown += 0.2f;
    writeLevel(gun, Stat::range, level);
  }
  if (data) {
    data->curRng += rngShown;
    data->curDmg += dmgShown;
  }
  // Each fan is drawn again at its gun's new reach.
  auto refan = [](engine::GameObject* go) {
    // A missing object or fan is passed over. Without a Targeting the fan keeps the range it had
    // and is only redrawn.
    auto* fan = go ? go->getComponent<RangeVisualizer>() : nullptr;
    if (!fan) return;
    if (const auto* aim = go->getComponent<Targeting>()) fan->range = aim->range;
    fan->UpdateRangeMesh();
  };
  refan(&tower);
  if (behaviour && behaviour->isTrench) {
    for (engine::GameObject* unit : behaviour->trenchUnitsObjects) refan(unit);
  }
}

}  // namespace

// The panel constructed last becomes the one that others reach.
Upgrades::Upgrades() { Instance = this; }

Upgrades::~Upgrades() {
  // Clears the shared state only if it still belongs to this object, so destroying an old panel
  // does not unhook a newer one.
  if (Instance == this) {
    Instance = nullptr;
    currentTower.reset();
  }
}

void Upgrades::Awake() { engine::world().registerManager(this); }

bool Upgrades::isOpen() const { return panel && panel->activeSelf(); }

// Hides the panel but leaves currentTower set. The model is switched off by the next Update(),
// which compares it with isOpen().
void Upgrades::close() {
  show(sellConfirmPanel, false);
  show(panel, false);
}

// --- levels --------------------------------------------------------------------------------------

std::array<int, 3> Upgrades::levelsOf(const engine::GameObject& tower) {
  // The first component found in this order supplies all three levels; they are not added up. For
  // a trench one gun is enough, since writeLevel() gives each unit's gun the same number. A tower
  // with none of these kinds counts as level 0 throughout.
  const auto* behaviour = tower.getComponent<TowerBehaviour>();
  auto levels = [](const auto& c) { return std::array<int, 3>{c.curDmg, c.curSpd, c.curRng}; };
  if (behaviour && behaviour->isTrench) {
    if (const auto* gun = tower.getComponentInChildren<ShootingSystem>()) return levels(*gun);
  }
  if (const auto* c = tower.getComponent<ShootingSystem>()) return levels(*c);
  if (const auto* c = tower.getComponent<earthquake>()) return levels(*c);
  if (const auto* c = tower.getComponent<nanobot>()) return levels(*c);
  if (const auto* c = tower.getComponent<blockade>()) return levels(*c);
  if (const auto* c = tower.getComponent<smokeGenerator>()) return levels(*c);
  if (const auto* c = tower.getComponent<cataclysmCollector>()) return levels(*c);
  return {0, 0, 0};
}

// Applies exactly one step. The level is only the number to record, not a multiplier: passing 3
// for a new tower adds one step and stores 3. Money, sell value and the upper limit are left to
// the caller.
void Upgrades::applyLevel(engine::GameObject& tower, Stat stat, int level) {
  auto* behaviour = tower.getComponent<TowerBehaviour>();
  auto* data = tower.getComponent<evolutions>();
  switch (stat) {
    case Stat::damage: damageLevel(tower, behaviour, data, level); break;
    case Stat::speed: speedLevel(tower, behaviour, data, level); break;
    case Stat::range: rangeLevel(tower, behaviour, data, level); break;
  }
}

// Replays levels without payment, one step at a time, because a step can depend on the value the
// previous one left, as the speed step does. Stored levels of {2, 0, 7} give two damage steps, no
// speed step and five range steps, and each also raises the sell value as a purchase would.
void Upgrades::grantLevels(engine::GameObject& tower, const std::array<int, 3>& levels) {
  auto* data = tower.getComponent<evolutions>();
  constexpr std::array<Stat, 3> kStats{Stat::damage, Stat::speed, Stat::range};
  for (std::size_t i = 0; i < kStats.size(); ++i) {
    // A stored level outside 0..5 is held to it: the panel can sell no more than five.
    const int upTo = std::clamp(levels[i], 0, kMaxLevel);
    for (int level = 1; level <= upTo; ++level) {
      applyLevel(tower, kStats[i], level);
      if (data) data->sellCost = engine::saturatingAdd(data->sellCost, sellStep(level));
    }
  }
}

// Gives a freshly placed copy the state that move() stored. Replaying the levels also raises
// sellCost, so the carried value must be written after grantLevels(): a tower moved with 240 is
// worth 240 again, whatever the replay added.
void paidLevels::Start() {
  engine::GameObject* tower = gameObject();
  // After the tower's own start: its sell value has its enhancements, its gun its baselines.
  if (auto* data = tower->getComponent<evolutions>()) data->applySellEnhancements();
  Upgrades::grantLevels(*tower, levels);
  // move() stores -1 when the old tower had no evolutions data; the value worked out above then
  // stands.
  if (sellCost >= 0) {
    if (auto* data = tower->getComponent<evolutions>()) data->sellCost = sellCost;
  }
  // An empty mode means that the old tower had no Targeting to copy from, and the tower keeps its
  // own setting.
  if (!targetMode.empty()) {
    if (auto* aim = tower->getComponent<Targeting>()) aim->targetMode = targetMode;
  }
  // Removes this component, not the tower, so the levels are granted once.
  engine::destroy(this);
}

// Refreshes the panel every time this object is enabled, so currentTower has to be chosen before
// that.
void towerPanelOpener::OnEnable() {
  if (Upgrades::Instance) Upgrades::Instance->open();
}

// --- opening -------------------------------------------------------------------------------------

std::array<engine::ui::Image*, 5>& Upgrades::counters(Stat stat) {
  return stat == Stat::damage ? dmgUpgradeCounters : stat == Stat::speed ? spdUpgradeCounters : rngUpgradeCounters;
}

// Returns a reference, so buy() raises the panel's own level through it.
int& Upgrades::panelLevel(Stat stat) { return stat == Stat::damage ? curDmg : stat == Stat::speed ? curSpd : curRng; }

engine::ui::Button* Upgrades::button(Stat stat) {
  return stat == Stat::damage ? dmgButton : stat == Stat::speed ? spdButton : rngButton;
}

// Fills the panel for currentTower and does nothing without one. Images, buttons and slots are
// shared by all towers, so whatever the previous one left is overwritten here.
void Upgrades::open() {
  engine::GameObject* tower = currentTower.get();
  if (!tower) return;
  show(sellConfirmPanel, false);
  // The rows are not written here; Update() does it on its next run while the panel is open.
  statsChanged = true;
  statsPredicted = false;
  // Kept in a field because buy() tests it later to refuse purchases on the same tower.
  disableUpgradesScript = tower->getComponent<disableUpgrades>();
  const bool upgradable = disableUpgradesScript == nullptr;
  show(upgrades, upgradable);
  const auto* behaviour = tower->getComponent<TowerBehaviour>();
  shootingSystemScript = behaviour && behaviour->isTrench ? tower->getComponentInChildren<ShootingSystem>()
                                                          : tower->getComponent<ShootingSystem>();
  trenchPlaceableAreaScript =
      behaviour && behaviour->placeableArea ? behaviour->placeableArea->getComponent<trenchPlaceableArea>() : nullptr;
  if (upgradable) {
    show(noneUpgradesText, false);
    const std::array<int, 3> levels = levelsOf(*tower);
    curDmg = levels[0];
    curSpd = levels[1];
    curRng = levels[2];
    for (Stat s : {Stat::damage, Stat::speed, Stat::range}) {
      if (engine::ui::Button* b = button(s)) b->setInteractable(panelLevel(s) < kMaxLevel);
    }
  }

  // The model: the tower's first mesh with its renderer's material.
  auto* filter = tower->getComponentInChildren<engine::MeshFilter>();
  auto* shown = dummyObj ? dummyObj->getComponent<engine::MeshFilter>() : nullptr;
  // Without both meshes the preview is left alone. Sharing the mesh and material avoids making
  // copies for a mere display.
  if (filter && shown) {
    shown->setSharedMesh(filter->sharedMesh());
    auto* from = filter->gameObject()->getComponent<engine::Renderer>();
    auto* to = dummyObj->getComponent<engine::Renderer>();
    if (from && to) to->setSharedMaterial(from->sharedMaterial());
    placeModel();
  }

  if (upgradable) {
    // Every counter returns to the unbought colour first, because showLevels() only lights
    // counters and never darkens them.
    for (Stat s : {Stat::damage, Stat::speed, Stat::range}) {
      for (engine::ui::Image* c : counters(s)) {
        if (c) c->setColor(disabledUpgradeIndicator);
      }
    }
  }

  const auto* data = tower->getComponent<evolutions>();
  evolutionCount = 0;
  if (data) {
    showEvolutions(*data);
  } else {
    // Drops the blueprints of the tower shown before, so they do not linger behind hidden slots.
    firstEvolution = {};
    secondEvolution = {};
    for (engine::GameObject* slot : evolutionImageObj) show(slot, false);
  }
  const bool slotShown = evolutionCount > 0;
  show(noneUpgradesText, !upgradable);
  show(noneEvolutionText, !slotShown);
  // The price and counter display below is for upgradable towers only; the model and evolutions
  // above are filled for both.
  if (!upgradable) return;
  showLevels();
}

// Sizes the model from the window's width in world units at the chosen depth. A window spanning 3
// units gives a scale of 3 * 0.7 / 2 = 1.05, so a base two units wide covers 70 percent of it. The
// result follows the screen size and the camera's view.
void Upgrades::placeModel() {
  engine::Camera* camera = engine::Camera::main();
  auto* window = dummyContainer ? dummyContainer->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!camera || !window || !dummyObj) return;
  // In front of the camera, behind the panel's see-through window, as tall as the window.
  constexpr float kDepth = 6.0f;
  // The widest gun base is about two units across.
  constexpr float kModelWidth = 2.0f;
  const engine::ui::Rect at = window->screenRect();
  const engine::Vec2 centre = at.center();
  const engine::Vec3 left = camera->screenToWorldPoint({at.min.x, centre.y, kDepth});
  const engine::Vec3 right = camera->screenToWorldPoint({at.max.x, centre.y, kDepth});
  const float scale = glm::length(right - left) * 0.7f / kModelWidth;
  engine::Transform* t = dummyObj->transform();
  // Shifted from the centre by 15 percent of the window's height, 30 pixels for a window 200 high.
  t->setPosition(camera->screenToWorldPoint({centre.x, centre.y - (at.max.y - at.min.y) * 0.15f, kDepth}));
  // The fixed angles are applied within the camera's rotation, so the model is seen from the same
  // side wherever the camera points.
  t->setRotation(camera->transform()->rotation() * engine::quatFromEuler({-20.0f, 200.0f, 0.0f}));
  t->setLocalScale(engine::Vec3(scale));
}

void Upgrades::showEvolutions(const evolutions& data) {
  // Held to 0..2 because there are two slots and two blueprints to index.
  evolutionCount = std::clamp(data.evolutionCount, 0, 2);
  firstEvolution = data.firstEvolution;
  secondEvolution = data.secondEvolution;
  evo1Name = data.type;
  basicTower = data.basicTower;
  for (std::size_t i = 0; i < 2; ++i) {
    engine::GameObject* slot = evolutionImageObj[i];
    const bool exists = static_cast<int>(i) < evolutionCount;
    show(slot, exists);
    if (!exists) continue;
    if (i == 0 && slot) {
      if (auto* rect = slot->getComponent<engine::ui::RectTransform>()) {
        engine::Vec2 at = rect->anchoredPosition();
        // Set on each opening, since the slot keeps the position the previous tower gave it.
        at.x = evolutionCount == 2 ? kFirstSlotX : 0.0f;
        rect->setAnchoredPosition(at);
      }
    }
    const evolutionsBlueprint& e = i == 0 ? firstEvolution : secondEvolution;
    for (std::size_t h = 0; h < 2; ++h) {
      // Each slot has two header texts in one flat array: slot 0 uses entries 0 and 1, slot 1 uses
      // 2 and 3.
      if (engine::ui::Text* t = evolutionHeader[i * 2 + h]) t->setText(byLanguage(e.name));
    }
    if (evolutionPrice[i]) evolutionPrice[i]->setText(std::to_string(e.cost));
    // checkStatus() counts evolutions from 1, the slots here from 0.
    const bool unlocked = data.checkStatus(static_cast<int>(i) + 1);
    show(evolutionLocks[i], !unlocked);
    if (evolutionButton[i]) evolutionButton[i]->setInteractable(unlocked);
  }
}

// Shows the price of the next level and lights the counters already bought; at level 3 these are
// counters 0, 1 and 2. A stat at the maximum has its price hidden. open() must have reset the
// colours beforehand.
void Upgrades::showLevels() {
  for (Stat s : {Stat::damage, Stat::speed, Stat::range}) {
    const auto i = static_cast<std::size_t>(s);
    const int level = panelLevel(s);
    show(costObj[i], level < kMaxLevel);
    if (level < kMaxLevel && cost[i]) cost[i]->setText(std::to_string(levelPrice(level)));
    auto& marks = counters(s);
    for (int n = 0; n < std::min(level, kMaxLevel); ++n) {
      if (auto* c = marks[static_cast<std::size_t>(n)]) c->setColor(kBought);
    }
  }
}

// --- every frame ---------------------------------------------------------------------------------

void Upgrades::Update() {
  const bool open = isOpen();
  // Stands before the early return so that the model also goes away on the first frame after the
  // panel closes.
  if (dummyObj && dummyObj->activeSelf() != open) dummyObj->setActive(open);
  if (!open) return;
  engine::GameObject* tower = currentTower.get();
  // The tower can be destroyed by something other than this panel, which then has nothing left to
  // describe and shuts.
  if (!tower) {
    close();
    return;
  }
  auto* data = tower->getComponent<evolutions>();
  // Rewritten each frame while the confirmation is up, so it follows any change of the sell value.
  if (sellConfirmPanel && sellConfirmPanel->activeSelf() && sellCostText && data) {
    sellCostText->setText(std::to_string(data->sellCost));
  }
  if (statsChanged) {
    setCurrentStats();
    statsChanged = false;
  }
}

void Upgrades::LateUpdate() {
  // After the towers' own frame, which hides every fan: the selected tower shows its own.
  engine::GameObject* tower = isOpen() ? currentTower.get() : nullptr;
  auto* behaviour = tower ? tower->getComponent<TowerBehaviour>() : nullptr;
  if (behaviour && behaviour->isTrench) {
    // For a trench the ranges of its units are shown in place of its own.
    for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
      if (auto* own = unit ? unit->getComponent<TowerBehaviour>() : nullptr) own->rangeShow(true);
    }
  } else if (behaviour) {
    behaviour->rangeShow(true);
  }
}

void Upgrades::setCurrentStats() {
  engine::GameObject* tower = currentTower.get();
  if (!tower) return;
  auto* data = tower->getComponent<evolutions>();
  if (!data) return;
  // The current heading wins if its first text is filled in; otherwise the tower's general header
  // is used.
  if (header) header->setText(byLanguage(data->curHead.empty() || data->curHead[0].empty() ? data->header : data->curHead));
  evo1Name = data->type;
  basicTower = data->basicTower;
  const auto* behaviour = tower->getComponent<TowerBehaviour>();
  if (behaviour && behaviour->disableStats) {
    // With the stats hidden, neither the rows nor shown_ are updated.
    show(stats, false);
    return;
  }
  show(stats, true);
  // Writes the lifted value back to the tower's data, not just to the row, so later speed steps
  // start from 0.01 instead of 0.
  if (data->curSpd <= 0.0f) data->curSpd = kLowestShownSpeed;
  showRow(Stat::damage, data->curDmg);
  showRow(Stat::speed, data->curSpd);
  showRow(Stat::range, data->curRng);
  pictureStatLines(*this, behaviour && behaviour->isCata, behaviour && behaviour->isNano, behaviour && behaviour->isSmoke);
}

// Records the value as the real one and writes it. Previews must call writeRow() instead, or the
// next comparison and the next preview would start from a predicted number.
void Upgrades::showRow(Stat stat, float value) {
  shown_[static_cast<std::size_t>(stat)] = value;
  writeRow(stat, value);
}

void Upgrades::writeRow(Stat stat, float value) {
  engine::ui::Text* row = stat == Stat::damage ? damage : stat == Stat::speed ? speed : range;
  if (row) row->setText(statText(value));
}

void Upgrades::rebuildStats() {
  if (auto* layout = stats ? stats->getComponent<engine::ui::LayoutGroup>() : nullptr) layout->rebuild();
}

namespace {

// What one speed level takes off the shown rate, as the purchase will: once per trench unit,
// a hundredth from 0.19 s down, never below the gun's lowest rate.
float speedPreview(const engine::GameObject& tower, float shown) {
  // Three units above 0.19 s take a displayed 1.50 to 1.20, matching the per-unit sum in
  // speedLevel().
  const auto* behaviour = tower.getComponent<TowerBehaviour>();
  if (behaviour && behaviour->isTrench) {
    float next = shown;
    for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
      if (const auto* gun = unit ? unit->getComponent<ShootingSystem>() : nullptr) next += speedStep(*gun);
    }
    return std::max(next, kLowestShownSpeed);
  }
  if (const auto* gun = tower.getComponent<ShootingSystem>()) {
    const float s = speedStep(*gun);
    float next = shown + s;
    // The gun's actual rate decides whether the limit applies, not the row. With fireRate and row
    // at 0.25 and minRate 0.2, the step would give 0.15, so 0.20 is shown.
    if (gun->fireRate + s < gun->minRate) next = std::max(next, gun->minRate);
    return std::max(next, kLowestShownSpeed);
  }
  // With no gun to ask, the displayed value itself decides between the large and the small step.
  return std::max(shown + (shown <= 0.19f ? -0.01f : -0.1f), kLowestShownSpeed);
}

}  // namespace

// Previews one more level in green: 1 is damage, 2 is speed, any other number is range. Nothing on
// the tower changes. statsPredicted lets one preview through until returnStats(), open() or a
// purchase clears it.
void Upgrades::updateStatsUpgrades(int n) {
  engine::GameObject* tower = currentTower.get();
  if (!tower || statsPredicted) return;
  statsPredicted = true;
  // By the tower's components in this order; the steps are what one level adds to the rows.
  struct Steps {
    float damage, second, range;
    Stat secondRow;
  };
  // Default for ordinary guns and trenches. For the kinds below, the damage and speed amounts
  // repeat those in damageLevel() and speedLevel(), so they have to be changed together.
  Steps steps{0.2f, 0.0f, 0.2f, Stat::speed};
  if (tower->getComponent<earthquake>()) {
    steps = {0.1f, 0.1f, 0.1f, Stat::damage};
  } else if (tower->getComponent<nanobot>()) {
    steps = {0.1f, 2.0f, 0.1f, Stat::speed};
  } else if (tower->getComponent<blockade>()) {
    steps = {0.1f, 0.05f, 0.1f, Stat::damage};
  } else if (tower->getComponent<cataclysmCollector>()) {
    steps = {1.0f, -5.0f, 0.2f, Stat::speed};
  } else if (tower->getComponent<smokeGenerator>()) {
    steps = {0.1f, 0.1f, 0.1f, Stat::damage};
  }
  // Only the default has a speed step of 0, which marks a tower whose real step must be worked out
  // from its guns by speedPreview().
  const bool anyOther = steps.secondRow == Stat::speed && steps.second == 0.0f;
  auto green = [](statsColorizer* c) {
    if (c) c->colorizeGreen();
  };
  if (n == 1) {
    writeRow(Stat::damage, shown_[0] + steps.damage);
    green(dmgColorizer);
  } else if (n == 2) {
    if (anyOther) {
      writeRow(Stat::speed, speedPreview(*tower, shown_[1]));
      green(spdColorizer);
    } else if (steps.secondRow == Stat::damage) {
      writeRow(Stat::damage, shown_[0] + steps.second);
      green(dmgColorizer);
    } else {
      writeRow(Stat::speed, shown_[1] + steps.second);
      green(spdColorizer);
    }
  } else {
    writeRow(Stat::range, shown_[2] + steps.range);
    green(rngColorizer);
  }
  rebuildStats();
}

// Compares the evolved tower's stats with the rows on display and recolours those that differ,
// green for better and red for worse. A speed going from 1.50 to 1.20 turns green.
void Upgrades::updateStatsEvolutions(int n) {
  if (!currentTower || statsPredicted) return;
  statsPredicted = true;
  const evolutionsBlueprint* e = n == 1 ? &firstEvolution : n == 2 ? &secondEvolution : nullptr;
  if (!e) return;
  // The evolved tower's own template, as authored: a copy in the scene may have been levelled.
  engine::GameObject* proto = e->tower.empty() ? nullptr : engine::world().prototype(e->tower);
  const auto* next = proto ? proto->getComponent<evolutions>() : nullptr;
  if (!next) {
    logContentErrorOnce(engine::cat("Evolution ", n, " has no tower data to preview: \"", e->tower, "\""));
    return;
  }
  const std::array<float, 3> values{next->curDmg, next->curSpd, next->curRng};
  const std::array<engine::GameObject*, 3> rows{nullptr, spdObj, rngObj};
  const std::array<statsColorizer*, 3> colour{dmgColorizer, spdColorizer, rngColorizer};
  for (std::size_t i = 0; i < 3; ++i) {
    if (n == 1 && rows[i] && !rows[i]->activeSelf()) continue;
    // Compared as printed, to hundredths: 1.201 and 1.204 both count as 120, so the row keeps its
    // colour and text.
    if (sameShown(values[i], shown_[i])) continue;
    // A lower speed is a quicker shot.
    const bool better = i == 1 ? values[i] < shown_[i] : values[i] > shown_[i];
    if (colour[i]) better ? colour[i]->colorizeGreen() : colour[i]->colorizeRed();
    writeRow(static_cast<Stat>(i), values[i]);
  }
  rebuildStats();
}

// Ends a preview. Colours go back at once, but the numbers return with the next Update() through
// statsChanged.
void Upgrades::returnStats() {
  statsChanged = true;
  statsPredicted = false;
  for (statsColorizer* c : {dmgColorizer, spdColorizer, rngColorizer}) {
    if (c) c->colorizeOriginal();
  }
  rebuildStats();
}

// --- buying --------------------------------------------------------------------------------------

void Upgrades::notEnoughMoney() {
  // The shop's animation comes first; the notification is a fallback for when there is no shop,
  // and only if a text is set.
  if (Shop::Instance) {
    Shop::Instance->notEnoughMoneyAnimation();
  } else if (notification::Instance && !notEnoughCredits.empty()) {
    notification::Instance->show(notEnoughCredits);
  }
}

// Buys one level of a stat for the selected tower. All refusals come before the first change, so a
// refused purchase leaves money, level and tower untouched.
void Upgrades::buy(Stat stat) {
  engine::GameObject* tower = currentTower.get();
  if (!tower || disableUpgradesScript) return;
  int& level = panelLevel(stat);
  // Priced by the level held now: going from level 0 to 1 costs levelPrice(0). It has to be read
  // before the level is raised.
  const int price = levelPrice(level);
  if (playerStats::money < price) {
    // A stat already at the maximum gets no complaint about money, since there is nothing left to
    // buy.
    if (level <= kMaxLevel - 1) notEnoughMoney();
    return;
  }
  if (level >= kMaxLevel) return;
  statsChanged = true;
  statsPredicted = false;
  if (sounds()) sounds()->playPlacing();
  if (TowerPlacement::Instance && !TowerPlacement::Instance->placeEffect.empty()) {
    engine::instantiate(TowerPlacement::Instance->placeEffect, tower->transform());
  }
  // Widened before it is negated, then added with saturation, so the balance stops at its limit
  // instead of wrapping round.
  playerStats::money = engine::saturatingAdd(playerStats::money, -static_cast<std::int64_t>(price));
  // Raised before the calls below, which all expect the new level: the number recorded on the
  // tower, the sell step, and the counter at level - 1.
  level += 1;
  applyLevel(*tower, stat, level);
  if (auto* data = tower->getComponent<evolutions>()) data->sellCost = engine::saturatingAdd(data->sellCost, sellStep(level));
  const auto i = static_cast<std::size_t>(stat);
  if (cost[i]) cost[i]->setText(std::to_string(levelPrice(level)));
  if (auto* mark = counters(stat)[static_cast<std::size_t>(level - 1)]) mark->setColor(kBought);
  if (level >= kMaxLevel) {
    show(costObj[i], false);
    if (engine::ui::Button* b = button(stat)) b->setInteractable(false);
  }
}

// --- selling -------------------------------------------------------------------------------------

void Upgrades::Sell(bool withoutMoney) { sellTower(currentTower.get(), withoutMoney, false); }

// Takes a tower out of play, for sales and for moves. withoutMoney holds back the payment, and
// moving also keeps the shop's purchase count. The effects a tower has outside itself are ended
// here by hand, as the object itself remains for another half second.
void Upgrades::sellTower(engine::GameObject* tower, bool withoutMoney, bool moving) {
  if (!tower || tower->isDestroyed()) return;
  auto* data = tower->getComponent<evolutions>();
  // A tower already on its way out is not sold twice.
  if (data && data->leaving) return;
  if (data) data->leaving = true;
  if (Base::Instance) Base::Instance->towersPlaced = engine::saturatingAdd(Base::Instance->towersPlaced, -1);
  // A drawn debuff 13 has the same effect as withoutMoney: nothing is paid and the sale does not
  // count towards the achievement.
  const bool paid = !withoutMoney && !debuffs::isDrawn(13);
  if (paid) {
    if (savingSystem* save = savingSystem::Instance) {
      save->towersSold = engine::saturatingAdd(save->towersSold, 1);
      if (save->towersSold >= kSalesForLetter) markAchievementReady("m");
    }
  }
  Shop* shop = Shop::Instance;
  // A moved tower comes back as the same purchase: its record keeps its count.
  if (shop && shop->inflation && !moving) {
    auto* asigner = tower->getComponent<blueprintAsigner>();
    if (asigner && asigner->blueprint) {
      // The count is lowered first, never below 0, then the price is set and the shop's texts are
      // refreshed, so the texts come after both.
      asigner->blueprint->placedAmmount = std::max(0, asigner->blueprint->placedAmmount - 1);
      asigner->blueprint->setPrice();
      shop->updatePriceTexts();
    }
  }
  auto* gun = tower->getComponent<ShootingSystem>();
  if (gun && gun->useLaser && sounds()) {
    sounds()->laserForceStop = true;
    sounds()->playLaser(false);
    sounds()->laserEnum();
  }
  if (auto* quake = tower->getComponent<earthquake>()) {
    quake->beforeDestroy();
    if (sounds()) {
      sounds()->earthquakeForceStop = true;
      sounds()->playEarthquake(false);
      sounds()->earthEnum();
    }
    quake->DisableShaking();
  }
  auto* behaviour = tower->getComponent<TowerBehaviour>();
  if (behaviour && behaviour->placeableArea) {
    // The area's own destroy() runs before its object is destroyed. evolution() leaves that call
    // out on purpose to keep the towers standing there.
    if (auto* area = behaviour->placeableArea->getComponent<trenchPlaceableArea>()) area->destroy();
    engine::destroy(behaviour->placeableArea);
    behaviour->placeableArea = nullptr;
  }
  if (shop && tower->getComponent<cataclysmCollector>()) shop->cataCollectorImage(true);
  if (auto* sub = tower->getComponent<submarine>()) sub->destroy();
  if (auto* temp = tower->getComponent<tempChanger>()) temp->Sell();
  if (auto* weather = tower->getComponent<weatherControl>()) {
    if (shop) shop->weatherImage(true);
    weather->disable();
  }
  if (auto* training = tower->getComponent<trainingBase>()) training->toSell = true;
  if (paid && data) playerStats::money = engine::saturatingAdd(playerStats::money, data->sellCost);
  // Its blocks are free at once, and taps and hazards pass it by for its last half second.
  if (auto* occupation = tower->getComponent<cantPlaceVisualizer>()) occupation->release();
  tower->setLayer(engine::kIgnoreRaycastLayer);
  // Delayed, so the object can still be read after this returns; move() relies on that when it
  // passes the old tower to the placement.
  engine::destroy(tower, kSaleDelay);
  show(doingBlocker, false);
  close();
}

// --- the tower move ------------------------------------------------------------------------------

void Upgrades::moveTower() {
  // One move at a time: the flag stays set from the start of move() until the tower is handed over
  // or found to be gone.
  engine::GameObject* tower = currentTower.get();
  if (!tower || airMoverInAction) return;
  // On the object that stays on: the panel shuts while the move is still under way.
  startRoutine(move(engine::Ref<engine::GameObject>(tower)));
}

// Waits for the air mover, removes the tower without payment and starts placing a copy that
// carries its levels, sell value and target mode. The reference is taken by value so that it lives
// as long as the routine.
engine::Routine Upgrades::move(engine::Ref<engine::GameObject> tower) {
  airMoverInAction = true;
  show(doingBlocker, true);
  if (airMover::Instance && tower) airMover::Instance->flyTo(tower->transform()->position());
  co_await engine::wait(kMoveTime);
  if (airMover::Instance) airMover::Instance->flyHome();
  // Looked up again after the wait, because the tower may have been sold or destroyed during those
  // four seconds.
  engine::GameObject* moved = tower.get();
  auto* data = moved ? moved->getComponent<evolutions>() : nullptr;
  if (!moved || (data && data->leaving)) {
    // The tower went meanwhile: nothing to carry.
    airMoverInAction = false;
    show(doingBlocker, false);
    co_return;
  }
  // Everything to be carried is read before sellTower() starts taking the tower apart.
  const std::array<int, 3> levels = levelsOf(*moved);
  const int sellCost = data ? data->sellCost : -1;
  auto* aim = moved->getComponent<Targeting>();
  const std::string mode = aim ? aim->targetMode : std::string();
  auto* asigner = moved->getComponent<blueprintAsigner>();
  TurretBlueprint* record = asigner ? asigner->blueprint : nullptr;
  sellTower(moved, true, true);
  if (auto* behaviour = moved->getComponent<TowerBehaviour>()) behaviour->isPlaced = false;
  TowerPlacement* placement = TowerPlacement::Instance;
  if (placement) {
    placement->SetTowerToPlace(nullptr, moved);
    if (engine::GameObject* copy = placement->currentPlacingTower.get()) {
      // paidLevels::Start() does the rest on the copy. With levels {3, 1, 0} it replays three
      // damage steps and one speed step, then writes the sell value over the result.
      auto* keep = copy->addComponent<paidLevels>();
      keep->levels = levels;
      keep->sellCost = sellCost;
      keep->targetMode = mode;
      // The copy points to the same purchase record, whose count sellTower() left alone because of
      // the moving flag.
      if (auto* own = copy->getComponent<blueprintAsigner>()) own->blueprint = record;
    }
  }
  if (Shop::Instance) Shop::Instance->placementActive(true);
  airMoverInAction = false;
}

// --- evolutions ----------------------------------------------------------------------------------

void Upgrades::evolution(int n) {
  // A drawn debuff 16 blocks evolutions altogether; the player just hears the warning.
  if (debuffs::isDrawn(16)) {
    if (sounds()) sounds()->playWarning();
    return;
  }
  const evolutionsBlueprint* e = n == 1 ? &firstEvolution : n == 2 ? &secondEvolution : nullptr;
  engine::GameObject* old = currentTower.get();
  if (!e || !old) return;
  // Checked before the money, so a blueprint without a usable template is reported and costs
  // nothing.
  if (e->tower.empty() || !engine::Templates::exists(e->tower)) {
    engine::logWarning(engine::cat("Evolution ", n, " names no tower template: \"", e->tower, "\""));
    return;
  }
  if (playerStats::money < e->cost) {
    notEnoughMoney();
    return;
  }
  statsChanged = true;
  statsPredicted = false;
  if (sounds()) sounds()->playPlacing();
  engine::GameObject* evolved = engine::instantiate(e->tower, old->transform()->position(), engine::kQuatIdentity);
  // Payment and removal of the old tower come further down, so if no tower was created the player
  // keeps both.
  if (!evolved) return;
  barracks::RegisterTower(evolved);
  if (TowerPlacement::Instance && !TowerPlacement::Instance->placeEffect.empty()) {
    engine::instantiate(TowerPlacement::Instance->placeEffect, evolved->transform());
  }
  Shop* shop = Shop::Instance;
  if (shop && shop->inflation) {
    auto* mine = evolved->getComponent<blueprintAsigner>();
    auto* theirs = old->getComponent<blueprintAsigner>();
    if (mine) {
      // Hands over the old tower's purchase record, so a later sale of the evolved tower lowers
      // the right count. The count itself does not change here.
      mine->blueprint = theirs ? theirs->blueprint : nullptr;
      mine->evolution = true;
    }
  }
  auto* behaviour = evolved->getComponent<TowerBehaviour>();
  if (behaviour && behaviour->isTrench) {
    // The units carry their own isPlaced flag, so marking the trench alone would leave them
    // unplaced.
    for (engine::GameObject* unit : behaviour->trenchUnitsObjects) {
      if (auto* own = unit ? unit->getComponent<TowerBehaviour>() : nullptr) own->isPlaced = true;
    }
  }
  if (auto* quake = evolved->getComponent<earthquake>()) {
    quake->isPlaced = true;
    quake->isBuyed = true;
  }
  if (behaviour) behaviour->isPlaced = true;
  // Placed like a confirmed tower: taps select it and hazards reach it.
  evolved->setLayer(kTowerLayer);
  playerStats::money = engine::saturatingAdd(playerStats::money, -static_cast<std::int64_t>(e->cost));
  // The old tower's area goes, the towers standing on it stay.
  if (auto* oldBehaviour = old->getComponent<TowerBehaviour>(); oldBehaviour && oldBehaviour->placeableArea) {
    engine::destroy(oldBehaviour->placeableArea);
    oldBehaviour->placeableArea = nullptr;
  }
  // Removed at once and not through sellTower(): no sell value is paid and towersPlaced stays the
  // same, as one tower has replaced another.
  engine::destroy(old);
  close();
}

void Upgrades::openEvolutionScreen(int n) {
  // Any number other than 1 or 2 is ignored.
  if (n != 1 && n != 2) return;
  // Both buttons open the tree of the tower's basic kind.
  if (UpgradesTree* tree = UpgradesTree::Instance) tree->open(evo1Name, basicTower);
}

// Writes the panel's state as the player sees it into a JSON object without changing anything. A
// missing tower gives id 0 and an empty name.
void Upgrades::dumpFields(engine::Json& out) const {
  engine::GameObject* tower = currentTower.get();
  out["currentTower"] = tower ? tower->instanceId() : 0;
  out["currentTowerName"] = tower ? tower->name() : "";
  out["open"] = isOpen();
  out["curDmg"] = curDmg;
  out["curSpd"] = curSpd;
  out["curRng"] = curRng;
  out["evolutionCount"] = evolutionCount;
  out["airMoverInAction"] = airMoverInAction;
  engine::Json prices = engine::Json::array();
  for (std::size_t i = 0; i < cost.size(); ++i) {
    // A hidden price is written as an empty string, so a stat at its maximum does not report the
    // old text still held by the label.
    const bool shown = costObj[i] && costObj[i]->activeInHierarchy() && cost[i];
    prices.push_back(shown ? cost[i]->text() : "");
  }
  out["prices"] = prices;
  engine::Json evolutionPrices = engine::Json::array();
  for (std::size_t i = 0; i < evolutionPrice.size(); ++i) {
    const bool shown = evolutionImageObj[i] && evolutionImageObj[i]->activeInHierarchy() && evolutionPrice[i];
    evolutionPrices.push_back(shown ? evolutionPrice[i]->text() : "");
  }
  out["evolutionPrices"] = evolutionPrices;
  out["statsPredicted"] = statsPredicted;
  engine::Json rows = engine::Json::array();
  const std::array<engine::ui::Text*, 3> texts{damage, speed, range};
  const std::array<const statsColorizer*, 3> colours{dmgColorizer, spdColorizer, rngColorizer};
  // The damage row has no object of its own to hide, so its null entry is reported as shown.
  const std::array<engine::GameObject*, 3> rowObjects{nullptr, spdObj, rngObj};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    rows.push_back({{"text", texts[i] ? texts[i]->text() : ""},
                    {"color", colours[i] ? statsColorizer::stateName(colours[i]->state()) : "white"},
                    {"shown", rowObjects[i] ? rowObjects[i]->activeSelf() : true}});
  }
  out["rows"] = rows;
}

}  // namespace game
