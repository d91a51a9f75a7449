#include "game/roguelike/card.h"

#include "game/ui/uiAnimation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/rectTransform.h"
#include "game/progression/savingSystem.h"
#include "game/roguelike/rogueManager.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/settingKeys.h"

namespace game {
namespace {

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

int language() {
  const int l = readSetting("language");
  return l;
}

const std::string* inLanguage(const std::vector<std::string>& texts, int l) {
  if (l < 0 || l > 3 || static_cast<std::size_t>(l) >= texts.size()) return nullptr;
  return &texts[static_cast<std::size_t>(l)];
}

}  // namespace

std::string cardPriceText(int sellCost) {
  const long long twice = 2LL * sellCost;
  const std::string text = std::to_string(twice);
  if (text == "20") return "25";
  if (text == "30") return "50";
  if (text == "0") return "100";
  return text;
}

void card::OnEnable() { showCard(); }

void card::OnDisable() {
  // Hidden: back at its start place and size, ready to fly in again.
  if (auto* rect = engine::ui::rectOf(gameObject())) {
    engine::tween::kill(rect);
    rect->setAnchoredPosition(cardStartPos);
  }
  engine::tween::kill(transform());
  transform()->setLocalScale(engine::Vec3(startSize));
}

void card::removeAt(std::size_t index) {
  if (index < towerTypes.size()) towerTypes.erase(towerTypes.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < towerIcons.size()) towerIcons.erase(towerIcons.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < towerObjects.size()) towerObjects.erase(towerObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

void card::removeUnlocked(const char* where) {
  if (!rogueManager::Instance) return;
  const std::vector<std::string>& unlocked = rogueManager::Instance->unlockedTowers;
  for (std::size_t i = towerTypes.size(); i-- > 0;) {
    if (std::find(unlocked.begin(), unlocked.end(), towerTypes[i]) == unlocked.end()) continue;
    if (where) engine::log(engine::cat(gameObject()->name(), " removed ", towerTypes[i], where));
    removeAt(i);
  }
}

void card::showCard() {
  removeUnlocked(nullptr);
  // It grows from its start size while it flies to its resting place.
  engine::tween::kill(transform());
  engine::tween::scale(transform(), 1.0f, cardMoveTime).setEase(engine::Ease::outBack);
  moveTo(cardBasePos, engine::Ease::inOutQuad);
  rogueManager* manager = rogueManager::Instance;
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(towerTypes.size()); ++i) {
    const auto& taken = manager ? manager->drawedTowers : std::vector<int>{};
    if (std::find(taken.begin(), taken.end(), i) == taken.end()) free.push_back(i);
  }
  cardTower = -1;
  if (free.empty()) {
    // Fewer towers left than the draw takes: the card shows none and offers no pick.
    if (bgText) bgText->setText("");
    if (priceText) priceText->setText("");
    show(buttons, false);
    return;
  }
  // The tutorial's lesson speaks of the first tower: its marked card always deals it.
  cardTower = firstCardInOrder && tutorialRunning()
                  ? 0
                  : free[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(free.size())))];
  if (manager) manager->drawedTowers.push_back(cardTower);
  const auto index = static_cast<std::size_t>(cardTower);
  if (icon && index < towerIcons.size()) icon->setColor(towerIcons[index]);
  // Read from the template's prototype: a copy in the scene would count as a tower of the run.
  engine::GameObject* proto = index < towerObjects.size() ? engine::world().prototype(towerObjects[index]) : nullptr;
  const evolutions* data = proto ? proto->getComponentInChildren<evolutions>(true) : nullptr;
  showName(data);
  if (priceText) priceText->setText(cardPriceText(data ? data->sellCost : 0));
}

void card::showName(const evolutions* data) {
  if (!bgText) return;
  // The card tower name is a key the run keeps; the player reads the tower's own title, in the
  // language, as the shop and the tower show it.
  const std::string* title = data ? inLanguage(data->header, language()) : nullptr;
  bgText->setText(title ? *title : shownTower());
}

std::string card::shownTower() const {
  if (cardTower < 0 || static_cast<std::size_t>(cardTower) >= towerTypes.size()) return "";
  return towerTypes[static_cast<std::size_t>(cardTower)];
}

void card::moveTo(engine::Vec2 position, engine::Ease ease) {
  engine::ui::RectTransform* rect = engine::ui::rectOf(gameObject());
  if (!rect) return;
  engine::tween::kill(rect);
  engine::tween::to<engine::Vec2>(
      rect, [rect] { return rect->anchoredPosition(); }, [rect](engine::Vec2 p) { rect->setAnchoredPosition(p); },
      position, cardMoveTime)
      .setEase(ease);
}

void card::setParts(bool shown) {
  show(headerObj, shown);
  show(descriptionObj, shown);
  show(buttons, shown && cardTower >= 0);
  show(placeableObj, shown);
}

void card::focusCard(bool focus) {
  const int l = language();
  const auto index = static_cast<std::size_t>(std::max(cardTower, 0));
  engine::GameObject* proto =
      cardTower >= 0 && index < towerObjects.size() ? engine::world().prototype(towerObjects[index]) : nullptr;
  if (proto && l >= 0 && l <= 3) {
    if (const auto* data = proto->getComponentInChildren<evolutions>(true)) {
      showName(data);
      if (const std::string* t = inLanguage(data->header, l); t && header) header->setText(*t);
      if (const std::string* t = inLanguage(data->Description, l); t && description) description->setText(*t);
    }
    if (const auto* tower = proto->getComponentInChildren<TowerBehaviour>(true); tower && placeableText) {
      const int kind = tower->placeableOn;
      const std::size_t row = kind >= 0 && kind <= 4 ? static_cast<std::size_t>(kind) : 5;
      placeableText->setText(placeableTexts[row][static_cast<std::size_t>(l)]);
    }
  }
  focused = focus;
  // A focused card holds still; switching its hover off puts it back at rest.
  if (animator) animator->setEnabled(!focus);
  show(infoTextObj, !focus);
  for (card* other : otherCards) {
    if (!other || other == this) continue;
    if (focus) {
      other->focused = false;
      other->setParts(false);
      other->moveToStart();
    } else {
      other->moveToBase();
    }
  }
  setParts(focus);
  moveTo(focus ? cardFocusPos : cardBasePos, engine::Ease::inOutQuad);
}

void card::select() {
  if (!focused) return;
  const std::string name = shownTower();
  focusCard(false);
  rogueManager* manager = rogueManager::Instance;
  if (manager) manager->picked();
  if (manager && !name.empty()) {
    manager->unlockedTowers.push_back(name);
    engine::log(engine::cat(gameObject()->name(), " removed ", name, " in selct"));
    removeAt(static_cast<std::size_t>(cardTower));
    manager->drawedTowers.clear();
  }
  cardTower = -1;
  for (card* other : otherCards) {
    if (other && other != this) other->moveToStart();
  }
  moveToStart();
  show(cardScreen, false);
  if (savingSystem::Instance) savingSystem::Instance->Save();
}

void card::reroll() {
  // This card's earlier position stays taken, so it shows another tower.
  showCard();
  if (focused) focusCard(true);
  engine::Prefs::setInt("rerolled", 1);
  // One reroll per run: the buttons go at once, not only from the next draw on.
  if (rogueManager* manager = rogueManager::Instance) {
    show(manager->rerollButton, false);
    show(manager->rerollButton2, false);
  }
}

void card::moveToBase() { moveTo(cardBasePos, engine::Ease::inQuad); }

void card::moveToStart() {
  removeUnlocked(" in Enable");
  moveTo(cardStartPos, engine::Ease::inQuad);
}

void card::dumpFields(engine::Json& out) const {
  out["cardTower"] = cardTower;
  out["shown"] = shownTower();
  out["focused"] = focused;
}

}  // namespace game
