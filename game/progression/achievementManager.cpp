/*
 * Shows each achievement's state and pays its rewards, working from two preference strings of
 * letters. An earned letter is appended to the ready string and, when claimed, also to the claimed
 * string; claiming does not remove it from the first. Tiles derive their state from these strings
 * whenever the screen is enabled, so no state is stored in the tiles. At start the manager creates
 * missing strings, grants the final letter if it is due, reports the ready letters on Android and
 * then hides its own object.
 */
#include "game/progression/achievementManager.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/platform/gameService.h"
#include "engine/ui/graphic.h"
#include "game/progression/achievementsReady.h"
#include "game/ui/localization.h"

namespace game {
namespace {

bool holds(std::string_view key, char letter) {
  return engine::Prefs::getString(key).find(letter) != std::string::npos;
}

// Zero and negative amounts are ignored, so a reward left at 0 writes nothing. The sum saturates,
// so a very large balance stays at the limit instead of wrapping round.
void addTo(std::string_view key, int amount) {
  if (amount > 0) engine::Prefs::setInt(key, engine::saturatingAdd(engine::Prefs::getInt(key), amount));
}

// Appends without looking for a duplicate; callers that need a letter to stay single must check
// first, as claim and checkAch do.
void appendLetter(std::string_view key, std::string_view letter) {
  engine::Prefs::setString(key, engine::Prefs::getString(key) + std::string(letter));
}

// The profile string and letter a special reward appends to; a null key for none.
std::pair<const char*, const char*> special(std::string_view reward) {
  struct Entry {
    std::string_view reward;
    const char* key;
    const char* letter;
  };
  static const Entry kSpecials[] = {
      {"frame_kill", "unlockedFrames", "j"},     {"frame_win", "unlockedFrames", "k"},
      {"frame_tower", "unlockedFrames", "l"},    {"frame_wave", "unlockedFrames", "m"},
      {"badge_dangit", "unlockedBadges", "k"},   {"badge_unouchable", "unlockedBadges", "l"},
      {"badge_yeeter", "unlockedBadges", "m"},   {"badge_gambler", "unlockedBadges", "n"},
  };
  for (const Entry& e : kSpecials) {
    if (e.reward == reward) return {e.key, e.letter};
  }
  // Any reward name outside the table, such as the default "none", ends here, and the null key
  // tells claim to append nothing.
  return {nullptr, nullptr};
}

void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// --- achievementTile -------------------------------------------------------------------------------

void achievementTile::setupVisuals(engine::ui::SpriteRef sprite, const std::string& titleTextEn,
                                   const std::string& titleTextSK, const std::string& titleTextCz,
                                   const std::string& titleTextRu, const std::string& descriptionTextEn,
                                   const std::string& descriptionTextSK, const std::string& descriptionTextCz,
                                   const std::string& descriptionTextRu, int needed) {
  if (icon) icon->setSprite(std::move(sprite));
  if (title) title->setText(titleTextEn);
  if (description) description->setText(descriptionTextEn);
  if (localizationScriptTitle) localizationScriptTitle->recieveTranslation(titleTextSK, titleTextCz, titleTextRu);
  if (localizationScriptDescription) {
    localizationScriptDescription->recieveTranslation(descriptionTextSK, descriptionTextCz, descriptionTextRu);
  }
  // The goal line never counts progress: it names the goal only.
  goalText_ = engine::cat("0 / ", needed);
  if (neededAmount) neededAmount->setText(goalText_);
  // The tile is left looking locked whatever its real state, so loadData has to run afterwards for
  // an earned or claimed letter to show properly.
  show(neededAmountObj, true);
  show(claimBtnObj, false);
  show(claimedObj, false);
}

const char* achievementTile::state() const {
  if (id.empty()) return "locked";
  // Claimed is tested before ready because a claimed letter remains in the ready string; the other
  // order would offer the reward again. Only the first character of `id` counts.
  if (holds(kAchievementsClaimed, id[0])) return "claimed";
  if (holds(kAchievementsReady, id[0])) return "ready";
  return "locked";
}

void achievementTile::loadData() {
  const std::string_view s = state();
  show(neededAmountObj, s == "locked");
  show(claimBtnObj, s == "ready");
  show(claimedObj, s == "claimed");
}

void achievementTile::claim() {
  // This check is what limits the payout to one: after the letter is appended below, state() gives
  // "claimed" and a second call stops here. The string_view makes it compare text and not
  // pointers.
  if (std::string_view(state()) != "ready") return;
  addTo("vandix", vandix);
  addTo("lunarium", lunariums);
  addTo("emberstone", embers);
  addTo("hydrolith", hydros);
  addTo("stars", stars);
  addTo("heroKeys", keys);
  // A frame or badge owned already is appended again, as every other grant of them does.
  const auto [key, letter] = special(specialReward);
  if (key) appendLetter(key, letter);
  appendLetter(kAchievementsClaimed, id.substr(0, 1));
  show(claimBtnObj, false);
  show(neededAmountObj, false);
  show(claimedObj, true);
}

void achievementTile::dumpFields(engine::Json& out) const {
  out["id"] = id;
  out["state"] = state();
  out["rewards"] = {{"vandix", vandix}, {"lunariums", lunariums}, {"embers", embers},
                    {"hydros", hydros}, {"stars", stars},         {"keys", keys}};
  out["specialReward"] = specialReward;
}

// --- achievementManager ----------------------------------------------------------------------------

achievementManager* achievementManager::Instance = nullptr;

void achievementManager::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void achievementManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The steps run as a routine because the object has to stay active for a moment before it is
// hidden.
void achievementManager::Start() { startRoutine(startSteps()); }

engine::Routine achievementManager::startSteps() {
  for (std::string_view key : {kAchievementsClaimed, kAchievementsReady}) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setString(key, "");
  }
  // Has to come before report(), which reads the ready string: a "u" granted now is then reported
  // in the same start.
  checkAch();
  report();
  co_await engine::wait(0.1);
  // The screen hides itself once the start work is done. Each later activation runs OnEnable,
  // which refreshes the tiles.
  gameObject()->setActive(false);
}

void achievementManager::OnEnable() {
  for (achievementTile* tile : tiles) {
    if (tile) tile->loadData();
  }
}

// Marks the letter only. It neither refreshes the tiles nor tests whether "u" is now due; that
// takes a call to checkAch.
void achievementManager::giveAchievement(std::string_view id) { markAchievementReady(id); }

void achievementManager::checkAch() {
  // Starts from the nineteen letters before "u" and strikes out each one found in the ready
  // string. With "abc" ready, sixteen remain and nothing is granted; an empty rest means all are
  // earned. Order and repeats in the string do not matter.
  std::string left(kAchievementLetters.substr(0, kAchievementLetters.size() - 1));
  for (char c : engine::Prefs::getString(kAchievementsReady)) std::erase(left, c);
  if (left.empty() && !holds(kAchievementsReady, 'u')) appendLetter(kAchievementsReady, "u");
}

// The sprite, text and amount lists run parallel to `tiles` by index. A list that is too short
// gives an empty text, a null sprite or a goal of 0 instead of an access out of range.
void achievementManager::setupTiles() {
  auto at = [](const std::vector<std::string>& list, std::size_t i) -> const std::string& {
    // Static because the lambda returns a reference, which must outlive the call.
    static const std::string kNone;
    return i < list.size() ? list[i] : kNone;
  };
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i]) continue;
    tiles[i]->setupVisuals(i < iconSprites.size() ? iconSprites[i] : nullptr, at(titlesEn, i), at(titlesSk, i),
                           at(titlesCz, i), at(titlesRu, i), at(descriptionsEn, i), at(descriptionsSk, i),
                           at(descriptionsCz, i), at(descriptionsRu, i), i < neededAmounts.size() ? neededAmounts[i] : 0);
  }
}

void achievementManager::report() {
  if (!engine::Platform::isAndroid()) return;
  std::vector<std::string> ids;
  // Claimed letters are still in this string, so they are sent again at each start. A letter with
  // no entry in `gameServiceIds` is skipped.
  for (char c : engine::Prefs::getString(kAchievementsReady)) {
    for (const auto& [letter, serviceId] : gameServiceIds) {
      if (letter == c) ids.push_back(serviceId);
    }
  }
  if (ids.empty()) return;
  // Counted apart from the screen, which may be gone when a late report completes.
  auto left = std::make_shared<int>(static_cast<int>(ids.size()));
  for (const std::string& serviceId : ids) {
    // Whether the service took it or not, its screen comes up once everything was sent.
    engine::GameServices::service().reportProgress(serviceId, 100.0, [left](bool) {
      // The counter holds the full number before the first report goes out, so even a callback
      // that runs at once cannot reach zero early. With three ids it goes 2, 1, 0, and only the
      // last opens the screen.
      if (--*left == 0) engine::GameServices::service().showAchievements();
    });
  }
}

void achievementManager::dumpFields(engine::Json& out) const {
  engine::Json list = engine::Json::array();
  for (const achievementTile* tile : tiles) {
    // Empty entries are skipped, so a position in the dumped list can differ from the tile's
    // index; the tile's "id" identifies it.
    if (!tile) continue;
    engine::Json t;
    tile->dumpFields(t);
    list.push_back(std::move(t));
  }
  out["tiles"] = std::move(list);
  engine::Json service;
  engine::GameServices::service().dump(service);
  out["gameService"] = std::move(service);
}

}  // namespace game
