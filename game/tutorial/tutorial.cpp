/*
 * Drives the tutorial of a new run as parts 0 to 7, each a list of step objects with a current
 * index in curSteps and a count in finishedParts. Start() decides whether the tutorial runs and
 * shows the introduction, or else a planet's introduction not met before. stepCompletor dresses a
 * step while it shows, then calls nextStep() for its part and may open the first step of another.
 * Update() handles what depends on the wave or on open screens and ends the tutorial once all
 * parts are finished. Other code asks through the free functions, which go by the single Instance.
 */
#include "game/tutorial/tutorial.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/waveGenerator.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/TowerPlacement.h"
#include "game/run/Base.h"
#include "game/run/gameSpeedup.h"
#include "game/ui/Settings.h"
#include "game/ui/guidebook.h"
#include "game/ui/sceneRouting.h"
#include "game/ui/settingKeys.h"

namespace game {

tutorial* tutorial::Instance = nullptr;

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->setActive(on);
}

int currentWave() { return waveGenerator::Instance ? waveGenerator::Instance->wave : 0; }

}  // namespace

// Also false when no tutorial object exists, so the two functions below can use Instance without a
// check of their own.
bool tutorialRunning() { return tutorial::Instance && tutorial::Instance->isTutorial; }

bool tutorialPartOpen(int index) { return tutorialRunning() && !tutorial::Instance->finished(index); }

void tutorialNextStep(int index) {
  if (tutorialRunning()) tutorial::Instance->nextStep(index);
}

void tutorial::Awake() { Instance = this; }

void tutorial::OnDestroy() {
  // Another tutorial may have taken over Instance in its Awake(); that one must not be cleared
  // here.
  if (Instance == this) Instance = nullptr;
}

stepList* tutorial::part(int index) {
  // Reuses the const table so the numbering stands in one place. Dropping const is defined here
  // because the lists are members of this non-const object.
  return const_cast<stepList*>(static_cast<const tutorial*>(this)->part(index));
}

// These numbers also index curSteps and finishedParts and are what stepCompletor passes as its
// tutorialPart, so a change of order has to be made in all of them.
const stepList* tutorial::part(int index) const {
  switch (index) {
    case 0: return &introduction;
    case 1: return &firstCards;
    case 2: return &firstPlacing;
    case 3: return &firstWave;
    case 4: return &firstUpgrades;
    case 5: return &advancedPlacing;
    case 6: return &evolutions;
    case 7: return &environment;
    default: return nullptr;
  }
}

bool tutorial::finished(int index) const {
  // An index out of range counts as not finished, so tutorialPartOpen() answers true for it while
  // the tutorial runs.
  return index >= 0 && index < kParts && finishedParts[static_cast<std::size_t>(index)] > 0;
}

bool tutorial::allFinished() const {
  return std::all_of(finishedParts.begin(), finishedParts.end(), [](int n) { return n > 0; });
}

void tutorial::Start() {
  for (const char* key : {"shownShopTip", "waveTip"}) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
  }
  seedSetting("tutorial");
  if (!engine::Prefs::hasKey("firstTimeOnPlanet")) engine::Prefs::setString("firstTimeOnPlanet", "");
  waveTipShown = engine::Prefs::getInt("waveTip", 0) == 1;

  // Runs only while the setting is 0 and only in the new-run scene; endTutorial() stores 1 and
  // replayTutorial() puts the 0 back.
  isTutorial = readSetting("tutorial") == 0 && engine::world().activeSceneName() == scenes::kNewRun;
  if (isTutorial) {
    // The saved placement preference is overwritten too, so scheme 0 stays chosen after the
    // tutorial.
    engine::Prefs::setInt("placement", 0);
    applyPlacementScheme(0);
    show(normalExitBtn, false);
    show(tutorialExitBtn, true);
    showFirstStep(introduction, "the introduction");
  }
  shownShopTip = engine::Prefs::getInt("shownShopTip", 0) != 0;
  if (isTutorial) return;
  // The string gathers one letter per planet introduction completed: with "H" stored, the hydro
  // introduction is skipped while ember's still appears.
  const std::string met = engine::Prefs::getString("firstTimeOnPlanet", "");
  const PlanetLook planet = currentPlanetLook();
  if (planet == PlanetLook::hydro && met.find('H') == std::string::npos) showFirstStep(hydrolith, "the hydro introduction");
  if (planet == PlanetLook::ember && met.find('E') == std::string::npos) showFirstStep(ember, "the ember introduction");
}

void tutorial::showFirstStep(const stepList& steps, const char* what) {
  if (steps.empty() || !steps.front()) {
    engine::logWarning(engine::cat("The tutorial has no steps for ", what, "; nothing is shown"));
    return;
  }
  steps.front()->setActive(true);
}

void tutorial::nextStep(int tutorialPartIndex) {
  if (!isTutorial) return;
  // Tested before the index is looked at, so once all parts are finished a call with any number
  // ends the tutorial.
  if (allFinished()) {
    engine::log("tutorial finished");
    endTutorial();
    return;
  }
  stepList* steps = part(tutorialPartIndex);
  if (!steps) {
    engine::logError(engine::cat("There is no tutorial part ", tutorialPartIndex, "; nothing advances"));
    return;
  }
  if (finished(tutorialPartIndex)) return;
  const auto i = static_cast<std::size_t>(tutorialPartIndex);
  if (steps->empty()) {
    // A part without steps would otherwise hold the tutorial open for ever.
    engine::logWarning(engine::cat("Tutorial part ", tutorialPartIndex, " has no steps; it counts as finished"));
    finishedParts[i] = engine::saturatingAdd(finishedParts[i], 1);
    return;
  }
  // With two steps and current at 0, the first call hides step 0 and shows step 1; the second
  // hides step 1, brings current to 2 and counts the part as finished.
  int& current = curSteps[i];
  if (current >= 0 && current < static_cast<int>(steps->size())) show((*steps)[static_cast<std::size_t>(current)], false);
  current = engine::saturatingAdd(current, 1);
  if (current >= static_cast<int>(steps->size())) {
    // Finishing the last open part does not end the tutorial here; Update() finds allFinished()
    // true and calls endTutorial().
    finishedParts[i] = engine::saturatingAdd(finishedParts[i], 1);
    return;
  }
  show((*steps)[static_cast<std::size_t>(current)], true);
}

void tutorial::endTutorial() {
  engine::Prefs::setInt("tutorial", 1);
  // Cleared before gameOver(), so anything asking tutorialRunning() from then on gets false.
  isTutorial = false;
  // A fall during the tutorial is the run's end once the lessons are through, whichever way they
  // ended: the base was left immune until now.
  if (emergency && Base::Instance) Base::Instance->gameOver(true);
}

void tutorial::Update() {
  // Stands outside the isTutorial test, so the tip can come up with or without a tutorial. The
  // stored 1 keeps it from returning in later runs.
  if (!waveTipShown && currentWave() > kEnvironmentWave) {
    waveTipShown = true;
    show(waveTip, true);
    engine::Prefs::setInt("waveTip", 1);
  }
  if (isTutorial) {
    // Opening the evolutions screen passes one step of part 6. The flag limits that to once;
    // without it each frame with the screen open would pass another.
    if (!finished(6) && !evolutionsAdvanced_ && evolutionsScreen && evolutionsScreen->activeInHierarchy()) {
      evolutionsAdvanced_ = true;
      nextStep(6);
    }
    // The test is >= rather than ==, so the lesson still starts if the wave moved on while part 6
    // was open.
    if (!finished(7) && !enviroTutorialShown && currentWave() >= kEnvironmentWave && finished(6)) {
      enviroTutorialShown = true;
      show(evolutionsScreen, false);
      showFirstStep(environment, "the environment");
    }
    // While a part is open, the button swap and the shop tip below have to wait.
    if (!allFinished()) return;
    endTutorial();
  }
  // Undoes the button swap made in Start(). Hiding the tutorial button makes this test false, so
  // the swap happens once.
  if (tutorialExitBtn && tutorialExitBtn->activeSelf()) {
    show(tutorialExitBtn, false);
    show(normalExitBtn, true);
  }
  if (!shownShopTip && shopHidden) {
    shownShopTip = true;
    show(hideShopTip, true);
    engine::Prefs::setInt("shownShopTip", 1);
  }
}

// Opens at most one lesson per call and relies on being called again by stepCompletor at a part's
// last step. With parts 0 to 4 finished, the first call opens the evolutions, the next the
// environment, and the one after that ends the tutorial.
void tutorial::emergencyTutotrial() {
  emergency = true;
  // The advanced placing lesson is written off, as allFinished() would otherwise stay false
  // without it.
  if (!finished(5)) finishedParts[5] = 1;
  if (!finished(6)) {
    show(laboratoryScreen, false);
    evoTutorialShown = true;
    showFirstStep(evolutions, "the evolutions");
  } else if (!finished(7)) {
    show(evolutionsScreen, false);
    // Keeps Update() from opening the same lesson a second time.
    enviroTutorialShown = true;
    showFirstStep(environment, "the environment");
  } else if (allFinished()) {
    endTutorial();
  }
  // With an earlier part still open the run goes on, the base immune, until that part's end
  // finishes the tutorial (endTutorial ends the run then).
}

void tutorial::replayTutorial() {
  // Stored before the scene loads, because the tutorial's Start() there reads it to decide whether
  // to run.
  engine::Prefs::setInt("tutorial", 0);
  engine::Time::setTimeScale(1.0f);
  engine::SceneManager::loadScene(scenes::kNewRun);
}

void tutorial::completePlanetIntroduction(int planet) {
  std::string met = engine::Prefs::getString("firstTimeOnPlanet", "");
  // 0 stands for hydro and any other number for ember. A letter added twice changes nothing, since
  // Start() only asks whether it occurs.
  met += planet != 0 ? 'E' : 'H';
  engine::Prefs::setString("firstTimeOnPlanet", met);
}

void tutorial::dumpFields(engine::Json& out) const {
  out["isTutorial"] = isTutorial;
  out["curSteps"] = curSteps;
  out["finishedParts"] = finishedParts;
  out["emergency"] = emergency;
  out["disableBaseClick"] = disableBaseClick;
  out["disableTowerClick"] = disableTowerClick;
  out["waveTipShown"] = waveTipShown;
  out["shownShopTip"] = shownShopTip;
  out["evoTutorialShown"] = evoTutorialShown;
  out["enviroTutorialShown"] = enviroTutorialShown;
  std::string shown;
  // Reports the first active step in part order; the planet introductions are looked at for a name
  // only if no part has one. part(p) is dereferenced unchecked, so kParts must not exceed the
  // table in part().
  for (int p = 0; p < kParts && shown.empty(); ++p) {
    for (const auto& step : *part(p)) {
      if (step && step->activeSelf()) {
        shown = step->name();
        break;
      }
    }
  }
  for (const stepList* intro : {&ember, &hydrolith}) {
    for (const auto& step : *intro) {
      if (shown.empty() && step && step->activeSelf()) shown = step->name();
    }
  }
  out["shownStep"] = shown;
}

// --- steps ---------------------------------------------------------------------------------------

void stepCompletor::OnEnable() {
  // Without a running tutorial the step lifts nothing, blocks no clicks and fires no event.
  if (!tutorialRunning()) return;
  tutorial* t = tutorial::Instance;
  if (bringOnTop) startRoutine(lift());
  if (objToShow) startRoutine(showLater());
  if (disableTowerClick) t->disableTowerClick = true;
  if (disableBaseClick) t->disableBaseClick = true;
  if (runCustomEvent) customEvent.invoke();
}

engine::Routine stepCompletor::lift() {
  if (bringOnTopDelay > 0.0f) co_await engine::wait(bringOnTopDelay);
  // Checked after the wait, when the control may already be up. A second lift would record
  // tempParent as the old parent, and putBack() would then leave the control there.
  if (!bringOnTop || !tempParent || lifted_) co_return;
  engine::Transform* t = bringOnTop->transform();
  _parent = t->parent();
  parentPos = t->siblingIndex();
  t->setParent(tempParent, true);
  lifted_ = true;
}

engine::Routine stepCompletor::showLater() {
  co_await engine::wait(timerToShowObj);
  if (objToShow) objToShow->setActive(true);
}

void stepCompletor::putBack() {
  if (!lifted_ || !bringOnTop) return;
  engine::Transform* t = bringOnTop->transform();
  t->setParent(_parent, true);
  // Follows the move because the index refers to the old parent's children.
  t->setSiblingIndex(parentPos);
  lifted_ = false;
}

void stepCompletor::OnDisable() {
  tutorial* t = tutorial::Instance;
  // These two are hidden even when no tutorial runs; the click locks and the placement hint below
  // need a running one.
  if (objToDisable) objToDisable->setActive(false);
  if (objToDisable2) objToDisable2->setActive(false);
  if (!t || !t->isTutorial) return;
  if (enableTowerClick) t->disableTowerClick = false;
  if (enableBaseClick) t->disableBaseClick = false;
  if (setTowerPlacementAsNextStep && TowerPlacement::Instance) TowerPlacement::Instance->setTowerPlacementAsNextStep = true;
}

void stepCompletor::stepCompleted() {
  tutorial* t = tutorial::Instance;
  // A button pressed after its part has finished neither advances nor opens the linked part again.
  if (!t || !t->isTutorial || t->finished(tutorialPart)) return;
  putBack();
  // This part moves on before the link is followed, and the link is followed whether or not that
  // finished the part.
  t->nextStep(tutorialPart);
  if (activateNextTutorialPart == "firstWave") {
    t->showFirstStep(t->firstWave, "the first wave");
  } else if (activateNextTutorialPart == "firstUpgrades") {
    t->showFirstStep(t->firstUpgrades, "the first upgrades");
  } else if (activateNextTutorialPart == "firstPlacing|firstCards") {
    // The link is compared as one whole string, not as a list, so this value opens the cards and
    // leaves the placing closed.
    t->showFirstStep(t->firstCards, "the first cards");
  } else if (activateNextTutorialPart == "firstPlacing") {
    t->showFirstStep(t->firstPlacing, "the first placing");
  } else if (!activateNextTutorialPart.empty()) {
    engine::logError(engine::cat("Unknown tutorial link \"", activateNextTutorialPart, "\"; nothing follows"));
  }
  // Parts 5 to 7 are the ones emergencyTutotrial() deals with. Coming after nextStep(), the call
  // sees this part's updated count and picks the lesson that follows.
  if (t->emergency && tutorialPart > 4 && isLastStep) t->emergencyTutotrial();
}

void stepCompletor::returnObjAndDisable() {
  putBack();
  gameObject()->setActive(false);
}

void tutorialLink::openGuidebook() {
  // A scene without a guidebook has nothing to open.
  if (!guidebook) return;
  guidebook->setActive(true);
  if (pauseScreen) pauseScreen->setActive(true);
  // The run is paused while the guidebook is open, where the scene has a gameSpeedup.
  if (gameSpeedup::Instance) gameSpeedup::Instance->Pause(true);
  if (guidebookListView) guidebookListView->openScreen(articleIndex);
}

void tutorialLink::dumpFields(engine::Json& out) const { out["articleIndex"] = articleIndex; }

}  // namespace game
