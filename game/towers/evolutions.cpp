/*
 * Keeps a tower's sell value, lets the battle's radioactivity act on the tower, and moves texts
 * and display stats between a tower and the templates it evolves into. Start registers the tower,
 * adjusts its sell value and caches the sibling components that the radioactivity code then works
 * on. Update passes the current level to radioactivityStep, where three flags record which effects
 * are applied, so crossing a border acts once and can be undone. The authoring functions read
 * components directly and write into shared prototypes found by template name.
 */
#include "game/towers/evolutions.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/record.h"
#include "engine/core/world.h"
#include "game/environment/enviroment.h"
#include "game/environment/laboratory.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/cataclysmCollector.h"
#include "game/gadgets/earthquake.h"
#include "game/gadgets/nanobot.h"
#include "game/gadgets/smokeGenerator.h"
#include "game/gadgets/trenchPlaceableArea.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingSystem.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"

namespace game {

namespace {

// Seconds between the start of a removal and the destruction of the tower object.
constexpr double kRemovalDelay = 0.5;

// Four entries, the missing ones empty, so a short authored list never reads past its end.
std::string at(const std::vector<std::string>& texts, std::size_t i) { return i < texts.size() ? texts[i] : std::string(); }

}  // namespace

void evolutions::Start() {
  if (savingSystem::Instance) savingSystem::Instance->generatedTowers.emplace_back(gameObject());
  applySellEnhancements();
  findSiblings();
}

// Order matters: the fixed values replace sellCost, and the doubling comes last so that it
// includes them. A temp tower owning /E3 and /B11 gets 25, then 50. The guard keeps a second call
// from doubling again or overwriting value added by paid levels.
void evolutions::applySellEnhancements() {
  if (enhanced_) return;
  enhanced_ = true;
  if (isTemp && ownsEnhancement("/E3")) sellCost = 25;
  if (isWeather && ownsEnhancement("/E4")) sellCost = 50;
  if (ownsEnhancement("/B11")) sellCost = engine::saturatingAdd(sellCost, sellCost);
}

// A kind carries only some of these components; the others stay null, so every use checks first.
void evolutions::findSiblings() {
  engine::GameObject* go = gameObject();
  towerBehaviourScript = go->getComponent<TowerBehaviour>();
  earthquakeScript = go->getComponent<earthquake>();
  nanobotScript = go->getComponent<nanobot>();
  blockadeScript = go->getComponent<blockade>();
  shootingSystemScript = go->getComponent<ShootingSystem>();
}

// A kind's owned nodes are one string, and a node counts as owned when its code occurs anywhere in
// it. The answer is false without the XP store, for a kind with no entry, or for a number other
// than 1 or 2.
bool evolutions::checkStatus(int n) const {
  const evolutionsBlueprint* e = evolution(n);
  const savingTowerXp* xp = savingTowerXp::Instance;
  if (!e || !xp) return false;
  const auto owned = xp->towersUpgrades.find(type);
  return owned != xp->towersUpgrades.end() && owned->second.find(e->level) != std::string::npos;
}

const evolutionsBlueprint* evolutions::evolution(int n) const {
  if (n == 1) return &firstEvolution;
  if (n == 2) return &secondEvolution;
  return nullptr;
}

// --- radioactivity -------------------------------------------------------------------------------

void evolutions::Update() {
  if (ignoreRadioactivity || !enviroment::Instance) return;
  radioactivityStep(enviroment::Instance->radioactivity);
}

// Callers pair 0.5 with a later 2.0, so damage 30 goes to 15 and back to 30; activated2 must
// change with each call to keep the pair balanced.
void evolutions::scaleDamage(float factor) {
  // The live values, not the baselines: a temperature band that reset them in between is doubled.
  if (earthquakeScript) earthquakeScript->DPS *= factor;
  if (nanobotScript) nanobotScript->dps *= factor;
  if (blockadeScript) blockadeScript->dps *= factor;
  if (shootingSystemScript) {
    shootingSystemScript->damage *= factor;
    shootingSystemScript->secondDamage *= factor;
  }
}

// The borders are strict: a jump from 20 to 65 starts the stutter and halves a placed tower's
// damage in one step, a fall to 45 restores only the damage, and exactly 30 ends the stutter.
void evolutions::radioactivityStep(float r) {
  if (ignoreRadioactivity) return;
  TowerBehaviour* tower = towerBehaviourScript;
  // A successful global protection shields every tower for the rest of the run.
  const bool protectedRun = laboratory::Instance && laboratory::Instance->radWholeProtection;
  const bool shielded = (tower && tower->radioShielded) || protectedRun;
  // Shielding undoes what is applied and clears the flags, so the effects return on the next step
  // if the shield ends. A removal already started still runs to its end.
  if (shielded) {
    if (activated1) {
      activated1 = false;
      if (tower) tower->stutter(false);
    }
    if (activated2) {
      activated2 = false;
      scaleDamage(2.0f);
    }
    activated3 = false;
    return;
  }
  if (r > kStutterBorder && !activated1) {
    activated1 = true;
    if (tower) tower->stutter(true);
  } else if (r <= kStutterBorder && activated1) {
    activated1 = false;
    if (tower) tower->stutter(false);
  }
  // A tower still in hand is not weakened; its flag stays false, so the halving comes on the first
  // step after placement if the level is still above 60.
  const bool placed = tower && tower->placedOnMap();
  if (r > kWeaknessBorder && !activated2 && placed) {
    activated2 = true;
    scaleDamage(0.5f);
  } else if (r <= kWeaknessBorder && activated2) {
    activated2 = false;
    scaleDamage(2.0f);
  }
  if (r > kRemovalBorder && !activated3) {
    activated3 = true;
    // Setting leaving first prevents a second removal, and one during a sale. A later fall below
    // the border clears activated3 but does not call the removal off.
    if (destroy && !leaving) {
      leaving = true;
      startRoutine(removal());
    }
  } else if (r <= kRemovalBorder && activated3) {
    activated3 = false;
  }
}

engine::Routine evolutions::removal() {
  if (placeableArea) placeableArea->destroy();
  co_await engine::wait(kRemovalDelay);
  engine::destroy(gameObject());
}

// --- authoring -----------------------------------------------------------------------------------

void evolutions::setText() {
  // Writes by index, so curHead and curDes must keep the four entries they are created with.
  for (std::size_t i = 0; i < 4; ++i) {
    curHead[i] = at(header, i);
    curDes[i] = at(Description, i);
  }
}

// The texts land in the evolved template's own component, so if two towers share an evolution, the
// last push wins.
void evolutions::pushText() {
  for (const evolutionsBlueprint* e : {&firstEvolution, &secondEvolution}) {
    engine::GameObject* proto = e->tower.empty() ? nullptr : engine::world().prototype(e->tower);
    evolutions* next = proto ? proto->getComponent<evolutions>() : nullptr;
    if (!next) continue;
    for (std::size_t i = 0; i < 4; ++i) {
      next->curHead[i] = at(e->name, i);
      next->curDes[i] = at(e->description, i);
    }
  }
}

void evolutions::setData() {
  engine::GameObject* go = gameObject();
  const auto* tower = go->getComponent<TowerBehaviour>();
  const Targeting* aim = go->getComponent<Targeting>();
  // A trench shows its first unit's gun but its own targeting range; with no units, damage and
  // speed are 0.
  if (tower && tower->isTrench) {
    engine::GameObject* unit = tower->trenchUnitsObjects.empty() ? nullptr : tower->trenchUnitsObjects.front();
    const ShootingSystem* gun = unit ? unit->getComponent<ShootingSystem>() : nullptr;
    curDmg = gun ? gun->damage : 0.0f;
    curSpd = gun ? gun->fireRate : 0.0f;
    curRng = aim ? aim->range : 0.0f;
    return;
  }
  // The first component found decides, and the three slots change meaning by kind: speed holds a
  // nanobot's chance, damage a smoke generator's slow ratio. With no match the old values stay.
  if (const auto* gun = go->getComponent<ShootingSystem>()) {
    curDmg = gun->useLaser ? gun->DamagePerSecond : gun->damage;
    curSpd = gun->useLaser ? 0.0f : gun->fireRate;
    curRng = aim ? aim->range : 0.0f;
  } else if (const auto* quake = go->getComponent<earthquake>()) {
    curDmg = quake->DPS;
    curSpd = 0.0f;
    curRng = quake->range;
  } else if (const auto* bots = go->getComponent<nanobot>()) {
    curDmg = bots->dps;
    curSpd = bots->chanceToApply;
    curRng = bots->range;
  } else if (const auto* block = go->getComponent<blockade>()) {
    curDmg = block->dps;
    curSpd = 0.0f;
    curRng = 0.0f;
  } else if (const auto* cata = go->getComponent<cataclysmCollector>()) {
    curDmg = cata->duration;
    curSpd = cata->timer;
    curRng = 0.0f;
  } else if (const auto* smoke = go->getComponent<smokeGenerator>()) {
    curDmg = smoke->slowRatio;
    curSpd = 0.0f;
    curRng = smoke->range;
  }
}

void evolutions::pushData() {
  for (evolutionsBlueprint* e : {&firstEvolution, &secondEvolution}) {
    engine::GameObject* proto = e->tower.empty() ? nullptr : engine::world().prototype(e->tower);
    evolutions* next = proto ? proto->getComponent<evolutions>() : nullptr;
    if (!next) continue;
    // Must precede the copies below, since it refreshes the prototype's stats from its components
    // without relying on the pointers Start caches.
    next->setData();
    e->dmg = next->curDmg;
    e->spd = next->curSpd;
    e->rng = next->curRng;
  }
}

void evolutions::dumpFields(engine::Json& out) const {
  out["type"] = type;
  out["sellCost"] = sellCost;
  out["evolutionCount"] = evolutionCount;
  out["lowDiscounted"] = lowDiscounted;
  out["highDiscounted"] = highDiscounted;
  out["firstEvolutionCost"] = firstEvolution.cost;
  out["secondEvolutionCost"] = secondEvolution.cost;
  out["curDmg"] = engine::floatForJson(curDmg);
  out["curSpd"] = engine::floatForJson(curSpd);
  out["curRng"] = engine::floatForJson(curRng);
  out["activated1"] = activated1;
  out["activated2"] = activated2;
  out["activated3"] = activated3;
}

}  // namespace game
