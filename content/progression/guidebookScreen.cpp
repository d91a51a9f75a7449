// The guidebook screen of the main menu: four topic tabs over paged guide screens. The tower and
// enemy pages carry value bars rated against the strongest of their tab, read from the tower
// templates and the enemy table. Laid out for 1280 x 720.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/enemies/enemyTable.h"
#include "content/progression/menuScreens.h"
#include "content/shop/shopTable.h"
#include "content/ui/uiAnimations.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/ui/guidebook.h"
#include "game/ui/uiAnimation.h"

namespace content::progression {

namespace ui = engine::ui;
using engine::Vec4;

namespace {

// A guide screen's pages before they are laid out.
struct GuidePage {
  Words header;
  Words text;
  Vec4 tint;
  // One figure per bar, in the same order as the tab's bar names. They keep their own units here,
  // such as seconds or distance, and setRatings() turns them into percentages. Pages that give no
  // figures keep zeros.
  std::array<float, game::guidebook::kBars> raw{};
};

struct GuideTab {
  const char* button;
  // The English label also names the guide's object, as in "Towers Guide", so changing the wording
  // changes that name too.
  Words label;
  // The bars' names; an empty English name leaves the bar out.
  std::array<Words, 3> bars;
  // The position in this list is the page's index in every list that guideScreen() fills.
  std::vector<GuidePage> pages;
};

// Relies on the shop's texts standing in the same order as the fields of Words: English, Slovak,
// Czech, Russian.
Words fromFour(const shop::FourTexts& t) { return {t[0], t[1], t[2], t[3]}; }

// These pages give a header, a text and a tint and leave the figures at zero. That fits their tab,
// whose bar names are empty, so no bars are drawn for them.
std::vector<GuidePage> basicsPages() {
  return {
      {{"Defend the base", "Bráňte základňu", "Braňte základnu", "Защищайте базу"},
       {"Enemies walk the path toward your base. Every one that reaches it takes away part of its health; the "
        "run is lost when the base falls.",
        "Nepriatelia kráčajú po ceste k vašej základni. Každý, kto ju dosiahne, jej uberie časť zdravia; keď "
        "základňa padne, beh je prehraný.",
        "Nepřátelé jdou po cestě k vaší základně. Každý, kdo ji dosáhne, jí ubere část zdraví; když základna "
        "padne, běh je prohraný.",
        "Враги идут по дороге к вашей базе. Каждый дошедший отнимает часть её здоровья; когда база падёт, "
        "забег проигран."},
       style::kAccent},
      {{"Build towers", "Stavajte veže", "Stavějte věže", "Стройте башни"},
       {"Buy towers in the shop on the right and place them beside the path. Tap a placed tower to upgrade its "
        "damage, speed and range or to evolve it.",
        "Kupujte veže v obchode vpravo a umiestnite ich vedľa cesty. Ťuknite na postavenú vežu a vylepšite jej "
        "poškodenie, rýchlosť a dosah alebo ju vyvíjajte.",
        "Kupujte věže v obchodě vpravo a umístěte je vedle cesty. Klepněte na postavenou věž a vylepšete její "
        "poškození, rychlost a dosah nebo ji vyvíjejte.",
        "Покупайте башни в магазине справа и ставьте их у дороги. Нажмите на башню, чтобы улучшить урон, "
        "скорость и дальность или эволюционировать её."},
       {0.45f, 0.75f, 0.35f, 1.0f}},
      {{"Waves and cards", "Vlny a karty", "Vlny a karty", "Волны и карты"},
       {"Enemies come in waves that grow stronger. Between waves you choose a card: a new tower for the shop "
        "or a bonus for the run.",
        "Nepriatelia prichádzajú vo vlnách, ktoré silnejú. Medzi vlnami si vyberiete kartu: novú vežu do "
        "obchodu alebo bonus pre beh.",
        "Nepřátelé přicházejí ve vlnách, které sílí. Mezi vlnami si vyberete kartu: novou věž do obchodu "
        "nebo bonus pro běh.",
        "Враги идут волнами, которые становятся сильнее. Между волнами вы выбираете карту: новую башню для "
        "магазина или бонус для забега."},
       {0.4f, 0.8f, 1.0f, 1.0f}},
  };
}

// Like the basics, these pages carry no figures. The tint colours the emblem on the page's still,
// and the emblem's letter is the first of the English header.
std::vector<GuidePage> environmentPages() {
  return {
      {{"Temperature", "Teplota", "Teplota", "Температура"},
       {"Heat and cold change how fast guns fire. Some enemies warm or cool the planet as they walk.",
        "Teplo a chlad menia, ako rýchlo zbrane strieľajú. Niektorí nepriatelia planétu cestou ohrievajú "
        "alebo ochladzujú.",
        "Teplo a chlad mění, jak rychle zbraně střílejí. Někteří nepřátelé planetu cestou ohřívají nebo "
        "ochlazují.",
        "Жара и холод меняют скорость стрельбы. Некоторые враги по пути греют или охлаждают планету."},
       {0.9f, 0.4f, 0.4f, 1.0f}},
      {{"Cataclysms", "Katastrofy", "Katastrofy", "Катаклизмы"},
       {"Now and then a cataclysm strikes the field and damages what stands there. A cataclysm collector "
        "turns it into money.",
        "Občas zasiahne pole katastrofa a poškodí, čo na ňom stojí. Zberač katastrof ju premení na peniaze.",
        "Občas zasáhne pole katastrofa a poškodí, co na něm stojí. Sběrač katastrof ji promění v peníze.",
        "Время от времени на поле обрушивается катаклизм и повреждает всё, что там стоит. Сборщик "
        "катаклизмов превращает его в деньги."},
       {0.8f, 0.3f, 0.6f, 1.0f}},
      {{"Radioactivity", "Rádioaktivita", "Radioaktivita", "Радиоактивность"},
       {"Radioactivity rises during the run. Above 90 it destroys the evolved towers of some kinds.",
        "Rádioaktivita počas behu stúpa. Nad 90 ničí vyvinuté veže niektorých druhov.",
        "Radioaktivita během běhu stoupá. Nad 90 ničí vyvinuté věže některých druhů.",
        "Радиоактивность растёт во время забега. Выше 90 она разрушает эволюционировавшие башни некоторых "
        "видов."},
       {0.5f, 0.9f, 0.3f, 1.0f}},
      {{"Weather", "Počasie", "Počasí", "Погода"},
       {"Rain, storms and wind change the battle. A weather tower can turn the weather in your favour.",
        "Dážď, búrky a vietor menia boj. Veža počasia môže obrátiť počasie vo váš prospech.",
        "Déšť, bouřky a vítr mění boj. Věž počasí může obrátit počasí ve váš prospěch.",
        "Дождь, грозы и ветер меняют ход боя. Погодная башня может повернуть погоду в вашу пользу."},
       {0.5f, 0.7f, 0.9f, 1.0f}},
  };
}

// The ten enemy levels in the table's order.
const std::array<Words, 10>& enemyNames() {
  // The names are matched to enemies::levels() by position alone, so reordering that table means
  // reordering this list. There are exactly ten, and enemyPages() indexes without a check, so the
  // table must not grow beyond them.
  static const std::array<Words, 10> kNames = {{
      {"Mite", "Roztoč", "Roztoč", "Клещ"},
      {"Skitter", "Bežec", "Běžec", "Бегунец"},
      {"Drone", "Dron", "Dron", "Дрон"},
      {"Crawler", "Plaz", "Plaz", "Ползун"},
      {"Brute", "Surovec", "Surovec", "Громила"},
      {"Stalker", "Stopár", "Stopař", "Сталкер"},
      {"Hive", "Úľ", "Úl", "Улей"},
      {"Shellback", "Pancierovec", "Pancéřovec", "Панцирник"},
      {"Wraith", "Prízrak", "Přízrak", "Призрак"},
      {"Titan", "Titan", "Titan", "Титан"},
  }};
  return kNames;
}

// Picks one sentence for an enemy, and the first test that holds wins, so the order of the tests
// is a ranking. An enemy that both steals and dodges is described as a thief. Moving a test
// changes the text of enemies with more than one ability.
Words abilityText(const enemies::Abilities& a) {
  if (a.greed > 0)
    return {"Steals money while it walks.", "Počas chôdze kradne peniaze.", "Během chůze krade peníze.",
            "Крадёт деньги на ходу."};
  if (a.dodge > 0)
    return {"Dodges some of the shots.", "Vyhne sa časti striel.", "Vyhne se části střel.",
            "Уклоняется от части выстрелов."};
  if (a.regeneration)
    return {"Heals its wounds over time.", "Postupne si lieči rany.", "Postupně si léčí rány.",
            "Со временем залечивает раны."};
  // Tested against zero rather than for a positive value, so warming and cooling enemies both get
  // this text.
  if (a.temperature != 0)
    return {"Changes the planet's temperature.", "Mení teplotu planéty.", "Mění teplotu planety.",
            "Меняет температуру планеты."};
  if (a.dome)
    return {"Covers nearby towers with a dome that weakens them.", "Prikryje blízke veže kupolou, ktorá ich "
            "oslabí.", "Přikryje blízké věže kupolí, která je oslabí.", "Накрывает ближние башни куполом, "
            "который их ослабляет."};
  if (a.healRange > 0.0f)
    return {"Heals the enemies around it.", "Lieči nepriateľov okolo seba.", "Léčí nepřátele kolem sebe.",
            "Лечит врагов вокруг себя."};
  if (a.physical)
    return {"Shrugs off physical hits.", "Odoláva fyzickým zásahom.", "Odolává fyzickým zásahům.",
            "Устойчив к физическому урону."};
  // Reached when none of the tests above holds. A new ability needs a test of its own before this
  // line to be mentioned in the guide.
  return {"A tough enemy with several defences.", "Odolný nepriateľ s viacerými obranami.",
          "Odolný nepřítel s několika obranami.", "Крепкий враг с несколькими защитами."};
}

std::vector<GuidePage> enemyPages() {
  std::vector<GuidePage> pages;
  const auto& levels = enemies::levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const enemies::EnemyKind& e = levels[i];
    // The shade is the green part of the tint and rises with the level: 0.35 for the first enemy
    // and 0.35 + 0.06 * 9 = 0.89 for the tenth, so the emblems pass from red toward yellow.
    const float shade = 0.35f + 0.06f * static_cast<float>(i);
    // The three figures must stay in the order of the Enemies tab's bar names in guideTabs():
    // health, speed, base damage. The fourth place has no bar and is left at zero.
    pages.push_back({enemyNames()[i], abilityText(e.abilities), {0.85f, shade, 0.3f, 1.0f}, {e.health, e.speed, e.damage, 0.0f}});
  }
  return pages;
}

// A tower's damage per second, shots per second and range, as its template sets them.
std::array<float, game::guidebook::kBars> towerStats(const char* towerTemplate) {
  engine::GameObject* proto = engine::world().prototype(towerTemplate);
  // A template that is not found gives zeros, so its page still appears, with its bars rated 0.
  if (!proto) return {};
  const auto* gun = proto->getComponentInChildren<game::ShootingSystem>(true);
  const auto* aim = proto->getComponentInChildren<game::Targeting>(true);
  // A gun that fires every frame still shows a finite speed.
  const float interval = gun ? std::max(gun->fireRate, 0.01f) : 0.0f;
  // Gun and aim are looked up separately, so a tower with just one of them still shows what it
  // has. Without a gun the interval is 0, but both divisions are skipped in that case.
  return {gun ? gun->damage / interval : 0.0f, gun ? 1.0f / interval : 0.0f, aim ? aim->range : 0.0f, 0.0f};
}

// Makes a page for each shop record that names a tower template and has a text for it, in the
// order of the records. The figures are read from the templates, so the guide follows a change in
// a tower's values without being edited.
std::vector<GuidePage> towerPages() {
  std::vector<GuidePage> pages;
  for (const shop::Record& r : shop::records()) {
    // The pointer is tested before its first character is read. Records with no template have no
    // tower to describe and are passed over.
    if (!r.towerTemplate || !*r.towerTemplate) continue;
    const shop::TowerText* t = shop::towerTextOf(r.towerTemplate);
    if (!t) continue;
    pages.push_back({fromFour(t->header), fromFour(t->description), r.color, towerStats(r.towerTemplate)});
  }
  return pages;
}

// In the order of guideArticle.
std::vector<GuideTab> guideTabs() {
  // A Words with no English name is the sign for "no bar" that setRatings() and guideScreen() both
  // test, so the two text tabs reuse the same layout code without bars.
  const Words none{};
  // The order here fixes the index that each tab button later passes to openScreen(). The bar
  // names of a tab must follow the order of the figures that its page builder stores.
  return {
      {"Basics Tab", {"Basics", "Základy", "Základy", "Основы"}, {none, none, none}, basicsPages()},
      {"Towers Tab", {"Towers", "Veže", "Věže", "Башни"},
       {Words{"Damage", "Poškodenie", "Poškození", "Урон"}, Words{"Speed", "Rýchlosť", "Rychlost", "Скорость"},
        Words{"Range", "Dosah", "Dosah", "Дальность"}},
       towerPages()},
      {"Enemies Tab", {"Enemies", "Nepriatelia", "Nepřátelé", "Враги"},
       {Words{"Health", "Zdravie", "Zdraví", "Здоровье"}, Words{"Speed", "Rýchlosť", "Rychlost", "Скорость"},
        Words{"Base damage", "Škoda na základni", "Škoda na základně", "Урон базе"}},
       enemyPages()},
      {"Environment Tab", {"Environment", "Prostredie", "Prostředí", "Среда"}, {none, none, none},
       environmentPages()},
  };
}

// Turns each bar's figures into whole percentages of the tab's best. With ranges 2, 3 and 4 the
// pages get 50, 75 and 100. The ratings are therefore relative: a stronger tower added to the shop
// lowers the bars of all the weaker ones.
void setRatings(GuideTab& tab, game::guidebook& book) {
  for (std::size_t k = 0; k < tab.bars.size(); ++k) {
    // An unnamed bar gets no values, in step with guideScreen(), which makes no slider for it.
    if (tab.bars[k].en.empty()) continue;
    float best = 0.0f;
    for (const GuidePage& p : tab.pages) best = std::max(best, p.raw[k]);
    for (const GuidePage& p : tab.pages) {
      // One value is added per page, in page order, so the page's index also finds its rating.
      // lround() rounds halves up for these figures: 3 out of 8 is 37.5 and becomes 38. When no
      // page has a figure above zero, the best stays 0 and the pages get 0 instead of a division
      // by zero.
      book.sliderValues[k].push_back(best > 0.0f ? static_cast<int>(std::lround(100.0f * p.raw[k] / best)) : 0);
    }
  }
}

// Builds one topic's guide: a still and a page number for each page, but just one header, one text
// and one set of bars, which the guidebook component refills as pages turn. The contents are
// copied into the component's lists, and the root is returned switched off.
engine::GameObject* guideScreen(GuideTab& tab, engine::Transform* parent) {
  engine::GameObject* root = ui::createRect(std::string(tab.label.en) + " Guide", parent);
  // The top inset of 150 keeps the guide below the tab buttons, which end at 76 + 52 = 128.
  ui::rectOf(root)->stretch({24.0f, 24.0f}, {-24.0f, -150.0f});
  auto* book = root->addComponent<game::guidebook>();
  engine::Ref<game::guidebook> ref(book);

  const int count = static_cast<int>(tab.pages.size());
  for (int i = 0; i < count; ++i) {
    const GuidePage& p = tab.pages[static_cast<std::size_t>(i)];
    // The still that stands in for the page's clip.
    ui::Image* still = box("Still " + std::to_string(i + 1), root->transform(), style::kPanelLight, 14.0f);
    still->setRaycastTarget(false);
    // The stills all take the same place and lie on top of one another, so one at a time is meant
    // to be visible. They are collected in pageObjects for that purpose.
    ui::rectOf(still->gameObject())->place({0.0f, 1.0f}, {360.0f, 360.0f}, {0.0f, 0.0f});
    ui::Image* emblem = box("Emblem", still->transform(), p.tint, 80.0f);
    emblem->setRaycastTarget(false);
    ui::rectOf(emblem->gameObject())->place({0.5f, 0.5f}, {160.0f, 160.0f});
    // substr() counts bytes. The English header is used because a basic Latin letter is one byte
    // long, while a Cyrillic one takes two in UTF-8 and would be cut in half. An empty header
    // gives an empty initial.
    ui::Text* initial = plainText("Initial", emblem->transform(), p.header.en.substr(0, 1), 84.0f,
                                  ui::TextAnchor::middleCenter, style::kPanel);
    initial->setBold(true);
    ui::rectOf(initial->gameObject())->stretch();
    book->pageObjects.push_back(still->gameObject());

    engine::GameObject* page = ui::createRect("Page " + std::to_string(i + 1), root->transform());
    // The page numbers also share one place, at the bottom centre between the two buttons, and are
    // collected in page order like the stills.
    ui::rectOf(page)->place({0.5f, 0.0f}, {200.0f, 40.0f}, {0.0f, 0.0f});
    plainText("Page Number", page->transform(), std::to_string(i + 1) + " / " + std::to_string(count), 20.0f,
              ui::TextAnchor::middleCenter, style::kTextDim);
    book->pages.push_back(page);

    // The lists for headers and texts grow together, one entry per page in each language. Leaving
    // out a language for a page would shift the later pages of that list against the others.
    book->headersEN.push_back(p.header.en);
    book->headersSK.push_back(p.header.sk);
    book->headersCZ.push_back(p.header.cz);
    book->headersRU.push_back(p.header.ru);
    book->textsEN.push_back(p.text.en);
    book->textsSK.push_back(p.text.sk);
    book->textsCZ.push_back(p.text.cz);
    book->textsRU.push_back(p.text.ru);
  }

  book->header = plainText("Guide Header", root->transform(), "", 32.0f, ui::TextAnchor::middleLeft, style::kAccent);
  book->header->setBold(true);
  // The left edge of 392 is the still's width of 360 plus a gap of 32. With a width of 780 the
  // header and text end at 1172, where the bars' value column ends as well.
  ui::rectOf(book->header->gameObject())->place({0.0f, 1.0f}, {780.0f, 50.0f}, {392.0f, 0.0f});
  book->text = plainText("Guide Text", root->transform(), "", 22.0f, ui::TextAnchor::upperLeft, style::kText);
  book->text->setWrap(true);
  ui::rectOf(book->text->gameObject())->place({0.0f, 1.0f}, {780.0f, 150.0f}, {392.0f, -62.0f});

  for (std::size_t k = 0; k < tab.bars.size(); ++k) {
    if (tab.bars[k].en.empty()) continue;
    // The rows are 52 apart, at -236, -288 and -340. The first starts below the text, which ends
    // at 62 + 150 = 212.
    const float y = -236.0f - 52.0f * static_cast<float>(k);
    ui::Text* name = wordsText("Bar " + std::to_string(k + 1) + " Name", root->transform(), tab.bars[k], 18.0f,
                               ui::TextAnchor::middleLeft, style::kTextDim);
    ui::rectOf(name->gameObject())->place({0.0f, 1.0f}, {190.0f, 40.0f}, {392.0f, y});
    ui::Slider* bar = ui::createSlider("Bar " + std::to_string(k + 1), root->transform(), 0.0f, 100.0f, 0.0f, false,
                                       style::kAccent);
    // The slider is used as a gauge, so the player must not be able to drag it.
    bar->setInteractable(false);
    // The bar is 22 high in a row of 40, so lowering it by 9 centres it beside its name. It runs
    // from 592 to 1072, and the value starts 20 further on.
    ui::rectOf(bar->gameObject())->place({0.0f, 1.0f}, {480.0f, 22.0f}, {592.0f, y - 9.0f});
    // The slot keeps the bar's number k, so that slider, sliderText and sliderValues agree even if
    // a tab left out a bar in the middle.
    book->slider[k] = bar;
    book->sliderText[k] = plainText("Bar " + std::to_string(k + 1) + " Value", root->transform(), "0", 20.0f,
                                    ui::TextAnchor::middleRight, style::kText);
    ui::rectOf(book->sliderText[k]->gameObject())->place({0.0f, 1.0f}, {80.0f, 40.0f}, {1092.0f, y});
  }
  setRatings(tab, *book);

  ui::Button* prev = wordsButton("Guidebook Previous Button", root->transform(), {"Previous", "Späť", "Zpět", "Назад"},
                                 style::kButton, style::kText);
  ui::rectOf(prev->gameObject())->place({0.0f, 0.0f}, {200.0f, 52.0f}, {0.0f, 0.0f});
  // Both listeners keep the same Ref to the component and test it before turning the page.
  prev->onClick.addListener([ref] {
    if (ref) ref->previous();
  });
  ui::Button* next = wordsButton("Guidebook Next Button", root->transform(), {"Next", "Ďalej", "Další", "Далее"},
                                 style::kAccent, kDarkLabel);
  ui::rectOf(next->gameObject())->place({1.0f, 0.0f}, {200.0f, 52.0f}, {0.0f, 0.0f});
  next->onClick.addListener([ref] {
    if (ref) ref->next();
  });
  // The component gets the buttons' objects as well as their clicks, so it can switch them on and
  // off itself.
  book->prevBtn = prev->gameObject();
  book->nextBtn = next->gameObject();
  // The guide starts hidden, because the topic prompt holds the same area until a tab is chosen.
  root->setActive(false);
  return root;
}

}  // namespace

// Builds the screen with its prompt, four tabs and four guides, and returns it switched off. The
// tabs are joined to the guides by position through the list component, which sits on the screen
// object. canvasOrder is passed on to addMenuScreen().
engine::GameObject* addGuidebookScreen(int canvasOrder) {
  const menuScreen s =
      addMenuScreen("Guidebook Screen", {"Guidebook", "Príručka", "Příručka", "Справочник"}, canvasOrder);
  engine::Transform* root = s.panel->transform();
  auto* list = s.screen->addComponent<game::listView>();
  engine::Ref<game::listView> ref(list);

  ui::Text* start = wordsText("Guidebook Start", root, {"Choose a topic above.", "Vyberte si tému vyššie.",
                              "Vyberte si téma výše.", "Выберите тему выше."},
                              26.0f, ui::TextAnchor::middleCenter, style::kTextDim);
  // Takes the same insets as the guides, so the prompt and a guide fill the same area and one
  // replaces the other.
  ui::rectOf(start->gameObject())->stretch({24.0f, 24.0f}, {-24.0f, -150.0f});
  list->startScreen = start->gameObject();

  // This list lives until the function returns. The listeners below therefore capture an index and
  // not a tab.
  std::vector<GuideTab> tabs = guideTabs();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    ui::Button* tab = wordsButton(tabs[i].button, root, tabs[i].label, style::kButton, style::kText, 22.0f);
    // Tabs are 286 wide and 300 apart, so the fourth runs from 924 to 1210 and the row fits the
    // layout's 1280.
    ui::rectOf(tab->gameObject())->place({0.0f, 1.0f}, {286.0f, 52.0f}, {24.0f + 300.0f * static_cast<float>(i), -76.0f});
    // The chosen tab's face turns to the accent colour on its click, the others back on their release.
    game::buttonAnimator* animator = addZoomAnimator(tab->gameObject());
    animator->changeColorOnClick = true;
    animator->clickColor = style::kAccent;
    animator->normalClickColor = style::kButton;
    animator->imgToChangeClick = tab->gameObject()->getComponent<ui::Image>();
    // The animator and the guide screen are added in the same pass, so one index finds both the
    // button and its screen. A tab that adds to one list must add to the other.
    list->buttons.push_back(animator);
    list->screens.push_back(guideScreen(tabs[i], root));
    // Copied into a constant of its own, so each listener keeps its own tab's number after the
    // loop has moved on.
    const int index = static_cast<int>(i);
    tab->onClick.addListener([ref, index] {
      if (ref) ref->openScreen(index);
    });
  }
  s.screen->setActive(false);
  return s.screen;
}

}  // namespace content::progression
