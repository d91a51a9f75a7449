#include "game/roguelike/rogueManager.h"

#include "game/ui/uiAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "game/progression/enhancementCodes.h"
#include "game/roguelike/card.h"

namespace game {

rogueManager* rogueManager::Instance = nullptr;

namespace {

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

constexpr double kDealGap = 0.2;

}  // namespace

bool rogueManager::isCardWave(int wave, bool tutorialDone) {
  if (wave == 2) return tutorialDone;
  if (wave == 5 || wave == 15) return true;
  if (wave <= 80) return wave > 0 && wave % 10 == 0;
  return wave % 20 == 0;
}

void rogueManager::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void rogueManager::Start() {
  // One reroll per new run; a continued run keeps what its run had left.
  if (isSampleScene) {
    engine::Prefs::setInt("rerolled", 0);
    engine::Prefs::setInt("zeroTowersPlaced", 1);
  }
}

void rogueManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void rogueManager::dumpFields(engine::Json& out) const {
  out["unlockedTowers"] = unlockedTowers;
  out["drawedTowers"] = drawedTowers;
  out["open"] = open_;
}

void rogueManager::drawCards(bool start) {
  // A start draw with towers unlocked deals nothing: an open draw stays as it is.
  if (open_ && start && !unlockedTowers.empty()) return;
  // A draw that comes while another is still open replaces it: both on screen at once left the
  // older one's screen up, with nothing to pick, over the shop for the rest of the run.
  const bool replacing = open_;
  if (replacing) closeOpenDraw();
  const bool offerReroll = engine::Prefs::getInt("rerolled") != 1 && ownsEnhancement("/B5");
  show(rerollButton, offerReroll && !start);
  show(rerollButton2, offerReroll && start);
  if (offerReroll) {
    if (engine::GameObject* offered = start ? rerollButton2 : rerollButton) {
      if (auto* slide = offered->getComponent<buttonAnimator>()) slide->move(false);
    }
  }
  dealing_ = startRoutine(dealing(start, replacing));
}

void rogueManager::closeOpenDraw() {
  if (dealing_) stopRoutine(dealing_);
  dealing_ = {};
  open_ = false;
  for (engine::GameObject* object : openStart_ ? startCards : cards) {
    if (!object) continue;
    if (card* c = object->getComponent<card>(); c && c->focused) c->focusCard(false);
    show(object, false);
  }
  show(openStart_ ? startCardsScreen : cardsScreen, false);
  drawedTowers.clear();
}

engine::Routine rogueManager::dealing(bool start, bool replacing) {
  // A replaced draw set the speed to 1: unless the player has changed it since, the speed to come
  // back to is the one from before that draw.
  if (!replacing || engine::Time::timeScale() != 1.0f) speed = engine::Time::timeScale();
  engine::Time::setTimeScale(1.0f);
  // A continued run that has its towers gets no start draw, though the speed is 1 all the same.
  if (start && !unlockedTowers.empty()) co_return;
  open_ = true;
  openStart_ = start;
  // A pick made before the last card of the previous draw was dealt left that card's position.
  drawedTowers.clear();
  show(start ? startCardsScreen : cardsScreen, true);
  const std::vector<engine::GameObject*>& dealt = start ? startCards : cards;
  for (engine::GameObject* object : dealt) {
    if (!object) continue;
    object->setActive(true);
    if (!start) {
      if (auto* pick = object->getComponentInChildren<engine::ui::PackButton>(true)) pick->setInteractable(true);
    }
    co_await engine::wait(kDealGap);
  }
  dealing_ = {};
  // With every tower already unlocked the cards show nothing: the draw must not hold the run.
  bool anyShown = false;
  for (card* c : openCards()) anyShown = anyShown || c->cardTower >= 0;
  if (!anyShown) {
    open_ = false;
    show(start ? startCardsScreen : cardsScreen, false);
    for (engine::GameObject* object : dealt) show(object, false);
    drawedTowers.clear();
    engine::Time::setTimeScale(speed);
  }
}

std::vector<card*> rogueManager::openCards() const {
  std::vector<card*> out;
  for (const auto* list : {&startCards, &cards}) {
    for (engine::GameObject* object : *list) {
      if (!object || !object->activeInHierarchy()) continue;
      if (card* c = object->getComponent<card>()) out.push_back(c);
    }
  }
  return out;
}

void rogueManager::rerollFocused() {
  for (card* c : openCards()) {
    if (c->focused) {
      c->reroll();
      return;
    }
  }
}

void rogueManager::picked() {
  if (dealing_) stopRoutine(dealing_);
  dealing_ = {};
  open_ = false;
  pickedStart_ = openStart_;
  engine::Time::setTimeScale(speed);
}

void rogueManager::hideCards() { startRoutine(hiding(pickedStart_)); }

engine::Routine rogueManager::hiding(bool start) {
  // The cards of the draw just picked, not whichever draw happens to show its first card.
  const std::vector<engine::GameObject*>& hidden = start ? startCards : cards;
  for (std::size_t i = 0; i < hidden.size(); ++i) co_await engine::wait(kDealGap);
  co_await engine::wait(0.5);
  // The same draw dealt again meanwhile keeps its cards.
  if (open_ && openStart_ == start) co_return;
  for (engine::GameObject* object : hidden) show(object, false);
}

}  // namespace game
