#include "content/ui/tooltipContent.h"

#include <string>

#include "content/ui/statIcons.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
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

// Which controls explain themselves, in the four languages joined by '|'; the panel's close with
// the panel.
struct Hint {
  const char* control;
  const char* text;
  bool onTowerPanel;
};
constexpr Hint kHints[] = {
    {"Pause Button", "Pause|Pozastaviť|Pozastavit|Пауза", false},
    {"Speed Up Button", "Speed up the game|Zrýchliť hru|Zrychlit hru|Ускорить игру", false},
    {"Normal Speed Button", "Normal speed|Normálna rýchlosť|Normální rychlost|Обычная скорость", false},
    {"Tower Range Button", "Show the range of the towers|Zobraziť dosah veží|Zobrazit dosah věží|Показать радиус башен", false},
    {"Level Range Button",
     "Show where the tower in hand may stand|Zobraziť, kde môže stáť veža v ruke|Zobrazit, kde může stát věž v ruce|"
     "Показать, где можно поставить башню",
     false},
    {"Damage Upgrade Button", "Raise the damage|Zvýšiť poškodenie|Zvýšit poškození|Увеличить урон", true},
    {"Speed Upgrade Button", "Shoot faster|Strieľať rýchlejšie|Střílet rychleji|Стрелять быстрее", true},
    {"Range Upgrade Button", "Reach farther|Dostrel ďalej|Dostřel dál|Стрелять дальше", true},
    {"Sell Button", "Sell this tower|Predať túto vežu|Prodat tuto věž|Продать эту башню", true},
    {"Upgrade Tree Button",
     "Open the upgrade tree of this kind|Otvoriť strom vylepšení tohto druhu|Otevřít strom vylepšení tohoto druhu|"
     "Открыть дерево улучшений этого вида",
     true},
    {"Target Mode Next Button", "Next target mode|Ďalší režim cieľa|Další režim cíle|Следующий режим цели", true},
    {"Target Mode Previous Button",
     "Previous target mode|Predchádzajúci režim cieľa|Předchozí režim cíle|Предыдущий режим цели", true},
    {"Close Tower Panel Button", "Close|Zavrieť|Zavřít|Закрыть", true},
};

void hover(GameObject* control, std::function<void()> enter) {
  auto* trigger = control->addComponent<ui::EventTrigger>();
  trigger->pointerEnter.addListener(std::move(enter));
  trigger->pointerExit.addListener([] {
    if (game::tooltipManager::Instance) game::tooltipManager::Instance->hideTooltip();
  });
}

}  // namespace

void addTooltips() {
  GameObject* canvas = ui::createCanvas("Tooltip Canvas", style::kToastOrder - 10);
  auto* manager = canvas->addComponent<game::tooltipManager>();
  manager->basicTooltip = kBasicTooltip;
  manager->towerTooltip = kTowerTooltip;
  manager->Canvas = canvas;

  GameObject* panel = engine::findObjectByName("Tower Panel", true);
  engine::Ref<GameObject> panelRef(panel);
  for (const Hint& h : kHints) {
    GameObject* control = engine::findObjectByName(h.control, true);
    if (!control) continue;
    const std::string text = h.text;
    const bool withPanel = h.onTowerPanel;
    hover(control, [text, withPanel, panelRef] {
      game::tooltipManager* tips = game::tooltipManager::Instance;
      if (!tips) return;
      tips->ShowBasicTooltip(text);
      if (withPanel && panelRef) tips->asignParent(panelRef.get());
    });
  }
  for (int n = 1; n <= 2; ++n) {
    GameObject* slot = engine::findObjectByName("Evolution " + std::to_string(n) + " Button", true);
    if (!slot) continue;
    hover(slot, [n, panelRef] {
      game::tooltipManager* tips = game::tooltipManager::Instance;
      if (!tips) return;
      tips->ShowTowerTooltipViaUpgrades(n);
      if (panelRef) tips->asignParent(panelRef.get());
    });
  }
}

}  // namespace content
