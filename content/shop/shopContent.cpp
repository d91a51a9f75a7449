// The battle's shop, laid out for 1280 x 720: a scrolling column of tower buttons at the right edge
// under the speed buttons, each with its price and the lock a card lifts; the confirm and discard
// buttons at the bottom middle and the where-to-place line at the top middle while a tower is in
// hand; the money spent under the money display; the start and wave card screens.
//
// Sections: the shop · placement controls · cards · wiring.
#include "content/shop/shopContent.h"

#include <algorithm>
#include <memory>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/battle/panels.h"
#include "content/environment/warningPanels.h"
#include "content/generation/mapLayout.h"
#include "content/shop/shopCategories.h"
#include "content/shop/shopTable.h"
#include "content/towers/towerTemplates.h"
#include "content/ui/uiStyle.h"
#include "content/ui/uiAnimations.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/uiAnimation.h"
#include "game/enemies/waveGenerator.h"
#include "game/placement/TowerPlacement.h"
#include "game/roguelike/card.h"
#include "game/roguelike/rogueManager.h"
#include "game/shop/Shop.h"
#include "game/shop/updatePrice.h"
#include "game/towers/towerPanelDisplays.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 kLock{0.02f, 0.03f, 0.06f, 0.72f};
const Vec4 kConfirm{0.25f, 0.72f, 0.36f, 1.0f};
const Vec4 kDiscard{0.82f, 0.26f, 0.24f, 1.0f};
const Vec4 kSpent{1.0f, 0.45f, 0.4f, 1.0f};
const Vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr float kMargin = 20.0f;
constexpr Vec2 kShopButton{200.0f, 58.0f};
constexpr float kShopGap = 6.0f;
constexpr float kShopTop = 160.0f;
// 720 - 160 - 20 = 540, the room from the shop's top down to the bottom margin.
constexpr float kShopMaxHeight = 720.0f - kShopTop - kMargin;
constexpr Vec2 kCardSize{250.0f, 400.0f};
// Centre to centre: cards 250 wide leave gaps of 40, and three of them span 2 * 290 + 250 = 830 of
// the 1280 wide layout.
constexpr float kCardSpacing = 290.0f;

// Returns the first text found under the button. Callers use it unchecked, so it is meant for
// buttons whose factory label exists and comes first; a button with several texts would yield just
// one of them.
ui::Text* label(ui::Button* button) { return button->gameObject()->getComponentInChildren<ui::Text>(); }

// --- the shop ------------------------------------------------------------------------------------

// Over the whole column while an enemy that locks the shop lives; it takes the taps.
GameObject* shopLockOver(GameObject* panel) {
  // The image keeps its raycasts while the label gives them up. The image is therefore what
  // catches the taps, and it must be added after the list and the tabs to lie over them.
  ui::Image* lock = ui::createImage("Shop Lock", panel->transform(), {0.02f, 0.03f, 0.06f, 0.78f});
  lock->setCornerRadius(12.0f);
  ui::rectOf(lock->gameObject())->stretch();
  ui::Text* label = ui::createText("Shop Lock Text", lock->transform(), "Shop locked", 22.0f,
                                   ui::TextAnchor::middleCenter, {1.0f, 0.45f, 0.4f, 1.0f});
  label->setBold(true);
  label->setRaycastTarget(false);
  translate(label, {"Obchod zamknutý", "Obchod zamčený", "Магазин закрыт"});
  ui::rectOf(label->gameObject())->stretch();
  lock->gameObject()->setActive(false);
  return lock->gameObject();
}

// What buildShop hands to addShop. The canvas carries the shop and placement components, the panel
// receives the lock, and the column is the part that slides.
struct ShopUi {
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* column = nullptr;
};

// Two tabs and the gap of 4 between them make 2 * 98 + 4 = 200, the width of a shop button.
constexpr Vec2 kTab{98.0f, 30.0f};
// Two rows of tabs with their gaps: 2 * (30 + 4) = 68. It assumes the four categories stand two to
// a row.
constexpr float kTabsHeight = 2.0f * (kTab.y + 4.0f);

// The list shows the buttons of one category, packed from the top; until a tab is chosen it
// shows every tower.
struct CategoryList {
  // Category number and button, in shop order. The references are tested before use, so a button
  // that has been destroyed is skipped.
  std::vector<std::pair<int, engine::Ref<GameObject>>> buttons;
  engine::Ref<ui::RectTransform> content;
  // The position in this vector is the category number. categoryTabs keeps that true by adding the
  // tabs in loop order.
  std::vector<engine::Ref<GameObject>> tabs;
  // The tab of `category` shows itself chosen, in its colour; the others neither.
  void select(int category) const {
    for (std::size_t t = 0; t < tabs.size(); ++t) {
      if (!tabs[t]) continue;
      const bool chosen = static_cast<int>(t) == category;
      auto* selection = tabs[t]->getComponent<game::selecetionAnimation>();
      auto* colour = tabs[t]->getComponent<game::buttonColorChanger>();
      // The bar is not stored in the list; it is reached through the tab's own selection
      // component, which categoryTabs pointed at it.
      ui::Image* bar = selection && selection->backgroundImage
                           ? selection->backgroundImage->getComponent<ui::Image>() : nullptr;
      if (selection) selection->selectStatus(chosen);
      if (colour && chosen) colour->toColor(bar);
      // Tabs that are not chosen get their colour reset on each selection, so the colour of the
      // previously chosen tab does not linger.
      if (!chosen) game::buttonColorChanger::resetColor(bar);
    }
    show(category);
  }
  void show(int category) const {
    // y is the running top of the next visible button and moves down 58 + 6 = 64 for each one
    // shown. Buttons of other categories are switched off and take no room, so the visible ones
    // close up without gaps.
    float y = 0.0f;
    for (const auto& [kind, button] : buttons) {
      if (!button) continue;
      const bool on = kind == category;
      button->setActive(on);
      if (!on) continue;
      ui::rectOf(button.get())->place({0.5f, 1.0f}, kShopButton, {0.0f, y});
      y -= kShopButton.y + kShopGap;
    }
    // The content shrinks or grows to the buttons shown, which sets how far the list can scroll:
    // three buttons leave y at -192 and give a height of 192. An empty category gives a height of
    // 0.
    if (content) content->setSizeDelta({kShopButton.x + 20.0f, -y});
  }
};

// The list is shared because every tab's click handler keeps a copy of the pointer; it lives on
// after buildShop returns, for as long as one of those handlers does. No tab is selected here, so
// the list starts with all towers.
void categoryTabs(engine::Transform* panel, std::shared_ptr<CategoryList> list) {
  for (int i = 0; i < shop::kCategoryCount; ++i) {
    const shop::Category& c = shop::categories()[static_cast<std::size_t>(i)];
    ui::Button* tab = ui::createButton(c.tabName, panel, c.label[0].c_str(), style::kPanelLight);
    // Even indices go left and odd ones right, at x -51 and 51. The integer division i / 2 gives
    // the row, so tabs 0 and 1 stand at y -46 and tabs 2 and 3 at y -80.
    const float x = i % 2 == 0 ? -(kTab.x + 4.0f) / 2.0f : (kTab.x + 4.0f) / 2.0f;
    const float y = -46.0f - static_cast<float>(i / 2) * (kTab.y + 4.0f);
    ui::rectOf(tab->gameObject())->place({0.5f, 1.0f}, kTab, {x, y});
    ui::Text* text = label(tab);
    text->setFontSize(13.0f);
    text->setWrap(false);
    translate(text, {c.label[1], c.label[2], c.label[3]});
    // The chosen tab shows a bar under its label; the label lights up under the pointer.
    ui::Image* bar = ui::createImage("Tab Selection", tab->transform(), engine::kColorWhite);
    bar->setRaycastTarget(false);
    ui::rectOf(bar->gameObject())->place({0.5f, 0.0f}, {kTab.x - 16.0f, 3.0f}, {0.0f, 2.0f});
    // Hidden until select marks this tab as chosen.
    bar->gameObject()->setActive(false);
    tab->gameObject()->addComponent<game::selecetionAnimation>()->backgroundImage = bar->gameObject();
    tab->gameObject()->addComponent<game::buttonColorChanger>()->color = style::kAccent;
    auto* hover = tab->gameObject()->addComponent<game::buttonAnimator>();
    // The tab neither grows nor tilts under the pointer; it changes just the colour of its label.
    hover->zoomRotate = false;
    hover->changeColorOnHover = true;
    hover->txtToChange = text;
    hover->normalColor = style::kText;
    hover->hoverColor = style::kAccent;
    // Has to be done once per category and in this order, since select compares the tab's position
    // with the category number.
    list->tabs.emplace_back(tab->gameObject());
    // i is captured by value, so each tab keeps its own category after the loop has moved on.
    tab->onClick.addListener([list, i] { list->select(i); });
  }
}

// The description box's key of a shop field; kinds without one (the reflector, the core, the AC,
// the barracks) show no box.
const char* descriptionKey(std::string_view field) {
  // Most keys repeat the field; the exception is "cataCollector", whose key is "cata". The table
  // still lists them all, because a field that is missing here means that the tower has no box.
  static constexpr std::pair<const char*, const char*> kKeys[] = {
      {"soldier", "soldier"}, {"cannon", "cannon"},       {"laser", "laser"},       {"trench", "trench"},
      {"earthquake", "earthquake"}, {"flameothrower", "flameothrower"}, {"nanobot", "nanobot"}, {"fighter", "fighter"},
      {"wb", "wb"},           {"sub", "sub"},             {"blockade", "blockade"}, {"cataCollector", "cata"},
      {"smoke", "smoke"},     {"charger", "charger"},     {"collector", "collector"}, {"mine", "mine"},
      {"weather", "weather"}, {"temp", "temp"},
  };
  for (const auto& [f, key] : kKeys) {
    if (field == f) return key;
  }
  // Callers must expect null: descriptionBox skips such a record and shopButton adds no hover to
  // its button.
  return nullptr;
}

constexpr Vec2 kDescriptionBox{300.0f, 150.0f};

// The box left of the column that explains the pointed tower kind; its texts are the kinds' own.
game::towerDescriptionPanel* descriptionBox(GameObject* canvas) {
  ui::Image* back = ui::createImage("Tower Description Panel", canvas->transform(), style::kPanel);
  back->setCornerRadius(12.0f);
  // The box takes no raycasts, so it cannot come between the pointer and a button and end the
  // hover that opened it.
  back->setRaycastTarget(false);
  ui::rectOf(back->gameObject())->place({1.0f, 1.0f}, kDescriptionBox, {-kMargin - kShopButton.x - 40.0f, -kShopTop});
  // Centred on the pointed button's mark, so it stands level with the button.
  ui::rectOf(back->gameObject())->setPivot({0.5f, 0.5f});
  ui::Text* head = ui::createText("Description Head", back->transform(), "", 18.0f, ui::TextAnchor::upperLeft, style::kAccent);
  head->setBold(true);
  ui::rectOf(head->gameObject())->place({0.5f, 1.0f}, {kDescriptionBox.x - 24.0f, 28.0f}, {0.0f, -8.0f});
  ui::Text* text = ui::createText("Description Text", back->transform(), "", 14.0f, ui::TextAnchor::upperLeft, style::kText);
  text->setWrap(true);
  ui::rectOf(text->gameObject())->stretch({12.0f, 8.0f}, {-12.0f, -38.0f});
  auto* box = back->gameObject()->addComponent<game::towerDescriptionPanel>();
  box->descriptionText = text;
  box->descriptionTextHead = head;
  // Collects the texts of the kinds that have both a key and a tower text. shopButton then asks
  // this map whether to react to the pointer, so the box has to be filled before the buttons are
  // built.
  for (const shop::Record& r : shop::records()) {
    const char* key = descriptionKey(r.field);
    const shop::TowerText* t = key ? shop::towerTextOf(r.towerTemplate) : nullptr;
    if (!t) continue;
    // The description comes first and the header second, each with all its languages.
    box->kinds[key] = {{t->description.begin(), t->description.end()}, {t->header.begin(), t->header.end()}};
  }
  back->gameObject()->setActive(false);
  return box;
}

// One tower button: its name, its price under "price/money text", the lock over it until its card
// is picked.
GameObject* shopButton(const shop::Record& r, engine::Transform* parent, float y, game::towerDescriptionPanel* box,
                       int index) {
  // The factory label stays empty because the "Name" child below carries the title. crossable
  // finds the button again by this exact object name, so the two places must build the name the
  // same way.
  ui::Button* button = ui::createButton(std::string(r.label) + " Shop Button", parent, "", style::kButton);
  ui::rectOf(button->gameObject())->place({0.5f, 1.0f}, kShopButton, {0.0f, y});
  // Where the description box stands while this button is pointed at: left of it, level with it.
  GameObject* at = ui::createRect("Description Position", button->transform());
  // The mark lies 20 + 150 = 170 left of the button's left edge. A box 300 wide centred on it ends
  // 20 short of the button.
  ui::rectOf(at)->place({0.0f, 0.5f}, {1.0f, 1.0f}, {-20.0f - kDescriptionBox.x * 0.5f, 0.0f});
  // Added for every button, even one without a description, so that a button's index is also the
  // index of its position. Skipping some here would make move(index) pick the wrong place for the
  // buttons after them.
  box->positions.push_back(at);
  const char* key = descriptionKey(r.field);
  if (key && box->kinds.count(key)) {
    auto* hover = button->gameObject()->addComponent<ui::EventTrigger>();
    // The handlers hold a checked reference to the box and their own copy of the key, so they do
    // nothing once the box is gone.
    engine::Ref<game::towerDescriptionPanel> ref(box);
    const std::string k = key;
    // Text and position are set before the box is shown, so it does not appear with the previous
    // tower's text or in its place.
    hover->pointerEnter.addListener([ref, k, index] {
      if (!ref) return;
      ref->setDescription(k);
      ref->move(index);
      ref->gameObject()->setActive(true);
    });
    hover->pointerExit.addListener([ref] {
      if (ref) ref->gameObject()->setActive(false);
    });
  }
  // crossable looks this child up by the name "Swatch" and lays its grey twin over the same
  // rectangle.
  ui::Image* swatch = ui::createImage("Swatch", button->transform(), r.color);
  swatch->setCornerRadius(5.0f);
  swatch->setRaycastTarget(false);
  ui::rectOf(swatch->gameObject())->place({0.0f, 0.5f}, {12.0f, 40.0f}, {8.0f, 0.0f});
  // The tower's own title, as its card and the tower show it, in the player's language.
  const shop::TowerText* title = shop::towerTextOf(r.towerTemplate);
  // One line in every language: "Vodná základňa" is the longest.
  ui::Text* name = ui::createText("Name", button->transform(), title ? title->header[0] : r.label, 18.0f,
                                  ui::TextAnchor::upperLeft, style::kText);
  name->setBold(true);
  // Without a tower text the button shows the record's own label, and that label is not
  // translated.
  if (title) translate(name, {title->header[1], title->header[2], title->header[3]});
  ui::rectOf(name->gameObject())->stretch({28.0f, 4.0f}, {-6.0f, -4.0f});
  GameObject* price = ui::createRect("price", button->transform());
  ui::rectOf(price)->stretch({28.0f, 4.0f}, {-6.0f, -4.0f});
  ui::Text* cost =
      ui::createText("money text", price->transform(), std::to_string(r.cost), 20.0f, ui::TextAnchor::lowerLeft, style::kGold);
  ui::rectOf(cost->gameObject())->stretch();
  // Keyed by the shop field. The towerButton further down is keyed by the card name instead, so
  // the two strings must not be interchanged.
  button->gameObject()->addComponent<game::updatePrice>()->tower = r.field;

  ui::Image* lock = ui::createImage("Locked", button->transform(), kLock);
  lock->setCornerRadius(8.0f);
  // The lock is a picture and blocks nothing itself; what stops the click on a locked tower is
  // setInteractable(false) below.
  lock->setRaycastTarget(false);
  ui::rectOf(lock->gameObject())->stretch();
  ui::Text* lockText = ui::createText("Locked Text", lock->transform(), "Card needed", 16.0f,
                                      ui::TextAnchor::lowerRight, style::kTextDim);
  ui::rectOf(lockText->gameObject())->stretch({6.0f, 4.0f}, {-8.0f, -4.0f});
  translate(lockText, {"Treba kartu", "Chybí karta", "Нужна карта"});
  // The gate holds both things that a picked card has to change: the button to make usable and the
  // lock screen to take away.
  auto* gate = button->gameObject()->addComponent<game::towerButton>();
  gate->towerName = r.cardName;
  gate->button = button;
  gate->lockedScreen = lock->gameObject();
  // Buttons start unusable, which matches the lock that is visible from the start.
  button->setInteractable(false);

  // A flash over the button the moment it is clicked; it hides itself.
  ui::Image* flash = ui::createImage("Click Flash", button->transform(), {1.0f, 1.0f, 1.0f, anim::kFlashAlpha});
  flash->setCornerRadius(8.0f);
  flash->setRaycastTarget(false);
  ui::rectOf(flash->gameObject())->stretch();
  flash->gameObject()->addComponent<game::buttonAnimation>();
  flash->gameObject()->setActive(false);
  engine::Ref<GameObject> flashRef(flash->gameObject());

  // The handler owns a copy of the field and does not reach back into the record.
  const std::string field = r.field;
  button->onClick.addListener([field, flashRef] {
    if (flashRef) {
      // Off and on again: a second click restarts the flash.
      flashRef->setActive(false);
      flashRef->setActive(true);
    }
    // The shop component is added after the buttons have been built, so it is looked up at the
    // moment of the click and not captured here.
    if (game::Shop::Instance) game::Shop::Instance->select(field);
  });
  return button->gameObject();
}

// Left of the column's top: "Close Shop Button" while it is shown, "Open Shop Button" while not.
void shopToggles(GameObject* canvas, game::moveElement* mover) {
  const Vec2 size{120.0f, 36.0f};
  // The right edge lies at -(20 + 200 + 28) = -248 and the panel's left edge at -240, which leaves
  // a gap of 8. Both buttons use the same place because one replaces the other.
  const Vec2 at{-(kMargin + kShopButton.x + 28.0f), -kShopTop};
  ui::Button* open = ui::createButton("Open Shop Button", canvas->transform(), "Shop", style::kButton);
  ui::rectOf(open->gameObject())->place({1.0f, 1.0f}, size, at);
  translate(label(open), {"Obchod", "Obchod", "Магазин"});
  ui::Button* close = ui::createButton("Close Shop Button", canvas->transform(), "Hide", style::kButton);
  ui::rectOf(close->gameObject())->place({1.0f, 1.0f}, size, at);
  translate(label(close), {"Skryť", "Skrýt", "Скрыть"});
  for (ui::Button* b : {open, close}) {
    label(b)->setFontSize(18.0f);
    label(b)->setWrap(false);
  }
  engine::Ref<game::moveElement> m(mover);
  engine::Ref<GameObject> o(open->gameObject()), x(close->gameObject());
  // Moves the column and swaps the buttons in one step, so that the button on offer matches where
  // the column is going. Each reference is tested on its own, so one missing object does not stop
  // the other changes.
  auto shown = [m, o, x](bool on) {
    if (m) m->move(on);
    if (o) o->setActive(!on);
    if (x) x->setActive(on);
  };
  open->onClick.addListener([shown] { shown(true); });
  close->onClick.addListener([shown, m] {
    shown(false);
    // Called on closing but not on opening, after the column has been told to leave.
    if (m) m->manualMove();
  });
  // The column starts in view, so Close is the button that shows.
  open->gameObject()->setActive(false);
}

ShopUi buildShop(const std::vector<const shop::Record*>& buyable) {
  ShopUi out;
  out.canvas = ui::createCanvas("Shop", style::kShopOrder);
  // 58 + 6 = 64 for each tower, the gap after the last one included.
  const float listHeight = static_cast<float>(buyable.size()) * (kShopButton.y + kShopGap);
  // Below the speed buttons down to the bottom margin; a longer list scrolls.
  const float height = std::min(52.0f + kTabsHeight + listHeight, kShopMaxHeight);
  // Tab and the open and close buttons show or hide the whole column.
  GameObject* column = ui::createRect("Shop Column", out.canvas->transform());
  ui::rectOf(column)->stretch();
  ui::Image* panel = ui::createImage("Shop Panel", column->transform(), style::kPanel);
  panel->setCornerRadius(14.0f);
  ui::rectOf(panel->gameObject())->place({1.0f, 1.0f}, {kShopButton.x + 20.0f, height}, {-kMargin, -kShopTop});
  ui::Text* title = ui::createText("Shop Title", panel->transform(), "Towers", 24.0f, ui::TextAnchor::middleCenter,
                                   style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {kShopButton.x, 40.0f}, {0.0f, -4.0f});
  translate(title, {"Veže", "Věže", "Башни"});
  // Wheel and finger drag move the list; the buttons keep their names for scripts.
  ui::ScrollRect* scroll = ui::createScrollView("Shop Scroll View", panel->transform(), false, true);
  // Keeps 46 + 68 = 114 free at the top for the title and tabs and 6 at the bottom. Together that
  // is the 120 added to the list height above, so a panel below the limit shows its list without
  // scrolling.
  ui::rectOf(scroll->gameObject())->stretch({0.0f, 6.0f}, {0.0f, -46.0f - kTabsHeight});
  scroll->content()->setSizeDelta({kShopButton.x + 20.0f, listHeight});
  auto list = std::make_shared<CategoryList>();
  list->content = scroll->content();
  // Must exist before the loop: each button reads the box's kinds and adds its own position to it.
  game::towerDescriptionPanel* box = descriptionBox(out.canvas);
  float y = 0.0f;
  int index = 0;
  // The starting layout with the towers of all categories, stepped by the same 64 as
  // CategoryList::show, which lays the buttons out anew once a tab is chosen.
  for (const shop::Record* r : buyable) {
    GameObject* button = shopButton(*r, scroll->content()->transform(), y, box, index++);
    list->buttons.emplace_back(shop::categoryOf(r->field), button);
    y -= kShopButton.y + kShopGap;
  }
  categoryTabs(panel->transform(), list);
  out.panel = panel->gameObject();
  out.column = column;
  // Starts where it ends; its start lies off the right edge.
  auto* mover = column->addComponent<game::moveElement>();
  // Read after the column has been stretched, so the place it was laid out in becomes the place it
  // slides back to.
  mover->endPosition = column->transform()->localPosition();
  mover->startPosition = mover->endPosition + Vec3(anim::kShopSlide, 0.0f, 0.0f);
  shopToggles(out.canvas, mover);
  return out;
}

// --- the one-at-a-time towers --------------------------------------------------------------------

const Vec4 kCross{0.92f, 0.22f, 0.2f, 1.0f};
const Vec4 kSwatchOff{0.35f, 0.36f, 0.4f, 1.0f};

// All four stay null when the tower has no button in the shop.
struct OneAtATime {
  GameObject* enabledImg = nullptr;
  GameObject* disabledImg = nullptr;
  GameObject* cross = nullptr;
  ui::Button* button = nullptr;
};

// The looks of a button that a standing tower crosses out: its swatch goes grey and a red cross
// lies over it.
OneAtATime crossable(const shop::Record& r) {
  OneAtATime out;
  // A record whose tower template does not exist has no button to find. The empty result is
  // returned then, and the shop's fields for that tower are simply set to null.
  GameObject* go = engine::findObjectByName(std::string(r.label) + " Shop Button", true);
  if (!go) return out;
  out.button = go->getComponent<ui::Button>();
  if (engine::Transform* swatch = go->transform()->find("Swatch")) out.enabledImg = swatch->gameObject();
  // Lies on exactly the same rectangle as the coloured swatch, so switching between the two looks
  // like a change of colour. It starts hidden, as does the cross.
  ui::Image* grey = ui::createImage("Swatch Off", go->transform(), kSwatchOff);
  grey->setCornerRadius(5.0f);
  grey->setRaycastTarget(false);
  ui::rectOf(grey->gameObject())->place({0.0f, 0.5f}, {12.0f, 40.0f}, {8.0f, 0.0f});
  grey->gameObject()->setActive(false);
  out.disabledImg = grey->gameObject();
  ui::Text* cross = ui::createText("Cross", go->transform(), "X", 44.0f, ui::TextAnchor::middleCenter, kCross);
  cross->setBold(true);
  // The cross covers the whole button but lets the click through to it.
  cross->setRaycastTarget(false);
  ui::rectOf(cross->gameObject())->stretch();
  cross->gameObject()->setActive(false);
  out.cross = cross->gameObject();
  return out;
}

// Goes through all records but acts on two fields, and gives the shop a set of looks for each. A
// further tower of this sort needs its own fields in the shop, a branch here and a notice panel
// below.
void addOneAtATimeLooks(game::Shop& shop) {
  for (const shop::Record& r : shop::records()) {
    const std::string_view field = r.field;
    if (field != "cataCollector" && field != "weather") continue;
    const OneAtATime looks = crossable(r);
    if (field == "cataCollector") {
      shop.cataCollectorEnabledImg = looks.enabledImg;
      shop.cataCollectorDisabledImg = looks.disabledImg;
      shop.cataCross = looks.cross;
      shop.cataCollectorButton = looks.button;
    } else {
      shop.weatherEnabledImg = looks.enabledImg;
      shop.weatherDisabledImg = looks.disabledImg;
      shop.weatherCross = looks.cross;
      shop.weatherButton = looks.button;
    }
  }
  // Both notice panels are built whether or not their tower has a button, so the two disclaimer
  // fields are filled in either case.
  shop.cataCollectorDisclaimer = addNoticePanel(
      "Cataclysm Collector Warning", {"One at a time", "Len jeden naraz", "Jen jeden najednou", "Только по одному"},
      {"Only one cataclysm collector can stand at a time. It turns a point of cataclysm into a short effect now and then.",
       "Naraz môže stáť len jeden zberač kataklizmy. Občas premení bod kataklizmy na krátky účinok.",
       "Najednou může stát jen jeden sběrač kataklyzmatu. Občas promění bod kataklyzmatu v krátký účinek.",
       "Одновременно может стоять только один сборщик катаклизма. Время от времени он превращает очко катаклизма в "
       "короткий эффект."});
  shop.weatherDisclaimer = addNoticePanel(
      "Weather Control Warning", {"One at a time", "Len jeden naraz", "Jen jeden najednou", "Только по одному"},
      {"Only one weather control can stand at a time. Its weather lasts until it is sold.",
       "Naraz môže stáť len jedno ovládanie počasia. Jeho počasie trvá, kým ho nepredáš.",
       "Najednou může stát jen jedno ovládání počasí. Jeho počasí trvá, dokud ho neprodáš.",
       "Одновременно может стоять только один контроль погоды. Его погода длится, пока его не продашь."});
}

// --- placement controls --------------------------------------------------------------------------

struct PlacementUi {
  // The widgets used while a tower is in hand, passed to addShop, which divides them between the
  // placement component and the shop.
  GameObject* controls = nullptr;
  ui::Button* confirm = nullptr;
  ui::Button* discard = nullptr;
  GameObject* info = nullptr;
  ui::Text* whereToPlace = nullptr;
  GameObject* spent = nullptr;
  ui::Text* spentText = nullptr;
  ui::CanvasGroup* spentGroup = nullptr;
};

PlacementUi buildPlacement(GameObject* canvas) {
  PlacementUi out;
  out.controls = ui::createRect("Placement Controls", canvas->transform());
  // 440 holds the two buttons of 200 with 40 between them: Discard at the left end, Confirm at the
  // right.
  ui::rectOf(out.controls)->place({0.5f, 0.0f}, {440.0f, 80.0f}, {0.0f, kMargin});
  out.confirm = ui::createButton("Confirm Placement Button", out.controls->transform(), "Confirm", kConfirm);
  ui::rectOf(out.confirm->gameObject())->place({1.0f, 0.5f}, {200.0f, 64.0f});
  translate(label(out.confirm), {"Potvrdiť", "Potvrdit", "Подтвердить"});
  out.discard = ui::createButton("Discard Placement Button", out.controls->transform(), "Discard", kDiscard);
  ui::rectOf(out.discard->gameObject())->place({0.0f, 0.5f}, {200.0f, 64.0f});
  translate(label(out.discard), {"Zrušiť", "Zrušit", "Отменить"});
  // The controls come up with Discard alone. The placement component receives the Confirm button's
  // object and can show it later.
  out.confirm->gameObject()->setActive(false);
  // Waits below the bottom edge until a pick brings it up.
  auto* controlsMover = out.controls->addComponent<game::moveElement>();
  // The resting place is read from the layout just made, so changing place above moves the slide
  // with it. The starting place is derived from it and not from a second set of numbers.
  controlsMover->endPosition = out.controls->transform()->localPosition();
  controlsMover->startPosition = controlsMover->endPosition - Vec3(0.0f, anim::kControlsSlide, 0.0f);
  controlsMover->moveOnStart = true;

  ui::Image* info = ui::createImage("Placement Info", canvas->transform(), style::kPanel);
  info->setCornerRadius(12.0f);
  info->setRaycastTarget(false);
  ui::rectOf(info->gameObject())->place({0.5f, 1.0f}, {460.0f, 52.0f}, {0.0f, -kMargin});
  ui::Text* where = ui::createText("Place On Label", info->transform(), "Place on:", 22.0f,
                                   ui::TextAnchor::middleLeft, style::kTextDim);
  ui::rectOf(where->gameObject())->stretch({16.0f, 2.0f}, {-240.0f, -2.0f});
  translate(where, {"Umiestni na:", "Umísti na:", "Поставь на:"});
  out.whereToPlace = ui::createText("Where To Place Text", info->transform(), "", 24.0f, ui::TextAnchor::middleLeft,
                                    style::kAccent);
  out.whereToPlace->setBold(true);
  ui::rectOf(out.whereToPlace->gameObject())->stretch({170.0f, 2.0f}, {-12.0f, -2.0f});
  out.info = info->gameObject();
  // Waits above the top edge until a pick brings it down.
  auto* infoMover = out.info->addComponent<game::moveElement>();
  infoMover->endPosition = out.info->transform()->localPosition();
  // Same pattern as the controls, but with the offset upwards because this panel belongs to the
  // top edge.
  infoMover->startPosition = infoMover->endPosition + Vec3(0.0f, anim::kInfoSlide, 0.0f);
  infoMover->moveOnStart = true;

  // Under the money display and its gain popup.
  out.spent = ui::createRect("Money Spent", canvas->transform());
  ui::rectOf(out.spent)->place({0.0f, 1.0f}, {220.0f, 40.0f}, {kMargin + 120.0f, -kMargin - 114.0f});
  // The group is on the parent and the text is its child: the placement component gets the group
  // to fade and the text to fill. Raycasts are off, so the line does not block taps on what lies
  // under it.
  out.spentGroup = out.spent->addComponent<ui::CanvasGroup>();
  out.spentGroup->setBlocksRaycasts(false);
  out.spentText = ui::createText("Money Spent Text", out.spent->transform(), "", 30.0f, ui::TextAnchor::middleLeft,
                                 kSpent);
  out.spentText->setBold(true);
  ui::rectOf(out.spentText->gameObject())->stretch();
  // Hidden as long as there is no amount to show.
  out.spentText->gameObject()->setActive(false);
  return out;
}

// --- cards ---------------------------------------------------------------------------------------

struct CardScreen {
  // The root of one draw screen. The reroll button and the cards are all its children, so hiding
  // it hides them as well.
  GameObject* screen = nullptr;
  GameObject* reroll = nullptr;
  std::vector<GameObject*> cards;
};

game::card* buildCard(const std::string& name, GameObject* screen, int index, int count,
                      const std::vector<const shop::Record*>& offered) {
  ui::Image* face = ui::createImage(name, screen->transform(), style::kPanelLight);
  face->setCornerRadius(16.0f);
  auto* rect = ui::rectOf(face->gameObject());
  // Centres the row around the middle of the screen: with three cards the indices 0, 1 and 2 give
  // x -290, 0 and 290.
  const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * kCardSpacing;
  rect->place({0.5f, 0.5f}, kCardSize, {x, -10.0f});
  // The whole face acts as a button that brings the card forward or puts it back; choosing the
  // tower is left to the smaller Pick button.
  auto* focus = face->gameObject()->addComponent<ui::PackButton>();
  focus->setTargetGraphic(face);
  auto* c = face->gameObject()->addComponent<game::card>();
  c->animator = face->gameObject()->addComponent<game::buttonAnimator>();
  c->animator->hoverScaleStrength = 1.08f;
  c->animator->rotationAmmount = 2.0f;
  c->animator->rotationLoopCount = 2;
  // Three places measured from the screen's centre: at rest in the row, in the middle when
  // focused, and waiting below. At y -760 a card 400 high has its top at -560, well under the
  // screen's lower edge at -360.
  c->cardBasePos = {x, -10.0f};
  c->cardFocusPos = {0.0f, 0.0f};
  c->cardStartPos = {x, -760.0f};
  c->cardScreen = screen;
  // Three parallel lists, in which one index stands for the same tower: card name, colour and
  // template. They must be filled together and in the same order.
  for (const shop::Record* r : offered) {
    c->towerTypes.push_back(r->cardName);
    c->towerIcons.push_back(r->color);
    c->towerObjects.push_back(r->towerTemplate);
  }
  c->placeableTexts = shop::cardTerrainTexts();

  c->icon = ui::createImage("Icon", face->transform(), Vec4(1.0f));
  c->icon->setCornerRadius(40.0f);
  c->icon->setRaycastTarget(false);
  // From the top: icon, name, price, terrain, title and description, which ends above the pick
  // button at the bottom; the longest description (Slovak and Russian) takes four lines.
  ui::rectOf(c->icon->gameObject())->place({0.5f, 1.0f}, {80.0f, 80.0f}, {0.0f, -16.0f});
  c->bgText = ui::createText("Tower Name", face->transform(), "", 24.0f, ui::TextAnchor::middleCenter, style::kText);
  c->bgText->setBold(true);
  ui::rectOf(c->bgText->gameObject())->place({0.5f, 1.0f}, {230.0f, 34.0f}, {0.0f, -100.0f});
  c->priceText = ui::createText("Price", face->transform(), "", 22.0f, ui::TextAnchor::middleCenter, style::kGold);
  ui::rectOf(c->priceText->gameObject())->place({0.5f, 1.0f}, {230.0f, 28.0f}, {0.0f, -134.0f});

  // Terrain, header and description each sit in a rectangle of their own, so the card can switch a
  // whole part through one object while its text stays attached.
  c->placeableObj = ui::createRect("Terrain", face->transform());
  ui::rectOf(c->placeableObj)->place({0.5f, 1.0f}, {230.0f, 26.0f}, {0.0f, -166.0f});
  c->placeableText = ui::createText("Terrain Text", c->placeableObj->transform(), "", 18.0f,
                                    ui::TextAnchor::middleCenter, style::kTextDim);
  ui::rectOf(c->placeableText->gameObject())->stretch();
  c->headerObj = ui::createRect("Header", face->transform());
  ui::rectOf(c->headerObj)->place({0.5f, 1.0f}, {230.0f, 28.0f}, {0.0f, -194.0f});
  c->header = ui::createText("Header Text", c->headerObj->transform(), "", 20.0f, ui::TextAnchor::middleCenter,
                             style::kAccent);
  ui::rectOf(c->header->gameObject())->stretch();
  c->descriptionObj = ui::createRect("Description", face->transform());
  // Ends at 226 + 96 = 322 from the top of the face. The button strip below begins at 400 - 70 =
  // 330, so there are 8 to spare before the two would touch.
  ui::rectOf(c->descriptionObj)->place({0.5f, 1.0f}, {230.0f, 96.0f}, {0.0f, -226.0f});
  c->description = ui::createText("Description Text", c->descriptionObj->transform(), "", 16.0f,
                                  ui::TextAnchor::upperCenter, style::kTextDim);
  c->description->setWrap(true);
  ui::rectOf(c->description->gameObject())->stretch();

  ui::Text* info = ui::createText("Info", face->transform(), "Tap to look closer", 18.0f,
                                  ui::TextAnchor::middleCenter, style::kTextDim);
  ui::rectOf(info->gameObject())->place({0.5f, 0.0f}, {230.0f, 40.0f}, {0.0f, 20.0f});
  translate(info, {"Ťukni pre detail", "Ťukni pro detail", "Нажми, чтобы рассмотреть"});
  // The hint and the Pick button use the same strip at the bottom of the face, so they must not
  // show together. The card gets both objects in order to swap them.
  c->infoTextObj = info->gameObject();
  c->buttons = ui::createRect("Buttons", face->transform());
  ui::rectOf(c->buttons)->place({0.5f, 0.0f}, {230.0f, 60.0f}, {0.0f, 10.0f});
  ui::Button* pick = ui::createButton(name + " Pick Button", c->buttons->transform(), "Pick", style::kAccent,
                                      style::kPanel);
  ui::rectOf(pick->gameObject())->place({0.5f, 0.5f}, {200.0f, 54.0f});
  translate(label(pick), {"Vybrať", "Vybrat", "Выбрать"});
  // The card starts in its short form, with icon, name, price and the hint; these parts belong to
  // the closer look.
  for (GameObject* part : {c->placeableObj, c->headerObj, c->descriptionObj, c->buttons}) part->setActive(false);

  engine::Ref<game::card> self(c);
  // A toggle: tapping a card that is already focused puts it back.
  focus->onClick.addListener([self] {
    if (self) self->focusCard(!self->focused);
  });
  pick->onClick.addListener([self] {
    if (!self) return;
    // The choice is made before the cards are hidden. The manager is looked up at the click, since
    // it is created after the cards.
    self->select();
    if (game::rogueManager::Instance) game::rogueManager::Instance->hideCards();
  });
  // The face starts hidden, separately from the screen, so showing the screen alone does not
  // reveal the card.
  face->gameObject()->setActive(false);
  return c;
}

CardScreen buildCardScreen(GameObject* canvas, const char* name, const char* cardName, const char* title,
                           std::vector<std::string> titleSkCzRu, const std::vector<const shop::Record*>& offered) {
  constexpr int kCards = 3;
  CardScreen out;
  out.screen = ui::createRect(name, canvas->transform());
  ui::rectOf(out.screen)->stretch();
  // The first child of the screen, so that the heading, cards and reroll button all lie over it.
  ui::Image* dim = ui::createImage("Dim", out.screen->transform(), kDim);
  ui::rectOf(dim->gameObject())->stretch();
  ui::Text* heading = ui::createText("Title", out.screen->transform(), title, 40.0f, ui::TextAnchor::middleCenter,
                                     style::kAccent);
  heading->setBold(true);
  ui::rectOf(heading->gameObject())->place({0.5f, 1.0f}, {900.0f, 60.0f}, {0.0f, -60.0f});
  translate(heading, std::move(titleSkCzRu));
  std::vector<game::card*> cards;
  for (int i = 0; i < kCards; ++i) {
    cards.push_back(buildCard(std::string(cardName) + " " + std::to_string(i + 1), out.screen, i, kCards, offered));
  }
  // A second pass, because a card can be told about the others only when all of them exist. Each
  // of the three ends up with the other two in its list and not itself.
  for (game::card* c : cards) {
    for (game::card* other : cards) {
      if (other != c) c->otherCards.push_back(other);
    }
    out.cards.push_back(c->gameObject());
  }
  ui::Button* reroll = ui::createButton(std::string(cardName) + " Reroll Button", out.screen->transform(), "Reroll",
                                        style::kButton);
  ui::rectOf(reroll->gameObject())->place({0.5f, 0.0f}, {220.0f, 56.0f}, {0.0f, 30.0f});
  translate(label(reroll), {"Vymeniť", "Vyměnit", "Заменить"});
  // The start screen and the wave screen share this handler; which card is replaced is left to the
  // manager.
  reroll->onClick.addListener([] {
    if (game::rogueManager::Instance) game::rogueManager::Instance->rerollFocused();
  });
  out.reroll = reroll->gameObject();
  // It rises into its place when a draw offers it.
  auto* rise = out.reroll->addComponent<game::buttonAnimator>();
  // The shown place has to be read before the button is moved down to its hidden one, otherwise
  // both would lie below the screen's edge.
  rise->shownPos = out.reroll->transform()->localPosition();
  rise->hiddenPos = rise->shownPos - Vec3(0.0f, anim::kRerollSlide, 0.0f);
  out.reroll->transform()->setLocalPosition(rise->hiddenPos);
  out.reroll->setActive(false);
  out.screen->setActive(false);
  return out;
}

// --- wiring --------------------------------------------------------------------------------------

}  // namespace

// Builds the shop, then the placement and shop components on the same canvas, then the card
// screens, and ties them together. The camera and the money display are looked up during the
// build, so they have to be in the scene beforehand.
void addShop(bool continuedRun) {
  // Only records whose tower exists get a button; the others wait for their towers' templates.
  std::vector<const shop::Record*> buyable;
  for (const shop::Record& r : shop::records()) {
    // A record without a card (the hero's strike device) is bought from elsewhere.
    if (r.cardName[0] == '\0') continue;
    // Keeps pointers into the records table. They are used just for building; the widgets and
    // handlers take copies of the strings they need.
    if (r.towerTemplate[0] != '\0' && engine::Templates::exists(r.towerTemplate)) buyable.push_back(&r);
  }
  const ShopUi shopUi = buildShop(buyable);
  const PlacementUi placementUi = buildPlacement(shopUi.canvas);

  GameObject* root = shopUi.canvas;
  auto* placement = root->addComponent<game::TowerPlacement>();
  placement->mainCamera = engine::Camera::main();
  // From here on the placement component is given the widgets it drives, so that it does not have
  // to search the scene for them by name.
  placement->moneyAnimationText = placementUi.spentText;
  placement->fadingCanvasGroup = placementUi.spentGroup;
  placement->confirmPlacementBtn = placementUi.confirm->gameObject();
  placement->discardPlacementBtn = placementUi.discard->gameObject();
  placement->whereToPlaceText = placementUi.whereToPlace;
  placement->confirmPlacementButtonEvent = placementUi.confirm;
  placement->discardPlacementButtonEvent = placementUi.discard;
  // The refusal's shake: a wiggle that ends at rest, with no zoom and no pointer binding.
  auto* shake = placementUi.info->addComponent<game::buttonAnimator>();
  shake->hoverOnPointer = false;
  shake->dontWaitForCursor = true;
  // The scale it would grow to is set equal to the one it starts from, which leaves the wiggle as
  // the only movement.
  shake->hoverScaleStrength = shake->startingScale;
  shake->rotationAmmount = anim::kRefusalWiggleDegrees;
  shake->rotationLoopCount = anim::kRefusalHalfSwings;
  placement->placeInfoAnimator = shake;
  placement->whereToPlaceTexts = shop::whereToPlaceTexts();
  placement->placeEffect = shop::kPlaceEffectTemplate;
  GameObject* spawn = GameObject::create("Tower Spawn Point");
  // Beside the field's right edge, in view, until the first tap chooses a spot.
  spawn->transform()->setPosition(layout::cellPosition(layout::kCols, layout::kRows / 2) +
                                  engine::Vec3(0.0f, 0.5f, 0.0f));
  placement->baseTowerSpawnPos = spawn->transform();

  auto* shop = root->addComponent<game::Shop>();
  shop->TowerPlacementScript = placement;
  // The column slides away on a pick, so its panel stays shown.
  shop->shopPanel = nullptr;
  // Added once the panel holds its list and tabs, so that it is the last child and lies over all
  // of them.
  shop->shopLock = shopLockOver(shopUi.panel);
  // The column, the controls and the info line all carry a moveElement of their own, whose start
  // and end places were set when they were built.
  shop->moveRightPanel = shopUi.column;
  shop->movePlacePanel = placementUi.controls;
  shop->movePlacementInfo = placementUi.info;
  shop->discardPlacementButton = placementUi.discard->gameObject();
  // The run controls' money display, built before the shop.
  if (GameObject* money = engine::findObjectByName("Money Text")) shop->moneyText = money->getComponent<ui::Text>();
  shop->notEnoughCredits = shop::notEnoughCredits();
  shop->earthquakeDisclaimer = addNoticePanel(
      "Earthquake Warning", {"Shaking ground", "Trasúca sa zem", "Třesoucí se země", "Дрожащая земля"},
      {"The earthquake tower shakes the blocks around it. Any other tower standing on a shaking block is destroyed.",
       "Veža zemetrasenia otriasa blokmi okolo seba. Každá iná veža, ktorá stojí na trasúcom sa bloku, bude zničená.",
       "Věž zemětřesení otřásá bloky kolem sebe. Každá jiná věž, která stojí na třesoucím se bloku, bude zničena.",
       "Башня землетрясения сотрясает блоки вокруг себя. Любая другая башня на дрожащем блоке будет уничтожена."});
  addOneAtATimeLooks(*shop);
  // Runs over every record and not just the buyable ones, so a tower without a card or a button
  // still gets its template and price. The result of blueprint is used unchecked, so each field in
  // the table must be one that the shop knows.
  for (const shop::Record& r : shop::records()) {
    game::TurretBlueprint* b = shop->blueprint(r.field);
    b->tower = r.towerTemplate;
    b->cost = r.cost;
  }

  // The Return key presses the confirm button while it is shown.
  if (auto* waves = engine::world().findObjectOfType<game::waveGenerator>(true)) {
    // Left out when the scene has no wave generator.
    waves->confirmPlacementBtn = placementUi.confirm;
  }

  // Back to the shop once the tower in hand is placed or thrown away.
  engine::Ref<game::Shop> shopRef(shop);
  auto backToShop = [shopRef] {
    if (shopRef) shopRef->slidePanelsBack();
  };
  engine::Ref<game::TowerPlacement> placementRef(placement);
  // Confirming does not always end the placement. If isPlacing is still set afterwards, the tower
  // is still in hand, so the controls stay and the shop does not come back yet.
  placementUi.confirm->onClick.addListener([placementRef, backToShop] {
    if (!placementRef) return;
    placementRef->confirmPlacement();
    if (!placementRef->isPlacing) backToShop();
  });
  // Throwing the tower away has no such case: the shop returns every time.
  placementUi.discard->onClick.addListener([placementRef, backToShop] {
    if (!placementRef) return;
    placementRef->discardPlacement();
    backToShop();
  });

  // The first tower must fight on its own: the start draw offers the guns only.
  std::vector<const shop::Record*> guns;
  // Picks from the buyable towers, so a gun whose template does not exist is not offered. The
  // match is made on the template name, neither on the field nor on the shop category.
  for (const shop::Record* r : buyable) {
    const auto& all = towers::kGunTowers;
    if (std::find(all.begin(), all.end(), std::string_view(r->towerTemplate)) != all.end()) guns.push_back(r);
  }
  GameObject* cardsCanvas = ui::createCanvas("Cards", style::kCardsOrder);
  const CardScreen start =
      buildCardScreen(cardsCanvas, "Start Cards Screen", "Start Card", "Choose your first tower",
                      {"Vyber si prvú vežu", "Vyber si první věž", "Выбери первую башню"}, guns);
  // Unlike the start screen, the draw between waves offers every buyable tower.
  const CardScreen wave = buildCardScreen(cardsCanvas, "Cards Screen", "Card", "Choose a tower",
                                          {"Vyber si vežu", "Vyber si věž", "Выбери башню"}, buyable);
  // Created last, when the screens, cards and reroll buttons it is given are complete. The card
  // and reroll handlers reach it through its Instance.
  auto* cards = cardsCanvas->addComponent<game::rogueManager>();
  // True for a fresh run and false for a continued one.
  cards->isSampleScene = !continuedRun;
  cards->startCards = start.cards;
  cards->cards = wave.cards;
  cards->startCardsScreen = start.screen;
  cards->cardsScreen = wave.screen;
  // The numbering runs against the build order: rerollButton belongs to the wave screen and
  // rerollButton2 to the start screen.
  cards->rerollButton = wave.reroll;
  cards->rerollButton2 = start.reroll;
}

}  // namespace content
