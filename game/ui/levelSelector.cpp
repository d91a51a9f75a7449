/*
 * Runs the level selection scene and carries its state across scenes through preferences and the
 * progress file. Start() restores the modifiers, then the completed points, and only then counts
 * them for the achievement. Picking a point stores its planet, which decides the base rewards; the
 * active modifiers multiply them, and loadScene() hands the result to the run. A win comes back as
 * the "win" preference, which loadLevels() turns into a completed point by the index stored when
 * the run was started. That index is a position in the levels list, as are the entries of the
 * progress file, so reordering the list shifts both.
 */
#include "game/ui/levelSelector.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/record.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/ui/uiAnimation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "game/progression/achievementsReady.h"
#include "game/ui/sceneRouting.h"
#include "game/ui/singleLevel.h"

namespace game {

levelSelector* levelSelector::instance = nullptr;

namespace {

// The run save's block file: while it exists a run can be continued.
const char* const kRunSaveFile = "/savedLevel.json";
// Height and depth are the same for every planet's stop; only x comes from the scene.
constexpr float kStopHeight = 6.0f;
constexpr float kStopDepth = 100.0f;
constexpr float kJumpHeight = 1.0f;
constexpr double kJumpSeconds = 1.0;
constexpr double kPanelSeconds = 0.3;

bool runSaved() { return engine::Files::exists(engine::Files::persistentDataPath() + kRunSaveFile); }

void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}

void setNumber(engine::ui::Text* text, int value) {
  if (text) text->setText(std::to_string(value));
}

// Multiplies in 64 bits and clamps, since an int overflow would be undefined: 1,500,000,000 times
// 2 gives 2,147,483,647.
int times(int amount, int factor) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{amount} * factor, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

lvl::lvl(const singleLevel& point) : isCompleted(point.isCompleted) {}

Levels::Levels(const std::vector<engine::GameObject*>& points) {
  levels.reserve(points.size());
  for (engine::GameObject* go : points) {
    const singleLevel* p = go ? go->getComponent<singleLevel>() : nullptr;
    // A missing object or component still gets an entry, not completed, so that entry i keeps
    // belonging to point i.
    levels.push_back(p ? lvl(*p) : lvl());
  }
}

std::string levelProgressPath() { return engine::Files::persistentDataPath() + "/savedLevels.json"; }

void levelSelector::Awake() {
  instance = this;
  engine::world().registerManager(this);
}

void levelSelector::OnDestroy() {
  // Cleared only while it still names this object, so a selector that has since taken over in
  // Awake() stays reachable.
  if (instance == this) instance = nullptr;
}

void levelSelector::OnApplicationQuit() { saveLevels(); }

// Gives null for an index past the end, an unset object or one without the component, so callers
// test the result instead of the index.
singleLevel* levelSelector::point(std::size_t index) const {
  return index < levels.size() && levels[index] ? levels[index]->getComponent<singleLevel>() : nullptr;
}

void levelSelector::Start() {
  for (const char* key : {"hardcore", "inflation", "doubleSided"}) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
  }
  for (int i = 0; i < kPlanets; ++i) {
    // Whatever planetPos held before is replaced here, so a stop is moved by changing xCords.
    planetPos[static_cast<std::size_t>(i)] = {static_cast<float>(xCords[static_cast<std::size_t>(i)]), kStopHeight,
                                              kStopDepth};
  }
  const std::pair<engine::ui::Switch*, bool*> modifiers[] = {
      {hardcoreToggle, &debuff}, {inflationToggle, &inflation}, {doubleSidedToggle, &doubleSided}};
  // Same order as the modifiers above: the shared index ties each key to its switch and flag.
  const char* const keys[] = {"hardcore", "inflation", "doubleSided"};
  for (std::size_t i = 0; i < 3; ++i) {
    const bool on = engine::Prefs::getInt(keys[i]) == 1;
    // A missing switch does not turn its modifier off: a stored 1 still sets the flag and counts.
    if (modifiers[i].first) modifiers[i].first->setIsOnWithoutNotify(on);
    if (on) {
      *modifiers[i].second = true;
      ++modifiersCount;
    }
  }
  if (!engine::Prefs::hasKey("win")) engine::Prefs::setInt("win", 0);
  // Must come before checkAch(), which counts the completed flags that this call restores.
  loadLevels();
  if (runSaved()) show(continueButton, true);
  setNumber(vandixCount, engine::Prefs::getInt("vandix"));
  checkAch();
}

// --- level progress ------------------------------------------------------------------------------

void levelSelector::loadLevels() {
  engine::log("loading levels...");
  const std::string path = levelProgressPath();
  const engine::StoredFile file = engine::Files::readStored(path);
  if (file.state == engine::StoredFile::State::missing) {
    // With no file yet, the points as the scene has them become the first one.
    saveLevels();
    return;
  }
  std::string problem;
  if (file.state == engine::StoredFile::State::damaged) {
    problem = path + " could not be read";
  } else {
    engine::JsonValue json;
    // The file is read into a separate record, and no point is touched until all checks have
    // passed, so a bad file is never half applied.
    Levels record;
    if (engine::parseJsonObject(file.text, json, problem)) {
      const engine::ReadResult read = engine::recordFromJson(json, record);
      if (!read.errors.empty()) problem = read.errors.front();
    }
    // Only a surplus is refused. With 12 points and 10 entries, points 0 to 9 are restored and the
    // last two keep their scene state.
    if (problem.empty() && record.levels.size() > levels.size()) {
      problem = engine::cat("the file holds ", record.levels.size(), " levels and the selector ", levels.size());
    }
    if (problem.empty()) {
      for (std::size_t i = 0; i < record.levels.size(); ++i) {
        singleLevel* p = point(i);
        if (!p) continue;
        p->isCompleted = record.levels[i].isCompleted;
        if (p->isCompleted) p->completedLevel();
      }
    } else {
      // Kept beside the rewritten file, so that nothing is lost unseen.
      engine::Files::setAside(path, problem);
    }
  }
  if (!problem.empty()) {
    engine::logError("Error loading levels: " + problem);
    // Replaces the unusable file with the points' present state; for a file that was read but
    // refused, setAside() has to come first.
    saveLevels();
  }

  if (engine::Prefs::getInt("win") != 1) return;
  // The win is used up before its level is checked, so a bad index is reported once and not on
  // every later visit.
  engine::Prefs::setInt("win", 0);
  const int won = engine::Prefs::getInt(std::string(handOver::kSelectedLevel));
  singleLevel* p = won >= 0 ? point(static_cast<std::size_t>(won)) : nullptr;
  if (!p) {
    engine::logError(engine::cat("The won level ", won, " is not one of the ", levels.size(),
                                 " level points; no level is marked completed"));
    return;
  }
  p->isCompleted = true;
  p->completedLevel();
  // Saved at once: the "win" preference is already cleared, so until this write only memory holds
  // the completion.
  saveLevels();
}

void levelSelector::saveLevels() {
  const std::string path = levelProgressPath();
  // The file is always rebuilt whole from the points, so a change to a point's flag is all that a
  // save needs.
  const std::string text = engine::recordToText(Levels(levels));
  engine::log("Levels saved to: " + path);
  engine::Files::write(path, text);
}

void levelSelector::checkAch() {
  // Counting starts from zero each time, so the method can be called again after a point changes.
  completedLevelsLunar = completedLevelsEmber = completedLevelsHydro = 0;
  totalLevelsLunar = totalLevelsEmber = totalLevelsHydro = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const singleLevel* p = point(i);
    if (!p) continue;
    const int done = p->isCompleted ? 1 : 0;
    // The three flags are tested independently: a point with two of them set counts towards both
    // totals.
    if (p->lunar) {
      ++totalLevelsLunar;
      completedLevelsLunar += done;
    }
    if (p->emebr) {
      ++totalLevelsEmber;
      completedLevelsEmber += done;
    }
    if (p->hydro) {
      ++totalLevelsHydro;
      completedLevelsHydro += done;
    }
  }
  // One finished group is enough. The test for a total above 0 keeps a group without points, 0 of
  // 0, from passing as finished.
  const bool planetDone = (totalLevelsLunar > 0 && completedLevelsLunar == totalLevelsLunar) ||
                          (totalLevelsEmber > 0 && completedLevelsEmber == totalLevelsEmber) ||
                          (totalLevelsHydro > 0 && completedLevelsHydro == totalLevelsHydro);
  if (planetDone) markAchievementReady("t");
}

// --- rewards and modifiers -----------------------------------------------------------------------

int levelSelector::rewardsPlanet() const {
  const int planet = engine::Prefs::getInt(std::string(handOver::kSelectedPlanet), curPlanet);
  // A stored planet outside 0..2 gives way to the current one, itself clamped, so the result can
  // always index the reward arrays.
  return planet >= 0 && planet < kPlanets ? planet : std::clamp(curPlanet, 0, kPlanets - 1);
}

std::array<int, 4> levelSelector::previewRewards() const {
  const auto p = static_cast<std::size_t>(rewardsPlanet());
  // Each modifier adds one more base reward: an amount of 25 pays 25 with none, 75 with two and
  // 100 with all three.
  const int factor = modifiersCount + 1;
  return {times(lunarRewards[p], factor), times(emberRewards[p], factor), times(hydroRewards[p], factor),
          times(vandixRewards, factor)};
}

void levelSelector::showLevelInfo() {
  // Stored before rewardsPlanet() reads it back. Switching planets does not write it, so the
  // preview keeps to the planet picked last until this runs again.
  engine::Prefs::setInt(std::string(handOver::kSelectedPlanet), curPlanet);
  const auto p = static_cast<std::size_t>(rewardsPlanet());
  // These base amounts are provisional: updateRewards() at the end of this call writes the
  // multiplied ones over them.
  setNumber(lunarRewardsText, lunarRewards[p]);
  setNumber(emberRewardsText, emberRewards[p]);
  setNumber(hydroRewardsText, hydroRewards[p]);
  setNumber(vandixRewardsText, vandixRewards);
  show(levelInfoPanel, true);
  moveLevelInfoPanel(true);
  showOnlyPlanetName();
  updateRewards();
}

void levelSelector::updateRewards() {
  const std::array<int, 4> r = previewRewards();
  setNumber(lunarRewardsText, r[0]);
  setNumber(emberRewardsText, r[1]);
  setNumber(hydroRewardsText, r[2]);
  setNumber(vandixRewardsText, r[3]);
}

// `state` refers to one of the three flags and must be assigned before they are counted. The key
// is the one Start() reads, so the choice is restored on the next visit.
void levelSelector::modifierSwitched(bool& state, const char* key, bool enable) {
  state = enable;
  // Counted from the three states, so a repeated report cannot count one switch twice.
  modifiersCount = (debuff ? 1 : 0) + (inflation ? 1 : 0) + (doubleSided ? 1 : 0);
  engine::Prefs::setInt(key, enable ? 1 : 0);
  updateRewards();
}

void levelSelector::hardcoreMode(bool enable) { modifierSwitched(debuff, "hardcore", enable); }
void levelSelector::inflationMode(bool enable) { modifierSwitched(inflation, "inflation", enable); }
void levelSelector::doubleSidedMode(bool enable) { modifierSwitched(doubleSided, "doubleSided", enable); }

// --- starting a run ------------------------------------------------------------------------------

void levelSelector::storeSelectedLevel() {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const singleLevel* p = point(i);
    // The loop runs on, so of several selected points the highest index is stored; with none
    // selected the earlier value stays.
    if (p && p->isSelected) engine::Prefs::setInt(std::string(handOver::kSelectedLevel), static_cast<int>(i));
  }
}

void levelSelector::startLevel() {
  // With a saved run, nothing is stored or loaded yet; the screen shown here asks first, and
  // forceStartLevel() starts regardless of the save.
  if (runSaved()) {
    show(existingSaveScreen, true);
    return;
  }
  storeSelectedLevel();
  loadScene();
}

void levelSelector::forceStartLevel() {
  // As the start button does: a win of this run must mark this run's point.
  storeSelectedLevel();
  const int vandix = engine::Prefs::getInt("vandix");
  // A balance of 60 drops to 10, while one of 30 is left alone and the run starts all the same.
  if (vandix >= kStartAnywayPrice) engine::Prefs::setInt("vandix", vandix - kStartAnywayPrice);
  loadScene();
}

void levelSelector::loadScene() {
  const std::array<int, 4> r = previewRewards();
  // The amounts already include the modifier factor: base rewards of 10, 5, 0 and 2 with one
  // modifier are stored as "20/10/0/4".
  engine::Prefs::setString(std::string(handOver::kRewards), engine::cat(r[0], "/", r[1], "/", r[2], "/", r[3]));
  engine::Prefs::setInt(std::string(handOver::kHardcore), debuff ? 1 : 0);
  engine::Prefs::setInt(std::string(handOver::kInflation), inflation ? 1 : 0);
  engine::Prefs::setInt(std::string(handOver::kDoubleSided), doubleSided ? 1 : 0);
  engine::world().loadScene(scenes::kNewRun);
}

void levelSelector::continueGame() { engine::world().loadScene(scenes::kContinuedRun); }

// --- planets and the info panel ------------------------------------------------------------------

void levelSelector::switchPlanet(bool left) {
  // At either end the planet stays and no jump starts, but the arrows and title below are still
  // brought in line with curPlanet.
  if (left && curPlanet > 0) {
    --curPlanet;
    switchingAnimation(curPlanet);
  } else if (!left && curPlanet < kPlanets - 1) {
    ++curPlanet;
    switchingAnimation(curPlanet);
  }
  show(planetSwitchingButtons[0], curPlanet != 0);
  show(planetSwitchingButtons[1], curPlanet != kPlanets - 1);
  showOnlyPlanetName();
}

void levelSelector::showOnlyPlanetName() {
  for (int i = 0; i < kPlanets; ++i) show(planetName[static_cast<std::size_t>(i)], i == curPlanet);
}

void levelSelector::switchingAnimation(int planet) {
  if (planet < 0 || planet >= kPlanets) return;
  // It is the selector's own transform that travels to the stop, in one jump.
  engine::tween::jump(transform(), planetPos[static_cast<std::size_t>(planet)], kJumpHeight, 1, kJumpSeconds);
}

// Inside this method the parameter hides the helper show(), so the helper cannot be called here by
// its plain name.
void levelSelector::moveLevelInfoPanel(bool show) {
  engine::GameObject* target = show ? movePoint : hidePoint;
  if (!levelInfoPanel) return;
  // A panel with its own easing goes by it.
  if (auto* right = levelInfoPanel->getComponent<RightPanelAnimation>()) {
    if (show) {
      right->openPanel();
    } else {
      right->closePanel();
    }
    return;
  }
  // Without its target object the panel stays where it is.
  if (!target) return;
  engine::ui::RectTransform* panel = engine::ui::rectOf(levelInfoPanel);
  // The end position is read once, so moving the target during the slide does not redirect it.
  // Closing this way only moves the panel; its object stays active.
  const engine::Vec2 end = engine::ui::rectOf(target)->anchoredPosition();
  engine::tween::to<engine::Vec2>(
      levelInfoPanel, [panel] { return panel->anchoredPosition(); },
      [panel](engine::Vec2 p) { panel->setAnchoredPosition(p); }, end, kPanelSeconds)
      .setEase(engine::Ease::inOutQuad)
      .setUnscaled();
}

void levelSelector::dumpFields(engine::Json& out) const {
  out["curPlanet"] = curPlanet;
  out["modifiersCount"] = modifiersCount;
  out["debuff"] = debuff;
  out["inflation"] = inflation;
  out["doubleSided"] = doubleSided;
  out["completedLevelsLunar"] = completedLevelsLunar;
  out["completedLevelsEmber"] = completedLevelsEmber;
  out["completedLevelsHydro"] = completedLevelsHydro;
  out["totalLevelsLunar"] = totalLevelsLunar;
  out["totalLevelsEmber"] = totalLevelsEmber;
  out["totalLevelsHydro"] = totalLevelsHydro;
  // Lists every selected index, which shows when more than one point is selected and
  // storeSelectedLevel() would keep just the last.
  engine::Json selected = engine::Json::array();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (const singleLevel* p = point(i); p && p->isSelected) selected.push_back(i);
  }
  out["selected"] = std::move(selected);
}

}  // namespace game
