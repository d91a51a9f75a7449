// The in-run laboratory: Research Points spent on radiation suppression and decrease, cataclysm
// suppression, the temperature upgrades and the global protection gamble, points bought for run
// money, and the panel that shows the environment and the base's health.
//
// Sections: panel · prices · state · operations.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class Base;
class labUpgradesPriceUpdator;

// Lives for one battle scene; the run save restores `RP`, the levels and the flags in a continued
// run, and the laboratory re-establishes what they bought.
class laboratory : public engine::Component {
 public:
  static laboratory* Instance;

  // --- panel -------------------------------------------------------------------------------------
  engine::GameObject* panel = nullptr;
  engine::ui::Slider* tempSlider = nullptr;
  engine::ui::Slider* catacSlider = nullptr;
  engine::ui::Slider* radioSlider = nullptr;
  engine::ui::Slider* hpSlider = nullptr;
  engine::ui::Text* hpText = nullptr;

  // --- prices ------------------------------------------------------------------------------------
  // Research Points per wave of suppression level 1 and level 2.
  std::array<std::int32_t, 2> radSupCost{3, 5};
  // Element 0 is the base price of a radiation decrease.
  std::vector<std::int32_t> radDecCost{2};
  std::array<std::int32_t, 5> catSupCost{3, 5, 8, 8, 12};
  std::int32_t tempHotCost = 6;
  std::int32_t tempColdCost = 6;

  // --- panel -------------------------------------------------------------------------------------
  // Suppression marks: 0 and 1 for level 1, 2 and 3 for level 2.
  std::array<engine::ui::Image*, 4> radSupImgs{};
  engine::Vec4 activatedColor{0.35f, 0.95f, 0.45f, 1.0f};
  engine::Vec4 deactivatedColor{0.3f, 0.32f, 0.38f, 1.0f};

  // --- state -------------------------------------------------------------------------------------
  // Radiation suppression 0, 1 or 2; cataclysm suppression 0..5.
  std::int32_t radSupLvl = 0;
  std::int32_t catSupLvl = 0;
  // The price factor of a radiation decrease: one more per use.
  std::int32_t radDecAmount = 1;

  // --- panel -------------------------------------------------------------------------------------
  // The buy buttons of cataclysm levels 1..5, hidden once bought.
  std::array<engine::GameObject*, 5> catSupObj{};
  // Locks over cataclysm levels 2, 3, 4 and 5.
  std::array<engine::GameObject*, 4> catSupBlocker{};
  std::vector<engine::GameObject*> radSupressCost1;
  std::vector<engine::GameObject*> radSupressCost2;
  // Over level 3 once level 4 is bought, and over levels 4 and 5 once level 3 is.
  engine::GameObject* cataFirstPathCompleteBlocker = nullptr;
  engine::GameObject* cataSecondPathCompleteBlocker = nullptr;
  engine::GameObject* hotTempObj = nullptr;
  engine::GameObject* coldTempObj = nullptr;
  engine::GameObject* radSupressActivated1 = nullptr;
  engine::GameObject* radSupressActivated2 = nullptr;
  engine::ui::Text* RPtext = nullptr;
  engine::ui::Text* radDecCostText = nullptr;
  engine::ui::Text* buyRPTextcost = nullptr;
  // The price labels the start prices rewrite.
  std::vector<labUpgradesPriceUpdator*> priceLabels;
  // The notices, in the four languages.
  std::vector<std::string> notEnoughNotice;
  std::vector<std::string> suppressionOffNotice;
  std::vector<std::string> protectionFailedNotice;

  // --- state -------------------------------------------------------------------------------------
  std::int32_t RP = 0;
  // The price factor of a bought Research Point: one more per purchase. A continued run starts
  // it at 1 again.
  std::int32_t RPbought = 1;
  bool boostedCataCollector = false;
  bool fullClearance = false;
  // Temperature changers placed afterwards double a positive, or a negative, change.
  bool tempHotUpgrade = false;
  bool tempColdUpgrade = false;
  // Every tower counts as radiation-shielded for the rest of the run.
  bool radWholeProtection = false;
  Base* _base = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // --- operations --------------------------------------------------------------------------------
  void addRP(int amount);
  // Shows the environment on the sliders (once they exist); the wave cycle calls it after every
  // step.
  void updateStats();
  // The radiation suppression's charge after every wave; the environment step calls it.
  void radioSupSubscription();
  void open();
  void close();
  bool isOpen() const;

  // The panel's buttons.
  void radioSupressActivator(int lvl);
  void radioDecrease();
  void catacSupress(int lvl);
  void buyTempUpgrade(int type);
  void buyRP();
  void buyGlobalProtection();

  void radioSupress(bool activate);
  void upgradesSetup();
  // A continued run: what the restored levels bought, free, on the environment's start ranges.
  void reestablish();

  // What a price becomes with "/B1" owned and with base kind 1.
  static std::int32_t discounted(std::int32_t price, bool b1, bool baseKind1);

 private:
  void applyStartPrices();
  void switchSuppressionOff();
  void showSuppressionLabels(bool level1, bool level2);
  void payRP(std::int32_t price);
  void notEnoughRP();
  engine::Routine redCount();
  engine::Routine afterStart();

  float shownHealth_ = -1.0f;
  bool wasOpen_ = false;
};

// A price label of the laboratory's panel: the start prices rewrite its number.
class labUpgradesPriceUpdator : public engine::Component {
 public:
  engine::ui::Text* text = nullptr;
  void apply(bool b1, bool baseKind1);

 private:
  bool applied_ = false;
};

}  // namespace game
