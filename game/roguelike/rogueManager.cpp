#include "game/roguelike/rogueManager.h"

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
  const bool offerReroll = engine::Prefs::getInt("rerolled") != 1 && ownsEnhancement("/B5");
  show(rerollButton, offerReroll && !start);
  show(rerollButton2, offerReroll && start);
  startRoutine(dealing(start));
}

engine::Routine rogueManager::dealing(bool start) {
  speed = engine::Time::timeScale();
  engine::Time::setTimeScale(1.0f);
  // A continued run that has its towers gets no start draw, though the speed is 1 all the same.
  if (start && !unlockedTowers.empty()) co_return;
  open_ = true;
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
  open_ = false;
  engine::Time::setTimeScale(speed);
}

void rogueManager::hideCards() { startRoutine(hiding()); }

engine::Routine rogueManager::hiding() {
  const bool startDraw = !startCards.empty() && startCards.front() && startCards.front()->activeSelf();
  const std::vector<engine::GameObject*> hidden = startDraw ? startCards : cards;
  for (std::size_t i = 0; i < hidden.size(); ++i) co_await engine::wait(kDealGap);
  co_await engine::wait(0.5);
  // A draw opened meanwhile keeps its cards.
  if (open_) co_return;
  for (engine::GameObject* object : hidden) show(object, false);
}

}  // namespace game
