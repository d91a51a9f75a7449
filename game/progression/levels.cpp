/*
 * Turns earned XP into profile levels, pays level rewards, and sells and shows frames and badges.
 * The levels screen holds working copies of the stored values: Awake and Start read them, changes
 * go back to Prefs, and the play counters have a file of their own. Start, later showings, addXp
 * and getReward all pass through calculateLevels, which climbs levels, redraws, stores the result
 * and updates the small portableLevels widget. Start must have read the stored state before that
 * method runs, because it writes the cleared marks back.
 */
#include "game/progression/levels.h"

#include <cmath>
#include <exception>

#include "engine/core/files.h"
#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/record.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/progression/saveRecords.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/languageText.h"

namespace game {

levels* levels::Instance = nullptr;
portableLevels* portableLevels::Instance = nullptr;

stats stats::of(const levels& screen) { return from(screen); }
void stats::loadToStats(levels& screen) const { copyTo(screen); }

// --- rewards -------------------------------------------------------------------------------------

namespace {

using K = rewardKind;

// Rows must stay in the order a, A, b, B up to t, T, because rewardOf uses the reward's number as
// a position: 'c' is number 5 and so row 4. In the pairs e, j, o and t the stored letter is the
// other case of the one asked for, so tests for a claim have to look for both cases.
const std::array<levelReward, 40> kRewards{{
    {'a', 'a', K::heroKeys, 3, 0},   {'A', 'A', K::badge, 0, 'f'},     {'b', 'b', K::vandix, 300, 0},
    {'B', 'B', K::frame, 0, 'e'},    {'c', 'c', K::vandix, 300, 0},    {'C', 'C', K::stars, 1, 0},
    {'d', 'd', K::heroKeys, 5, 0},   {'D', 'D', K::dailyRoll, 3, 0},   {'e', 'E', K::frame, 0, 'f'},
    {'E', 'e', K::badge, 0, 'g'},    {'f', 'f', K::vandix, 300, 0},    {'F', 'F', K::stars, 3, 0},
    {'g', 'g', K::vandix, 300, 0},   {'G', 'G', K::stars, 3, 0},       {'h', 'h', K::heroKeys, 5, 0},
    {'H', 'H', K::dailyRoll, 3, 0},  {'i', 'i', K::heroKeys, 10, 0},   {'I', 'I', K::stars, 5, 0},
    {'j', 'J', K::frame, 0, 'g'},    {'J', 'j', K::badge, 0, 'h'},     {'k', 'k', K::vandix, 500, 0},
    {'K', 'K', K::stars, 3, 0},      {'l', 'l', K::vandix, 500, 0},    {'L', 'L', K::stars, 3, 0},
    {'m', 'm', K::heroKeys, 10, 0},  {'M', 'M', K::dailyRoll, 5, 0},   {'n', 'n', K::heroKeys, 15, 0},
    {'N', 'N', K::stars, 5, 0},      {'o', 'O', K::frame, 0, 'h'},     {'O', 'o', K::badge, 0, 'i'},
    {'p', 'p', K::vandix, 800, 0},   {'P', 'P', K::stars, 5, 0},       {'q', 'q', K::vandix, 800, 0},
    {'Q', 'Q', K::stars, 5, 0},      {'r', 'r', K::heroKeys, 20, 0},   {'R', 'R', K::dailyRoll, 6, 0},
    {'s', 's', K::vandix, 2000, 0},  {'S', 'S', K::stars, 10, 0},      {'t', 'T', K::frame, 0, 'i'},
    {'T', 't', K::badge, 0, 'j'},
}};

const engine::Vec4 kClaimedColumn{68.0f / 255.0f, 189.0f / 255.0f, 50.0f / 255.0f, 1.0f};
const char* const kStatsFile = "/savedStats.json";

std::string statsPath() { return engine::Files::persistentDataPath() + kStatsFile; }

// Columns, frames and badges share this scheme: index 0 is 'a' and index 3 is 'd'. Saved strings
// hold these letters, so reordering a list changes what a player owns.
char letterOf(int index) { return static_cast<char>('a' + index); }

bool has(const std::string& s, char c) { return s.find(c) != std::string::npos; }

void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}

void setNumber(engine::ui::Text* t, int value) {
  if (t) t->setText(std::to_string(value));
}

// Takes a pointer to a member function, so callers name the sound and the test for a missing
// player stays in one place.
void play(void (audioPlayer::*sound)()) {
  if (audioPlayer::Instance) (audioPlayer::Instance->*sound)();
}

}  // namespace

const std::array<levelReward, 40>& rewardTable() { return kRewards; }

// Lower-case letters take the odd numbers and upper-case the even ones: 'a' is 1, 'A' is 2, 'b' is
// 3 and 'T' is 40. Other characters give 0, which rewardOf turns into null.
int rewardNumber(char letter) {
  if (letter >= 'a' && letter <= 't') return 2 * (letter - 'a' + 1) - 1;
  if (letter >= 'A' && letter <= 'T') return 2 * (letter - 'A' + 1);
  return 0;
}

const levelReward* rewardOf(char letter) {
  const int n = rewardNumber(letter);
  return n == 0 ? nullptr : &kRewards[static_cast<std::size_t>(n - 1)];
}

// Names the Prefs counter a reward adds to. Frames and badges have none and give null, so
// getReward must handle them before it asks for a key.
const char* rewardKey(rewardKind kind) {
  switch (kind) {
    case K::heroKeys: return "heroKeys";
    case K::vandix: return "vandix";
    case K::stars: return "stars";
    case K::dailyRoll: return "dailyRoll";
    default: return nullptr;
  }
}

// --- the profile screen --------------------------------------------------------------------------

void levels::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  for (const char* key : {"xp", "xpLevel"}) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
  }
  // From here on the members are the working values; calculateLevels writes both back.
  xp = engine::Prefs::getInt("xp");
  xpLevel = engine::Prefs::getInt("xpLevel");
}

void levels::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void levels::Start() {
  if (engine::Prefs::hasKey("clearedLevels")) {
    const std::string cleared = engine::Prefs::getString("clearedLevels");
    // One character per level, '1' for cleared. The double bound lets a stored string be shorter
    // or longer than the array; levels it does not reach keep their value.
    for (std::size_t i = 0; i < cleared.size() && i < clearedLevels.size(); ++i) clearedLevels[i] = cleared[i] == '1';
  } else {
    engine::Prefs::setString("clearedLevels", "");
  }
  for (auto [key, copy] : {std::pair{"levelRewards", &claimedRewards}, std::pair{"unlockedFrames", &unlockedFrames},
                           std::pair{"unlockedBadges", &unlockedBadges}}) {
    if (engine::Prefs::hasKey(key)) {
      *copy = engine::Prefs::getString(key);
    } else {
      engine::Prefs::setString(key, "");
    }
  }
  for (const char* key : {"selectedFrame", "selectedBadge"}) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
  }
  // Stored one higher than the index, so the default 0 becomes -1, which means nothing is
  // selected.
  selectedFrame = engine::Prefs::getInt("selectedFrame") - 1;
  selectedBadge = engine::Prefs::getInt("selectedBadge") - 1;
  if (engine::Files::exists(statsPath())) {
    loadStats();
  } else {
    saveStats();
  }
  // Frames 3 and 4 and badge 3 belong to every profile. This must follow the reading above, or the
  // stored strings would replace the letters added here.
  for (char frame : {'d', 'e'}) own(unlockedFrames, "unlockedFrames", frame);
  own(unlockedBadges, "unlockedBadges", 'd');
  updateUnlocks();
  showFrame();
  showBadge();
  // Opens the way for OnEnable, whose recalculation is held back until the stored state is in the
  // members.
  started_ = true;
  calculateLevels("Start");
}

// Recalculating before Start would write clearedLevels from an array not yet filled and so wipe
// the stored marks.
void levels::OnEnable() {
  // The first showing comes before the start has read the stored level state; the start
  // recalculates once it has.
  if (!started_) return;
  calculateLevels("OnEnable");
  updateUnlocks();
}

// Adds a letter once and stores the string at once. copy must be the member that belongs to key,
// as the whole string is written over the stored one.
void levels::own(std::string& copy, const char* key, char letter) {
  if (has(copy, letter)) return;
  copy += letter;
  engine::Prefs::setString(key, copy);
}

// xp holds what is left within the current level, not a lifetime total. With thresholds 100 and
// 200, 250 XP at level 0 pays 100, reaches level 1 with 150 and stops, since 150 is below 200. The
// caller's name serves the log alone. An empty threshold list returns before anything is drawn or
// stored.
void levels::calculateLevels(std::string_view caller) {
  if (levelsToXpValues.empty()) {
    engine::logError("levelsToXpValues array is null or empty!");
    return;
  }
  // A damaged stored level is pulled into range first, since it serves as an index below and in
  // showXp.
  xpLevel = std::clamp(xpLevel, 0, kMaxLevel);
  const int before = xpLevel;
  while (xpLevel < kMaxLevel && xpLevel < static_cast<int>(levelsToXpValues.size())) {
    const int threshold = levelsToXpValues[static_cast<std::size_t>(xpLevel)];
    engine::log(engine::cat(xp, " ", xpLevel, " ", threshold));
    // A threshold of 0 or less would hand out every level for nothing.
    if (threshold <= 0 || xp < threshold) break;
    xp -= threshold;
    clearedLevels[static_cast<std::size_t>(xpLevel)] = true;
    ++xpLevel;
  }
  if (xpLevel > before) {
    engine::log(engine::cat("XP: ", xp, ", Level: ", xpLevel, ", Called by: ", caller));
  }
  showXp();
  closeClaimedColumns();
  engine::Prefs::setInt("xp", xp);
  engine::Prefs::setInt("xpLevel", xpLevel);
  std::string cleared(clearedLevels.size(), '0');
  for (std::size_t i = 0; i < clearedLevels.size(); ++i) {
    if (clearedLevels[i]) cleared[i] = '1';
  }
  engine::Prefs::setString("clearedLevels", cleared);
  // Comes last, because the widget copies the finished xp and xpLevel from this screen.
  if (portableLevels::Instance) portableLevels::Instance->updateXp();
}

void levels::showXp() {
  const bool hasThreshold = xpLevel < static_cast<int>(levelsToXpValues.size());
  const int threshold = hasThreshold ? levelsToXpValues[static_cast<std::size_t>(xpLevel)] : 0;
  if (xpText) xpText->setText(hasThreshold ? engine::cat(xp, " / ", threshold) : std::string("MAX LEVEL"));
  if (xpSlider) {
    // The slider counts in levels, with progress as the fraction: level 2 with 50 of 200 XP stands
    // at 2.25. Past the last threshold the fraction is 0, which also avoids a division by zero.
    const float part = threshold > 0 ? static_cast<float>(xp) / static_cast<float>(threshold) : 0.0f;
    xpSlider->setValueWithoutNotify(static_cast<float>(xpLevel) + part);
  }
}

// A column counts as claimed when either case of its letter is stored, and then both its buttons
// close. The buttons lie in two runs of kLevelCount, so column i owns entries i and i +
// kLevelCount.
void levels::closeClaimedColumns() {
  const std::size_t columns = std::min({std::size_t{kLevelCount}, rewardsButtons.size() / 2, levelImg.size()});
  for (std::size_t i = 0; i < columns; ++i) {
    const char lower = letterOf(static_cast<int>(i));
    const char upper = static_cast<char>(lower - 'a' + 'A');
    if (!has(claimedRewards, lower) && !has(claimedRewards, upper)) continue;
    for (std::size_t b : {i, i + kLevelCount}) {
      if (b < rewardsButtons.size() && rewardsButtons[b]) rewardsButtons[b]->setInteractable(false);
    }
    if (levelImg[i]) levelImg[i]->setColor(kClaimedColumn);
  }
}

// Only the first character counts. Unknown letters, levels not yet reached and claimed columns are
// refused before anything changes; otherwise the claim is noted, the reward paid and the claim
// string stored.
void levels::getReward(const std::string& reward) {
  const levelReward* r = reward.empty() ? nullptr : rewardOf(reward[0]);
  if (!r) {
    engine::log(engine::cat(kRewards.size(), " ", reward));
    play(&audioPlayer::playNotEnough);
    return;
  }
  // Half the number, rounded down, is the level required: 'c' is number 5 and needs level 2, while
  // 'C' is number 6 and needs level 3.
  const int number = rewardNumber(r->letter);
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(r->letter)));
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(r->letter)));
  // A column pays once, whichever of its two rewards was taken; its closed buttons say so too.
  if (xpLevel < number / 2 || has(claimedRewards, lower) || has(claimedRewards, upper)) {
    engine::log(engine::cat(xpLevel, " ", number));
    play(&audioPlayer::playNotEnough);
    return;
  }
  play(&audioPlayer::playVictory);
  engine::log(std::to_string(number));
  claimedRewards += r->stored;
  switch (r->kind) {
    case K::frame: own(unlockedFrames, "unlockedFrames", r->item); updateUnlocks(); break;
    case K::badge: own(unlockedBadges, "unlockedBadges", r->item); updateUnlocks(); break;
    default: {
      const char* key = rewardKey(r->kind);
      engine::Prefs::setInt(key, engine::saturatingAdd(engine::Prefs::getInt(key), r->amount));
      // This currency also feeds a lifetime counter in the stats file, which has to be saved
      // separately from Prefs.
      if (r->kind == K::vandix) {
        vandixEarned = engine::saturatingAdd(vandixEarned, r->amount);
        saveStats();
      }
    }
  }
  engine::Prefs::setString("levelRewards", claimedRewards);
  // Called for its redraw: closeClaimedColumns inside it finds the letter just added and closes
  // the column.
  calculateLevels("getReward");
}

// Pays for an item and adds its letter to the owned string. The index is tested before the cost is
// read, so a button with no price is refused like one that costs too much. Callers redraw when it
// returns true.
bool levels::buy(const std::vector<int>& costs, int index, std::string& copy, const char* key) {
  if (index < 0 || index >= static_cast<int>(costs.size()) ||
      engine::Prefs::getInt("vandix") < costs[static_cast<std::size_t>(index)]) {
    play(&audioPlayer::playNotEnough);
    return false;
  }
  play(&audioPlayer::playMoney);
  // The cost is widened before it is negated, since the lowest int has no positive counterpart.
  engine::Prefs::setInt("vandix", engine::saturatingAdd(engine::Prefs::getInt("vandix"),
                                                         -static_cast<std::int64_t>(costs[static_cast<std::size_t>(index)])));
  own(copy, key, letterOf(index));
  return true;
}

// Buying does not select: showFrame redraws the frame already chosen, and updateUnlocks swaps the
// buy button for the select button.
void levels::buyFrame(int index) {
  if (!buy(framesCost, index, unlockedFrames, "unlockedFrames")) return;
  showFrame();
  updateUnlocks();
}

void levels::buyBadge(int index) {
  if (!buy(badgesCost, index, unlockedBadges, "unlockedBadges")) return;
  showBadge();
  updateUnlocks();
}

// An index of -1 clears the choice: it is stored as 0 and showFrame hides the frame.
void levels::selectFrame(int index) {
  selectedFrame = index;
  engine::Prefs::setInt("selectedFrame", index + 1);
  showFrame();
}

void levels::selectBadge(int index) {
  selectedBadge = index;
  engine::Prefs::setInt("selectedBadge", index + 1);
  showBadge();
}

void levels::showFrame() {
  show(frameObj, selectedFrame >= 0);
  // A selection beyond the sprite list still shows the object, but with the picture it had.
  if (frameImage && selectedFrame >= 0 && selectedFrame < static_cast<int>(frameSprites.size())) {
    frameImage->setSprite(frameSprites[static_cast<std::size_t>(selectedFrame)]);
  }
}

void levels::showBadge() {
  show(badgeObj, selectedBadge >= 0);
  if (selectedBadge < 0) return;
  // Colour and text are tested apart, so a badge that has one and lacks the other still shows what
  // it has.
  const auto at = static_cast<std::size_t>(selectedBadge);
  if (badgeImage && at < badgesColors.size()) badgeImage->setColor(badgesColors[at]);
  if (badgeText && at < badgesText.size()) badgeText->setText(languageText(badgesText[at]));
}

// Works in one direction: owned items lose the buy button and gain the select button, while items
// not owned keep the buttons as the scene set them. Lists of unequal length are allowed, and a
// missing select button is passed over.
void levels::updateUnlocks() {
  const auto pass = [](const std::string& owned, const std::vector<engine::GameObject*>& buys,
                       const std::vector<engine::GameObject*>& selects) {
    for (std::size_t i = 0; i < buys.size(); ++i) {
      if (!has(owned, letterOf(static_cast<int>(i)))) continue;
      show(buys[i], false);
      if (i < selects.size()) show(selects[i], true);
    }
  };
  pass(unlockedFrames, buyFrameButtons, selectFrameButtons);
  pass(unlockedBadges, buyBadgeButtons, selectBadgeButtons);
}

void levels::addXp(int amount) {
  xp = engine::saturatingAdd(xp, amount);
  // Stored here as well because calculateLevels returns without storing when it has no thresholds.
  engine::Prefs::setInt("xp", xp);
  calculateLevels("addXp");
}

// Removes the stored keys alone. The stats file and the members of a live screen stay as they are,
// and the next Awake and Start create the missing keys anew.
void levels::resetProfile() {
  for (const char* key : {"xp", "xpLevel", "selectedBadge", "selectedFrame", "clearedLevels", "levelRewards",
                          "unlockedFrames", "unlockedBadges"}) {
    engine::Prefs::deleteKey(key);
  }
}

void levels::showStats() {
  setNumber(winsText, wins);
  setNumber(losesText, loses);
  setNumber(maxWaveText, maxWave);
  if (averageWavesText) {
    // Rounded to the nearest whole wave: 17 waves over 2 games is 8.5 and shows 9. With no games
    // played the division is skipped.
    averageWavesText->setText(gamesPlayed > 0 ? std::to_string(static_cast<long long>(std::llround(
                                                    static_cast<double>(totalWaves) / gamesPlayed)))
                                              : std::string("0"));
  }
  setNumber(maxMoneyText, maxMoney);
  setNumber(totalMoneyText, totalMoney);
  setNumber(enemyKillsText, enemyKills);
  setNumber(bossKillsText, bossKills);
  setNumber(towersPlacedText, towersPlaced);
  setNumber(vandixEarnedText, vandixEarned);
  setNumber(towersSoldText, towersSold);
}

void levels::loadStats() {
  try {
    // The record begins as a copy of the present counters and goes back to the screen only when
    // the read reports ok, so a failed read leaves the counters alone.
    stats record = stats::of(*this);
    if (engine::readRecordFile(statsPath(), record) == engine::StoredFile::State::ok) {
      record.loadToStats(*this);
      showStats();
    }
  } catch (const std::exception& e) {
    engine::logError(std::string("Error loading stats: ") + e.what());
  }
}

// A failed write is logged and not passed on, so callers such as getReward carry on with the
// reward already paid.
void levels::saveStats() {
  try {
    const std::string path = statsPath();
    if (!engine::Files::write(path, engine::recordToText(stats::of(*this)))) {
      engine::logError("Error saving stats: " + path + " could not be written");
      return;
    }
    engine::log("Stats saved to: " + path);
  } catch (const std::exception& e) {
    engine::logError(std::string("Error saving stats: ") + e.what());
  }
}

void levels::dumpFields(engine::Json& out) const {
  out["xp"] = xp;
  out["xpLevel"] = xpLevel;
  out["clearedLevels"] = clearedLevels;
  out["claimedRewards"] = claimedRewards;
  out["unlockedFrames"] = unlockedFrames;
  out["unlockedBadges"] = unlockedBadges;
  out["selectedFrame"] = selectedFrame;
  out["selectedBadge"] = selectedBadge;
  out["levelsToXpValues"] = levelsToXpValues;
  engine::Json counters = engine::recordToJson(stats::of(*this));
  // The counters are put beside the other fields, not nested, so one named like a field above
  // would replace it.
  for (auto& [name, value] : counters.items()) out[name] = value;
}

// --- the widget ----------------------------------------------------------------------------------

void portableLevels::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void portableLevels::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void portableLevels::Start() { startRoutine(wakeScreen()); }

engine::Routine portableLevels::wakeScreen() {
  // The profile screen's own start reads the level state; it runs while the screen is shown.
  show(playerScreen, true);
  // Half a second leaves the screen time to run its start. Hiding it afterwards does not clear
  // levels::Instance, which falls in OnDestroy, so updateXp still has its source.
  co_await engine::wait(0.5);
  show(playerScreen, false);
}

// Copies the profile screen's values instead of reading Prefs, and does nothing while no such
// screen exists. calculateLevels calls it after each recalculation.
void portableLevels::updateXp() {
  const levels* screen = levels::Instance;
  if (!screen) return;
  xp = screen->xp;
  xpLevel = screen->xpLevel;
  levelsToXpValues = screen->levelsToXpValues;
  const bool hasThreshold = xpLevel >= 0 && xpLevel < static_cast<int>(levelsToXpValues.size());
  const int threshold = hasThreshold ? levelsToXpValues[static_cast<std::size_t>(xpLevel)] : 0;
  // This slider runs in percent, unlike the profile screen's, which counts levels: 150 of 200 XP
  // gives 75. Without a further threshold it stands full.
  if (xpSlider) xpSlider->setValueWithoutNotify(threshold > 0 ? static_cast<float>(xp) / threshold * 100.0f : 100.0f);
  if (xpText) xpText->setText(engine::cat(xp, " / ", threshold));
  if (levelImg && xpLevel >= 0 && xpLevel < static_cast<int>(levelSprites.size())) {
    levelImg->setSprite(levelSprites[static_cast<std::size_t>(xpLevel)]);
  }
  if (levelText) levelText->setText(std::to_string(xpLevel));
}

// Logs the stored values, not the widget's copies, so a difference between the two can be seen.
void portableLevels::printPrefs() const {
  engine::log(engine::cat(engine::Prefs::getInt("xp"), " ", engine::Prefs::getInt("xpLevel")));
  engine::log(engine::Prefs::getString("clearedLevels"));
}

void portableLevels::dumpFields(engine::Json& out) const {
  out["xp"] = xp;
  out["xpLevel"] = xpLevel;
  out["slider"] = xpSlider ? xpSlider->value() : 0.0f;
}

}  // namespace game
