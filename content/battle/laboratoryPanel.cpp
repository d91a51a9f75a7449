// The laboratory's panel, centred on 1280 x 720: on the left the point count, the environment's
// three sliders and the base's health, each explaining itself while held; on the right the purchases, each a button with its price,
// the radiation suppression with its four marks, the cataclysm tree with its locks, and the
// close button. The laboratory button sits in the run controls' corner.
//
// Sections: pieces · the panel · the notices.
#include "content/battle/laboratoryPanel.h"

#include <array>
#include <string>
#include <vector>

#include "content/battle/panels.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/environment/laboratory.h"
#include "game/placement/TowerPlacement.h"
#include "game/ui/uiAnimation.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

const Vec4 kButton{0.2f, 0.3f, 0.46f, 1.0f};
const Vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
// The alpha of 0.72 darkens a locked purchase while its label and price stay visible underneath.
const Vec4 kLock{0.02f, 0.03f, 0.06f, 0.72f};
// The layout below is measured against this size. The right column ends at 500 + 460 = 960,
// leaving the same margin of 40 that the left column starts with.
constexpr Vec2 kPanelSize{1000.0f, 600.0f};
constexpr float kButtonHeight = 46.0f;

// An empty translation list leaves the text untranslated, which suits numbers and values the game
// rewrites. The text ignores the pointer, so a label lying on a button does not swallow the press
// meant for that button.
ui::Text* words(const char* name, engine::Transform* parent, const char* english, std::vector<std::string> skCzRu,
                float size, ui::TextAnchor anchor, Vec4 color) {
  ui::Text* t = ui::createText(name, parent, english, size, anchor, color);
  if (!skCzRu.empty()) translate(t, std::move(skCzRu));
  t->setRaycastTarget(false);
  return t;
}

// A number from the game's data: nothing to translate.
ui::Text* number(const char* name, engine::Transform* parent, const char* value, float size) {
  ui::Text* t = words(name, parent, value, {}, size, ui::TextAnchor::middleRight, kGold);
  t->setBold(true);
  return t;
}

// A purchase: its button at `at` (from the panel's top-left) with the label left and the price
// right.
struct Buy {
  ui::Button* button;
  // Null when purchase was given no price.
  ui::Text* price;
};

// Builds the button and its two texts but attaches no action; the click listeners are added at the
// end of addLaboratoryPanel, once all the purchases exist.
Buy purchase(engine::Transform* panel, const char* name, Vec2 at, float width, const char* english,
             std::vector<std::string> skCzRu, const char* price) {
  // The button's built-in caption stays empty because the label is a separate text, which leaves
  // room for the price beside it.
  ui::Button* b = ui::createButton(name, panel, "", kButton);
  // Placed by its top-left corner, like everything on the panel.
  ui::rectOf(b->gameObject())->place({0.0f, 1.0f}, {width, kButtonHeight}, at);
  ui::Text* label = words("Label", b->transform(), english, std::move(skCzRu), 15.0f, ui::TextAnchor::middleLeft,
                          style::kText);
  label->setBold(true);
  // Keeps the label clear of the price: on a button 225 wide it runs from 12 to 169, and the last
  // 56 units are left for the number. A longer translation has to fit those 157 units.
  ui::rectOf(label->gameObject())->stretch({12.0f, 0.0f}, {-56.0f, 0.0f});
  ui::Text* cost = nullptr;
  if (price) {
    cost = number("Price Text", b->transform(), price, 18.0f);
    ui::rectOf(cost->gameObject())->stretch({0.0f, 0.0f}, {-12.0f, 0.0f});
  }
  return {b, cost};
}

// Returns the cover active, so whatever it is placed on starts out locked unless the caller hides
// it. Being a child of the button, it moves and hides with it.
GameObject* lockOver(engine::Transform* parent, const char* name) {
  ui::Image* lock = ui::createImage(name, parent, kLock);
  lock->setCornerRadius(8.0f);
  ui::rectOf(lock->gameObject())->stretch();
  // It takes the taps meant for what it covers.
  return lock->gameObject();
}

// Lays out one readout: a label 24 high at y and a slider 16 high starting 28 below it. For y =
// -140 the label covers -140 to -164 and the slider -168 to -184, so a row takes 44 of the 70
// units between rows.
ui::Slider* sliderRow(engine::Transform* panel, const char* name, float y, const char* english,
                      std::vector<std::string> skCzRu, float minValue, float maxValue, Vec4 fill) {
  ui::Text* label = words("Label", panel, english, std::move(skCzRu), 16.0f, ui::TextAnchor::middleLeft, style::kTextDim);
  ui::rectOf(label->gameObject())->place({0.0f, 1.0f}, {400.0f, 24.0f}, {40.0f, y});
  // Starts at the minimum; the laboratory sets the real value through the pointer returned.
  ui::Slider* s = ui::createSlider(name, panel, minValue, maxValue, minValue, false, fill);
  ui::rectOf(s->gameObject())->place({0.0f, 1.0f}, {400.0f, 16.0f}, {40.0f, y - 28.0f});
  // The slider is a gauge, so the player must not be able to drag it.
  s->setInteractable(false);
  return s;
}

// What each readout on the left says while the pointer or a finger rests on it: English, Slovak,
// Czech, Russian. `top` is the row's top from the panel's top-left.
struct ReadoutHelp {
  const char* readout;
  const char* box;
  float top;
  std::array<const char*, 4> text;
};

// The tops repeat the y values passed to sliderRow for the same four rows. Moving a row means
// changing both numbers, otherwise its cover and box stay behind at the old place.
const std::array<ReadoutHelp, 4> kReadoutHelp{{
    {"Temperature Readout", "Temperature Explanation", -140.0f,
     {"Drifts after every wave. Above 10 degrees towers deal less damage, above 20 also reach less far; below "
      "-10 they fire more slowly, below -20 they also freeze now and then.",
      "Po každej vlne sa posúva. Nad 10 stupňov spôsobujú veže menšie poškodenie, nad 20 aj menej dostrelia; pod "
      "-10 strieľajú pomalšie, pod -20 občas aj zamrznú.",
      "Po každé vlně se posouvá. Nad 10 stupňů způsobují věže menší poškození, nad 20 i méně dostřelí; pod -10 "
      "střílejí pomaleji, pod -20 občas i zamrznou.",
      "Меняется после каждой волны. Выше 10 градусов башни наносят меньше урона, выше 20 ещё и бьют ближе; ниже "
      "-10 стреляют медленнее, ниже -20 ещё и иногда замерзают."}},
    {"Cataclysm Readout", "Cataclysm Explanation", -210.0f,
     {"Grows after every wave, up to 10. Each level brings more enemies into every wave and makes the "
      "radioactivity rise faster.",
      "Po každej vlne rastie, najviac na 10. Každá úroveň privedie do každej vlny viac nepriateľov a "
      "rádioaktivita stúpa rýchlejšie.",
      "Po každé vlně roste, nejvýše na 10. Každá úroveň přivede do každé vlny více nepřátel a radioaktivita "
      "stoupá rychleji.",
      "Растёт после каждой волны, до 10. Каждый уровень приводит в каждую волну больше врагов, а "
      "радиоактивность растёт быстрее."}},
    {"Radioactivity Readout", "Radioactivity Explanation", -280.0f,
     {"Rises after every wave, up to 100. Above 30 towers stutter, above 60 they deal half their damage, above "
      "90 some are destroyed. Core towers need it.",
      "Po každej vlne stúpa, najviac na 100. Nad 30 veže zadrhávajú, nad 60 spôsobujú polovičné poškodenie, nad "
      "90 sú niektoré zničené. Jadrové veže ju potrebujú.",
      "Po každé vlně stoupá, nejvýše na 100. Nad 30 věže zadrhávají, nad 60 způsobují poloviční poškození, nad "
      "90 jsou některé zničeny. Jaderné věže ji potřebují.",
      "Растёт после каждой волны, до 100. Выше 30 башни сбоят, выше 60 наносят половину урона, выше 90 "
      "некоторые разрушаются. Ядерным башням она нужна."}},
    {"Base Health Readout", "Base Health Explanation", -350.0f,
     {"Every enemy that reaches the base takes its damage off this. At zero the run is lost.",
      "Každý nepriateľ, ktorý dôjde k základni, z nej uberie svoje poškodenie. Pri nule je beh prehratý.",
      "Každý nepřítel, který dojde k základně, z ní ubere své poškození. Při nule je běh prohraný.",
      "Каждый враг, дошедший до базы, отнимает у неё свой урон. На нуле забег проигран."}},
}};

// A see-through cover over each row's label and slider takes the press; the row's box shows
// under it from half a second of holding until the release, over the rows below.
void readoutHelp(engine::Transform* panel) {
  // Carries the boxes from the first pass to the second, under the same index as their rows.
  std::array<GameObject*, kReadoutHelp.size()> boxes{};
  for (std::size_t i = 0; i < kReadoutHelp.size(); ++i) {
    const ReadoutHelp& h = kReadoutHelp[i];
    // The panel's light colour with its alpha forced to 1, because the box opens on top of other
    // rows and their text would otherwise show through.
    ui::Image* box = ui::createImage(h.box, panel, Vec4(style::kPanelLight.x, style::kPanelLight.y, style::kPanelLight.z, 1.0f));
    box->setCornerRadius(8.0f);
    // An open box lies over the covers' area of the rows below, so it must not catch the pointer
    // itself.
    box->setRaycastTarget(false);
    // Starts 4 below the bottom of the row's cover, which is 52 high. For the temperature row the
    // box spans -196 to -292, over the cataclysm row and part of the radioactivity row.
    ui::rectOf(box->gameObject())->place({0.0f, 1.0f}, {420.0f, 96.0f}, {40.0f, h.top - 56.0f});
    ui::Text* text = words("Text", box->transform(), h.text[0], {h.text[1], h.text[2], h.text[3]}, 15.0f,
                           ui::TextAnchor::upperLeft, style::kText);
    ui::rectOf(text->gameObject())->stretch({12.0f, 8.0f}, {-12.0f, -8.0f});
    box->gameObject()->setActive(false);
    boxes[i] = box->gameObject();
  }
  // A second pass, so that the covers come after all the boxes among the panel's children.
  // Creating each cover beside its box would put later boxes above earlier covers.
  for (std::size_t i = 0; i < kReadoutHelp.size(); ++i) {
    const ReadoutHelp& h = kReadoutHelp[i];
    // Fully transparent, yet still there to receive the press. It ends at 40 + 420 = 460, short of
    // the purchases at 500, so it does not take their clicks.
    ui::Image* cover = ui::createImage(h.readout, panel, Vec4(0.0f));
    ui::rectOf(cover->gameObject())->place({0.0f, 1.0f}, {420.0f, 52.0f}, {40.0f, h.top});
    auto* hold = cover->gameObject()->addComponent<game::holdToShow>();
    engine::Ref<GameObject> box(boxes[i]);
    // The check of activeSelf makes repeated calls harmless: a box that is already open is left as
    // it is.
    hold->onHold = [box] {
      if (box && !box->activeSelf()) box->setActive(true);
    };
    hold->onHoldEnd = [box] {
      if (box) box->setActive(false);
    };
  }
}

// Attaches the updater to the price's own object and returns it, so that the laboratory can
// collect it in priceLabels.
game::labUpgradesPriceUpdator* priceLabel(ui::Text* text) {
  auto* u = text->gameObject()->addComponent<game::labUpgradesPriceUpdator>();
  u->text = text;
  return u;
}

}  // namespace

// Fills in the laboratory's interface fields and wires the buttons back to it. The costs and
// deactivatedColor are read while building, so they must already hold their values when this is
// called.
void addLaboratoryPanel(game::laboratory& lab) {
  GameObject* canvas = ui::createCanvas("Laboratory Canvas", style::kCardsOrder);
  GameObject* root = ui::createRect("Laboratory Panel", canvas->transform());
  ui::rectOf(root)->stretch();
  ui::Image* panelImage = modal(root, kPanelSize);
  engine::Transform* p = panelImage->transform();
  // The full-screen root, not the 1000 x 600 image inside it, so hiding the panel hides everything
  // modal put under the root as well.
  lab.panel = root;

  ui::Text* title = words("Title", p, "Laboratory", {"Laboratórium", "Laboratoř", "Лаборатория"}, 28.0f,
                          ui::TextAnchor::middleLeft, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.0f, 1.0f}, {400.0f, 40.0f}, {40.0f, -24.0f});
  ui::Text* rpLabel = words("Research Points Label", p, "Research Points", {"Výskumné body", "Výzkumné body", "Исследовательские очки"},
                            18.0f, ui::TextAnchor::middleLeft, style::kText);
  ui::rectOf(rpLabel->gameObject())->place({0.0f, 1.0f}, {320.0f, 30.0f}, {40.0f, -80.0f});
  lab.RPtext = words("Research Points Text", p, "0", {}, 26.0f, ui::TextAnchor::middleRight, engine::Vec4(1.0f));
  lab.RPtext->setBold(true);
  ui::rectOf(lab.RPtext->gameObject())->place({0.0f, 1.0f}, {100.0f, 30.0f}, {340.0f, -80.0f});

  // The ranges are in the units the laboratory uses: temperature runs from -30 to 30 with zero in
  // the middle, cataclysm to 10 and radioactivity to 100, matching the limits named in the help
  // texts.
  lab.tempSlider = sliderRow(p, "Temperature Slider", -140.0f, "Temperature", {"Teplota", "Teplota", "Температура"},
                             -30.0f, 30.0f, {0.95f, 0.55f, 0.25f, 1.0f});
  lab.catacSlider = sliderRow(p, "Cataclysm Slider", -210.0f, "Cataclysm", {"Kataklizma", "Kataklyzma", "Катаклизм"},
                              0.0f, 10.0f, {0.75f, 0.45f, 0.95f, 1.0f});
  lab.radioSlider = sliderRow(p, "Radioactivity Slider", -280.0f, "Radioactivity",
                              {"Rádioaktivita", "Radioaktivita", "Радиоактивность"}, 0.0f, 100.0f,
                              {0.45f, 0.95f, 0.35f, 1.0f});
  lab.hpSlider = sliderRow(p, "Base Health Slider", -350.0f, "Base health", {"Zdravie základne", "Zdraví základny", "Здоровье базы"},
                           0.0f, 50.0f, {0.9f, 0.25f, 0.25f, 1.0f});
  lab.hpText = number("Base Health Text", p, "0.00", 18.0f);
  // Shares the label's line and ends at 300 + 140 = 440, flush with the slider's right end.
  ui::rectOf(lab.hpText->gameObject())->place({0.0f, 1.0f}, {140.0f, 24.0f}, {300.0f, -350.0f});
  // Called after the sliders are made so that the covers lie above them.
  readoutHelp(p);

  // Radiation suppression: two levels, two marks each, the price of the level not held.
  constexpr float kRight = 500.0f;
  constexpr float kWide = 460.0f;
  // Two half buttons fit in the wide one with a gap of 10: the left runs from 500 to 725, and the
  // right starts at 500 + 460 - 225 = 735.
  constexpr float kHalf = 225.0f;
  const std::vector<std::string> kSuppression1{"Potlačenie radiácie 1", "Potlačení radiace 1", "Подавление радиации 1"};
  const std::vector<std::string> kSuppression2{"Potlačenie radiácie 2", "Potlačení radiace 2", "Подавление радиации 2"};
  // The price is copied into the text at build time; a later change reaches it through the updater
  // registered below.
  Buy sup1 = purchase(p, "Radiation Suppression 1 Button", {kRight, -30.0f}, kHalf, "Radiation Suppression 1",
                      kSuppression1, std::to_string(lab.radSupCost[0]).c_str());
  Buy sup2 = purchase(p, "Radiation Suppression 2 Button", {kRight + kWide - kHalf, -30.0f}, kHalf,
                      "Radiation Suppression 2", kSuppression2, std::to_string(lab.radSupCost[1]).c_str());
  lab.radSupressCost1 = {sup1.price->gameObject()};
  lab.radSupressCost2 = {sup2.price->gameObject()};
  // Assigned as a whole, which drops earlier entries and fixes the order: 0 and 1 are the
  // radiation levels, and the loop further down appends the five cataclysm levels as 2 to 6.
  lab.priceLabels = {priceLabel(sup1.price), priceLabel(sup2.price)};
  for (std::size_t i = 0; i < lab.radSupImgs.size(); ++i) {
    ui::Image* mark = ui::createImage("Radiation Suppression Mark", p, lab.deactivatedColor);
    mark->setCornerRadius(3.0f);
    mark->setRaycastTarget(false);
    // The first two marks go under the first button and the next two under the second: indices 0
    // to 3 give x = 520, 544, 755 and 779. They sit at -84, between the buttons' bottom at -76 and
    // the next row at -100.
    const float x = kRight + (i < 2 ? 0.0f : kWide - kHalf) + 20.0f + 24.0f * static_cast<float>(i % 2);
    ui::rectOf(mark->gameObject())->place({0.0f, 1.0f}, {18.0f, 8.0f}, {x, -84.0f});
    lab.radSupImgs[i] = mark;
  }
  // The active marks: a frame around the level held.
  for (int level = 1; level <= 2; ++level) {
    ui::Button* b = level == 1 ? sup1.button : sup2.button;
    ui::Image* frame = ui::createImage("Active", b->transform(), {0.35f, 0.95f, 0.45f, 0.35f});
    frame->setCornerRadius(8.0f);
    // The frame covers the whole button, so it has to let clicks through to it.
    frame->setRaycastTarget(false);
    ui::rectOf(frame->gameObject())->stretch();
    frame->gameObject()->setActive(false);
    (level == 1 ? lab.radSupressActivated1 : lab.radSupressActivated2) = frame->gameObject();
  }

  Buy decrease = purchase(p, "Radiation Decrease Button", {kRight, -100.0f}, kWide, "Radiation Decrease",
                          {"Zníženie radiácie", "Snížení radiace", "Снижение радиации"}, "2");
  // The "2" is just the starting text; the laboratory holds the pointer and can rewrite it.
  lab.radDecCostText = decrease.price;

  // The cataclysm tree: 1 and 2 in line, then 3 on one branch and 4, 5 on the other.
  const char* kCataNames[] = {"Cataclysm Suppression 1 Button", "Cataclysm Suppression 2 Button",
                              "Cataclysm Suppression 3 Button", "Cataclysm Suppression 4 Button",
                              "Cataclysm Suppression 5 Button"};
  const char* kCataEnglish[] = {"Cataclysm Suppression 1", "Cataclysm Suppression 2", "Cataclysm Suppression 3",
                                "Cataclysm Suppression 4", "Cataclysm Suppression 5"};
  const std::vector<std::string> kCataSkCzRu[] = {
      {"Potlačenie kataklizmy 1", "Potlačení kataklyzmatu 1", "Подавление катаклизма 1"},
      {"Potlačenie kataklizmy 2", "Potlačení kataklyzmatu 2", "Подавление катаклизма 2"},
      {"Potlačenie kataklizmy 3", "Potlačení kataklyzmatu 3", "Подавление катаклизма 3"},
      {"Potlačenie kataklizmy 4", "Potlačení kataklyzmatu 4", "Подавление катаклизма 4"},
      {"Potlačenie kataklizmy 5", "Potlačení kataklyzmatu 5", "Подавление катаклизма 5"},
  };
  // The positions draw the tree: levels 1 and 2 share the top row, 3 stands below on the left, and
  // 4 and 5 go down the right side. Rows are 56 apart, which leaves 10 between buttons 46 high.
  const Vec2 kCataAt[] = {{kRight, -160.0f},
                          {kRight + kWide - kHalf, -160.0f},
                          {kRight, -216.0f},
                          {kRight + kWide - kHalf, -216.0f},
                          {kRight + kWide - kHalf, -272.0f}};
  // The index is the level minus one in all the arrays used here, so the names, positions,
  // translations and costs must keep the same order.
  for (std::size_t i = 0; i < 5; ++i) {
    Buy level = purchase(p, kCataNames[i], kCataAt[i], kHalf, kCataEnglish[i], kCataSkCzRu[i],
                         std::to_string(lab.catSupCost[i]).c_str());
    lab.priceLabels.push_back(priceLabel(level.price));
    lab.catSupObj[i] = level.button->gameObject();
    // Level 1 has no lock, so the blockers are shifted by one: catSupBlocker[0] covers level 2 and
    // catSupBlocker[3] covers level 5. They start active.
    if (i >= 1) lab.catSupBlocker[i - 1] = lockOver(level.button->transform(), "Cataclysm Lock");
  }
  // A second, independent cover over level 3, on top of its ordinary lock. The button can be
  // pressed only while both are hidden, so opening the level does not undo a closed branch. It
  // starts hidden because no branch has been chosen yet.
  lab.cataFirstPathCompleteBlocker = lockOver(lab.catSupObj[2]->transform(), "Branch Lock");
  lab.cataFirstPathCompleteBlocker->setActive(false);
  // Over the fourth level; the fifth keeps its own lock until the fourth is bought.
  lab.cataSecondPathCompleteBlocker = lockOver(lab.catSupObj[3]->transform(), "Branch Lock");
  lab.cataSecondPathCompleteBlocker->setActive(false);

  Buy hot = purchase(p, "Hot Upgrade Button", {kRight, -340.0f}, kHalf, "Hot upgrade",
                     {"Teplé vylepšenie", "Teplé vylepšení", "Тепловое улучшение"}, std::to_string(lab.tempHotCost).c_str());
  Buy cold = purchase(p, "Cold Upgrade Button", {kRight + kWide - kHalf, -340.0f}, kHalf, "Cold upgrade",
                      {"Chladné vylepšenie", "Chladné vylepšení", "Холодное улучшение"},
                      std::to_string(lab.tempColdCost).c_str());
  // The whole button objects are handed over, so the laboratory can act on each offer as a unit,
  // label and price included.
  lab.hotTempObj = hot.button->gameObject();
  lab.coldTempObj = cold.button->gameObject();
  // No pointer to this price is kept, so the "10" stays as written here, unlike the prices tied to
  // an updater or a laboratory field.
  Buy protection = purchase(p, "Global Protection Button", {kRight, -400.0f}, kWide, "Global Protection",
                            {"Globálna ochrana", "Globální ochrana", "Глобальная защита"}, "10");
  Buy buyPoint = purchase(p, "Buy Research Point Button", {kRight, -460.0f}, kWide, "Buy a Research Point",
                          {"Kúpiť Výskumný bod", "Koupit Výzkumný bod", "Купить исследовательское очко"}, "50");
  lab.buyRPTextcost = buyPoint.price;

  ui::Button* close = labelledButton("Close Laboratory Button", p, "Close", style::kAccent, style::kPanel,
                                     {"Zavrieť", "Zavřít", "Закрыть"});
  // Centred, so it spans 390 to 610 and reaches under the right column. Its top is 512 below the
  // panel's top and the last purchase ends at 506, which leaves 6; another purchase row would
  // collide with it.
  ui::rectOf(close->gameObject())->place({0.5f, 0.0f}, {220.0f, 48.0f}, {0.0f, 40.0f});

  // The handlers copy this reference and test it on each click, instead of keeping the address of
  // lab.
  engine::Ref<game::laboratory> ref(&lab);
  sup1.button->onClick.addListener([ref] {
    if (ref) ref->radioSupressActivator(1);
  });
  sup2.button->onClick.addListener([ref] {
    if (ref) ref->radioSupressActivator(2);
  });
  decrease.button->onClick.addListener([ref] {
    if (ref) ref->radioDecrease();
  });
  // The buttons are fetched back from catSupObj because the Buy values of the building loop are
  // gone. Each handler copies lvl, so it keeps its own level from 1 to 5, while the array is
  // indexed from 0.
  for (int lvl = 1; lvl <= 5; ++lvl) {
    lab.catSupObj[static_cast<std::size_t>(lvl - 1)]->getComponent<ui::Button>()->onClick.addListener([ref, lvl] {
      if (ref) ref->catacSupress(lvl);
    });
  }
  // The number selects the upgrade: 1 is hot, 2 is cold. Swapping them would sell the other one
  // under this label.
  hot.button->onClick.addListener([ref] {
    if (ref) ref->buyTempUpgrade(1);
  });
  cold.button->onClick.addListener([ref] {
    if (ref) ref->buyTempUpgrade(2);
  });
  protection.button->onClick.addListener([ref] {
    if (ref) ref->buyGlobalProtection();
  });
  buyPoint.button->onClick.addListener([ref] {
    if (ref) ref->buyRP();
  });
  close->onClick.addListener([ref] {
    if (ref) ref->close();
  });
  // Starts closed. The button that opens it is on a separate canvas, so it stays visible while
  // this root is inactive.
  root->setActive(false);

  // --- the notices -------------------------------------------------------------------------------
  lab.notEnoughNotice = {"Not enough Research Points", "Nedostatok Výskumných bodov", "Nedostatek Výskumných bodov",
                         "Недостаточно исследовательских очков"};
  // The notices hold all four languages with English first, whereas the lists passed to translate
  // leave English out.
  lab.suppressionOffNotice = {"Radiation protection disabled: not enough Research Points",
                              "Ochrana proti radiácií je vypnutá: nedostatok Výskumných bodov",
                              "Ochrana proti radiácií je vypnutá: nedostatek Výskumných bodov",
                              "Защита от радиации отключена: недостаточно исследовательских очков"};
  lab.protectionFailedNotice = {"Failed. Random tower has been destroyed", "Zlyhanie. Náhodná veža bola zničená",
                                "Selhání. Náhodná věž byla zničena", "Неудача. Случайная башня разрушена"};

  // The laboratory button, left of the speed and pause buttons.
  GameObject* hud = ui::createCanvas("Laboratory Button Canvas", style::kHudOrder);
  ui::Button* open = labelledButton("Laboratory Button", hud->transform(), "Laboratory", kButton, engine::Vec4(1.0f),
                                    {"Laboratórium", "Laboratoř", "Лаборатория"});
  // "Laboratórium" and "Лаборатория" break inside the button at the usual size.
  open->gameObject()->getComponentInChildren<ui::Text>(true)->setFontSize(20.0f);
  // Measured from the top right corner: at 1280 wide the button spans 922 to 1102. The boss bar,
  // 520 wide and centred, ends at 900, so the two stay 22 apart at the same height.
  ui::rectOf(open->gameObject())->place({1.0f, 1.0f}, {180.0f, 64.0f}, {-178.0f, -20.0f});
  open->onClick.addListener([ref] {
    if (ref) ref->open();
  });

  // Gives tower placement the panel's root. If no TowerPlacement exists at this moment the link is
  // skipped and not tried again here, so placement has to be created before this call.
  if (auto* placement = engine::world().findObjectOfType<game::TowerPlacement>(true)) placement->basePanel = root;
}

}  // namespace content
