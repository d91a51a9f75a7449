// The in-run shop: its 24 price records looked up by field name, one select operation per shop
// button, the first-tower discounts, the crossed-out one-at-a-time buttons, the shop lock and the
// refusal when money is short.
//
// Sections: records · scene values · state · operations.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/shop/TurretBlueprint.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class TowerPlacement;
class updatePrice;

// Lives for one battle scene; the run save keeps `firstTowerPlaced`, the crosses and the
// inflation counts of the towers standing.
class Shop : public engine::Component {
 public:
  static Shop* Instance;

  // Inflation run: "inflation" was 1 at the start.
  bool inflation = false;

  // --- scene values ----------------------------------------------------------------------------
  engine::GameObject* shopLock = nullptr;
  TowerPlacement* TowerPlacementScript = nullptr;
  engine::GameObject* shopPanel = nullptr;
  engine::ui::Text* moneyText = nullptr;
  engine::GameObject* earthquakeDisclaimer = nullptr;
  engine::GameObject* cataCollectorDisclaimer = nullptr;
  engine::GameObject* weatherDisclaimer = nullptr;
  engine::GameObject* cataCollectorDisabledImg = nullptr;
  engine::GameObject* cataCollectorEnabledImg = nullptr;
  engine::GameObject* weatherDisabledImg = nullptr;
  engine::GameObject* weatherEnabledImg = nullptr;
  engine::ui::Button* cataCollectorButton = nullptr;
  engine::ui::Button* weatherButton = nullptr;
  engine::GameObject* cataCross = nullptr;
  engine::GameObject* weatherCross = nullptr;

  // --- records ---------------------------------------------------------------------------------
  TurretBlueprint soldier, cannon, laser, trench, earthquake, flameothrower, nanobot, blockade, fighter, collector, wb,
      cataCollector, smoke, weather, sub, mine, temp, charger, strike, reflector, core, wcSpecial, ac, barracks;

  engine::GameObject* discardPlacementButton = nullptr;
  // The panels that slide on a pick: the shop's side panel goes, the placement controls and the
  // placement info come.
  engine::GameObject* moveRightPanel = nullptr;
  engine::GameObject* movePlacePanel = nullptr;
  engine::GameObject* movePlacementInfo = nullptr;

  // --- state -----------------------------------------------------------------------------------
  bool firstTowerPlaced = false;
  bool firstBarricadePlaced = false;
  bool fighterUpdated = false;
  bool barricadeUpdated = false;
  bool moverIsMoving = false;
  std::vector<game::updatePrice*> updatePriceObjects;
  engine::GameObject* solidHideShop = nullptr;
  engine::GameObject* fadeHideShop = nullptr;
  bool startWeatherDisabled = false;
  // The refusal's notice in the four languages.
  std::vector<std::string> notEnoughCredits;

  // The 24 field names in declaration order.
  static const std::array<std::string_view, 24>& blueprintNames();
  // The record held by the field of that name; null for any other name.
  TurretBlueprint* blueprint(std::string_view fieldName);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // --- operations ------------------------------------------------------------------------------
  void selectSoldier();
  void selectCannon();
  void selectLaser();
  void selectTrench();
  void selectEarthquake();
  void selectFlameothrower();
  void selectNanobot();
  void selectBlockade();
  void selectFighter();
  void selectCollector();
  void selectWB();
  void selectCataCollector();
  void selectSmoke();
  void selectWeather();
  void selectSub();
  void selectMine();
  void selectTemp();
  void selectCharger();
  void selectReflector();
  void selectCore();
  void selectAc();
  void selectBarracks();
  void selectAirStrike();
  // The select operation of a field name (the shop buttons' content binds by name); false for a
  // name without one.
  bool select(std::string_view fieldName);

  void updatePrice(bool restore);
  void updateBaricade();
  void updatePriceTexts();
  void lockShop(bool lok);
  void cataCollectorImage(bool enable);
  void weatherImage(bool enable);
  void placementActive(bool movingTower);
  void setHideButtonStyle();
  void notEnoughMoneyAnimation();
  // Back to the shop after a confirmation or a discard.
  void slidePanelsBack();

 private:
  // Puts the record's tower in hand when the money covers `priceCheck`'s cost; false when refused.
  bool pick(TurretBlueprint& priceCheck, TurretBlueprint& inHand);
  // A pick with no extra steps, then the where-to-place line.
  void plainPick(TurretBlueprint& record);
  void slidePanels();
  void crossButton(bool enable, engine::GameObject* enabledImg, engine::GameObject* disabledImg,
                   engine::GameObject* cross, engine::ui::Button* button);
  engine::Routine refusal();
  engine::Routine afterMoveStarts();
};

}  // namespace game
