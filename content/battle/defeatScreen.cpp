// Laid out for 1280 x 720: a panel in the middle of the screen with the title, the player's
// vandix, the revival button of the build and the two ways out side by side at the bottom.
#include "content/battle/defeatScreen.h"

#include <string>

#include "content/battle/panels.h"
#include "content/shop/shopTable.h"
#include "content/ui/uiAnimations.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/platform/AdsManager.h"
#include "game/run/gameOverScreen.h"

namespace content {
namespace {

namespace ui = engine::ui;

// What a revival for vandix costs.
constexpr int kRespawnPrice = 100;
// The rewarded ad unit of the publisher's account; a phone build sets its own.
const char* const kRewardedAdUnit = "";

const engine::Vec4 kLost{0.95f, 0.32f, 0.28f, 1.0f};
const engine::Vec4 kRevive{0.2f, 0.62f, 0.32f, 0.95f};
const engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Makes a translated button whose click calls the given member function on the screen. It fits
// actions without arguments, such as the two revivals; the exit buttons pass a bool and so add
// their own listeners.
ui::Button* screenButton(engine::Ref<game::gameOverScreen> screen, engine::Transform* panel, const char* name,
                         const char* label, engine::Vec4 colour, std::vector<std::string> skCzRu,
                         void (game::gameOverScreen::*action)()) {
  ui::Button* button = labelledButton(name, panel, label, colour, style::kText, std::move(skCzRu));
  button->onClick.addListener([screen, action] {
    // The reference is tested at click time, not when the button is built, so a click does nothing
    // once the reference no longer holds a screen.
    if (screen) ((*screen).*action)();
  });
  return button;
}

}  // namespace

// addCameraRig later finds "Respawn By Ad", "Respawn Ad Button" and "Respawn Vandix Button" by
// name, so those strings must match there, and this function has to run first.
engine::GameObject* addDefeatScreen(game::Base& base) {
  // Created here because addCameraRig copies AdsManager::Instance into the platform flags.
  engine::GameObject::create("Ads Manager")->addComponent<game::AdsManager>()->rewardId = kRewardedAdUnit;

  engine::GameObject* canvas = ui::createCanvas("Game Over Screen", style::kEndScreenOrder);
  auto* screen = canvas->addComponent<game::gameOverScreen>();
  screen->respawnPrice = kRespawnPrice;
  screen->baseScript = &base;
  screen->notEnoughCredits = shop::notEnoughCredits();
  engine::Ref<game::gameOverScreen> owner(screen);

  ui::Image* panel = modal(canvas, {780.0f, 400.0f});
  ui::Text* title = ui::createText("Game Over Title", panel->transform(), "Base destroyed", 48.0f,
                                   ui::TextAnchor::middleCenter, kLost);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {640.0f, 70.0f}, {0.0f, -34.0f});
  // Takes four texts with English first, unlike translate, whose list starts at Slovak because the
  // English is already in the text.
  typeIn(title, {"Base destroyed", "Základňa zničená", "Základna zničena", "База уничтожена"});

  // The label is right-aligned and the count left-aligned so that they read as one line. The
  // label's box ends at -110 + 200 = 90 from the centre and the count's begins at 200 - 100 = 100,
  // leaving a gap of 10 whatever the language.
  ui::Text* label = ui::createText("Vandix Label", panel->transform(), "Your vandix:", 26.0f,
                                   ui::TextAnchor::middleRight, style::kTextDim);
  ui::rectOf(label->gameObject())->place({0.5f, 1.0f}, {400.0f, 44.0f}, {-110.0f, -116.0f});
  translate(label, {"Vaše vandixy:", "Vaše vandixy:", "Ваши вандиксы:"});
  ui::Text* vandix = ui::createText("Vandix Text", panel->transform(), "0", 30.0f, ui::TextAnchor::middleLeft, kWhite);
  vandix->setBold(true);
  ui::rectOf(vandix->gameObject())->place({0.5f, 1.0f}, {200.0f, 44.0f}, {200.0f, -116.0f});
  screen->vandixText = vandix;

  // Built from the same constant as the screen's respawnPrice, so the price shown in four
  // languages and the one given to the screen cannot drift apart.
  const std::string price = std::to_string(kRespawnPrice);
  ui::Button* byVandix =
      screenButton(owner, panel->transform(), "Respawn Vandix Button", ("Revive for " + price + " vandix").c_str(),
                   kRevive,
                   {"Oživiť za " + price + " vandixov", "Oživit za " + price + " vandixů",
                    "Возродить за " + price + " вандиксов"},
                   &game::gameOverScreen::respawnWithMoney);
  ui::rectOf(byVandix->gameObject())->place({0.5f, 0.5f}, {540.0f, 68.0f}, {0.0f, 10.0f});
  screen->respawnVandixButton = byVandix->gameObject();
  // Occupies exactly the same rectangle as the vandix button, so just one of the two can be usable
  // at a time. Both objects also go to the platform manager through addCameraRig. Move or resize
  // them together.
  ui::Button* byAd = screenButton(owner, panel->transform(), "Respawn Ad Button", "Revive by watching an ad", kRevive,
                                  {"Oživiť pozretím reklamy", "Oživit zhlédnutím reklamy", "Возродить за просмотр рекламы"},
                                  &game::gameOverScreen::respawnWithAd);
  ui::rectOf(byAd->gameObject())->place({0.5f, 0.5f}, {540.0f, 68.0f}, {0.0f, 10.0f});
  screen->respawnAdButton = byAd->gameObject();
  // Shown on the phone build only, over the advertisement's button.
  ui::Text* byAdHint = ui::createText("Respawn By Ad", panel->transform(), "Watch an advertisement to revive", 20.0f,
                                      ui::TextAnchor::middleCenter, style::kTextDim);
  byAdHint->setRaycastTarget(false);
  translate(byAdHint, {"Pozrite si reklamu na oživenie", "Zhlédněte reklamu pro oživení", "Посмотрите рекламу, чтобы возродиться"});
  // The button below reaches up to 10 + 34 = 44 and this line starts at 62 - 15 = 47, so the two
  // clear each other by 3.
  ui::rectOf(byAdHint->gameObject())->place({0.5f, 0.5f}, {600.0f, 30.0f}, {0.0f, 62.0f});
  byAdHint->gameObject()->setActive(false);

  ui::Button* keep = labelledButton("Exit Keep Button", panel->transform(), "Leave, keep the run", style::kPanelLight,
                                    style::kText, {"Odísť, výprava zostane", "Odejít, výprava zůstane",
                                                   "Выйти, сохранив забег"});
  // The pair is symmetric about the middle: this one spans -360 to -10 and the other 10 to 360,
  // inside a panel that reaches 390 each way.
  ui::rectOf(keep->gameObject())->place({0.5f, 0.0f}, {350.0f, 64.0f}, {-185.0f, 36.0f});
  keep->onClick.addListener([owner] {
    // The argument tells the two ways out apart: true keeps the run, false ends it.
    if (owner) owner->exit(true);
  });
  ui::Button* leave = labelledButton("Exit Button", panel->transform(), "Leave, end the run", style::kPanelLight,
                                     style::kText, {"Odísť, výprava skončí", "Odejít, výprava skončí",
                                                    "Выйти, завершив забег"});
  ui::rectOf(leave->gameObject())->place({0.5f, 0.0f}, {350.0f, 64.0f}, {185.0f, 36.0f});
  // Overrides the size chosen by labelledButton, for both at once so that the pair stays alike.
  for (ui::Button* b : {keep, leave}) b->gameObject()->getComponentInChildren<ui::Text>()->setFontSize(22.0f);
  leave->onClick.addListener([owner] {
    if (owner) owner->exit(false);
  });

  // Hidden once everything is built and wired; the caller receives the object to show it later.
  canvas->setActive(false);
  return canvas;
}

}  // namespace content
