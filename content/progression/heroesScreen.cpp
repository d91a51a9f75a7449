// The hero screen: the nine hero tiles, the detail panel, the converter and the loot box with its
// key crafter. Laid out for 1280 x 720.
#include <memory>
#include <string>
#include <vector>

#include "content/heroes/heroContent.h"
#include "content/progression/heroCollection.h"
#include "content/progression/menuScreens.h"
#include "content/progression/screenParts.h"
#include "content/ui/uiStyle.h"
#include "content/ui/walkthroughs.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/heroScreen.h"

namespace content::progression {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
// Where the hero screen's model stands, far below the menu's world.
constexpr engine::Vec3 kHeroStage{0.0f, -400.0f, 0.0f};
using engine::Ref;
using engine::Vec4;

// Both fields hold the same text in four languages, in the order English, Slovak, Czech, Russian.
struct heroText {
  Words name;
  Words description;
};

// By hero index; what each hero's button does in battle.
const std::vector<heroText>& heroTexts() {
  // The row position is the hero index, so reordering rows would give heroes each other's texts.
  // The table is static, so the reference handed out stays valid after the call. A new hero needs
  // a row here, because addTile indexes the table without a bounds check.
  static const std::vector<heroText> kTexts{
      {{"Financier", "Finančník", "Finančník", "Финансист"},
       {"Brings 100 money into the run.", "Prinesie do hry 100 peňazí.", "Přinese do hry 100 peněz.",
        "Приносит в игру 100 денег."}},
      {{"Climatologist", "Klimatológ", "Klimatolog", "Климатолог"},
       {"Stops the drift of temperature, cataclysm and radioactivity; the next use lets it go on.",
        "Zastaví zmeny teploty, kataklizmy a radiácie; ďalšie použitie ich obnoví.",
        "Zastaví změny teploty, kataklyzmatu a radiace; další použití je obnoví.",
        "Останавливает изменения температуры, катаклизма и радиации; следующее использование возобновляет их."}},
      {{"Pilot", "Pilot", "Pilot", "Пилот"},
       {"A shuttle fetches the selected tower and hands it back to place again, free.",
        "Raketoplán vyzdvihne vybranú vežu a vráti ju na nové umiestnenie zadarmo.",
        "Raketoplán vyzvedne vybranou věž a vrátí ji k novému umístění zdarma.",
        "Шаттл забирает выбранную башню и бесплатно возвращает её для новой установки."}},
      {{"Wing Commander", "Veliteľ letky", "Velitel letky", "Командир звена"},
       {"Calls an air support flight over the field.", "Privolá leteckú podporu nad bojisko.",
        "Přivolá leteckou podporu nad bojiště.", "Вызывает авиаподдержку над полем боя."}},
      {{"Cryologist", "Kryológ", "Kryolog", "Криолог"},
       {"Freezes every enemy for 3 seconds.", "Zmrazí všetkých nepriateľov na 3 sekundy.",
        "Zmrazí všechny nepřátele na 3 sekundy.", "Замораживает всех врагов на 3 секунды."}},
      {{"Geologist", "Geológ", "Geolog", "Геолог"},
       {"A big earthquake shakes every enemy again and again.",
        "Veľké zemetrasenie opakovane otriasa všetkými nepriateľmi.",
        "Velké zemětřesení opakovaně otřásá všemi nepřáteli.", "Сильное землетрясение снова и снова сотрясает всех врагов."}},
      {{"Tank Commander", "Veliteľ tanku", "Velitel tanku", "Командир танка"},
       {"Sends a tank out from the base.", "Vyšle tank zo základne.", "Vyšle tank ze základny.",
        "Отправляет танк с базы."}},
      {{"Courier", "Kuriér", "Kurýr", "Курьер"},
       {"An air parcel drops a tower onto the field.", "Letecká zásielka zhodí na bojisko vežu.",
        "Letecká zásilka shodí na bojiště věž.", "Воздушная посылка сбрасывает на поле башню."}},
      {{"Strike Officer", "Dôstojník úderu", "Důstojník úderu", "Офицер удара"},
       {"Puts the air strike device in hand to place, at its shop price.",
        "Dá do ruky zariadenie leteckého úderu na umiestnenie za cenu v obchode.",
        "Dá do ruky zařízení leteckého úderu k umístění za cenu v obchodě.",
        "Даёт устройство авиаудара для установки по цене магазина."}},
  };
  return kTexts;
}

// Builds one tile from the outside in: the cell, its heroTile component, the readouts, then the
// buttons that call back into that component. The index must be from 0 to 8, as it picks the text,
// the tier and the reload time unchecked. The finished tile is registered with the manager at the
// end.
game::heroTile* addTile(int index, engine::Transform* parent, game::heroManager& manager) {
  const heroText& text = heroTexts()[static_cast<std::size_t>(index)];
  const std::string n = std::to_string(index + 1);
  ui::Image* cell = box("Hero " + n, parent, style::kPanelLight);
  // Tiles fill a grid of three columns, row by row. Index 5 gives column 2 and row 1, so x is 24 +
  // 416 = 440 and y is -80 - 190 = -270. The steps of 208 and 190 leave a gap of 10 around cells
  // of 198 by 180.
  ui::rectOf(cell->gameObject())->place({0.0f, 1.0f}, {198.0f, 180.0f},
                                        {24.0f + 208.0f * static_cast<float>(index % 3), -80.0f - 190.0f * static_cast<float>(index / 3)});
  engine::Transform* root = cell->transform();
  // The tier is used directly as an index into tierColours(), so heroTier must stay within 0 to 2
  // for the heroes listed here.
  ui::Image* stripe = box("Tier", root, tierColours()[static_cast<std::size_t>(game::heroTier(index))], 4.0f);
  stripe->setRaycastTarget(false);
  ui::rectOf(stripe->gameObject())->place({0.5f, 1.0f}, {198.0f, 6.0f});
  auto* tile = cell->gameObject()->addComponent<game::heroTile>();
  tile->heroIndex = index;
  // The detail is kept in whole units: the cast to int drops a fraction if the reload time has
  // one.
  tile->baseCooldown = static_cast<int>(content::heroes::sceneReloads()[static_cast<std::size_t>(index)]);
  tile->heroName = text.name.all();
  tile->description = text.description.all();
  // The two null arguments mean that this caller keeps no pointer to the picture or its shadow.
  // addDetails and addConverter pass addresses there to get both back.
  shadowedPicture(root, 56.0f, {-50.0f, -14.0f}, nullptr, nullptr);
  ui::Text* name = wordsText("Name", root, text.name, 15.0f, ui::TextAnchor::upperLeft, style::kText);
  name->setBold(true);
  name->setWrap(true);
  ui::rectOf(name->gameObject())->place({0.0f, 1.0f}, {104.0f, 40.0f}, {90.0f, -12.0f});
  tile->leveltext = plainText("Level", root, "", 15.0f, ui::TextAnchor::upperLeft, style::kTextDim);
  ui::rectOf(tile->leveltext->gameObject())->place({0.0f, 1.0f}, {104.0f, 20.0f}, {90.0f, -56.0f});
  tile->slider = ui::createSlider("Copies Bar", root, 0.0f, 1.0f, 0.0f, false, style::kBarFill);
  // The slider serves as a gauge running from 0 to 1, so interaction is turned off to keep the
  // player from dragging it.
  tile->slider->setInteractable(false);
  ui::rectOf(tile->slider->gameObject())->place({0.5f, 1.0f}, {170.0f, 10.0f}, {0.0f, -88.0f});
  tile->amountText = plainText("Copies", root, "0 / 1", 15.0f, ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(tile->amountText->gameObject())->place({0.5f, 1.0f}, {170.0f, 20.0f}, {0.0f, -100.0f});

  // The click handlers outlive this function, so they capture a Ref instead of the raw pointer and
  // test it first. A click then does nothing once the tile is gone.
  Ref<game::heroTile> ref(tile);
  ui::Button* unlock = wordsButton("Hero " + n + " Unlock", root, {"Unlock", "Odomknúť", "Odemknout", "Открыть"},
                                   style::kBuy, style::kText, 17.0f);
  ui::rectOf(unlock->gameObject())->place({0.0f, 0.0f}, {110.0f, 42.0f}, {10.0f, 10.0f});
  unlock->onClick.addListener([ref] {
    if (ref) ref->unlock();
  });
  // Select takes exactly the same rectangle as Unlock, and so does the "Selected" badge below. The
  // three stand for different states of one hero, and showing two together would stack them on top
  // of each other.
  ui::Button* select = wordsButton("Hero " + n + " Select", root, {"Select", "Vybrať", "Vybrat", "Выбрать"},
                                   style::kAccent, kDarkLabel, 17.0f);
  ui::rectOf(select->gameObject())->place({0.0f, 0.0f}, {110.0f, 42.0f}, {10.0f, 10.0f});
  select->onClick.addListener([ref] {
    if (ref) ref->select();
  });
  ui::Image* chosen = box("Selected", root, Vec4(0.98f, 0.76f, 0.26f, 0.25f), 10.0f);
  // The badge is a plain mark and not a button, so it is kept out of pointer hits.
  chosen->setRaycastTarget(false);
  ui::rectOf(chosen->gameObject())->place({0.0f, 0.0f}, {110.0f, 42.0f}, {10.0f, 10.0f});
  ui::Text* chosenText = wordsText("Text", chosen->transform(), {"Selected", "Vybraný", "Vybraný", "Выбран"}, 16.0f,
                                   ui::TextAnchor::middleCenter, style::kAccent);
  ui::rectOf(chosenText->gameObject())->stretch();
  ui::Button* details = wordsButton("Hero " + n + " Details", root, {"Info", "Info", "Info", "Инфо"}, style::kButton,
                                    style::kText, 17.0f);
  ui::rectOf(details->gameObject())->place({1.0f, 0.0f}, {62.0f, 42.0f}, {-10.0f, 10.0f});
  details->onClick.addListener([ref] {
    if (ref) ref->showDetails();
  });
  // The component gets the three game objects, not the buttons, since what it needs to switch is
  // their visibility.
  tile->unlockBtn = unlock->gameObject();
  tile->selectBtn = select->gameObject();
  tile->selectedColorObj = chosen->gameObject();
  // With these two hidden, a new tile starts out showing Unlock in the shared spot.
  select->gameObject()->setActive(false);
  chosen->gameObject()->setActive(false);
  // addHeroesScreen calls this with rising indexes, so a tile's position in heroTiles equals its
  // hero index. Building tiles in another order would break that match.
  manager.heroTiles.push_back(tile);
  return tile;
}

// Builds two alternative contents in one area: a prompt for when no hero is chosen, and the "Shown
// Hero" group with the picture, model, texts and buttons. The group starts hidden, so the prompt
// is what appears first. The converter field is left for addHeroesScreen to fill, because that
// overlay belongs to the screen and not to this panel.
game::heroDetails* addDetails(engine::Transform* panel) {
  ui::Image* area = box("Hero Details", panel, style::kPanelLight);
  ui::rectOf(area->gameObject())->place({1.0f, 1.0f}, {540.0f, 570.0f}, {-24.0f, -80.0f});
  auto* details = area->gameObject()->addComponent<game::heroDetails>();
  ui::Text* none = wordsText("Choose A Hero", area->transform(),
                             {"Choose a hero to see what it does", "Vyberte hrdinu a uvidíte, čo robí",
                              "Vyberte hrdinu a uvidíte, co dělá", "Выберите героя, чтобы узнать, что он делает"},
                             22.0f, ui::TextAnchor::middleCenter, style::kTextDim);
  none->setWrap(true);
  // The two offsets inset the text by 40 on the left and on the right, which gives the wrapped
  // prompt a width of 460 in the 540 wide area.
  ui::rectOf(none->gameObject())->stretch({40.0f, 0.0f}, {-40.0f, 0.0f});
  details->notSelectedObj = none->gameObject();
  GameObject* shown = ui::createRect("Shown Hero", area->transform());
  ui::rectOf(shown)->stretch();
  details->detailsObj = shown;
  // This call has to come before heroModel.flat is set below: it fills heroImage and heroShadow
  // through the addresses, and the list is built from those two pointers.
  shadowedPicture(shown->transform(), 150.0f, {0.0f, -24.0f}, &details->heroImage, &details->heroShadow);
  // The model view overlaps the flat picture, so the heroModel member receives both the view and
  // the flat images it stands in for.
  const modelStage stage = addModelStage("Hero Model", shown->transform(), {320.0f, 160.0f}, {0.0f, -16.0f},
                                         kHeroStage, 2.2f);
  details->heroModel.view = stage.view;
  details->heroModel.flat = {details->heroImage, details->heroShadow};
  // The loop runs over the reload table, which ties the number of models to the number of heroes
  // that have a reload time. Models start inactive, as they stand on the same stage and would
  // otherwise appear inside one another.
  for (int hero = 0; hero < static_cast<int>(heroes::sceneReloads().size()); ++hero) {
    engine::GameObject* model = heroes::heroModel(hero, stage.pivot->transform());
    if (model) model->setActive(false);
    // A null model is stored as well. Skipping it would shift the later entries, and a position in
    // this list would no longer be the hero index.
    details->heroModel.models.push_back(model);
  }
  // This comes after the loop, once the models have been created with the pivot as their parent.
  onStageLayer(stage.pivot);
  details->heroName = plainText("Hero Name", shown->transform(), "", 30.0f, ui::TextAnchor::middleCenter, style::kAccent);
  details->heroName->setBold(true);
  ui::rectOf(details->heroName->gameObject())->place({0.5f, 1.0f}, {500.0f, 44.0f}, {0.0f, -190.0f});
  details->heroDescription = plainText("Hero Description", shown->transform(), "", 20.0f, ui::TextAnchor::upperCenter, style::kText);
  details->heroDescription->setWrap(true);
  ui::rectOf(details->heroDescription->gameObject())->place({0.5f, 1.0f}, {480.0f, 110.0f}, {0.0f, -244.0f});
  details->heroCooldown = plainText("Hero Cooldown", shown->transform(), "", 22.0f, ui::TextAnchor::middleCenter, style::kBarFill);
  ui::rectOf(details->heroCooldown->gameObject())->place({0.5f, 1.0f}, {480.0f, 32.0f}, {0.0f, -364.0f});
  GameObject* buttons = ui::createRect("Hero Buttons", shown->transform());
  ui::rectOf(buttons)->place({0.5f, 0.0f}, {500.0f, 70.0f}, {0.0f, 24.0f});
  // Both buttons sit under one parent, so they can be shown or hidden together. The convert button
  // is also handed over separately below, which lets it be hidden while the upgrade button stays.
  details->buttonsObj = buttons;
  Ref<game::heroDetails> ref(details);
  ui::Button* upgrade = wordsButton("Hero Upgrade Button", buttons->transform(), {"Level up", "Zvýšiť úroveň", "Zvýšit úroveň", "Повысить уровень"},
                                    style::kBuy, style::kText, 20.0f);
  // Two buttons of 240 at opposite ends of the 500 wide row leave a gap of 20 between them.
  ui::rectOf(upgrade->gameObject())->place({0.0f, 0.5f}, {240.0f, 60.0f}, {0.0f, 0.0f});
  upgrade->onClick.addListener([ref] {
    if (ref) ref->upgrade();
  });
  ui::Button* convert = wordsButton("Hero Convert Button", buttons->transform(), {"Convert", "Konvertovať", "Konvertovat", "Конвертировать"},
                                    style::kButton, style::kText, 20.0f);
  ui::rectOf(convert->gameObject())->place({1.0f, 0.5f}, {240.0f, 60.0f}, {0.0f, 0.0f});
  convert->onClick.addListener([ref] {
    if (ref) ref->convert();
  });
  details->convertBtn = convert->gameObject();
  shown->setActive(false);
  return details;
}

// Builds the conversion dialog on a dimmed layer that stretches over the whole screen. The
// converting component sits on that layer, so switching the layer's active state covers the
// component and its panel together. It is returned hidden, and addHeroesScreen passes it to the
// detail panel.
game::converting* addConverter(engine::Transform* screen) {
  ui::Image* dim = ui::createImage("Hero Converter", screen, Vec4(0.0f, 0.0f, 0.0f, 0.6f));
  ui::rectOf(dim->gameObject())->stretch();
  auto* converter = dim->gameObject()->addComponent<game::converting>();
  ui::Image* panel = box("Converter Panel", dim->transform(), style::kPanel, 18.0f);
  ui::rectOf(panel->gameObject())->place({0.5f, 0.5f}, {600.0f, 360.0f});
  ui::Text* title = wordsText("Title", panel->transform(), {"10 copies into 1 of the next hero", "10 kópií na 1 ďalšieho hrdinu",
                                                            "10 kopií na 1 dalšího hrdiny", "10 копий в 1 следующего героя"},
                              24.0f, ui::TextAnchor::middleCenter, style::kAccent);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {560.0f, 40.0f}, {0.0f, -20.0f});
  // Side 0 is the hero given up, on the left at -150, and side 1 is the hero received, on the
  // right at 150.
  for (int side = 0; side < 2; ++side) {
    auto& images = side ? converter->imgTo : converter->imgFrom;
    const float x = side ? 150.0f : -150.0f;
    // Slot 1 receives the picture and slot 0 the shadow, the reverse of the argument order.
    // Swapping the indexes would put the hero's sprite and its shadow in each other's place.
    shadowedPicture(panel->transform(), 110.0f, {x, -80.0f}, &images[1], &images[0]);
    // The 10 and the 1 are literal texts, as is the title above. They do not follow the rule
    // inside the converting component, so a change of the rate has to be made here too.
    ui::Text* count = plainText(side ? "To Count" : "From Count", panel->transform(), side ? "1" : "10", 26.0f,
                                ui::TextAnchor::middleCenter, style::kText);
    count->setBold(true);
    ui::rectOf(count->gameObject())->place({0.5f, 1.0f}, {110.0f, 34.0f}, {x, -200.0f});
  }
  ui::Text* arrow = plainText("Arrow", panel->transform(), "→", 48.0f, ui::TextAnchor::middleCenter, style::kAccent);
  ui::rectOf(arrow->gameObject())->place({0.5f, 1.0f}, {100.0f, 60.0f}, {0.0f, -110.0f});
  Ref<game::converting> ref(converter);
  ui::Button* confirm = wordsButton("Convert Confirm Button", panel->transform(), {"Convert", "Konvertovať", "Konvertovat", "Конвертировать"},
                                    style::kBuy, style::kText, 22.0f);
  ui::rectOf(confirm->gameObject())->place({0.5f, 0.0f}, {260.0f, 60.0f}, {0.0f, 22.0f});
  confirm->onClick.addListener([ref] {
    if (ref) ref->convert();
  });
  ui::Button* close = ui::createButton("Converter Close Button", panel->transform(), "X", style::kButton, style::kText);
  ui::rectOf(close->gameObject())->place({1.0f, 1.0f}, {44.0f, 44.0f}, {-12.0f, -12.0f});
  Ref<GameObject> self(dim->gameObject());
  close->onClick.addListener([self] {
    if (self) self->setActive(false);
  });
  dim->gameObject()->setActive(false);
  return converter;
}

// The strip is 40 cells long and stops with cell 34 in the middle of the window. The window shows
// 960 / 120 = 8 cells, so at rest it spans from 30.5 to 38.5 cells and stays filled on the right.
// At least four cells must follow the winning one, or the end of the strip would come into view.
constexpr int kStripCells = 40;
constexpr int kWinCell = 34;
constexpr float kCellPitch = 120.0f;
constexpr float kWindowWidth = 960.0f;

// Builds three layers in turn: the dimmed backdrop that carries the lootBox component, the panel
// with the strip and controls, and the key crafter on top. The icons must hold at least nine
// entries, because the strip repeats the first nine. The backdrop is returned hidden, so the
// caller can attach the button that opens it.
GameObject* addLootBox(engine::Transform* screen, const std::vector<ui::SpriteRef>& icons) {
  ui::Image* dim = ui::createImage("Loot Box", screen, Vec4(0.0f, 0.0f, 0.0f, 0.6f));
  ui::rectOf(dim->gameObject())->stretch();
  ui::Image* panel = box("Loot Panel", dim->transform(), style::kPanel, 18.0f);
  ui::rectOf(panel->gameObject())->place({0.5f, 0.5f}, {1080.0f, 600.0f});
  engine::Transform* root = panel->transform();
  // The trailing underscore keeps this variable from hiding the box() helper, which is still
  // called further down.
  auto* box_ = dim->gameObject()->addComponent<game::lootBox>();
  box_->spinTime = kSpinTime;
  box_->colors = tierColours();
  ui::Text* title = wordsText("Title", root, {"Loot box", "Truhlica", "Truhla", "Сундук"}, 32.0f,
                              ui::TextAnchor::middleLeft, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.0f, 1.0f}, {500.0f, 50.0f}, {24.0f, -14.0f});

  // The strip slides under the marker inside its masked window.
  ui::Image* window = box("Loot Window", root, style::kPanelLight);
  // The strip is 4800 wide and the window 960, so without the mask its cells would spill across
  // the panel and beyond.
  window->gameObject()->addComponent<ui::RectMask>();
  ui::rectOf(window->gameObject())->place({0.5f, 1.0f}, {kWindowWidth, 150.0f}, {0.0f, -90.0f});
  GameObject* strip = ui::createRect("Loot Strip", window->transform());
  ui::RectTransform* stripRect = ui::rectOf(strip);
  // The strip is anchored to the window's left edge, and both spin positions are offsets from
  // there.
  stripRect->place({0.0f, 0.5f}, {kCellPitch * kStripCells, 130.0f});
  box_->objectToSpin = stripRect;
  box_->startSpinPos = 0.0f;
  // The end position puts the centre of the winning cell at the centre of the window: 480 - (60 +
  // 120 * 34) = 480 - 4140 = -3660. It is derived from the constants, so changing the pitch, the
  // window width or the winning cell keeps the stop aligned with the marker.
  box_->endSpinPos = kWindowWidth * 0.5f - (kCellPitch * 0.5f + kCellPitch * kWinCell);
  for (int i = 0; i < kStripCells; ++i) {
    ui::Image* cell = box("Item " + std::to_string(i), strip->transform(), tierColours()[0], 10.0f);
    cell->setRaycastTarget(false);
    // A cell is 110 wide and starts 5 into its pitch, which leaves 10 between neighbours and keeps
    // it centred. Cell 34 starts at 4085, so its centre is at 4140, the value that endSpinPos
    // relies on.
    ui::rectOf(cell->gameObject())->place({0.0f, 0.5f}, {kCellPitch - 10.0f, 120.0f}, {5.0f + kCellPitch * i, 0.0f});
    ui::Image* icon = picture("Icon", cell->transform(), icons[static_cast<std::size_t>(i % 9)], style::kText);
    ui::rectOf(icon->gameObject())->place({0.5f, 0.5f}, {80.0f, 80.0f});
    // The winning cell is handed to the lootBox and gets no iconRandomiser. With one, its icon and
    // colour could be changed independently of the prize.
    if (i == kWinCell) {
      box_->winObj = cell->gameObject();
      box_->winColor = cell;
      box_->winImage = icon;
      continue;
    }
    // The decoy's cell takes the tier colour, its icon stays white.
    auto* decoy = cell->gameObject()->addComponent<game::iconRandomiser>();
    decoy->icon = icon;
    decoy->color = cell;
    decoy->icons = icons;
    decoy->colors = tierColours();
    // This list ends up with 39 entries, cells 0 to 33 and 35 to 39. Past the winning cell, a
    // position in the list is therefore one less than the cell number.
    box_->otherItems.push_back(decoy);
  }
  ui::Image* marker = box("Loot Marker", root, style::kAccent, 2.0f);
  marker->setRaycastTarget(false);
  // The marker shares the window's top centre anchor, so it stays over the stopping point. It
  // reaches from -80 to -250 while the window spans -90 to -240, so it sticks out by 10 at both
  // ends.
  ui::rectOf(marker->gameObject())->place({0.5f, 1.0f}, {4.0f, 170.0f}, {0.0f, -80.0f});

  box_->initialTextObj = wordsText("Loot Hint", root, {"Spend a key to win a hero", "Minte kľúč a získajte hrdinu",
                                                       "Utraťte klíč a získejte hrdinu", "Потратьте ключ, чтобы получить героя"},
                                   22.0f, ui::TextAnchor::middleCenter, style::kTextDim)->gameObject();
  ui::rectOf(box_->initialTextObj)->place({0.5f, 1.0f}, {800.0f, 36.0f}, {0.0f, -254.0f});
  box_->remainingText = plainText("Keys Left", root, "", 22.0f, ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(box_->remainingText->gameObject())->place({0.5f, 1.0f}, {500.0f, 34.0f}, {0.0f, -294.0f});

  Ref<game::lootBox> ref(box_);
  GameObject* modes = ui::createRect("Loot Modes", root);
  ui::rectOf(modes)->place({0.5f, 0.0f}, {560.0f, 64.0f}, {0.0f, 150.0f});
  box_->spinModes = modes;
  const int kModes[] = {1, 5, 10};
  // The array holds the addresses of the lootBox's fields, in step with kModes, so the loop can
  // fill modeX for 1, modeXX for 5 and modeXXX for 10. Both arrays must keep the same order.
  GameObject** marks[] = {&box_->modeX, &box_->modeXX, &box_->modeXXX};
  for (int m = 0; m < 3; ++m) {
    const int count = kModes[m];
    const std::string x = engine::cat("x", count);
    ui::Button* b = ui::createButton("Loot Mode " + std::to_string(count), modes->transform(), x, style::kButton, style::kText);
    // The centres lie at -190, 0 and 190. With a width of 170 the buttons are 20 apart and take up
    // 550 of the 560 wide row.
    ui::rectOf(b->gameObject())->place({0.5f, 0.5f}, {170.0f, 58.0f}, {-190.0f + 190.0f * m, 0.0f});
    // The count is captured by value, since the handler runs long after this loop has ended.
    b->onClick.addListener([ref, count] {
      if (ref) ref->changeMode(count);
    });
    ui::Image* on = box("Chosen", b->transform(), Vec4(0.98f, 0.76f, 0.26f, 0.35f), 10.0f);
    // The highlight covers the whole button, so it must let pointer hits through for the button to
    // stay clickable.
    on->setRaycastTarget(false);
    ui::rectOf(on->gameObject())->stretch();
    *marks[m] = on->gameObject();
  }
  ui::Button* spin = wordsButton("Loot Spin Button", root, {"Spin", "Točiť", "Točit", "Крутить"}, style::kAccent, kDarkLabel, 28.0f);
  ui::rectOf(spin->gameObject())->place({0.5f, 0.0f}, {300.0f, 72.0f}, {0.0f, 56.0f});
  spin->onClick.addListener([ref] {
    if (ref) ref->spin();
  });
  box_->spinButton = spin->gameObject();
  ui::Text* busy = wordsText("Spinning", root, {"Spinning...", "Točí sa...", "Točí se...", "Крутится..."}, 26.0f,
                             ui::TextAnchor::middleCenter, style::kAccent);
  // The label takes the spin button's rectangle, as it replaces that button while a spin runs.
  ui::rectOf(busy->gameObject())->place({0.5f, 0.0f}, {300.0f, 72.0f}, {0.0f, 56.0f});
  box_->spinInProgress = busy->gameObject();
  busy->gameObject()->setActive(false);

  // The crafter's panel sits over the loot box.
  ui::Image* craftDim = ui::createImage("Key Crafter", dim->transform(), Vec4(0.0f, 0.0f, 0.0f, 0.6f));
  // The crafter hangs under the loot box's backdrop and not under its panel. It therefore
  // stretches over the full screen area and disappears along with the loot box.
  ui::rectOf(craftDim->gameObject())->stretch();
  ui::Image* craftPanel = box("Crafter Panel", craftDim->transform(), style::kPanel, 18.0f);
  ui::rectOf(craftPanel->gameObject())->place({0.5f, 0.5f}, {720.0f, 460.0f});
  auto* crafter = craftDim->gameObject()->addComponent<game::keyCrafter>();
  // The crafter's prices and the printed ones below come from this same table, so what the player
  // reads cannot drift from what the component is given. The table is static, which also keeps the
  // pointers in the offers valid.
  const game::keyPrices& prices = content::progression::keyPrices();
  crafter->oneKeyPrice = prices.one;
  crafter->fivekeyPrice = prices.five;
  crafter->tenKeyPrice = prices.ten;
  crafter->lootBoxScript = box_;
  ui::Text* craftTitle = wordsText("Title", craftPanel->transform(), {"Craft hero keys", "Vyrobiť kľúče hrdinov",
                                                                     "Vyrobit klíče hrdinů", "Создать ключи героев"},
                                   28.0f, ui::TextAnchor::middleLeft, style::kAccent);
  ui::rectOf(craftTitle->gameObject())->place({0.0f, 1.0f}, {500.0f, 44.0f}, {24.0f, -16.0f});
  // materialRow has to return at least three texts, in the order lunarium, emberstone, hydrolith,
  // as they are assigned by position.
  const std::vector<ui::Text*> counts = materialRow(craftPanel->transform(), {90.0f, -76.0f});
  crafter->lunarTxt = counts[0];
  crafter->emberTxt = counts[1];
  crafter->hydroTxt = counts[2];
  Ref<game::keyCrafter> craftRef(crafter);
  struct Offer {
    int keys;
    const char* name;
    Words label;
    const game::materialPrice* price;
  };
  // Each row ties a key count to the price of that same count. The number is what goes to
  // craftKeys, while the price is used for the label alone, so a mismatched row would advertise a
  // wrong cost.
  const Offer offers[] = {{1, "Craft 1 Key", {"1 key", "1 kľúč", "1 klíč", "1 ключ"}, &prices.one},
                          {5, "Craft 5 Keys", {"5 keys", "5 kľúčov", "5 klíčů", "5 ключей"}, &prices.five},
                          {10, "Craft 10 Keys", {"10 keys", "10 kľúčov", "10 klíčů", "10 ключей"}, &prices.ten}};
  for (int i = 0; i < 3; ++i) {
    const Offer& o = offers[i];
    ui::Button* b = wordsButton(o.name, craftPanel->transform(), o.label, style::kBuy, style::kText, 22.0f);
    ui::rectOf(b->gameObject())->place({0.5f, 1.0f}, {200.0f, 120.0f}, {-220.0f + 220.0f * i, -150.0f});
    // The label is looked up by the child name "Text" and used at once without a check, so
    // renaming that child in wordsButton would break this line.
    ui::RectTransform* labelRect = ui::rectOf(b->transform()->find("Text")->gameObject());
    // The button is 120 high. The label keeps the band from 60 to 112 above the bottom, and the
    // price below takes 10 to 56, which leaves 4 between them.
    labelRect->stretch({0.0f, 60.0f}, {0.0f, -8.0f});
    const game::materialPrice& p = *o.price;
    ui::Text* cost = plainText("Price", b->transform(), engine::cat(p[0], " / ", p[1], " / ", p[2]), 16.0f,
                               ui::TextAnchor::middleCenter, style::kGold);
    ui::rectOf(cost->gameObject())->stretch({6.0f, 10.0f}, {-6.0f, -64.0f});
    // The handler needs its own copy of the number, because the offers array is gone once this
    // function returns.
    const int keys = o.keys;
    b->onClick.addListener([craftRef, keys] {
      if (craftRef) craftRef->craftKeys(keys);
    });
  }
  ui::Text* hint = wordsText("Easier Way To Get Keys", craftPanel->transform(),
                             {"Keys also come from level rewards, achievements, the daily wheel and the shop.",
                              "Kľúče získate aj z odmien za úroveň, úspechov, denného kolesa a obchodu.",
                              "Klíče získáte také z odměn za úroveň, úspěchů, denního kola a obchodu.",
                              "Ключи также дают награды за уровень, достижения, колесо дня и магазин."},
                             17.0f, ui::TextAnchor::middleCenter, style::kTextDim);
  hint->setWrap(true);
  ui::rectOf(hint->gameObject())->place({0.5f, 0.0f}, {640.0f, 60.0f}, {0.0f, 20.0f});
  crafter->easierWayToGetKeys = hint->gameObject();
  ui::Button* craftClose = ui::createButton("Crafter Close Button", craftPanel->transform(), "X", style::kButton, style::kText);
  ui::rectOf(craftClose->gameObject())->place({1.0f, 1.0f}, {44.0f, 44.0f}, {-12.0f, -12.0f});
  // One Ref serves two handlers: the close button here and the "Craft keys" button further down,
  // which opens the same layer.
  Ref<GameObject> craftSelf(craftDim->gameObject());
  craftClose->onClick.addListener([craftSelf] {
    if (craftSelf) craftSelf->setActive(false);
  });
  craftDim->gameObject()->setActive(false);

  ui::Button* craft = wordsButton("Craft Keys Button", root, {"Craft keys", "Vyrobiť kľúče", "Vyrobit klíče", "Создать ключи"},
                                  style::kBuy, style::kText, 24.0f);
  // This is the same rectangle that the spin button and the "Spinning" label occupy. The lootBox
  // holds all three objects, and they would overlap if more than one were active.
  ui::rectOf(craft->gameObject())->place({0.5f, 0.0f}, {300.0f, 72.0f}, {0.0f, 56.0f});
  craft->onClick.addListener([craftSelf] {
    if (craftSelf) craftSelf->setActive(true);
  });
  box_->craftButton = craft->gameObject();

  ui::Button* close = ui::createButton("Loot Box Close Button", root, "X", style::kButton, style::kText);
  ui::rectOf(close->gameObject())->place({1.0f, 1.0f}, {44.0f, 44.0f}, {-12.0f, -12.0f});
  Ref<GameObject> self(dim->gameObject());
  close->onClick.addListener([self] {
    if (self) self->setActive(false);
  });
  dim->gameObject()->setActive(false);
  return dim->gameObject();
}

}  // namespace

const std::vector<engine::Vec4>& tierColours() {
  // The position is the tier number: blue for 0, purple for 1 and orange for 2. Hero tiles and
  // loot cells read the same table, so a change here recolours both.
  static const std::vector<engine::Vec4> kColours{
      {0.36f, 0.56f, 0.86f, 1.0f}, {0.66f, 0.36f, 0.9f, 1.0f}, {0.98f, 0.68f, 0.18f, 1.0f}};
  return kColours;
}

// Assembles the screen in dependency order. The icons come first, as the manager and the loot box
// both take them, then the tiles, the detail panel and the two overlays. The screen is switched
// off last, and the caller receives it hidden.
GameObject* addHeroesScreen() {
  const menuScreen s = addMenuScreen("Heroes Screen", {"Heroes", "Hrdinovia", "Hrdinové", "Герои"});
  auto* manager = s.screen->addComponent<game::heroManager>();
  std::vector<ui::SpriteRef> icons;
  // Icons are gathered by hero index, so heroImages and heroTiles line up entry by entry.
  for (int i = 0; i < game::kHeroes; ++i) icons.push_back(content::heroes::heroIcon(i));
  manager->heroImages = icons;
  for (int i = 0; i < game::kHeroes; ++i) addTile(i, s.panel->transform(), *manager);
  game::heroDetails* details = addDetails(s.panel->transform());
  // The loot box and the converter are parented to the screen instead of the panel, so their
  // dimmed layers cover the whole screen, tiles and details included.
  GameObject* loot = addLootBox(s.screen->transform(), icons);
  // This completes the detail panel, whose convert button needs a converter to work with.
  details->converter = addConverter(s.screen->transform());
  ui::Button* open = wordsButton("Loot Box Button", s.panel->transform(), {"Loot box", "Truhlica", "Truhla", "Сундук"},
                                 style::kAccent, kDarkLabel, 22.0f);
  ui::rectOf(open->gameObject())->place({1.0f, 1.0f}, {220.0f, 48.0f}, {-80.0f, -16.0f});
  Ref<GameObject> lootRef(loot);
  // Opening just activates the prebuilt layer, so the loot box and its component are reused on
  // later visits instead of being built again.
  open->onClick.addListener([lootRef] {
    if (lootRef) lootRef->setActive(true);
  });
  addWalkthrough(kHeroesWalkthrough, s.screen->transform(), s.screen->transform());
  s.screen->setActive(false);
  return s.screen;
}

}  // namespace content::progression
