/*
 * Keeps the shop's price texts and tower locks in step with the run. The price label works
 * directly on the shared shop record: it has the record recompute its price, may re-roll it when
 * the wave changes, and rewrites its text whenever the two differ. The once-only label copies a
 * record's price at its start, while the enhancement label rewrites its own scene text until the
 * matching first placement. The buttons poll the run's unlocked towers every frame until their own
 * name turns up.
 */
#include "game/shop/updatePrice.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/enemies/waveGenerator.h"
#include "game/progression/enhancementCodes.h"
#include "game/roguelike/rogueManager.h"
#include "game/run/debuffs.h"
#include "game/shop/Shop.h"

namespace game {
namespace {

// Without a wave generator the wave reads 0 both when saved and when compared, so no wave change
// is seen.
int currentWave() { return waveGenerator::Instance ? waveGenerator::Instance->wave : 0; }

}  // namespace

void updatePrice::Start() {
  if (engine::Transform* child = transform()->find("price/money text")) {
    text = child->gameObject()->getComponent<engine::ui::Text>();
  }
  blueprint = Shop::Instance ? Shop::Instance->blueprint(tower) : nullptr;
  if (!blueprint) {
    if (!tower.empty()) engine::logWarning(engine::cat("Price label '", tower, "' names no shop record"));
    return;
  }
  blueprint->setPrice();
  show();
  if (debuffs::isDrawn(2)) {
    debuff = true;
    // This re-roll comes after the text was written; the next Update finds the text differing from
    // the record and writes the new price.
    reroll();
    savedWave = currentWave();
  }
}

void updatePrice::reroll() {
  // From half (included) to twice (excluded) the current price, so prices drift wave by wave.
  const int cost = blueprint->cost;
  // Doubled in 64 bits and capped, so a price above half the int range cannot overflow. A price of
  // 100 gives 50 to 199.
  const long long twice = std::min(2LL * cost, static_cast<long long>(INT32_MAX));
  blueprint->cost = engine::Random::range(cost / 2, static_cast<int>(twice));
}

void updatePrice::show() {
  if (text && blueprint) text->setText(std::to_string(blueprint->cost));
}

void updatePrice::Update() {
  if (!blueprint) return;
  if (debuff && currentWave() != savedWave) {
    savedWave = currentWave();
    reroll();
    show();
  }
  // Compared with the text itself, because the record can change from outside this label, for
  // example through a first-tower discount.
  if (text && text->text() != std::to_string(blueprint->cost)) show();
}

void updatePrice::updatePriceText() {
  if (!blueprint) return;
  blueprint->setPrice();
  show();
}

void updatePrice::dumpFields(engine::Json& out) const {
  out["tower"] = tower;
  out["debuff"] = debuff;
}

namespace {

// The records the display names of the once-only labels pick.
constexpr std::pair<std::string_view, std::string_view> kDisplayNames[] = {
    {"Soldier", "soldier"},   {"Cannon", "cannon"},
    {"Laser", "laser"},       {"Trench", "trench"},
    {"Earthquake", "earthquake"}, {"FlameThrower", "flameothrower"},
    {"Nanobot", "nanobot"},   {"Blockade", "blockade"},
    {"Fighter", "fighter"},   {"Collector", "collector"},
    {"WB", "wb"},             {"cataCollector", "cataCollector"},
    {"Smoke", "smoke"},       {"Weather", "weather"},
    {"Submarine", "sub"},     {"Mine", "mine"},
    {"Temp", "temp"},         {"Charger", "charger"},
    {"Core", "core"},         {"Reflector", "reflector"},
};

}  // namespace

void towerPrices::Start() {
  const TurretBlueprint* record = nullptr;
  for (const auto& [display, field] : kDisplayNames) {
    // Without a shop, or for a name outside the table, the record stays null and the scene's own
    // price is shown.
    if (display == tower && Shop::Instance) record = Shop::Instance->blueprint(field);
  }
  if (record) towerPrice = record->cost;
  if (price) price->setText(std::to_string(towerPrice));
}

void towerPriceUpdator::Start() {
  if (!text) text = gameObject()->getComponent<engine::ui::Text>();
  // Taken before Update can overwrite the text, since the full price is later put back from this
  // copy.
  savedTxt = text ? text->text() : "";
  enhancement.clear();
  for (const char* code : {"/A5", "/H8", "/D7"}) {
    if (ownsEnhancement(code)) enhancement += code;
  }
  skipUpdate = enhancement.empty();
}

void towerPriceUpdator::showHalf() {
  int value = 0;
  const auto [end, error] = std::from_chars(savedTxt.data(), savedTxt.data() + savedTxt.size(), value);
  // The whole text must be a number: "75" is shown as 37, while an empty text or "75$" is left
  // alone and ends the updates.
  if (error != std::errc() || end != savedTxt.data() + savedTxt.size()) {
    engine::logWarning(engine::cat("Price label text '", savedTxt, "' is no whole number; it stays as it is"));
    updatedPrice = true;
    return;
  }
  if (text) text->setText(std::to_string(value / 2));
}

void towerPriceUpdator::Update() {
  if (updatedPrice || skipUpdate) return;
  const Shop* shop = Shop::Instance;
  if (attackingTower) {
    if (!holdsEnhancement(enhancement, "/A5")) return;
    // The halved price is written once and stands until the first tower is placed; then the saved
    // text returns and the label is finished. Without a shop it goes straight to the saved text.
    if (shop && !shop->firstTowerPlaced) {
      if (!changedPrice) {
        changedPrice = true;
        showHalf();
      }
      return;
    }
    if (text) text->setText(savedTxt);
    updatedPrice = true;
  } else if (fighter) {
    if (!holdsEnhancement(enhancement, "/H8")) return;
    showHalf();
    updatedPrice = true;
  } else if (barricade && holdsEnhancement(enhancement, "/D7")) {
    // Same course as for the first tower, but the first barricade is shown as free.
    if (shop && !shop->firstBarricadePlaced) {
      if (!changedPrice) {
        changedPrice = true;
        if (text) text->setText("0");
      }
      return;
    }
    if (text) text->setText(savedTxt);
    updatedPrice = true;
  }
}

void towerButton::Start() {
  if (!button) button = gameObject()->getComponent<engine::ui::Button>();
  if (rogueManager::Instance) unlockedTowersTemp = rogueManager::Instance->unlockedTowers;
}

void towerButton::Update() {
  if (!rogueManager::Instance || !button) return;
  // Only ever unlocks: nothing locks a button again.
  if (button->interactable()) return;
  // Looked up in place; the copy is taken only when it changes something, so a locked button's
  // frame allocates nothing.
  const std::vector<std::string>& unlocked = rogueManager::Instance->unlockedTowers;
  if (std::find(unlocked.begin(), unlocked.end(), towerName) == unlocked.end()) return;
  unlockedTowersTemp = unlocked;
  button->setInteractable(true);
  if (lockedScreen) lockedScreen->setActive(false);
}

void towerButton::dumpFields(engine::Json& out) const {
  out["towerName"] = towerName;
  // A missing button is reported as locked.
  out["locked"] = !(button && button->interactable());
}

}  // namespace game
