/*
 * Spends cataclysm from the environment on timed effects. Once the tower is placed, Update counts
 * the timer down, and when it has run out and the cataclysm reaches the threshold it starts the
 * effect routine, which raises one of the two effect flags, waits out the duration and calls
 * endEffect. A laboratory upgrade changes these numbers at most once. Awake and OnDestroy keep
 * Instance pointing at a standing collector.
 */
#include "game/gadgets/cataclysmCollector.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/record.h"
#include "engine/core/time.h"
#include "engine/render/lineRenderer.h"
#include "game/environment/enviroment.h"
#include "game/environment/hazardRemoval.h"
#include "game/environment/laboratory.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"
#include "game/ui/audioPlayer.h"

namespace game {

cataclysmCollector* cataclysmCollector::Instance = nullptr;
std::vector<cataclysmCollector*> cataclysmCollector::standing_;

namespace {

constexpr int kActivationXp = 15;

}  // namespace

void cataclysmCollector::Awake() {
  standing_.push_back(this);
  Instance = this;
}

void cataclysmCollector::Start() {
  if (ownsEnhancement("/D3")) duration += 1.0f;
  if (ownsEnhancement("/D4")) timer *= 0.8f;
  if (lineRenderer) lineRenderer->setEnabled(false);
  // Taken after the timer's enhancement so that the period shrinks with it: 180 becomes 144 for
  // both.
  timerStartValue = timer;
  towerBehaviour = gameObject()->getComponent<TowerBehaviour>();
}

void cataclysmCollector::activateBoost() {
  // Both flags are raised so that Update applies no laboratory upgrade after this one; a repeat
  // would halve and double the values every frame.
  boostActivated = true;
  clearenceActivated = true;
  cataTreshold *= 0.5f;
  timerStartValue *= 0.5f;
  // The wait under way is capped to the halved period: when 144 becomes 72, a timer at 100 drops
  // to 72 and one at 50 stays.
  timer = std::min(timer, timerStartValue);
  duration *= 2.0f;
}

void cataclysmCollector::activateClearence() {
  boostActivated = true;
  clearenceActivated = true;
  cataTreshold = 1.0f;
}

void cataclysmCollector::Update() {
  if (!towerBehaviour || !towerBehaviour->isPlaced) return;
  // A sold collector ends its effect at once, not at the end of its last half second.
  if (awaitingRemoval(*gameObject())) {
    endEffect();
    return;
  }
  if (const laboratory* lab = laboratory::Instance; lab && !boostActivated && !clearenceActivated) {
    if (lab->boostedCataCollector) {
      activateBoost();
    } else if (lab->fullClearance) {
      activateClearence();
    }
  }
  enviroment* env = enviroment::Instance;
  if (env && env->cataclysm >= cataTreshold && timer <= 0.0f) {
    env->cataclysm -= 1.0f;
    // An earlier run still waiting would call endEffect in the middle of the new effect, so it is
    // stopped first.
    stopRoutine(effect_);
    effect_ = startRoutine(effect());
    timer = timerStartValue;
  }
  if (timer > 0.0f) timer -= engine::Time::deltaTime();
}

engine::Routine cataclysmCollector::effect() {
  if (savingTowerXp* store = savingTowerXp::Instance) {
    auto kind = store->towersXp.find("Cataclysm");
    if (kind != store->towersXp.end()) kind->second = engine::saturatingAdd(kind->second, kActivationXp);
  }
  if (lineRenderer) {
    lineRenderer->setPosition(0, firstPoint);
    lineRenderer->setPosition(1, secondPoint);
    lineRenderer->setEnabled(true);
  }
  if (audioPlayer::Instance) audioPlayer::Instance->playCataclysm();
  if (boost) {
    activeBoost = true;
  } else if (damage) {
    activeDamage = true;
  }
  co_await engine::wait(duration);
  endEffect();
}

void cataclysmCollector::endEffect() {
  activeBoost = false;
  activeDamage = false;
  if (lineRenderer) lineRenderer->setEnabled(false);
}

void cataclysmCollector::OnDestroy() {
  endEffect();
  std::erase(standing_, this);
  // Falls back to the newest collector left; the loss of an older one leaves Instance alone.
  if (Instance == this) Instance = standing_.empty() ? nullptr : standing_.back();
}

void cataclysmCollector::dumpFields(engine::Json& out) const {
  out["timer"] = engine::floatForJson(timer);
  out["timerStartValue"] = engine::floatForJson(timerStartValue);
  out["duration"] = engine::floatForJson(duration);
  out["cataTreshold"] = engine::floatForJson(cataTreshold);
  out["activeBoost"] = activeBoost;
  out["activeDamage"] = activeDamage;
}

}  // namespace game
