// The selected-tower panel, laid out for 1280 x 720 at the left edge between the money display
// and the wave controls: the tower's name and close button, its model seen through a window,
// its two evolution slots with their prices and locks, the three stat rows with five level
// markers and a buy button each, the sale with its confirmation and the upgrade tree button.
//
// Sections: pieces · the panel · wiring.
#include "content/battle/towerPanel.h"

#include <string>
#include <vector>

#include "content/battle/panels.h"
#include "content/shop/shopTable.h"
#include "content/towers/towerLooks.h"
#include "content/ui/statIcons.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/placement/TowerPlacement.h"
#include "game/towers/Upgrades.h"
#include "game/towers/towerPanelDisplays.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

// Builds the selected-tower panel as one object tree and hands its pieces to a game::Upgrades
// component, which keeps the texts, prices, markers and buttons as fields and carries out the
// purchases. addTowerPanel creates the canvas and that component first; statRow, evolutionSlot and
// sellConfirm then add their widgets and store them in it. Click and hover listeners are connected
// afterwards, because they read the buttons back from those fields. A press on a buy or evolution
// button goes through a checked engine::Ref to a method of Upgrades, while the target-mode arrows
// call their own component. The finished panel is hidden and given to the tower placement
// controller.
const Vec4 kSell{0.78f, 0.3f, 0.26f, 1.0f};
const Vec4 kLock{0.02f, 0.03f, 0.06f, 0.6f};
// The alpha of 0.25 only tints what lies behind the window. The model is a separate object outside
// the canvas, so a more opaque colour here would cover it.
const Vec4 kWindow{0.07f, 0.09f, 0.15f, 0.25f};
// A preview's better and worse rows.
const Vec4 kBetter{0.45f, 0.95f, 0.5f, 1.0f};
const Vec4 kBetterRow{0.12f, 0.3f, 0.18f, 0.95f};
const Vec4 kWorse{1.0f, 0.45f, 0.4f, 1.0f};
const Vec4 kWorseRow{0.34f, 0.13f, 0.13f, 0.95f};
// Placed 140 under the screen's top edge, a height of 420 ends at 560 of 720 and leaves 160 for
// the wave controls. The width carries into the rows as well: 330 - 24 = 306, and the fixed column
// offsets in statRow count on it.
constexpr Vec2 kPanelSize{330.0f, 420.0f};
// Top edge under the money displays, bottom edge over the wave controls.
constexpr float kPanelTop = -140.0f;
constexpr float kMargin = 20.0f;
// Three rows with gaps of 4 take 3 * 44 + 2 * 4 = 140, while the section in addTowerPanel is 148
// tall, so there is little room to raise this.
constexpr float kRowHeight = 44.0f;
// The target-mode strip over the stat rows.
constexpr float kModeStrip = 34.0f;

// Creates the text in English and passes the other wordings to translate, in the order Slovak,
// Czech, Russian. An empty list skips that step, which is how plain reuses this function.
ui::Text* text(const char* name, engine::Transform* parent, const char* english, std::vector<std::string> skCzRu,
               float size, ui::TextAnchor anchor, Vec4 color) {
  ui::Text* t = ui::createText(name, parent, english, size, anchor, color);
  if (!skCzRu.empty()) translate(t, std::move(skCzRu));
  // Many of these texts lie on buttons; as ray cast targets they could take the pointer from the
  // button beneath.
  t->setRaycastTarget(false);
  return t;
}

// A text the player reads as a number or a name from the game's data: nothing to translate.
ui::Text* plain(const char* name, engine::Transform* parent, const char* value, float size, ui::TextAnchor anchor,
                Vec4 color) {
  return text(name, parent, value, {}, size, anchor, color);
}

// Leaves the ray cast setting as createImage made it. Callers whose box must let presses through,
// such as the frame and the model window, turn it off themselves.
ui::Image* box(const char* name, engine::Transform* parent, Vec4 color, float corner) {
  ui::Image* image = ui::createImage(name, parent, color);
  image->setCornerRadius(corner);
  return image;
}

// --- the panel -----------------------------------------------------------------------------------

struct StatRow {
  // Names the row's object, so "Damage" gives "Damage Row". The label the player reads comes from
  // `english` and can change without renaming the object.
  const char* name;
  const char* button;
  const char* english;
  // Order matters: Slovak, Czech, Russian, as text passes them to translate.
  std::vector<std::string> skCzRu;
};

// Builds row `i` and stores its widgets in `panel`. The index decides both the height at which the
// row sits and the stat it belongs to: 0 is damage, 1 speed, 2 range. It connects no clicks;
// addTowerPanel does that once the three rows exist.
void statRow(game::Upgrades& panel, engine::Transform* parent, std::size_t i, const StatRow& row) {
  GameObject* rowObj = ui::createRect(std::string(row.name) + " Row", parent);
  // Each row sits 48 lower than the one before, its own 44 plus a gap of 4: the offsets are -22,
  // -70 and -118 for i = 0, 1 and 2.
  ui::rectOf(rowObj)->place({0.5f, 1.0f}, {kPanelSize.x - 24.0f, kRowHeight},
                            {0.0f, -kRowHeight * 0.5f - static_cast<float>(i) * (kRowHeight + 4.0f)});
  ui::Image* background = box("Background", rowObj->transform(), style::kPanelLight, 10.0f);
  background->setRaycastTarget(false);
  ui::rectOf(background->gameObject())->stretch();
  ui::Image* icon = box("Icon", rowObj->transform(), style::kTextDim, 0.0f);
  icon->setRaycastTarget(false);
  ui::rectOf(icon->gameObject())->place({0.0f, 0.5f}, {24.0f, 24.0f}, {8.0f, 0.0f});
  ui::Text* label = text("Label", rowObj->transform(), row.english, row.skCzRu, 12.0f, ui::TextAnchor::upperLeft,
                         style::kTextDim);
  // The columns share a width of 306 by fixed numbers: label and value run from 38 to 106, the
  // arrows from 92 to 108, the markers from 112 to 198 and the buy button from 208 to 300.
  // Widening one piece pushes it into its neighbour.
  ui::rectOf(label->gameObject())->stretch({38.0f, 2.0f}, {-200.0f, -2.0f});
  ui::Text* value = plain("Value", rowObj->transform(), "0.00", 20.0f, ui::TextAnchor::lowerLeft, style::kText);
  value->setBold(true);
  ui::rectOf(value->gameObject())->stretch({38.0f, 1.0f}, {-200.0f, -1.0f});
  // The arrows of a preview, beside the number.
  ui::Text* upArrow = plain("Up Arrow", rowObj->transform(), "\u25B2", 14.0f, ui::TextAnchor::middleLeft, kBetter);
  ui::rectOf(upArrow->gameObject())->place({0.0f, 0.5f}, {16.0f, 20.0f}, {92.0f, -6.0f});
  ui::Text* downArrow = plain("Down Arrow", rowObj->transform(), "\u25BC", 14.0f, ui::TextAnchor::middleLeft, kWorse);
  ui::rectOf(downArrow->gameObject())->place({0.0f, 0.5f}, {16.0f, 20.0f}, {92.0f, -6.0f});
  // Holds the row's three looks: the usual one, a better preview (Up) and a worse one (Down). The
  // usual colours repeat those the widgets were created with, so change both places together.
  auto* colour = rowObj->addComponent<game::statsColorizer>();
  colour->text = value;
  colour->icon = icon;
  colour->bg = background;
  colour->up = upArrow->gameObject();
  colour->down = downArrow->gameObject();
  colour->textColor = style::kText;
  colour->iconsColor = style::kTextDim;
  colour->bgColor = style::kPanelLight;
  colour->textColorUp = colour->iconsColorUp = kBetter;
  colour->bgColorUp = kBetterRow;
  colour->textColorDown = colour->iconsColorDown = kWorse;
  colour->bgColorDown = kWorseRow;
  // Comes last because the widgets and colours it works with have to be assigned first.
  colour->colorizeOriginal();

  std::array<ui::Image*, 5> marks{};
  for (std::size_t m = 0; m < marks.size(); ++m) {
    // A new row shows five markers in the colour of a level not bought. With a width of 14 and a
    // step of 18 they start at 112, 130, 148, 166 and 184.
    marks[m] = box("Level Marker", rowObj->transform(), panel.disabledUpgradeIndicator, 3.0f);
    marks[m]->setRaycastTarget(false);
    ui::rectOf(marks[m]->gameObject())->place({0.0f, 0.5f}, {14.0f, 22.0f}, {112.0f + 18.0f * static_cast<float>(m), 0.0f});
  }

  // The button's own caption stays empty. The price sits in a child object, so costObj can be
  // switched off while the button stays.
  ui::Button* buy = ui::createButton(row.button, rowObj->transform(), "", style::kBuy);
  ui::rectOf(buy->gameObject())->place({1.0f, 0.5f}, {92.0f, 40.0f}, {-6.0f, 0.0f});
  GameObject* price = ui::createRect("Price", buy->transform());
  ui::rectOf(price)->stretch();
  ui::Text* cost = plain("Price Text", price->transform(), "100", 20.0f, ui::TextAnchor::middleCenter, style::kGold);
  cost->setBold(true);
  ui::rectOf(cost->gameObject())->stretch();

  // Prices are kept by index, the other widgets in fields named after the stat, so the order of
  // `rows` in addTowerPanel must match these branches. Swapping two rows there would connect a
  // label to another stat's button. An index above 2 would land in the range branch.
  panel.cost[i] = cost;
  panel.costObj[i] = price;
  if (i == 0) {
    panel.damage = value;
    panel.dmgUpgradeCounters = marks;
    panel.dmgButton = buy;
    panel.dmgImg = icon;
    panel.dmgColorizer = colour;
  } else if (i == 1) {
    panel.speed = value;
    panel.spdUpgradeCounters = marks;
    panel.spdButton = buy;
    panel.spdObj = rowObj;
    panel.spdImg = icon;
    panel.spdColorizer = colour;
  } else {
    panel.range = value;
    panel.rngUpgradeCounters = marks;
    panel.rngButton = buy;
    panel.rngObj = rowObj;
    panel.rngImg = icon;
    panel.rngColorizer = colour;
  }
}

// Builds slot `i` (0 or 1) with its icon, name, price and lock, and stores them in `panel` under
// that index. Name and icon start as placeholders; nothing about a tower is known yet.
void evolutionSlot(game::Upgrades& panel, engine::Transform* parent, std::size_t i) {
  const std::string name = "Evolution " + std::to_string(i + 1) + " Button";
  ui::Button* slot = ui::createButton(name, parent, "", style::kButton);
  // Offsets of 44.5 to both sides put the centres 89 apart, which leaves a gap of 3 between two
  // slots 86 wide.
  ui::rectOf(slot->gameObject())->place({0.5f, 0.5f}, {86.0f, 104.0f}, {i == 0 ? -44.5f : 44.5f, 0.0f});
  ui::Image* icon = box("Icon", slot->transform(), style::kAccent, 6.0f);
  icon->setRaycastTarget(false);
  ui::rectOf(icon->gameObject())->place({0.5f, 1.0f}, {30.0f, 30.0f}, {0.0f, -8.0f});
  // The name twice: small over the icon's row, and as the slot's caption.
  ui::Text* head = plain("Header", slot->transform(), "", 13.0f, ui::TextAnchor::middleCenter, style::kText);
  head->setBold(true);
  head->setWrap(true);
  ui::rectOf(head->gameObject())->place({0.5f, 0.5f}, {82.0f, 34.0f}, {0.0f, -6.0f});
  ui::Text* caption = plain("Caption", slot->transform(), "", 1.0f, ui::TextAnchor::middleCenter, style::kText);
  // Switched off from the start, so the name the player sees is `head`. The object still has to
  // exist, because it fills the second evolutionHeader entry of this slot.
  caption->gameObject()->setActive(false);
  ui::Text* price = plain("Price", slot->transform(), "0", 17.0f, ui::TextAnchor::lowerCenter, style::kGold);
  price->setBold(true);
  ui::rectOf(price->gameObject())->stretch({2.0f, 4.0f}, {-2.0f, -4.0f});
  // Created after the icon, name and price and stretched over the slot, so it covers them all. Its
  // "Locked" text is a child and comes and goes with it.
  ui::Image* lock = box("Lock", slot->transform(), kLock, 10.0f);
  ui::rectOf(lock->gameObject())->stretch();
  ui::Text* locked = text("Locked", lock->transform(), "Locked", {"Zamknuté", "Zamčeno", "Закрыто"}, 15.0f,
                          ui::TextAnchor::middleCenter, style::kTextDim);
  ui::rectOf(locked->gameObject())->place({0.5f, 1.0f}, {82.0f, 30.0f}, {0.0f, -22.0f});

  panel.evolutionImage[i] = icon;
  panel.evolutionImageObj[i] = slot->gameObject();
  panel.evolutionPrice[i] = price;
  // Two header entries belong to a slot: slot 0 fills 0 and 1, slot 1 fills 2 and 3.
  panel.evolutionHeader[i * 2] = head;
  panel.evolutionHeader[i * 2 + 1] = caption;
  panel.evolutionLocks[i] = lock->gameObject();
  panel.evolutionButton[i] = slot;
}

// The target-mode selectors over the stat rows: one for a tower, three for a trench's units.
void modeStrip(engine::Transform* parent) {
  GameObject* strip = ui::createRect("Target Mode Select", parent);
  ui::rectOf(strip)->place({0.5f, 1.0f}, {kPanelSize.x - 24.0f, kModeStrip - 6.0f}, {0.0f, -8.0f});
  auto* select = strip->addComponent<game::targetModeSelect>();
  // These five lists run in parallel, so a mode needs an entry at the same position in all of
  // them: position 2 is "close" here and "Near" in `en`.
  select->modeNames = {"first", "last", "close", "strong"};
  select->en = {"First", "Last", "Near", "Strong"};
  select->sk = {"Prvý", "Posledný", "Blízky", "Silný"};
  select->cz = {"První", "Poslední", "Blízký", "Silný"};
  select->ru = {"Первый", "Последний", "Ближний", "Сильный"};
  // The tower's selector in the middle, the second and third unit's at its sides.
  constexpr float kXs[] = {0.0f, -102.0f, 102.0f};
  constexpr float kWidth = 100.0f;
  engine::Ref<game::targetModeSelect> ref(select);
  // `n` counts from 1, as previousMode and nextMode receive it, while the arrays use n - 1. kXs
  // has three entries, so kSelectors cannot grow past 3 without extending it.
  for (int n = 1; n <= game::targetModeSelect::kSelectors; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    // The first selector's buttons carry no number; the others end in " 2" and " 3".
    const std::string suffix = n == 1 ? std::string() : engine::cat(" ", n);
    const std::string name = engine::cat("Target Mode ", n);
    ui::Image* back = box(name.c_str(), strip->transform(), style::kPanelLight, 8.0f);
    back->setRaycastTarget(false);
    ui::rectOf(back->gameObject())->place({0.5f, 0.5f}, {kWidth, kModeStrip - 6.0f}, {kXs[i], 0.0f});
    ui::Button* previous = ui::createButton(engine::cat("Target Mode Previous Button", suffix), back->transform(), "<", style::kButton);
    ui::rectOf(previous->gameObject())->place({0.0f, 0.5f}, {22.0f, kModeStrip - 8.0f}, {1.0f, 0.0f});
    ui::Button* next = ui::createButton(engine::cat("Target Mode Next Button", suffix), back->transform(), ">", style::kButton);
    ui::rectOf(next->gameObject())->place({1.0f, 0.5f}, {22.0f, kModeStrip - 8.0f}, {-1.0f, 0.0f});
    ui::Text* label = plain("Target Mode Text", back->transform(), "", 12.0f, ui::TextAnchor::middleCenter, style::kText);
    label->setBold(true);
    ui::rectOf(label->gameObject())->stretch({24.0f, 0.0f}, {-24.0f, 0.0f});
    previous->onClick.addListener([ref, n] {
      if (ref) ref->previousMode(n);
    });
    next->onClick.addListener([ref, n] {
      if (ref) ref->nextMode(n);
    });
    select->modeSelect[i] = back->gameObject();
    select->modeText[i] = label;
  }
}

// Pointer enter and exit of `button` run `enter` and `leave`.
template <class Enter, class Leave>
void onHover(ui::Selectable* button, Enter enter, Leave leave) {
  // Adds a new trigger component per call, so call it once for a button. Both actions are needed
  // as a pair: without the exit, a preview would stay after the pointer has left.
  auto* trigger = button->gameObject()->addComponent<ui::EventTrigger>();
  trigger->pointerEnter.addListener(enter);
  trigger->pointerExit.addListener(leave);
}

// The sale's question over the lower part of the panel.
GameObject* sellConfirm(game::Upgrades& panel, engine::Transform* parent) {
  ui::Image* confirm = box("Sell Confirm Panel", parent, style::kPanel, 14.0f);
  ui::rectOf(confirm->gameObject())->place({0.5f, 0.0f}, {kPanelSize.x - 16.0f, 150.0f}, {0.0f, 8.0f});
  ui::Text* question = text("Question", confirm->transform(), "Sell this tower for", {"Predať túto vežu za", "Prodat tuto věž za", "Продать эту башню за"},
                            18.0f, ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(question->gameObject())->place({0.5f, 1.0f}, {300.0f, 30.0f}, {0.0f, -22.0f});
  // Stored in `panel` because the amount changes with the tower; the "0" is just a start value.
  panel.sellCostText = plain("Sell Cost Text", confirm->transform(), "0", 26.0f, ui::TextAnchor::middleCenter, style::kGold);
  panel.sellCostText->setBold(true);
  ui::rectOf(panel.sellCostText->gameObject())->place({0.5f, 1.0f}, {300.0f, 34.0f}, {0.0f, -56.0f});
  ui::Button* yes = labelledButton("Sell Confirm Button", confirm->transform(), "Sell", kSell, style::kText,
                                   {"Predať", "Prodat", "Продать"});
  ui::rectOf(yes->gameObject())->place({0.5f, 0.0f}, {140.0f, 46.0f}, {-76.0f, 12.0f});
  ui::Button* no = labelledButton("Sell Cancel Button", confirm->transform(), "Keep", style::kButton, style::kText,
                                  {"Nechať", "Ponechat", "Оставить"});
  ui::rectOf(no->gameObject())->place({0.5f, 0.0f}, {140.0f, 46.0f}, {76.0f, 12.0f});
  engine::Ref<game::Upgrades> ref(&panel);
  yes->onClick.addListener([ref] {
    if (ref) ref->Sell(false);
  });
  engine::Ref<GameObject> confirmRef(confirm->gameObject());
  // Keeping the tower hides the question and does nothing else, so this needs no call into
  // Upgrades.
  no->onClick.addListener([confirmRef] {
    if (confirmRef) confirmRef->setActive(false);
  });
  confirm->gameObject()->setActive(false);
  return confirm->gameObject();
}

// A mesh object under the camera, seen through the panel's window while the panel is open.
GameObject* model() {
  GameObject* go = GameObject::create("Tower Panel Model");
  // Keeps the model out of ray casts, so it does not catch taps meant for the field.
  go->setLayer(engine::kIgnoreRaycastLayer);
  // The filter starts without a mesh, as no tower is selected yet; the material is the towers'
  // shared one.
  go->addComponent<engine::MeshFilter>();
  go->addComponent<engine::MeshRenderer>()->setSharedMaterial(towers::towerMaterial());
  // The model is not a child of the panel, so hiding the panel does not hide it and it needs its
  // own switch.
  go->setActive(false);
  return go;
}

}  // namespace

// Order matters here: the component first, then the pieces that fill its fields, then the
// listeners that read them, and the hiding last.
void addTowerPanel() {
  GameObject* canvas = ui::createCanvas("Tower Panel Canvas", style::kHudOrder + 10);
  // Sits on the canvas, which stays active, and not on the panel, so hiding the panel does not
  // deactivate it.
  auto* upgrades = canvas->addComponent<game::Upgrades>();
  upgrades->notEnoughCredits = shop::notEnoughCredits();

  // Fully transparent and no ray cast target: the frame just positions its children, and presses
  // between them reach the field.
  ui::Image* frame = box("Tower Panel", canvas->transform(), Vec4(0.0f), 18.0f);
  frame->setRaycastTarget(false);
  ui::rectOf(frame->gameObject())->place({0.0f, 1.0f}, kPanelSize, {kMargin, kPanelTop});
  GameObject* panel = frame->gameObject();
  panel->addComponent<game::towerPanelOpener>();
  upgrades->panel = panel;
  engine::Transform* root = panel->transform();

  // The top strip: name and close button; the window under it stays see-through for the model.
  ui::Image* top = box("Header Strip", root, style::kPanel, 18.0f);
  ui::rectOf(top->gameObject())->place({0.5f, 1.0f}, {kPanelSize.x, 46.0f});
  upgrades->header = plain("Header", top->transform(), "", 22.0f, ui::TextAnchor::middleLeft, style::kText);
  upgrades->header->setBold(true);
  ui::rectOf(upgrades->header->gameObject())->stretch({14.0f, 2.0f}, {-50.0f, -2.0f});
  ui::Button* closeButton = ui::createButton("Close Tower Panel Button", top->transform(), "X", style::kButton);
  ui::rectOf(closeButton->gameObject())->place({1.0f, 0.5f}, {36.0f, 36.0f}, {-6.0f, 0.0f});

  ui::Image* window = box("Model Window", root, kWindow, 12.0f);
  window->setRaycastTarget(false);
  ui::rectOf(window->gameObject())->place({0.0f, 1.0f}, {118.0f, 112.0f}, {0.0f, -50.0f});
  upgrades->dummyContainer = window->gameObject();
  upgrades->dummyObj = model();

  ui::Image* evolutionsBox = box("Evolutions", root, style::kPanel, 14.0f);
  ui::rectOf(evolutionsBox->gameObject())->place({1.0f, 1.0f}, {208.0f, 112.0f}, {0.0f, -50.0f});
  for (std::size_t i = 0; i < 2; ++i) evolutionSlot(*upgrades, evolutionsBox->transform(), i);
  GameObject* noEvolution = text("None Evolution Text", evolutionsBox->transform(), "No evolutions",
                                 {"Žiadne evolúcie", "Žádné evoluce", "Нет эволюций"}, 16.0f,
                                 ui::TextAnchor::middleCenter, style::kTextDim)
                                ->gameObject();
  // Shares its box with the two slots, and nothing here hides either. Which of them shows depends
  // on the tower and is left to Upgrades through noneEvolutionText.
  ui::rectOf(noEvolution)->stretch();
  upgrades->noneEvolutionText = noEvolution;

  ui::Image* body = box("Body", root, style::kPanel, 18.0f);
  // 166 is what lies above the body: the 46 header, a gap of 4, the 112 window and another gap of
  // 4. That leaves 420 - 166 = 254.
  ui::rectOf(body->gameObject())->place({0.5f, 0.0f}, {kPanelSize.x, kPanelSize.y - 166.0f});
  // A child of the body and not of the section below, so hiding the stat rows leaves the target
  // modes in place.
  modeStrip(body->transform());
  GameObject* section = ui::createRect("Upgrades", body->transform());
  // Keeps 62 free below for the sale and tree buttons (46 tall, 10 up) and 44 above for the mode
  // strip: 254 - 62 - 44 = 148.
  ui::rectOf(section)->stretch({0.0f, 62.0f}, {0.0f, -10.0f - kModeStrip});
  upgrades->upgrades = section;
  // The rows themselves: a tower without stats hides them and keeps its sale.
  upgrades->stats = section;
  icons::giveStatIcons(*upgrades);
  const std::array<StatRow, 3> rows{{
      {"Damage", "Damage Upgrade Button", "Damage", {"Poškodenie", "Poškození", "Урон"}},
      {"Speed", "Speed Upgrade Button", "Speed", {"Rýchlosť", "Rychlost", "Скорость"}},
      {"Range", "Range Upgrade Button", "Range", {"Dosah", "Dosah", "Дальность"}},
  }};
  for (std::size_t i = 0; i < rows.size(); ++i) statRow(*upgrades, section->transform(), i, rows[i]);
  GameObject* noUpgrades = text("None Upgrades Text", body->transform(), "This tower has no upgrades",
                                {"Táto veža nemá vylepšenia", "Tato věž nemá vylepšení", "У этой башни нет улучшений"},
                                17.0f, ui::TextAnchor::middleCenter, style::kTextDim)
                               ->gameObject();
  ui::rectOf(noUpgrades)->stretch({0.0f, 62.0f}, {0.0f, -10.0f});
  upgrades->noneUpgradesText = noUpgrades;

  ui::Button* sell = labelledButton("Sell Button", body->transform(), "Sell", kSell, style::kText,
                                    {"Predať", "Prodat", "Продать"});
  ui::rectOf(sell->gameObject())->place({0.0f, 0.0f}, {148.0f, 46.0f}, {12.0f, 10.0f});
  ui::Button* tree = labelledButton("Upgrade Tree Button", body->transform(), "Upgrade tree", style::kButton, style::kText,
                                    {"Strom vylepšení", "Strom vylepšení", "Дерево улучшений"});
  ui::rectOf(tree->gameObject())->place({1.0f, 0.0f}, {148.0f, 46.0f}, {-12.0f, 10.0f});
  // Finds the label under the button, which has to happen while the panel is still active; see
  // extendPauseScreen, where a hidden screen's labels are not found.
  tree->gameObject()->getComponentInChildren<ui::Text>()->setFontSize(16.0f);
  upgrades->sellConfirmPanel = sellConfirm(*upgrades, root);

  // During a tower move nothing on the panel can be pressed.
  ui::Image* blocker = box("Doing Blocker", root, Vec4(0.0f, 0.0f, 0.0f, 0.55f), 18.0f);
  // Added after the root's other children and stretched over the whole frame, so it also covers
  // the close button and an open sale question.
  ui::rectOf(blocker->gameObject())->stretch();
  blocker->gameObject()->setActive(false);
  upgrades->doingBlocker = blocker->gameObject();

  // The listeners copy this ref and test it on each call, so a press does nothing once the
  // component is gone.
  engine::Ref<game::Upgrades> ref(upgrades);
  upgrades->dmgButton->onClick.addListener([ref] {
    if (ref) ref->UpgradeDmg();
  });
  upgrades->spdButton->onClick.addListener([ref] {
    if (ref) ref->UpgradeSpd();
  });
  upgrades->rngButton->onClick.addListener([ref] {
    if (ref) ref->UpgradeRng();
  });
  for (int n = 1; n <= 2; ++n) {
    // evolution counts from 1, the array from 0: the left slot is evolution(1) and
    // evolutionButton[0].
    upgrades->evolutionButton[static_cast<std::size_t>(n - 1)]->onClick.addListener([ref, n] {
      if (ref) ref->evolution(n);
    });
  }
  tree->onClick.addListener([ref] {
    if (ref) ref->openEvolutionScreen(1);
  });
  // The position gives the number passed on: speed is entry 1 and calls updateStatsUpgrades(2).
  // Keep the order damage, speed, range.
  const std::array<ui::Button*, 3> statButtons{upgrades->dmgButton, upgrades->spdButton, upgrades->rngButton};
  for (int n = 1; n <= 3; ++n) {
    onHover(statButtons[static_cast<std::size_t>(n - 1)], [ref, n] {
      if (ref) ref->updateStatsUpgrades(n);
    }, [ref] {
      if (ref) ref->returnStats();
    });
  }
  for (int n = 1; n <= 2; ++n) {
    onHover(upgrades->evolutionButton[static_cast<std::size_t>(n - 1)], [ref, n] {
      if (ref) ref->updateStatsEvolutions(n);
    }, [ref] {
      if (ref) ref->returnStats();
    });
  }
  // Taken after sellConfirm has filled the field. The sale button just opens the question; the
  // tower is sold by the button inside it.
  engine::Ref<GameObject> confirmRef(upgrades->sellConfirmPanel);
  sell->onClick.addListener([confirmRef] {
    if (confirmRef) confirmRef->setActive(true);
  });
  closeButton->onClick.addListener([ref] {
    if (ref) ref->close();
  });
  // Hidden after everything is built, since the label lookup above needs active objects.
  panel->setActive(false);

  // The search includes inactive objects. Without a placement controller in the world the panel
  // exists, but nothing is told to open it, which is why the shop has to be added first.
  if (auto* placement = engine::world().findObjectOfType<game::TowerPlacement>(true)) placement->towerInfoPanel = panel;
}

}  // namespace content
