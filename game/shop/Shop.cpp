/*
 * Offers the towers of a battle for sale and keeps their prices. A button's click, or a name given
 * to select, leads to pick, which checks the lock, the money and the template, then slides the
 * panels and hands the record to TowerPlacement. The same field table serves name lookups and the
 * state dump. Discounts are written into the records themselves at the start and taken back
 * through updatePrice and updateBaricade, so every reader of a record sees the current price.
 */
#include "game/shop/Shop.h"

#include "game/ui/uiAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/generation/levelGenerator.h"
#include "game/placement/TowerPlacement.h"
#include "game/progression/enhancementCodes.h"
#include "game/run/playerStats.h"
#include "game/shop/updatePrice.h"
#include "game/ui/audioPlayer.h"
#include "game/ui/notification.h"
#include "game/ui/settingKeys.h"

namespace game {

Shop* Shop::Instance = nullptr;

namespace {

using Field = TurretBlueprint Shop::*;
// Ties a name to a pointer-to-member, so one constant table can serve any Shop object; the record
// is reached with `this->*field`.
struct NamedField {
  std::string_view name;
  Field field;
};

// The fixed table from field name to record that the price labels, the tower templates and the
// run save name their record by.
constexpr NamedField kFields[24] = {
    {"soldier", &Shop::soldier},     {"cannon", &Shop::cannon},
    {"laser", &Shop::laser},         {"trench", &Shop::trench},
    {"earthquake", &Shop::earthquake}, {"flameothrower", &Shop::flameothrower},
    {"nanobot", &Shop::nanobot},     {"blockade", &Shop::blockade},
    {"fighter", &Shop::fighter},     {"collector", &Shop::collector},
    {"wb", &Shop::wb},               {"cataCollector", &Shop::cataCollector},
    {"smoke", &Shop::smoke},         {"weather", &Shop::weather},
    {"sub", &Shop::sub},             {"mine", &Shop::mine},
    {"temp", &Shop::temp},           {"charger", &Shop::charger},
    {"strike", &Shop::strike},       {"reflector", &Shop::reflector},
    {"core", &Shop::core},           {"wcSpecial", &Shop::wcSpecial},
    {"ac", &Shop::ac},               {"barracks", &Shop::barracks},
};

// Scene references may be unset, so a missing object is passed over.
void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

audioPlayer* sounds() { return audioPlayer::Instance; }

}  // namespace

const std::array<std::string_view, 24>& Shop::blueprintNames() {
  // Filled once, on the first call, from kFields, so the names and the lookup in blueprint cannot
  // drift apart.
  static const std::array<std::string_view, 24> names = [] {
    std::array<std::string_view, 24> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kFields[i].name;
    return out;
  }();
  return names;
}

// Compares names exactly, case included. The result points into this Shop, so it must not outlive
// the component, and changes made through it change the shop's own record.
TurretBlueprint* Shop::blueprint(std::string_view fieldName) {
  for (const NamedField& f : kFields) {
    if (f.name == fieldName) return &(this->*f.field);
  }
  return nullptr;
}

void Shop::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void Shop::Start() {
  // Applies the discounts the player owns. If `firstTowerPlaced` is already set, the call returns
  // at once and the prices stay as they are.
  updatePrice(false);
  // The class needs its namespace here because the member function updatePrice hides its name.
  updatePriceObjects = engine::world().findObjectsOfType<game::updatePrice>(true);
  inflation = engine::Prefs::getInt("inflation") == 1;
  setHideButtonStyle();
}

void Shop::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Shop::dumpFields(engine::Json& out) const {
  out["inflation"] = inflation;
  out["firstTowerPlaced"] = firstTowerPlaced;
  engine::Json records = engine::Json::array();
  for (const NamedField& f : kFields) {
    const TurretBlueprint& b = this->*f.field;
    // A record is locked while no shop button of it can be pressed.
    bool locked = true;
    // Several labels may name the same record; one pressable button among them is enough to unlock
    // it, and a record without a label stays locked.
    for (const game::updatePrice* label : updatePriceObjects) {
      if (!label || label->tower != f.name) continue;
      // A towerButton above the label decides alone; the plain Button counts only where there is
      // no towerButton. A towerButton whose own button is unset leaves the record locked.
      const auto* gate = label->gameObject()->getComponentInParent<towerButton>();
      const auto* button = label->gameObject()->getComponentInParent<engine::ui::Button>();
      if ((gate && gate->button && gate->button->interactable()) || (!gate && button && button->interactable())) {
        locked = false;
      }
    }
    records.push_back({{"field", f.name}, {"cost", b.cost}, {"placedAmmount", b.placedAmmount}, {"locked", locked}});
  }
  out["records"] = std::move(records);
  out["startWeatherDisabled"] = startWeatherDisabled;
  out["cataCross"] = cataCross && cataCross->activeSelf();
  out["weatherCross"] = weatherCross && weatherCross->activeSelf();
}

// --- picks ---------------------------------------------------------------------------------------

bool Shop::pick(TurretBlueprint& priceCheck, TurretBlueprint& inHand) {
  // The lock covers the column from taps; a script's click reaches the buttons, so it stops here.
  if (shopLock && shopLock->activeSelf()) return false;
  // Only compares, and takes no money. A balance equal to the cost passes: 100 buys a tower of
  // cost 100.
  if (playerStats::money < priceCheck.cost) {
    notEnoughMoneyAnimation();
    return false;
  }
  // Checked before the panels move, so a refused pick leaves the shop open as it was.
  if (!engine::Templates::exists(inHand.tower)) {
    engine::logError(
        engine::cat("The shop's record names no tower template ('", inHand.tower, "'); nothing goes in hand"));
    return false;
  }
  slidePanels();
  // The placement receives the address of a record, not its name. Every caller here passes a
  // member of this Shop, so the address holds as long as the component does.
  if (TowerPlacementScript) TowerPlacementScript->SetTowerToPlace(&inHand, nullptr);
  return true;
}

namespace {
// A panel with a mover slides; one without shows or hides at once.
void slide(engine::GameObject* panel, bool away, bool shownAfter) {
  // `away` matters only to a panel with a mover and `shownAfter` only to one without, so callers
  // must give both in agreement.
  if (!panel) return;
  if (auto* mover = panel->getComponent<moveElement>()) {
    mover->move(away);
  } else {
    panel->setActive(shownAfter);
  }
}
}  // namespace

// Must stay the mirror of slidePanelsBack: a panel added to one and not to the other would remain
// in the wrong place after a placement.
void Shop::slidePanels() {
  slide(moveRightPanel, false, false);
  slide(movePlacePanel, true, true);
  slide(movePlacementInfo, true, true);
  show(shopPanel, false);
}

void Shop::slidePanelsBack() {
  slide(moveRightPanel, true, true);
  slide(movePlacePanel, false, false);
  slide(movePlacementInfo, false, false);
  show(shopPanel, true);
}

// The placement's text is updated only after a successful pick; after a refusal it keeps what it
// showed.
void Shop::plainPick(TurretBlueprint& record) {
  if (pick(record, record) && TowerPlacementScript) TowerPlacementScript->updateText();
}

void Shop::selectSoldier() { plainPick(soldier); }
void Shop::selectCannon() { plainPick(cannon); }
void Shop::selectLaser() { plainPick(laser); }
void Shop::selectTrench() { plainPick(trench); }
void Shop::selectFlameothrower() { plainPick(flameothrower); }
void Shop::selectNanobot() { plainPick(nanobot); }
void Shop::selectBlockade() { plainPick(blockade); }
void Shop::selectFighter() { plainPick(fighter); }
void Shop::selectCollector() { plainPick(collector); }
void Shop::selectWB() { plainPick(wb); }
void Shop::selectSmoke() { plainPick(smoke); }
void Shop::selectSub() { plainPick(sub); }
void Shop::selectMine() { plainPick(mine); }
void Shop::selectTemp() { plainPick(temp); }
void Shop::selectCharger() { plainPick(charger); }
void Shop::selectReflector() { plainPick(reflector); }
void Shop::selectCore() { plainPick(core); }
void Shop::selectAc() { plainPick(ac); }
void Shop::selectBarracks() { plainPick(barracks); }
void Shop::selectAirStrike() { plainPick(strike); }

void Shop::selectEarthquake() {
  // pick makes the same test, but the disclaimer below comes up before pick runs. Without this
  // early exit, a player short of money would get the disclaimer along with the refusal.
  if (playerStats::money < earthquake.cost) {
    notEnoughMoneyAnimation();
    return;
  }
  if (sounds()) sounds()->playWarning();
  show(earthquakeDisclaimer, true);
  if (sounds()) sounds()->playWarning();
  if (pick(earthquake, earthquake) && TowerPlacementScript) TowerPlacementScript->updateText();
}

void Shop::selectCataCollector() {
  // Here the pick comes first, so a refusal ends the call before the sounds and the disclaimer.
  if (!pick(cataCollector, cataCollector)) return;
  if (sounds()) sounds()->playNotfication();
  show(cataCollectorDisclaimer, true);
  if (sounds()) sounds()->playWarning();
  if (TowerPlacementScript) TowerPlacementScript->updateText();
}

void Shop::selectWeather() {
  // Hydro and ember: once a basic weather-control tower has asked for it, the special one.
  const PlanetLook planet = currentPlanetLook();
  // Both conditions are needed: on any other planet look the basic record is used even when
  // `startWeatherDisabled` is set.
  const bool special = startWeatherDisabled && (planet == PlanetLook::hydro || planet == PlanetLook::ember);
  // The one pick whose two records can differ: the money is measured against the cost of `weather`
  // even when `wcSpecial` goes in hand.
  if (!pick(weather, special ? wcSpecial : weather)) return;
  if (sounds()) sounds()->playNotfication();
  show(weatherDisclaimer, true);
  if (sounds()) sounds()->playWarning();
  if (TowerPlacementScript) TowerPlacementScript->updateText();
}

// True means that the name has an operation, not that a tower went in hand, since the pick may
// still be refused. `wcSpecial` is a record without an entry here; it is reached through
// selectWeather.
bool Shop::select(std::string_view fieldName) {
  struct Op {
    std::string_view name;
    void (Shop::*op)();
  };
  static constexpr Op kOps[] = {
      {"soldier", &Shop::selectSoldier},     {"cannon", &Shop::selectCannon},
      {"laser", &Shop::selectLaser},         {"trench", &Shop::selectTrench},
      {"earthquake", &Shop::selectEarthquake}, {"flameothrower", &Shop::selectFlameothrower},
      {"nanobot", &Shop::selectNanobot},     {"blockade", &Shop::selectBlockade},
      {"fighter", &Shop::selectFighter},     {"collector", &Shop::selectCollector},
      {"wb", &Shop::selectWB},               {"cataCollector", &Shop::selectCataCollector},
      {"smoke", &Shop::selectSmoke},         {"weather", &Shop::selectWeather},
      {"sub", &Shop::selectSub},             {"mine", &Shop::selectMine},
      {"temp", &Shop::selectTemp},           {"charger", &Shop::selectCharger},
      {"strike", &Shop::selectAirStrike},    {"reflector", &Shop::selectReflector},
      {"core", &Shop::selectCore},           {"ac", &Shop::selectAc},
      {"barracks", &Shop::selectBarracks},
  };
  for (const Op& o : kOps) {
    if (o.name == fieldName) {
      (this->*o.op)();
      return true;
    }
  }
  return false;
}

// --- price rules ---------------------------------------------------------------------------------

void Shop::updatePrice(bool restore) {
  // `restore` false applies the discounts and true ends them. The ending call sets this flag in
  // its last line, so later calls change nothing and a price cannot be restored twice.
  if (firstTowerPlaced) return;
  // Holds pointers, so the loops below change the shop's own records and not copies.
  TurretBlueprint* firstSix[] = {&soldier, &cannon, &laser, &trench, &earthquake, &flameothrower};
  // "/A9" (half) wins over "/A5" (free).
  if (ownsEnhancement("/A9")) {
    for (TurretBlueprint* b : firstSix) b->firstTower(restore, false);
  } else if (ownsEnhancement("/A5")) {
    for (TurretBlueprint* b : firstSix) b->firstTower(restore, true);
  }
  // The flag keeps the call that ends the first-tower prices from applying this discount a second
  // time. The blockade has its own ending in updateBaricade.
  if (ownsEnhancement("/D7") && !barricadeUpdated) {
    barricadeUpdated = true;
    blockade.firstTower(false, true);
  }
  // Applied once in the same way, but no call here takes the fighter's discount back.
  if (ownsEnhancement("/H8") && !fighterUpdated) {
    fighterUpdated = true;
    fighter.firstTower(false, false);
  }
  // Not guarded: halved at the start and again when the first-tower prices end.
  if (ownsEnhancement("/E1")) temp.firstTower(false, false);
  if (ownsEnhancement("/E2")) weather.firstTower(false, false);
  // Stays false after a discounting call, so the ending call can still get past the check at the
  // top.
  firstTowerPlaced = restore;
}

void Shop::updateBaricade() {
  // Without "/D7" updatePrice never discounted the blockade, so there is nothing to take back.
  if (!ownsEnhancement("/D7")) return;
  firstBarricadePlaced = true;
  blockade.firstTower(true, true);
}

void Shop::updatePriceTexts() {
  for (game::updatePrice* label : updatePriceObjects) {
    if (label) label->updatePriceText();
  }
}

void Shop::lockShop(bool lok) { show(shopLock, lok); }

// Keeps four things in step: one of the two images shows, the cross goes with the disabled one,
// and the button can be pressed only while enabled. Change them together through here, because
// dumpFields reports the cross as the state.
void Shop::crossButton(bool enable, engine::GameObject* enabledImg, engine::GameObject* disabledImg,
                       engine::GameObject* cross, engine::ui::Button* button) {
  show(enabledImg, enable);
  show(disabledImg, !enable);
  show(cross, !enable);
  if (button) button->setInteractable(enable);
}

void Shop::cataCollectorImage(bool enable) {
  crossButton(enable, cataCollectorEnabledImg, cataCollectorDisabledImg, cataCross, cataCollectorButton);
}

void Shop::weatherImage(bool enable) {
  crossButton(enable, weatherEnabledImg, weatherDisabledImg, weatherCross, weatherButton);
}

// This path does not go through pick, so the panels and the placement text are brought up by the
// routine, for a moved tower and a new one alike. Only a new one shows the discard button.
void Shop::placementActive(bool movingTower) {
  moverIsMoving = movingTower;
  show(discardPlacementButton, !movingTower);
  startRoutine(afterMoveStarts());
}

engine::Routine Shop::afterMoveStarts() {
  // The panels follow 0.85 s after the call, so code that runs right after placementActive still
  // finds them where they were.
  co_await engine::wait(0.85);
  slidePanels();
  if (TowerPlacementScript) TowerPlacementScript->updateText();
}

void Shop::setHideButtonStyle() {
  // 0 shows the solid button and 1 the fading one; any other value hides both.
  const int style = readSetting("shop");
  show(solidHideShop, style == 0);
  show(fadeHideShop, style == 1);
}

// The refusal runs as a routine, so the caller goes on without waiting for the red to end.
void Shop::notEnoughMoneyAnimation() { startRoutine(refusal()); }

engine::Routine Shop::refusal() {
  if (sounds()) sounds()->playNotEnough();
  if (notification::Instance && !notEnoughCredits.empty()) notification::Instance->show(notEnoughCredits);
  if (moneyText) moneyText->setColor(engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  co_await engine::wait(0.4);
  // Sets all four components to 1, opaque white. The earlier colour is not remembered, so a label
  // styled differently would come back white.
  if (moneyText) moneyText->setColor(engine::Vec4(1.0f));
}

}  // namespace game
