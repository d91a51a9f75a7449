/*
 * Turns direct changes of the shared balance into one gain or spending per frame by comparing
 * `money` with `savedMoney`, the balance of the last check. A gain passes through the debuff, the
 * statistics and the popup, while a spending only moves the mark. The labels are refreshed
 * afterwards.
 */
#include "game/run/playerStats.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/progression/savingSystem.h"
#include "game/run/debuffs.h"
#include "game/ui/audioPlayer.h"

namespace game {

int playerStats::money = 0;
int playerStats::vandix = 0;
int playerStats::savedMoney = 0;

namespace {

constexpr double kPopupSeconds = 2.0;

}  // namespace

// Both values must move together, since checkMoney takes any difference between them for a gain or
// a spending.
void playerStats::restoreMoney(int amount) {
  money = amount;
  savedMoney = amount;
}

void playerStats::Awake() { engine::world().registerManager(this); }

void playerStats::Start() {
  for (const char* key : {"vandix", "lunarium", "emberstone", "hydrolith"}) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 0);
  }
  vandix = engine::Prefs::getInt("vandix");
  if (!levelForLoading) restoreMoney(startingMoney);
  showTexts();
}

void playerStats::LateUpdate() {
  // Runs before the texts, so the label shows the balance after debuff 0 has taken its part.
  checkMoney();
  showTexts();
}

void playerStats::checkMoney() {
  // Only the frame's net change counts: 50 spent and 30 earned in one frame is a spending of 20,
  // with no popup.
  if (money < savedMoney) {
    savedMoney = money;
    return;
  }
  if (money == savedMoney) return;
  // Several changes within one frame arrive here as one gain.
  const std::int64_t gain = static_cast<std::int64_t>(money) - savedMoney;
  if (debuffs::isDrawn(0)) {
    // The player keeps the larger half of an odd gain.
    money -= static_cast<int>(gain / 2);
  }
  // Measured again after the halving: from 200 to 305 the gain is 105, debuff 0 takes 52, and 53
  // is counted and shown.
  const std::int64_t kept = static_cast<std::int64_t>(money) - savedMoney;
  if (savingSystem* stats = savingSystem::Instance) {
    stats->totalMoney = engine::saturatingAdd(stats->totalMoney, kept);
    stats->maxMoney = std::max(stats->maxMoney, money);
  }
  savedMoney = money;
  showGain(static_cast<int>(std::min<std::int64_t>(kept, INT_MAX)));
}

void playerStats::showGain(int gain) {
  if (moneyAddText) moneyAddText->setText(engine::cat("+", gain));
  if (audioPlayer::Instance) audioPlayer::Instance->playMoney();
  if (moneyAdd) moneyAdd->setActive(true);
  // A new gain shows afresh: the last one's fade and hiding are dropped.
  cancelInvoke("hideGain");
  if (engine::ui::CanvasGroup* group = fadingCanvasGroup) {
    engine::tween::kill(group);
    group->setAlpha(1.0f);
    engine::tween::fade(
        group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f, kPopupSeconds)
        .setEase(engine::Ease::linear);
  }
  invoke("hideGain", kPopupSeconds, [this] { hideGain(); });
}

void playerStats::hideGain() {
  if (fadingCanvasGroup) {
    // The fade ends in this same frame; left alive it would put the group back at 0.
    engine::tween::kill(fadingCanvasGroup);
    fadingCanvasGroup->setAlpha(1.0f);
  }
  if (moneyAdd) moneyAdd->setActive(false);
}

void playerStats::showTexts() {
  // Rewrites a label only when its number has changed; the INT_MIN start values make the first
  // call fill both.
  if (moneyText && money != shownMoney_) {
    moneyText->setText(std::to_string(money));
    shownMoney_ = money;
  }
  // Reads the preference, not the static `vandix`, which keeps the value from the start and would
  // miss a paid revival.
  const int prefVandix = engine::Prefs::getInt("vandix");
  if (vandixText && prefVandix != shownVandix_) {
    vandixText->setText(std::to_string(prefVandix));
    shownVandix_ = prefVandix;
  }
}

void playerStats::dumpFields(engine::Json& out) const { out["money"] = money; }

}  // namespace game
