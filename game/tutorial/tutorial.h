// The tutorial of the player's first battle: eight parts of steps advanced by the game's events
// and the steps' buttons, the emergency when the base falls meanwhile, and, outside it, the
// hydro and ember introductions and the one-time wave and hide-shop tips.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/ui/signal.h"

namespace engine {
class Transform;
}

namespace game {

using stepList = std::vector<engine::Ref<engine::GameObject>>;

// Lives for one battle scene.
class tutorial : public engine::Component {
 public:
  static tutorial* Instance;
  static constexpr int kParts = 8;

  // The tutorial is being played: the run is never saved.
  bool isTutorial = false;
  // Parts 0 to 7, each an ordered list of step objects.
  stepList introduction, firstCards, firstPlacing, firstWave, firstUpgrades, advancedPlacing, evolutions, environment;
  stepList ember, hydrolith;
  engine::Ref<engine::GameObject> waveTip, tutorialExitBtn, normalExitBtn, hideShopTip, evolutionsScreen,
      laboratoryScreen;
  std::array<int, kParts> curSteps{};
  // A part is finished once its counter is above 0.
  std::array<int, kParts> finishedParts{};
  bool disableBaseClick = false;
  bool disableTowerClick = false;
  bool emergency = false;
  bool shopHidden = false;
  bool waveTipShown = false;
  bool evoTutorialShown = false;
  bool enviroTutorialShown = false;
  bool shownShopTip = false;

  // The wave from which part 7 is shown and after which the wave tip comes.
  static constexpr int kEnvironmentWave = 15;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // The step list of part 0..7; null for another index.
  stepList* part(int index);
  const stepList* part(int index) const;
  bool finished(int index) const;
  bool allFinished() const;

  void nextStep(int tutorialPartIndex);
  // Shows the first step of a part or an introduction (a list without steps shows nothing).
  void showFirstStep(const stepList& steps, const char* what);
  void emergencyTutotrial();
  static void replayTutorial();
  void completePlanetIntroduction(int planet);

 private:
  void endTutorial();
  bool evolutionsAdvanced_ = false;
};

// Whether the tutorial runs in this scene.
bool tutorialRunning();
// Part `index` runs and is not finished yet.
bool tutorialPartOpen(int index);
// Advances a part when the tutorial runs.
void tutorialNextStep(int index);

// One step object of the tutorial: what it lifts over the overlay, the click locks it sets and
// clears, and the part it leads to.
class stepCompletor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bringOnTop;
  float bringOnTopDelay = 0.0f;
  engine::Transform* tempParent = nullptr;
  int parentPos = 0;
  float timerToShowObj = 0.0f;
  engine::Ref<engine::GameObject> objToShow;
  bool disableTowerClick = false;
  bool disableBaseClick = false;
  engine::Transform* _parent = nullptr;
  bool runCustomEvent = false;
  engine::ui::Signal<> customEvent;
  engine::Ref<engine::GameObject> objToDisable, objToDisable2;
  bool enableTowerClick = false;
  bool enableBaseClick = false;
  bool setTowerPlacementAsNextStep = false;
  // "", "firstPlacing|firstCards", "firstPlacing", "firstWave" or "firstUpgrades".
  std::string activateNextTutorialPart;
  int tutorialPart = 0;
  bool isLastStep = false;

  void OnEnable() override;
  void OnDisable() override;

  // The step's button.
  void stepCompleted();
  // A button that gives the lifted object back and hides the step.
  void returnObjAndDisable();

 private:
  engine::Routine lift();
  engine::Routine showLater();
  void putBack();
  bool lifted_ = false;
};

class listView;

// A button that pauses the battle and opens the guidebook at its article (the guide screen of that
// index in the list view); without a guidebook it does nothing. The pause screen under the
// guidebook is where the player resumes once the guidebook is closed.
class tutorialLink : public engine::Component {
 public:
  engine::Ref<engine::GameObject> guidebook;
  engine::Ref<engine::GameObject> pauseScreen;
  int articleIndex = 0;
  engine::Ref<listView> guidebookListView;

  void openGuidebook();
  void dumpFields(engine::Json& out) const override;
};

}  // namespace game
