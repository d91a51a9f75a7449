// The enhancement screen: forty tiles in five rows, each needing the one before it in its row,
// the selected tile's window with its buy button, vandix and stars, and the two notices. Laid
// out for 1280 x 720.
#include <map>
#include <string>
#include <vector>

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
#include "game/progression/menuUnlocks.h"
#include "game/ui/languageText.h"

namespace content::progression {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Ref;
using engine::Vec4;

// What each code does, by code.
const std::map<std::string, Words>& codeTexts() {
  // The table is built on the first call and shared after that. Its keys must equal the codes that
  // addEnhancementsScreen() joins from a row letter and a number, such as "B4". Entries are
  // fetched by exact key, so it does not matter that the map sorts "A10" before "A2". The four
  // strings of an entry run English, Slovak, Czech, Russian.
  static const std::map<std::string, Words> kTexts{
      {"A1", {"Laser towers reach 10 % further.", "Laserové veže dosiahnu o 10 % ďalej.", "Laserové věže dosáhnou o 10 % dál.", "Лазерные башни бьют на 10 % дальше."}},
      {"A2", {"The earthquake tower shakes 10 % longer.", "Zemetrasná veža otriasa o 10 % dlhšie.", "Zemětřesná věž otřásá o 10 % déle.", "Башня землетрясения трясёт на 10 % дольше."}},
      {"A3", {"Cannons deal 10 % more damage.", "Delá spôsobia o 10 % viac poškodenia.", "Děla způsobí o 10 % víc poškození.", "Пушки наносят на 10 % больше урона."}},
      {"A4", {"The earthquake tower deals 10 % more damage per second.", "Zemetrasná veža spôsobí o 10 % viac poškodenia za sekundu.", "Zemětřesná věž způsobí o 10 % víc poškození za sekundu.", "Башня землетрясения наносит на 10 % больше урона в секунду."}},
      {"A5", {"The run's first attack tower is free.", "Prvá útočná veža v hre je zadarmo.", "První útočná věž ve hře je zdarma.", "Первая атакующая башня в игре бесплатна."}},
      {"A6", {"An earthquake hit may strip an enemy's shield (3 %).", "Zásah zemetrasenia môže zničiť štít nepriateľa (3 %).", "Zásah zemětřesení může zničit štít nepřítele (3 %).", "Удар землетрясения может снять щит врага (3 %)."}},
      {"A7", {"A shot may become a charged-shield shot (5 %).", "Výstrel sa môže stať výstrelom s nabitým štítom (5 %).", "Výstřel se může stát výstřelem s nabitým štítem (5 %).", "Выстрел может стать выстрелом с заряженным щитом (5 %)."}},
      {"A8", {"The earthquake's shield chance rises to 10 %.", "Šanca zemetrasenia na štít stúpne na 10 %.", "Šance zemětřesení na štít stoupne na 10 %.", "Шанс землетрясения на щит растёт до 10 %."}},
      {"A9", {"The first attack tower costs half instead of nothing.", "Prvá útočná veža stojí polovicu namiesto ničoho.", "První útočná věž stojí polovinu místo ničeho.", "Первая атакующая башня стоит половину вместо бесплатной."}},
      {"A10", {"The charged-shield chance rises to 15 %.", "Šanca na nabitý štít stúpne na 15 %.", "Šance na nabitý štít stoupne na 15 %.", "Шанс заряженного щита растёт до 15 %."}},
      {"B1", {"Laboratory prices fall by 20 %.", "Ceny v laboratóriu klesnú o 20 %.", "Ceny v laboratoři klesnou o 20 %.", "Цены в лаборатории ниже на 20 %."}},
      {"B4", {"Hero reload times fall by 10 %.", "Čas obnovenia hrdinov klesne o 10 %.", "Doba obnovení hrdinů klesne o 10 %.", "Перезарядка героев на 10 % быстрее."}},
      {"B5", {"One tower-card reroll per run.", "Jedno pretočenie kariet veží za hru.", "Jedno přetočení karet věží za hru.", "Одна переброска карт башен за игру."}},
      {"B6", {"Enemies deal 10 % less damage to the base.", "Nepriatelia spôsobia základni o 10 % menej poškodenia.", "Nepřátelé způsobí základně o 10 % méně poškození.", "Враги наносят базе на 10 % меньше урона."}},
      {"B7", {"The base may ignore a hit (5 %).", "Základňa môže ignorovať zásah (5 %).", "Základna může ignorovat zásah (5 %).", "База может проигнорировать удар (5 %)."}},
      {"B8", {"The base ignores a hit 10 % of the time.", "Základňa ignoruje zásah v 10 % prípadov.", "Základna ignoruje zásah v 10 % případů.", "База игнорирует удар в 10 % случаев."}},
      {"B9", {"Enemies deal 20 % less damage to the base.", "Nepriatelia spôsobia základni o 20 % menej poškodenia.", "Nepřátelé způsobí základně o 20 % méně poškození.", "Враги наносят базе на 20 % меньше урона."}},
      {"B10", {"The base has 50 more health.", "Základňa má o 50 zdravia viac.", "Základna má o 50 zdraví víc.", "У базы на 50 здоровья больше."}},
      {"B11", {"Towers sell for twice as much.", "Veže sa predávajú za dvojnásobok.", "Věže se prodávají za dvojnásobek.", "Башни продаются вдвое дороже."}},
      {"D1", {"The smoke tower slows 30 % more.", "Dymová veža spomalí o 30 % viac.", "Kouřová věž zpomalí o 30 % víc.", "Дымовая башня замедляет на 30 % сильнее."}},
      {"D2", {"A blockade without damage has 10 % more health.", "Zátaras bez poškodenia má o 10 % viac zdravia.", "Zátaras bez poškození má o 10 % víc zdraví.", "Заграждение без урона имеет на 10 % больше здоровья."}},
      {"D3", {"The cataclysm collector lasts 1 s longer.", "Zberač kataklizmy vydrží o 1 s dlhšie.", "Sběrač kataklyzmatu vydrží o 1 s déle.", "Сборщик катаклизма работает на 1 с дольше."}},
      {"D4", {"The cataclysm collector's timer runs 20 % shorter.", "Časovač zberača kataklizmy je o 20 % kratší.", "Časovač sběrače kataklyzmatu je o 20 % kratší.", "Таймер сборщика катаклизма на 20 % короче."}},
      {"D5", {"The energetic charger reaches 20 % further.", "Energetická nabíjačka dosiahne o 20 % ďalej.", "Energetická nabíječka dosáhne o 20 % dál.", "Энергетический заряжатель бьёт на 20 % дальше."}},
      {"D6", {"The smoke tower stops and turns enemies back 50 % more often.", "Dymová veža zastaví a otočí nepriateľov o 50 % častejšie.", "Kouřová věž zastaví a otočí nepřátele o 50 % častěji.", "Дымовая башня останавливает и разворачивает врагов на 50 % чаще."}},
      {"D7", {"The run's first barricade is free.", "Prvá barikáda v hre je zadarmo.", "První barikáda ve hře je zdarma.", "Первая баррикада в игре бесплатна."}},
      {"E1", {"The temperature tower costs half.", "Teplotná veža stojí polovicu.", "Teplotní věž stojí polovinu.", "Температурная башня стоит вдвое дешевле."}},
      {"E2", {"The weather tower costs half.", "Veža počasia stojí polovicu.", "Věž počasí stojí polovinu.", "Погодная башня стоит вдвое дешевле."}},
      {"E3", {"The temperature tower sells for 25.", "Teplotná veža sa predá za 25.", "Teplotní věž se prodá za 25.", "Температурная башня продаётся за 25."}},
      {"E4", {"The weather tower sells for 50.", "Veža počasia sa predá za 50.", "Věž počasí se prodá za 50.", "Погодная башня продаётся за 50."}},
      {"E5", {"Mines and collectors pay 20 % more.", "Bane a zberače platia o 20 % viac.", "Doly a sběrače platí o 20 % víc.", "Шахты и сборщики приносят на 20 % больше."}},
      {"E6", {"A modernised collector heals the base by 1 at each payout.", "Modernizovaný zberač vylieči základňu o 1 pri každej výplate.", "Modernizovaný sběrač vyléčí základnu o 1 při každé výplatě.", "Модернизированный сборщик лечит базу на 1 при каждой выплате."}},
      {"H1", {"A blockade with damage has 10 % more health.", "Zátaras s poškodením má o 10 % viac zdravia.", "Zátaras s poškozením má o 10 % víc zdraví.", "Заграждение с уроном имеет на 10 % больше здоровья."}},
      {"H2", {"The water base reaches 10 % further.", "Vodná základňa dosiahne o 10 % ďalej.", "Vodní základna dosáhne o 10 % dál.", "Водная база бьёт на 10 % дальше."}},
      {"H3", {"The submarine reaches 10 % further.", "Ponorka dosiahne o 10 % ďalej.", "Ponorka dosáhne o 10 % dál.", "Подводная лодка бьёт на 10 % дальше."}},
      {"H4", {"The water base deals 10 % more damage.", "Vodná základňa spôsobí o 10 % viac poškodenia.", "Vodní základna způsobí o 10 % víc poškození.", "Водная база наносит на 10 % больше урона."}},
      {"H5", {"Blockades deal 50 % more damage per second.", "Zátarasy spôsobia o 50 % viac poškodenia za sekundu.", "Zátarasy způsobí o 50 % víc poškození za sekundu.", "Заграждения наносят на 50 % больше урона в секунду."}},
      {"H6", {"Nanobots deal 20 % more damage per second.", "Nanoboty spôsobia o 20 % viac poškodenia za sekundu.", "Nanoboti způsobí o 20 % víc poškození za sekundu.", "Наноботы наносят на 20 % больше урона в секунду."}},
      {"H7", {"Nanobots reach 20 % further.", "Nanoboty dosiahnu o 20 % ďalej.", "Nanoboti dosáhnou o 20 % dál.", "Наноботы бьют на 20 % дальше."}},
      {"H8", {"The fighter costs half once per run.", "Stíhačka stojí raz za hru polovicu.", "Stíhačka stojí jednou za hru polovinu.", "Истребитель раз за игру стоит вдвое дешевле."}},
  };
  return kTexts;
}

// The row a code's letter stands in.
Words rowName(char letter) {
  switch (letter) {
    case 'A': return {"Arsenal", "Arzenál", "Arzenál", "Арсенал"};
    case 'B': return {"Bastion", "Bašta", "Bašta", "Бастион"};
    case 'D': return {"Devices", "Zariadenia", "Zařízení", "Устройства"};
    case 'E': return {"Economy", "Ekonomika", "Ekonomika", "Экономика"};
    // 'H' has no case of its own and lands here. So would a new letter in enhancementOffers(),
    // which therefore needs its own case above or its row will be titled Harbour too.
    default: return {"Harbour", "Prístav", "Přístav", "Гавань"};
  }
}

// Makes a hidden banner and returns its object for the caller to switch on later. The text
// argument chooses the kind: null gives a fixed message carried in all four languages, while a
// pointer gives a line that starts with the English words alone and is handed back through it, so
// that other code can write the message when it is known.
GameObject* notice(const std::string& name, engine::Transform* parent, const Words& words, Vec4 colour, ui::Text** text) {
  ui::Image* back = box(name, parent, colour, 12.0f);
  // The banner only informs, so it takes no part in raycasts and does not catch clicks meant for
  // the window's controls.
  back->setRaycastTarget(false);
  // The offsets count from the parent's bottom edge: the banner fills 100 to 156, which fits
  // between the buy button, ending at 24 + 62 = 86, and the price line, starting at 180. Moving
  // any of the three means checking the other two.
  ui::rectOf(back->gameObject())->place({0.5f, 0.0f}, {340.0f, 56.0f}, {0.0f, 100.0f});
  ui::Text* t = text ? plainText("Text", back->transform(), words.en, 24.0f, ui::TextAnchor::middleCenter, style::kText)
                     : wordsText("Text", back->transform(), words, 20.0f, ui::TextAnchor::middleCenter, style::kText);
  t->setBold(true);
  ui::rectOf(t->gameObject())->stretch();
  if (text) *text = t;
  back->gameObject()->setActive(false);
  return back->gameObject();
}

}  // namespace

// Lists what is for sale, built once and returned by reference, so the list can be kept without
// copying. Offers of one letter stand together and in the order they must be bought.
// addEnhancementsScreen() depends on both: a change of letter starts a new row, and the offer just
// before in the row becomes the condition for the next.
const std::vector<enhancementOffer>& enhancementOffers() {
  static const std::vector<enhancementOffer> kOffers = [] {
    struct Row {
      char letter;
      std::vector<int> numbers;
    };
    // The numbers are names, not positions: row B goes from 1 straight to 4, so B4 stands second.
    // The rows hold 10, 9, 7, 6 and 8 offers, forty together. A number added here also needs an
    // entry in codeTexts(), or its tile is built without a description.
    const std::vector<Row> rows{{'A', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                {'B', {1, 4, 5, 6, 7, 8, 9, 10, 11}},
                                {'D', {1, 2, 3, 4, 5, 6, 7}},
                                {'E', {1, 2, 3, 4, 5, 6}},
                                {'H', {1, 2, 3, 4, 5, 6, 7, 8}}};
    std::vector<enhancementOffer> offers;
    for (const Row& row : rows) {
      for (std::size_t k = 0; k < row.numbers.size(); ++k) {
        const int at = static_cast<int>(k);
        // The price follows the position in the row, not the number. The first costs 300 and 1,
        // and each further step adds 200 to the first price, while the second price grows by one
        // after every three offers. B4, at position 1, costs 500 and 1; A4, at position 3, costs
        // 900 and 2; A10, at position 9, costs 2100 and 4. Inserting a number in the middle of a
        // row raises the price of those after it.
        offers.push_back({row.letter, row.numbers[k], 300 + 200 * at, 1 + at / 3});
      }
    }
    return offers;
  }();
  return kOffers;
}

// Builds the whole screen in one pass and returns it switched off. The shared window is made
// before the tiles because each tile is handed pointers to the window's texts, icon and button;
// the tiles then differ only in their own data, and a click fills the one window.
GameObject* addEnhancementsScreen() {
  const menuScreen s = addMenuScreen("Enhancements Screen", {"Enhancements", "Vylepšenia", "Vylepšení", "Улучшения"});
  engine::Transform* root = s.panel->transform();
  // The component sits on the screen object itself, while the graphics hang from the panel inside
  // it. It receives the count texts, the notices and the tiles as they are made below.
  auto* screen = s.screen->addComponent<game::enhancements>();

  // The currencies beside the title.
  const Words currencies[] = {{"Vandix", "Vandix", "Vandix", "Вандикс"}, {"Stars", "Hviezdy", "Hvězdy", "Звёзды"}};
  for (int i = 0; i < 2; ++i) {
    ui::Image* cell = box(i ? "Stars Count" : "Vandix Count", root, style::kPanelLight, 10.0f);
    cell->setRaycastTarget(false);
    // The cells are 170 wide and 180 apart, which leaves a gap of 10. The first lands at -260 -
    // 180 = -440 from the right edge and the second at -260.
    ui::rectOf(cell->gameObject())->place({1.0f, 1.0f}, {170.0f, 48.0f}, {-260.0f + 180.0f * i - 180.0f, -16.0f});
    ui::Text* name = wordsText("Name", cell->transform(), currencies[i], 15.0f, ui::TextAnchor::middleLeft, style::kTextDim);
    // The insets keep the name and the value apart from the cell's edges: the name stops 70 short
    // of the right side, and the value below starts 60 from the left and is aligned right, so a
    // longer number grows toward the name.
    ui::rectOf(name->gameObject())->stretch({12.0f, 0.0f}, {-70.0f, 0.0f});
    ui::Text* value = plainText("Value", cell->transform(), "0", 22.0f, ui::TextAnchor::middleRight, style::kGold);
    value->setBold(true);
    ui::rectOf(value->gameObject())->stretch({60.0f, 0.0f}, {-12.0f, 0.0f});
    (i ? screen->Stars : screen->Vandix) = value;
  }

  // The selected window.
  ui::Image* window = box("Enhancement Window", root, style::kPanelLight);
  ui::rectOf(window->gameObject())->place({1.0f, 1.0f}, {380.0f, 570.0f}, {-24.0f, -84.0f});
  // The details sit in a group of their own, so they can be shown or hidden together while the
  // window's background stays. The notices are attached to the window instead, which keeps them
  // independent of this group.
  GameObject* selected = ui::createRect("Selected Enhancement", window->transform());
  ui::rectOf(selected)->stretch();
  ui::Image* iconObj = box("Enhancement Icon", selected->transform(), style::kButton, 16.0f);
  iconObj->setRaycastTarget(false);
  ui::rectOf(iconObj->gameObject())->place({0.5f, 1.0f}, {110.0f, 110.0f}, {0.0f, -24.0f});
  // The title, description and price start empty because no tile is chosen yet. All forty tiles
  // share these three texts.
  ui::Text* title = plainText("Enhancement Title", selected->transform(), "", 28.0f, ui::TextAnchor::middleCenter, style::kAccent);
  title->setBold(true);
  ui::rectOf(title->gameObject())->place({0.5f, 1.0f}, {350.0f, 40.0f}, {0.0f, -150.0f});
  ui::Text* description = plainText("Enhancement Description", selected->transform(), "", 20.0f, ui::TextAnchor::upperCenter, style::kText);
  // Descriptions differ in length between languages, so the text wraps within its 340 by 150 area
  // instead of running out of the window.
  description->setWrap(true);
  ui::rectOf(description->gameObject())->place({0.5f, 1.0f}, {340.0f, 150.0f}, {0.0f, -200.0f});
  ui::Text* price = plainText("Enhancement Price", selected->transform(), "", 22.0f, ui::TextAnchor::middleCenter, style::kGold);
  ui::rectOf(price->gameObject())->place({0.5f, 0.0f}, {340.0f, 36.0f}, {0.0f, 180.0f});
  ui::Button* buy = wordsButton("Enhancement Buy Button", selected->transform(), {"Buy", "Kúpiť", "Koupit", "Купить"},
                                style::kBuy, style::kText, 24.0f);
  ui::rectOf(buy->gameObject())->place({0.5f, 0.0f}, {240.0f, 62.0f}, {0.0f, 24.0f});
  // The listener keeps a Ref and tests it before the call, instead of holding the bare component
  // pointer. The button names no tile: which one is bought is left to the component.
  Ref<game::enhancements> screenRef(screen);
  buy->onClick.addListener([screenRef] {
    if (screenRef) screenRef->unlockUpgrade();
  });
  screen->notEnoughObj = notice("Not Enough Notice", window->transform(), {"Not enough vandix or stars", "Nedostatok vandixov alebo hviezd",
                                                            "Nedostatek vandixů nebo hvězd", "Недостаточно вандиксов или звёзд"},
                                Vec4(0.75f, 0.22f, 0.22f, 0.95f), nullptr);
  // The message depends on what was bought, so no words are given here and the notice's Text is
  // stored in transactionText for the component to fill.
  screen->transactionObj = notice("Transaction Notice", window->transform(), {}, Vec4(0.25f, 0.6f, 0.36f, 0.95f), &screen->transactionText);
  // Hidden until something is selected, because the group has nothing to show yet.
  selected->setActive(false);

  // The rows, each tile after the one before it.
  const std::vector<enhancementOffer>& offers = enhancementOffers();
  // These start values make the first offer open a row: no offer has the letter 0, so the test
  // below succeeds at once and row goes from -1 to 0.
  int row = -1;
  int column = 0;
  char letter = 0;
  game::enhancementTile* before = nullptr;
  for (const enhancementOffer& offer : offers) {
    if (offer.letter != letter) {
      letter = offer.letter;
      ++row;
      column = 0;
      // The chain must be cut at each new row. Without this, B1 would depend on A10 and the rows
      // would form one long line.
      before = nullptr;
      ui::Text* rowTitle = wordsText(engine::cat("Row ", letter), root, rowName(letter), 16.0f, ui::TextAnchor::middleLeft, style::kTextDim);
      // Rows are 112 apart. A title takes 22 from -80, its tiles take 70 from -106, so the first
      // row ends at -176 and the next title begins at -192, which leaves 16 between them.
      ui::rectOf(rowTitle->gameObject())->place({0.0f, 1.0f}, {300.0f, 22.0f}, {24.0f, -80.0f - 112.0f * static_cast<float>(row)});
    }
    // The code serves as object name, button label and key into codeTexts(), so its form, letter
    // then number without a separator, has to stay the same in all three.
    const std::string code = engine::cat(offer.letter, offer.number);
    ui::Button* cell = ui::createButton("Enhancement " + code, root, code, style::kButton, style::kText);
    // Tiles are 70 wide and 78 apart. The longest row has ten, so its last tile starts at 24 + 78
    // * 9 = 726 and ends at 796, short of the window, whose left edge is at 1280 - 24 - 380 = 876
    // when the panel spans the full layout width. There is room for one more column.
    ui::rectOf(cell->gameObject())->place({0.0f, 1.0f}, {70.0f, 70.0f},
                                          {24.0f + 78.0f * static_cast<float>(column), -106.0f - 112.0f * static_cast<float>(row)});
    auto* tile = cell->gameObject()->addComponent<game::enhancementTile>();
    tile->upgradeType = offer.letter;
    tile->upgradeNumber = offer.number;
    tile->costV = offer.costV;
    tile->costS = offer.costS;
    // The condition is the neighbour on the left, whatever its number: B4 needs B1. The first tile
    // of a row gets none and so can be the row's entry point.
    if (before) tile->dependantOn.push_back(before);
    const Words row_ = rowName(offer.letter);
    // The title joins the row's name and the code in each language, for instance "Arsenal A3". The
    // code itself is not translated.
    tile->title = {engine::cat(row_.en, " ", code), engine::cat(row_.sk, " ", code), engine::cat(row_.cz, " ", code),
                   engine::cat(row_.ru, " ", code)};
    const auto text = codeTexts().find(code);
    if (text != codeTexts().end()) {
      tile->description = text->second.all();
    } else {
      // A code without a text is reported but does not stop the build: the tile is still placed,
      // priced and linked, so the chain behind it stays whole.
      engine::logError(engine::cat("The enhancement ", code, " has no description"));
    }
    // These five are the same objects for each tile. A tile writes over what the last chosen one
    // showed, so the window holds one selection at a time.
    tile->selectedWindow = selected;
    tile->buyButton = buy;
    tile->titleText = title;
    tile->descriptionText = description;
    tile->iconObj = iconObj;
    Ref<game::enhancementTile> ref(tile);
    const int costV = offer.costV;
    const int costS = offer.costS;
    // The costs are copied into the listener because the offer reference belongs to the loop. The
    // price text is held as a plain pointer, which is used after the tile's Ref has been tested;
    // both objects live under the same panel.
    cell->onClick.addListener([ref, price, costV, costS] {
      if (!ref) return;
      // The tile handles its own selection first, and the price line is added here, since the tile
      // is given no pointer to it.
      ref->click();
      static const std::vector<std::string> kStars{"stars", "hviezdy", "hvězdy", "звёзды"};
      // The line is put together at the moment of the click, in the language set then. For A4 in
      // English it reads 900 V and 2 stars.
      price->setText(engine::cat(costV, " V  ·  ", costS, " ", game::languageText(kStars)));
    });
    // The tiles are stored in the order of enhancementOffers(), row after row.
    screen->tiles.push_back(tile);
    before = tile;
    ++column;
  }
  addWalkthrough(kEnhancementsWalkthrough, s.screen->transform(), s.screen->transform());
  // Switched off last, once the tiles, listeners and walkthrough are attached, so the caller gets
  // a finished screen that it can simply turn on.
  s.screen->setActive(false);
  return s.screen;
}

}  // namespace content::progression
