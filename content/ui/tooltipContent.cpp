#include "content/ui/tooltipContent.h"

#include <functional>
#include <span>
#include <string>

#include "content/ui/statIcons.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/tooltipManager.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;

const engine::Vec4 kTooltip{0.04f, 0.05f, 0.09f, 0.96f};
constexpr float kLine = 22.0f;

// The frame every tooltip has: the "Content" child whose width the manager centres.
GameObject* frame(const char* name, float height, game::tooltips*& texts) {
  GameObject* root = ui::createRect(name, nullptr);
  ui::rectOf(root)->place({0.0f, 0.0f}, {200.0f, height});
  texts = root->addComponent<game::tooltips>();
  ui::Image* content = ui::createImage("Content", root->transform(), kTooltip);
  content->setCornerRadius(8.0f);
  content->setRaycastTarget(false);
  ui::rectOf(content->gameObject())->place({0.0f, 0.0f}, {200.0f, height});
  ui::rectOf(content->gameObject())->setPivot({0.0f, 0.0f});
  texts->content = content->gameObject();
  return root;
}

ui::Text* line(const char* name, engine::Transform* parent, float size, engine::Vec4 colour, float top, float height) {
  ui::Text* t = ui::createText(name, parent, "", size, ui::TextAnchor::upperLeft, colour);
  t->setRaycastTarget(false);
  ui::rectOf(t->gameObject())->stretch({10.0f, 0.0f}, {-10.0f, 0.0f});
  ui::rectOf(t->gameObject())->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  ui::rectOf(t->gameObject())->setPivot({0.5f, 1.0f});
  ui::rectOf(t->gameObject())->setSizeDelta({-20.0f, height});
  ui::rectOf(t->gameObject())->setAnchoredPosition({0.0f, -top});
  return t;
}

GameObject* basicTemplate() {
  game::tooltips* texts = nullptr;
  GameObject* root = frame(kBasicTooltip, 36.0f, texts);
  texts->message = line("Message", texts->content->transform(), 16.0f, style::kText, 8.0f, kLine);
  texts->message->setWrap(false);
  return root;
}

GameObject* towerTemplate() {
  game::tooltips* texts = nullptr;
  GameObject* root = frame(kTowerTooltip, 178.0f, texts);
  engine::Transform* body = texts->content->transform();
  texts->header = line("Header", body, 18.0f, style::kAccent, 8.0f, kLine);
  texts->header->setBold(true);
  texts->header->setWrap(false);
  texts->description = line("Description", body, 13.0f, style::kTextDim, 32.0f, 60.0f);
  texts->description->setWrap(true);
  GameObject* stats = ui::createRect("Stats", body);
  ui::rectOf(stats)->place({0.0f, 0.0f}, {180.0f, 3.0f * kLine}, {10.0f, 8.0f});
  ui::rectOf(stats)->setPivot({0.0f, 0.0f});
  texts->stats = stats;
  icons::giveStatIcons(*texts);
  const char* names[] = {"Damage Line", "Speed Line", "Range Line"};
  for (int i = 0; i < 3; ++i) {
    GameObject* row = ui::createRect(names[i], stats->transform());
    ui::rectOf(row)->place({0.0f, 1.0f}, {180.0f, kLine}, {0.0f, -static_cast<float>(i) * kLine});
    ui::rectOf(row)->setPivot({0.0f, 1.0f});
    ui::Image* icon = ui::createImage("Icon", row->transform(), style::kTextDim);
    icon->setRaycastTarget(false);
    ui::rectOf(icon->gameObject())->place({0.0f, 0.5f}, {18.0f, 18.0f}, {0.0f, 0.0f});
    ui::rectOf(icon->gameObject())->setPivot({0.0f, 0.5f});
    ui::Text* value = ui::createText("Value", row->transform(), "", 16.0f, ui::TextAnchor::middleLeft, style::kText);
    value->setRaycastTarget(false);
    ui::rectOf(value->gameObject())->stretch({26.0f, 0.0f}, {0.0f, 0.0f});
    (i == 0 ? texts->dmgImg : i == 1 ? texts->spdImg : texts->rngImg) = icon;
    (i == 0 ? texts->damage : i == 1 ? texts->speed : texts->range) = value;
    if (i == 1) texts->spdObj = row;
    if (i == 2) texts->rngObj = row;
  }
  return root;
}

const engine::TemplateRegistration kBasic(kBasicTooltip, basicTemplate);
const engine::TemplateRegistration kTower(kTowerTooltip, towerTemplate);

const char* const kTowerPanel = "Tower Panel";

constexpr TooltipHint kBattleHints[] = {
    {"Pause Button", "Pause|Pozastaviť|Pozastavit|Пауза"},
    {"Speed Up Button", "Speed up the game|Zrýchliť hru|Zrychlit hru|Ускорить игру"},
    {"Normal Speed Button", "Normal speed|Normálna rýchlosť|Normální rychlost|Обычная скорость"},
    {"Tower Range Button", "Show the range of the towers|Zobraziť dosah veží|Zobrazit dosah věží|Показать радиус башен"},
    {"Level Range Button",
     "Show where the tower in hand may stand|Zobraziť, kde môže stáť veža v ruke|Zobrazit, kde může stát věž v ruce|"
     "Показать, где можно поставить башню"},
    {"Damage Upgrade Button", "Raise the damage|Zvýšiť poškodenie|Zvýšit poškození|Увеличить урон", kTowerPanel},
    {"Speed Upgrade Button", "Shoot faster|Strieľať rýchlejšie|Střílet rychleji|Стрелять быстрее", kTowerPanel},
    {"Range Upgrade Button", "Reach farther|Dostrel ďalej|Dostřel dál|Стрелять дальше", kTowerPanel},
    {"Sell Button", "Sell this tower|Predať túto vežu|Prodat tuto věž|Продать эту башню", kTowerPanel},
    {"Upgrade Tree Button",
     "Open the upgrade tree of this kind|Otvoriť strom vylepšení tohto druhu|Otevřít strom vylepšení tohoto druhu|"
     "Открыть дерево улучшений этого вида",
     kTowerPanel},
    {"Target Mode Next Button", "Next target mode|Ďalší režim cieľa|Další režim cíle|Следующий режим цели", kTowerPanel},
    {"Target Mode Previous Button",
     "Previous target mode|Predchádzajúci režim cieľa|Předchozí režim cíle|Предыдущий режим цели", kTowerPanel},
    {"Close Tower Panel Button", "Close|Zavrieť|Zavřít|Закрыть", kTowerPanel},
};

// The text switches hide themselves on their own click, under the pointer.
constexpr TooltipHint kMainMenuHints[] = {
    {"Heroes Button", "Choose and level up your heroes|Vyberte a vylepšujte svojich hrdinov|"
                      "Vyberte a vylepšujte své hrdiny|Выбирайте и улучшайте своих героев"},
    {"Bases Button", "Unlock and choose your base|Odomknite a vyberte si základňu|Odemkněte a vyberte si základnu|"
                     "Открывайте и выбирайте свою базу"},
    {"Enhancements Button", "Lasting enhancements for every run|Trvalé vylepšenia pre každú výpravu|"
                            "Trvalá vylepšení pro každou výpravu|Постоянные улучшения для каждого забега"},
    {"Achievements Button", "Your achievements and their rewards|Vaše úspechy a ich odmeny|Vaše úspěchy a jejich odměny|"
                            "Ваши достижения и награды за них"},
    {"Daily Wheel Button", "One free spin every day|Jedno točenie zadarmo každý deň|Jedno točení zdarma každý den|"
                           "Одно бесплатное вращение каждый день"},
    {"Shop Button", "Exchange currencies and get offers|Zmeňte meny a získajte ponuky|Směňte měny a získejte nabídky|"
                    "Обменивайте валюты и получайте предложения"},
    {"Guidebook Button", "How to play, the towers and enemies|Ako hrať, veže a nepriatelia|Jak hrát, věže a nepřátelé|"
                         "Как играть, башни и враги"},
    {"Play", "Start playing|Začať hrať|Začít hrát|Начать игру"},
    {"Exit", "Leave the game|Ukončiť hru|Ukončit hru|Выйти из игры"},
    {"Settings Button", "Change the settings|Zmeniť nastavenia|Změnit nastavení|Изменить настройки"},
    {"Profile Button", "Your level, rewards and statistics|Vaša úroveň, odmeny a štatistiky|Vaše úroveň, odměny a "
                       "statistiky|Ваш уровень, награды и статистика"},
    {"HideText", "Hide the menu text to see the view|Skryť text ponuky a vidieť výhľad|Skrýt text nabídky a vidět výhled|"
                 "Скрыть текст меню, чтобы увидеть вид",
     "HideText"},
    {"ShowText", "Show the menu text again|Znova zobraziť text ponuky|Znovu zobrazit text nabídky|Снова показать текст меню",
     "ShowText"},
};

constexpr TooltipHint kLevelSelectorHints[] = {
    {"Back Button", "Back to the main menu|Späť do hlavnej ponuky|Zpět do hlavní nabídky|Назад в главное меню"},
    {"Start Button", "Start a run on the picked level|Začať výpravu na vybranej úrovni|Začít výpravu na vybrané úrovni|"
                     "Начать забег на выбранном уровне"},
    {"Continue Button", "Continue the saved run|Pokračovať v uloženej výprave|Pokračovat v uložené výpravě|"
                        "Продолжить сохранённый забег"},
    {"Hardcore Switch", "A random debuff, more rewards|Náhodné oslabenie, viac odmien|Náhodné oslabení, více odměn|"
                        "Случайный дебафф, больше наград"},
    {"Inflation Switch", "Prices rise as you build, more rewards|Ceny rastú so stavbou, viac odmien|Ceny rostou se "
                         "stavbou, více odměn|Цены растут со стройкой, больше наград"},
    {"Double Sided Switch", "Enemies from both ends, more rewards|Nepriatelia z oboch koncov, viac odmien|Nepřátelé z "
                            "obou konců, více odměn|Враги с обоих концов, больше наград"},
};

// `show` asks the manager for a tooltip; one it gives (none was shown) closes with `screen`.
void hover(GameObject* control, engine::Ref<GameObject> screen, std::function<void(game::tooltipManager&)> show) {
  auto* trigger = control->addComponent<ui::EventTrigger>();
  trigger->pointerEnter.addListener([screen, show = std::move(show)] {
    game::tooltipManager* tips = game::tooltipManager::Instance;
    if (!tips) return;
    const bool wasShown = static_cast<bool>(tips->currentTooltip);
    show(*tips);
    if (!wasShown && tips->currentTooltip && screen) tips->asignParent(screen.get());
  });
  trigger->pointerExit.addListener([] {
    if (game::tooltipManager::Instance) game::tooltipManager::Instance->hideTooltip();
  });
}

}  // namespace

std::span<const TooltipHint> battleHints() { return kBattleHints; }
std::span<const TooltipHint> mainMenuHints() { return kMainMenuHints; }
std::span<const TooltipHint> levelSelectorHints() { return kLevelSelectorHints; }

game::tooltipManager* addTooltips(std::span<const TooltipHint> hints) {
  GameObject* canvas = ui::createCanvas("Tooltip Canvas", style::kToastOrder - 10);
  auto* manager = canvas->addComponent<game::tooltipManager>();
  manager->basicTooltip = kBasicTooltip;
  manager->towerTooltip = kTowerTooltip;
  manager->Canvas = canvas;

  for (const TooltipHint& h : hints) {
    GameObject* control = engine::findObjectByName(h.control, true);
    if (!control) {
      engine::logError(engine::cat("Tooltip for '", h.control, "': the scene has no such control"));
      continue;
    }
    engine::Ref<GameObject> screen(h.closesWith ? engine::findObjectByName(h.closesWith, true) : nullptr);
    if (h.closesWith && !screen) {
      engine::logError(engine::cat("Tooltip for '", h.control, "': the scene has no screen '", h.closesWith, "'"));
    }
    hover(control, screen, [text = std::string(h.text)](game::tooltipManager& tips) { tips.ShowBasicTooltip(text); });
  }
  return manager;
}

void addBattleTooltips() {
  addTooltips(kBattleHints);
  const engine::Ref<GameObject> panel(engine::findObjectByName(kTowerPanel, true));
  for (int n = 1; n <= 2; ++n) {
    GameObject* slot = engine::findObjectByName("Evolution " + std::to_string(n) + " Button", true);
    if (!slot) continue;
    hover(slot, panel, [n](game::tooltipManager& tips) { tips.ShowTowerTooltipViaUpgrades(n); });
  }
}

}  // namespace content
