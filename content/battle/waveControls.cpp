// The battle's wave controls, laid out for 1280 x 720: the next-wave button in the bottom left
// corner with the wave counter over it (the shop takes the right edge, the placement controls the
// bottom's middle), the win panel in the middle of the screen and the defeat screen.
#include "content/battle/waveControls.h"

#include <string>
#include <vector>

#include "content/battle/defeatScreen.h"
#include "content/battle/panels.h"
#include "content/ui/uiAnimations.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/waveGenerator.h"
#include "game/run/Base.h"
#include "game/ui/uiAnimation.h"
#include "game/ui/sceneRouting.h"

namespace content {
namespace {

namespace ui = engine::ui;

// Builds the battle's wave interface and wires it both ways: the buttons call the wave generator,
// while the generator and the base receive the widgets and screens they are to drive. The counter
// and the next-wave button share one canvas, and the win panel has its own with a separate sort
// order. The next-wave button and the win screen start hidden, so their first showing is left to
// whoever holds them. Listeners that need the generator keep a checked reference and do nothing
// once it is gone.
constexpr float kMargin = 20.0f;
constexpr float kWidth = 240.0f;
const engine::Vec4 kGo{0.2f, 0.62f, 0.32f, 0.95f};

// Callers pass the Slovak, Czech and Russian texts; English is put in front, so typeIn gets all
// four with English first. The list is taken by value because it is changed and then moved on.
ui::Text* title(engine::Transform* panel, const char* name, const char* english, engine::Vec4 color,
                std::vector<std::string> skCzRu) {
  ui::Text* text = ui::createText(name, panel, english, 48.0f, ui::TextAnchor::middleCenter, color);
  text->setBold(true);
  ui::rectOf(text->gameObject())->place({0.5f, 1.0f}, {600.0f, 70.0f}, {0.0f, -36.0f});
  skCzRu.insert(skCzRu.begin(), english);
  typeIn(text, std::move(skCzRu));
  return text;
}

void toMainMenu() {
  // The time scale is set globally, so it goes back to 1 before the scene changes; otherwise a run
  // left paused or sped up could pass its speed on to the menu.
  engine::Time::setTimeScale(1.0f);
  engine::world().loadScene(game::scenes::kMainMenuIndex);
}

// `at` is measured from the middle of the panel's bottom edge. The listener is a plain function
// that captures nothing, so it needs no check for objects that are gone.
ui::Button* menuButton(engine::Transform* panel, engine::Vec2 at) {
  ui::Button* menu = labelledButton("Main Menu Button", panel, "Main Menu", style::kPanelLight, style::kText,
                                    {"Hlavné menu", "Hlavní menu", "Главное меню"});
  ui::rectOf(menu->gameObject())->place({0.5f, 0.0f}, {240.0f, 64.0f}, at);
  menu->onClick.addListener(toMainMenu);
  return menu;
}

void buildWaveCounter(engine::GameObject* hud, game::waveGenerator& waves) {
  ui::Image* panel = ui::createImage("Wave Counter", hud->transform(), style::kPanel);
  panel->setCornerRadius(12.0f);
  // The button below spans 20 to 92 from the bottom, so the extra 84 starts the counter at 104 and
  // leaves a gap of 12.
  ui::rectOf(panel->gameObject())->place({0.0f, 0.0f}, {kWidth, 52.0f}, {kMargin, kMargin + 84.0f});
  ui::Text* label = ui::createText("Wave Label", panel->transform(), "Wave", 24.0f, ui::TextAnchor::middleLeft,
                                   style::kTextDim);
  ui::rectOf(label->gameObject())->stretch({16.0f, 2.0f}, {-90.0f, -2.0f});
  translate(label, {"Vlna", "Vlna", "Волна"});
  // The generator gets the number's text and not the label's, so the translated word stays apart
  // from the value. It starts from the current wave, which makes the counter right before the
  // first update.
  waves.waveText = ui::createText("Wave Text", panel->transform(), std::to_string(waves.wave), 32.0f,
                                  ui::TextAnchor::middleRight, style::kText);
  waves.waveText->setBold(true);
  ui::rectOf(waves.waveText->gameObject())->stretch({16.0f, 2.0f}, {-16.0f, -2.0f});
}

void buildNextWaveButton(engine::GameObject* hud, game::waveGenerator& waves) {
  ui::Button* next = labelledButton("Next Wave Button", hud->transform(), "Next wave", kGo, style::kText,
                                    {"Ďalšia vlna", "Další vlna", "Следующая волна"});
  ui::rectOf(next->gameObject())->place({0.0f, 0.0f}, {kWidth, 72.0f}, {kMargin, kMargin});
  engine::Ref<game::waveGenerator> generator(&waves);
  next->onClick.addListener([generator] {
    if (generator) generator->StartSpawningOnKey();
  });
  // Both fields point to the same button, so hiding or disabling it through one shows through the
  // other.
  waves.nextWaveButton = next;
  waves.generateBtn = next;
  // It beckons between waves; showing it again starts the pulse afresh.
  auto* pulse = next->gameObject()->addComponent<game::buttonAnimator>();
  // With hover off, the pulse is the one animation set up for this button.
  pulse->enableHover = false;
  pulse->isPulsing = true;
  pulse->increaseAmmount = anim::kPulseGrowth;
  pulse->rotatingAmmount = anim::kPulseDegrees;
  pulse->animationSpeed = anim::kPulseHalfPeriod;
  // The wave cycle shows it once the base stands on the map.
  next->gameObject()->setActive(false);
}

// Returns the canvas hidden; the caller must keep it, since nothing here shows it again. Both
// buttons are 240 wide with centres 135 to either side of the middle, which leaves 30 between
// them.
engine::GameObject* buildWinScreen(game::waveGenerator& waves) {
  engine::GameObject* canvas = ui::createCanvas("Win Screen", style::kEndScreenOrder);
  ui::Image* panel = modal(canvas, {680.0f, 340.0f});
  title(panel->transform(), "Win Title", "Victory!", style::kAccent, {"Víťazstvo!", "Vítězství!", "Победа!"});
  ui::Text* body = ui::createText("Win Text", panel->transform(), "Wave 100 is behind you. The waves go on as long as the base holds.",
                                  26.0f, ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(body->gameObject())->place({0.5f, 0.5f}, {600.0f, 110.0f}, {0.0f, 20.0f});
  translate(body, {"Vlna 100 je za vami. Vlny pokračujú, kým základňa vydrží.",
                   "Vlna 100 je za vámi. Vlny pokračují, dokud základna vydrží.",
                   "Волна 100 позади. Волны идут дальше, пока держится база."});
  ui::Button* go = labelledButton("Continue Button", panel->transform(), "Continue", style::kAccent, style::kPanel,
                                  {"Pokračovať", "Pokračovat", "Продолжить"});
  ui::rectOf(go->gameObject())->place({0.5f, 0.0f}, {240.0f, 64.0f}, {-135.0f, 34.0f});
  engine::Ref<game::waveGenerator> generator(&waves);
  engine::Ref<engine::GameObject> screen(canvas);
  // The two references are checked separately, so the panel still closes when the generator is
  // gone. Closing it comes first, before the run goes on.
  go->onClick.addListener([generator, screen] {
    if (screen) screen->setActive(false);
    if (generator) generator->continueGame();
  });
  // The way out comes a moment after the victory, so a tap meant for the field does not leave it.
  ui::Button* menu = menuButton(panel->transform(), {135.0f, 34.0f});
  menu->gameObject()->setActive(false);
  // The timer sits on the panel, which stays active within the canvas, and not on the button it
  // has to reveal, which is inactive until then.
  auto* later = panel->gameObject()->addComponent<game::showAfterTime>();
  later->time = anim::kWinMenuDelay;
  later->objectToShow.emplace_back(menu->gameObject());
  canvas->setActive(false);
  return canvas;
}

}  // namespace

// Both end screens are handed to the base, while the counter and the button go to the generator
// inside their builders. The generator and the base must already exist, as their fields are
// written right away.
void addWaveControls(game::waveGenerator& waves, game::Base& base) {
  engine::GameObject* hud = ui::createCanvas("Wave Controls", style::kHudOrder);
  buildWaveCounter(hud, waves);
  buildNextWaveButton(hud, waves);
  base.winScreen = buildWinScreen(waves);
  base.gameLoseScreen = addDefeatScreen(base);
}

}  // namespace content
