/*
 * Sells environment upgrades for Research Points and keeps the panel in step with what was bought.
 * A purchase paid in points compares its price with RP, is refused through notEnoughRP or pays,
 * applies its effect, and calls upgradesSetup to redraw the panel from the stored levels and
 * flags. Suppression works by shrinking the step ranges in the shared enviroment. Start discounts
 * the prices before the first redraw, and a frame later a continued run has its levels applied
 * again by reestablish.
 */
#include "game/environment/laboratory.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/environment/enviroment.h"
#include "game/placement/TowerPlacement.h"
#include "game/progression/enhancementCodes.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "game/run/playerStats.h"
#include "game/shop/Shop.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/notification.h"

namespace game {
namespace {

constexpr std::int32_t kProtectionPrice = 10;
// A draw of 0..99 at most this is a success.
constexpr int kProtectionSuccess = 20;
// Run money for the first bought point; buyRP multiplies it by RPbought.
constexpr int kRPMoney = 50;
constexpr engine::Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

audioPlayer* sounds() { return audioPlayer::Instance; }

// A null object is skipped, so a panel may lack some of its parts.
void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}

void notify(const std::vector<std::string>& message) {
  if (notification::Instance && !message.empty()) notification::Instance->show(message);
}

void interactable(engine::GameObject* go, bool on) {
  if (!go) return;
  if (auto* b = go->getComponentInChildren<engine::ui::Button>(true)) b->setInteractable(on);
}

// A missing object counts as not shown, so a lock that does not exist leaves its button usable.
bool shown(const engine::GameObject* go) { return go && go->activeSelf(); }

void setText(engine::ui::Text* text, std::int64_t value) {
  if (text) text->setText(std::to_string(value));
}

}  // namespace

laboratory* laboratory::Instance = nullptr;

void laboratory::Awake() {
  Instance = this;
  engine::world().registerManager(this);
  _base = Base::Instance;
}

void laboratory::OnDestroy() {
  // Clears the pointer only while it is still this object's, so a laboratory that has since taken
  // over stays reachable.
  if (Instance == this) Instance = nullptr;
}

// Each discount truncates and then keeps at least 1, so no price becomes free. With both, 8 goes
// to 6.4, cut to 6, then to 3; a price of 1 stays 1.
std::int32_t laboratory::discounted(std::int32_t price, bool b1, bool baseKind1) {
  if (b1) price = std::max(1, static_cast<std::int32_t>(static_cast<double>(price) * 0.8));
  if (baseKind1) price = std::max(1, static_cast<std::int32_t>(static_cast<double>(price) * 0.5));
  return price;
}

void laboratory::Start() {
  // Base may not have set its Instance yet when Awake ran, so it is looked up again before the
  // prices need its kind.
  if (!_base) _base = Base::Instance;
  applyStartPrices();
  upgradesSetup();
  startRoutine(afterStart());
}

// Overwrites the price arrays in place, so it must run just once per laboratory: a second run
// would discount the discounted prices.
void laboratory::applyStartPrices() {
  const bool b1 = ownsEnhancement("/B1");
  // The labels follow the run's base kind like the prices: a continued run's base is the one it
  // was saved with.
  const bool baseKind1 = _base && _base->baseIndex == 1;
  for (std::int32_t& p : radSupCost) p = discounted(p, b1, baseKind1);
  for (std::int32_t& p : radDecCost) p = discounted(p, b1, baseKind1);
  for (std::int32_t& p : catSupCost) p = discounted(p, b1, baseKind1);
  for (labUpgradesPriceUpdator* label : priceLabels) {
    if (label) label->apply(b1, baseKind1);
  }
}

engine::Routine laboratory::afterStart() {
  // The run save and the environment's start have both run by the next frame.
  co_await engine::nextFrame();
  if (_base && _base->loadedLevel) reestablish();
}

// Replays effects only and charges nothing. It starts from the saved start range, because the
// level factors multiply whatever the range currently is.
void laboratory::reestablish() {
  if (radSupLvl == 1 || radSupLvl == 2) radioSupress(true);
  enviroment* env = enviroment::Instance;
  if (env) env->cataclysmFluct = env->cataclysmFluctTemp;
  // The levels' effects in the order they were bought: 1, 2, then 3 or 4 and 5.
  const int levels = std::clamp(catSupLvl, 0, 5);
  for (int lvl = 1; lvl <= levels; ++lvl) {
    // Level 3 is a branch of its own: it is replayed only when it is the final level. At level 5
    // the loop applies 1, 2, 4 and 5 and leaves boostedCataCollector alone.
    if (levels == 3 || lvl != 3) {
      if (env) {
        if (lvl == 1) env->cataclysmFluct *= 0.8f;
        if (lvl == 2) env->cataclysmFluct = env->cataclysmFluct * 1.25f * 0.5f;
        if (lvl == 4) env->cataclysmFluct = env->cataclysmFluct * 2.0f * 0.1f;
        if (lvl == 5) env->cataclysmFluct = 0.0f;
      }
      if (lvl == 3) boostedCataCollector = true;
      if (lvl == 5) fullClearance = true;
    }
  }
  upgradesSetup();
}

// Compares the panel's visibility with the last frame's to catch the moment it appears, then
// rewrites the health display only when the value has changed.
void laboratory::Update() {
  // Whoever showed the panel (the tap on the base, the button), it opens the same way.
  const bool openNow = isOpen();
  if (openNow && !wasOpen_) {
    // Set before open, which calls Update again; otherwise that inner call would open the panel
    // once more.
    wasOpen_ = true;
    open();
    return;
  }
  wasOpen_ = openNow;
  if (!openNow || !_base) return;
  const float hp = _base->currentHealth;
  if (hp == shownHealth_) return;
  shownHealth_ = hp;
  if (hpText) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(hp));
    hpText->setText(buffer);
  }
  if (hpSlider) hpSlider->setValue(hp);
}

void laboratory::open() {
  show(panel, true);
  wasOpen_ = true;
  if (hpSlider && _base) hpSlider->setRange(0.0f, _base->maxHealth);
  // A value that health is not expected to hold, so the Update below redraws the text and slider
  // even if health is unchanged since the last opening.
  shownHealth_ = -1.0f;
  updateStats();
  upgradesSetup();
  Update();
}

// Leaves wasOpen_ as it is; the next Update sees the hidden panel and clears it, which lets a
// later showing count as an opening.
void laboratory::close() {
  show(panel, false);
  if (audioPlayer* a = sounds()) a->playClick();
}

bool laboratory::isOpen() const { return panel && panel->activeSelf(); }

void laboratory::addRP(int amount) {
  RP = engine::saturatingAdd(RP, amount);
  setText(RPtext, RP);
}

void laboratory::updateStats() {
  const enviroment* env = enviroment::Instance;
  // All three sliders are needed: if one is missing, none is updated.
  if (!env || !tempSlider || !catacSlider || !radioSlider) return;
  tempSlider->setValue(static_cast<float>(env->temperature));
  catacSlider->setValue(env->cataclysm);
  radioSlider->setValue(env->radioactivity);
}

void laboratory::payRP(std::int32_t price) {
  // The price is widened to 64 bits before the minus sign, so negating it cannot overflow.
  RP = engine::saturatingAdd(RP, -std::int64_t{price});
  setText(RPtext, RP);
}

void laboratory::notEnoughRP() {
  if (audioPlayer* a = sounds()) a->playNotEnough();
  notify(notEnoughNotice);
  startRoutine(redCount());
}

engine::Routine laboratory::redCount() {
  if (RPtext) RPtext->setColor(kRed);
  co_await engine::wait(0.4);
  if (RPtext) RPtext->setColor(kWhite);
}

// The activator passes true for the level that is not active, so the cost labels of the active
// level disappear while the other level's stay.
void laboratory::showSuppressionLabels(bool level1, bool level2) {
  for (engine::GameObject* go : radSupressCost1) show(go, level1);
  for (engine::GameObject* go : radSupressCost2) show(go, level2);
}

void laboratory::switchSuppressionOff() {
  radSupLvl = 0;
  show(radSupressActivated1, false);
  show(radSupressActivated2, false);
  showSuppressionLabels(true, true);
  radioSupress(false);
}

// Pressing the active level again switches suppression off without a refund. Moving up from 1 to 2
// takes the full price of level 2, not the difference; later waves are charged by
// radioSupSubscription.
void laboratory::radioSupressActivator(int lvl) {
  if (lvl != 1 && lvl != 2) return;
  if (lvl == radSupLvl) {
    switchSuppressionOff();
    if (audioPlayer* a = sounds()) a->playClick();
    upgradesSetup();
    return;
  }
  const std::int32_t price = radSupCost[static_cast<std::size_t>(lvl - 1)];
  if (RP < price) {
    notEnoughRP();
    return;
  }
  // Going down from 2 to 1 costs nothing.
  if (lvl > radSupLvl) {
    RP = engine::saturatingAdd(RP, -std::int64_t{price});
    if (audioPlayer* a = sounds()) a->playMoney();
  }
  setText(RPtext, RP);
  // Must be stored before radioSupress runs, which reads the level to choose the factor.
  radSupLvl = lvl;
  show(radSupressActivated1, lvl == 1);
  show(radSupressActivated2, lvl == 2);
  showSuppressionLabels(lvl == 2, lvl == 1);
  radioSupress(true);
  upgradesSetup();
}

// Works from radioFluctTemp, not from the current range, so changing level never compounds. With a
// start range of 4, level 1 gives 2 and level 2 gives 0.4, whichever was active before.
void laboratory::radioSupress(bool activate) {
  enviroment* env = enviroment::Instance;
  if (!env) return;
  if (!activate) {
    env->radioFluct = env->radioFluctTemp;
    return;
  }
  if (radSupLvl == 1) env->radioFluct = env->radioFluctTemp * 0.5f;
  if (radSupLvl == 2) env->radioFluct = env->radioFluctTemp * 0.1f;
}

void laboratory::radioSupSubscription() {
  if (radSupLvl != 1 && radSupLvl != 2) return;
  const std::int32_t price = radSupCost[static_cast<std::size_t>(radSupLvl - 1)];
  // Points exactly equal to the price still pay for the wave and leave 0. With fewer, nothing is
  // taken and suppression goes off.
  if (RP >= price) {
    payRP(price);
    return;
  }
  switchSuppressionOff();
  upgradesSetup();
  if (audioPlayer* a = sounds()) a->playNotEnough();
  notify(suppressionOffNotice);
  startRoutine(redCount());
}

void laboratory::radioDecrease() {
  // The price grows by the base price with each use: 2, 4, 6 when undiscounted. The product is
  // taken in 64 bits so that a large factor cannot overflow it.
  const std::int64_t price = std::int64_t{radDecCost.empty() ? 0 : radDecCost[0]} * radDecAmount;
  if (RP < price) {
    notEnoughRP();
    return;
  }
  RP = engine::saturatingAdd(RP, -price);
  enviroment* env = enviroment::Instance;
  // The next per-wave step clamps it.
  if (env) env->radioactivity -= 5.0f;
  radDecAmount = engine::saturatingAdd(radDecAmount, 1);
  upgradesSetup();
  if (radioSlider && env) radioSlider->setValue(env->radioactivity);
  if (audioPlayer* a = sounds()) a->playMoney();
  // Runs after the radioactivity has dropped, since the lower value may be too little for the core
  // towers.
  if (env) env->coreCheck();
}

// Each factor first undoes the level before it, so levels must be bought in order, which the locks
// in upgradesSetup enforce. From a start range of 1 the range becomes 0.8, then 0.5, then 0.1 at
// level 4 and 0 at level 5. Level 3 leaves the range alone and sets a flag instead. A changed
// factor must be changed in reestablish too.
void laboratory::catacSupress(int lvl) {
  if (lvl < 1 || lvl > 5) return;
  const std::int32_t price = catSupCost[static_cast<std::size_t>(lvl - 1)];
  if (RP < price) {
    notEnoughRP();
    return;
  }
  enviroment* env = enviroment::Instance;
  if (env) {
    if (lvl == 1) env->cataclysmFluct *= 0.8f;
    if (lvl == 2) env->cataclysmFluct = env->cataclysmFluct * 1.25f * 0.5f;
    if (lvl == 4) env->cataclysmFluct = env->cataclysmFluct * 2.0f * 0.1f;
    if (lvl == 5) env->cataclysmFluct = 0.0f;
  }
  if (lvl == 3) boostedCataCollector = true;
  if (lvl == 5) fullClearance = true;
  payRP(price);
  catSupLvl = lvl;
  upgradesSetup();
  if (audioPlayer* a = sounds()) a->playMoney();
}

void laboratory::buyTempUpgrade(int type) {
  if (type != 1 && type != 2) return;
  const std::int32_t price = type == 1 ? tempHotCost : tempColdCost;
  bool& flag = type == 1 ? tempHotUpgrade : tempColdUpgrade;
  // An upgrade already owned is refused in the same way as a lack of points, so it cannot be paid
  // for twice.
  if (RP < price || flag) {
    notEnoughRP();
    return;
  }
  payRP(price);
  flag = true;
  upgradesSetup();
  if (audioPlayer* a = sounds()) a->playMoney();
}

void laboratory::buyRP() {
  // The first point costs 50, the second 100, the third 150. RPbought rises only after the
  // payment, so the price shown and the price taken agree.
  const std::int64_t price = std::int64_t{RPbought} * kRPMoney;
  if (playerStats::money < price) {
    if (Shop* s = Shop::Instance) s->notEnoughMoneyAnimation();
    return;
  }
  playerStats::money = engine::saturatingAdd(playerStats::money, -price);
  RPbought = engine::saturatingAdd(RPbought, 1);
  addRP(1);
  if (audioPlayer* a = sounds()) a->playMoney();
  upgradesSetup();
}

void laboratory::buyGlobalProtection() {
  if (RP < kProtectionPrice) {
    notEnoughRP();
    return;
  }
  payRP(kProtectionPrice);
  // Draws 0 to 20 win and 21 to 99 lose, a chance of 21 in 100. The points are spent either way.
  if (engine::Random::range(0, 100) > kProtectionSuccess) {
    if (TowerPlacement* p = TowerPlacement::Instance; p && shown(p->towerInfoPanel)) p->towerInfoPanel->setActive(false);
    // Only towers standing on the map: never the one in hand, nor one already going.
    std::vector<engine::GameObject*> standing;
    if (savingSystem* s = savingSystem::Instance) {
      for (const engine::Ref<engine::GameObject>& entry : s->generatedTowers) {
        engine::GameObject* go = entry.get();
        if (!go || go->isDestroyed()) continue;
        const auto* tower = go->getComponent<TowerBehaviour>();
        if (tower && tower->isPlacing) continue;
        standing.push_back(go);
      }
    }
    // With no tower standing, a lost gamble costs only the points; the warning and the notice
    // still come.
    if (!standing.empty()) {
      engine::GameObject* victim = standing[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(standing.size())))];
      Upgrades::currentTower = victim;
      if (Upgrades* u = Upgrades::Instance) {
        u->Sell(true);
      } else {
        engine::destroy(victim);
      }
    }
    if (audioPlayer* a = sounds()) a->playWarning();
    notify(protectionFailedNotice);
  } else {
    radWholeProtection = true;
    if (audioPlayer* a = sounds()) a->playMoney();
  }
  upgradesSetup();
}

// Derives the panel from the stored levels and flags, so it can be called after any change and
// also after a restore.
void laboratory::upgradesSetup() {
  if (catSupLvl >= 1) show(catSupObj[0], false);
  if (catSupLvl >= 2) show(catSupObj[1], false);
  if (catSupLvl == 3) {
    show(catSupObj[2], false);
    show(cataSecondPathCompleteBlocker, true);
  }
  if (catSupLvl == 4 || catSupLvl == 5) {
    show(cataFirstPathCompleteBlocker, true);
    show(catSupObj[3], false);
    if (catSupLvl == 5) show(catSupObj[4], false);
  }
  setText(radDecCostText, std::int64_t{radDecCost.empty() ? 0 : radDecCost[0]} * radDecAmount);
  setText(buyRPTextcost, std::int64_t{RPbought} * kRPMoney);
  if (catSupLvl >= 1) show(catSupBlocker[0], false);
  // Level 2 opens both branches, levels 3 and 4. Buying one then shows a blocker over the other,
  // which makes the choice final for the run.
  if (catSupLvl == 2) {
    show(catSupBlocker[1], false);
    show(catSupBlocker[2], false);
  }
  if (catSupLvl == 4) show(catSupBlocker[3], false);
  // A lock takes its buttons out of reach, the script's clicks included.
  interactable(catSupObj[0], true);
  // These tests read the locks' visibility, so they must come after the locks above have been
  // updated. A lock's index is two below the level it covers: lock 0 guards level 2.
  interactable(catSupObj[1], !shown(catSupBlocker[0]));
  interactable(catSupObj[2], !shown(catSupBlocker[1]) && !shown(cataFirstPathCompleteBlocker));
  interactable(catSupObj[3], !shown(catSupBlocker[2]) && !shown(cataSecondPathCompleteBlocker));
  interactable(catSupObj[4], !shown(catSupBlocker[3]) && !shown(cataSecondPathCompleteBlocker));
  if (tempHotUpgrade) show(hotTempObj, false);
  if (tempColdUpgrade) show(coldTempObj, false);
  for (std::size_t i = 0; i < radSupImgs.size(); ++i) {
    if (!radSupImgs[i]) continue;
    const bool active = (radSupLvl == 1 && i < 2) || (radSupLvl == 2 && i >= 2);
    radSupImgs[i]->setColor(active ? activatedColor : deactivatedColor);
  }
  setText(RPtext, RP);
}

void laboratory::dumpFields(engine::Json& out) const {
  out["RP"] = RP;
  out["radSupLvl"] = radSupLvl;
  out["catSupLvl"] = catSupLvl;
  out["radDecAmount"] = radDecAmount;
  out["RPbought"] = RPbought;
  out["radSupCost"] = radSupCost;
  out["radDecCost"] = radDecCost;
  out["catSupCost"] = catSupCost;
  out["boostedCataCollector"] = boostedCataCollector;
  out["fullClearance"] = fullClearance;
  out["tempHotUpgrade"] = tempHotUpgrade;
  out["tempColdUpgrade"] = tempColdUpgrade;
  out["radWholeProtection"] = radWholeProtection;
  out["open"] = isOpen();
}

void labUpgradesPriceUpdator::apply(bool b1, bool baseKind1) {
  if (applied_ || !text) return;
  // Set before the number is read, so a second call neither discounts the label twice nor logs the
  // same error again.
  applied_ = true;
  int number = 0;
  if (std::sscanf(text->text().c_str(), "%d", &number) != 1) {
    engine::logError("A laboratory price label holds no number: " + text->text());
    return;
  }
  text->setText(std::to_string(laboratory::discounted(number, b1, baseKind1)));
}

}  // namespace game
