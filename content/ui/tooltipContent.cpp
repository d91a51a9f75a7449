/*
 * Puts tooltips on the controls of a scene. Two builder functions make the tooltip templates,
 * which are registered by name when the program starts; addTooltips creates the manager, tells it
 * these names and goes through a table of hints, giving each control it finds a pointer trigger.
 * When the pointer enters, the trigger asks the current manager to show its text, and when it
 * leaves, to hide it. Controls are found by name at the moment of the call, so the screens have to
 * be built first. A battle also gets tower tooltips on its two evolution buttons.
 */
#include "content/ui/tooltipContent.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// Height of a one-line text and of a stat row. The fixed heights passed to frame are worked out
// for this value, so they have to be changed together with it.
constexpr float kLine = 22.0f;

// The frame every tooltip has: the "Content" child whose width the manager centres.
GameObject* frame(const char* name, float height, game::tooltips*& texts) {
  // The root has no parent because it is a template and not yet part of a canvas. The component is
  // handed back through texts, so the builder that called can fill in its own fields.
  GameObject* root = ui::createRect(name, nullptr);
  ui::rectOf(root)->place({0.0f, 0.0f}, {200.0f, height});
  texts = root->addComponent<game::tooltips>();
  ui::Image* content = ui::createImage("Content", root->transform(), kTooltip);
  content->setCornerRadius(8.0f);
  // A tooltip appears near the pointer. If its background took the pointer, the control below
  // would get an exit, hide the tooltip, get an enter again and flicker; the texts and icons are
  // switched off for the same reason.
  content->setRaycastTarget(false);
  ui::rectOf(content->gameObject())->place({0.0f, 0.0f}, {200.0f, height});
  // The pivot in the lower left corner puts the background's corner on the root's corner, so both
  // cover the same area at the start.
  ui::rectOf(content->gameObject())->setPivot({0.0f, 0.0f});
  texts->content = content->gameObject();
  return root;
}

// Makes a text as wide as its parent less 10 at each side. top is the distance down from the
// parent's top edge, given as a positive number.
ui::Text* line(const char* name, engine::Transform* parent, float size, engine::Vec4 colour, float top, float height) {
  ui::Text* t = ui::createText(name, parent, "", size, ui::TextAnchor::upperLeft, colour);
  t->setRaycastTarget(false);
  ui::rectOf(t->gameObject())->stretch({10.0f, 0.0f}, {-10.0f, 0.0f});
  // Replaces the full stretch by a strip along the top edge. Both vertical anchors now coincide,
  // so a height can be given directly, while the width still follows the parent.
  ui::rectOf(t->gameObject())->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // With the pivot on the top edge, the offset set last is exactly the gap above the text.
  ui::rectOf(t->gameObject())->setPivot({0.5f, 1.0f});
  // Across the stretched width the value is a difference: in a parent 200 wide the text gets 200 -
  // 20 = 180. Down the height it is the size itself.
  ui::rectOf(t->gameObject())->setSizeDelta({-20.0f, height});
  ui::rectOf(t->gameObject())->setAnchoredPosition({0.0f, -top});
  return t;
}

GameObject* basicTemplate() {
  game::tooltips* texts = nullptr;
  // The text starts 8 below the top and is 22 tall, so it ends at 30 and 6 of the 36 remain under
  // it.
  GameObject* root = frame(kBasicTooltip, 36.0f, texts);
  texts->message = line("Message", texts->content->transform(), 16.0f, style::kText, 8.0f, kLine);
  // Without wrapping the message stays on one line, which is all the fixed height has room for; a
  // long message gets wider and not taller.
  texts->message->setWrap(false);
  return root;
}

// The parts are stacked by fixed numbers: the header covers 8 to 30 from the top and the
// description 32 to 92. The stats are placed from the bottom, 8 up and 66 tall, so they begin at
// 178 - 74 = 104. A longer description needs a larger height in all three places: the frame, its
// own line and the gap.
GameObject* towerTemplate() {
  game::tooltips* texts = nullptr;
  GameObject* root = frame(kTowerTooltip, 178.0f, texts);
  engine::Transform* body = texts->content->transform();
  texts->header = line("Header", body, 18.0f, style::kAccent, 8.0f, kLine);
  texts->header->setBold(true);
  texts->header->setWrap(false);
  texts->description = line("Description", body, 13.0f, style::kTextDim, 32.0f, 60.0f);
  // The description is the one text here that may break into several lines, within its 60 of
  // height.
  texts->description->setWrap(true);
  GameObject* stats = ui::createRect("Stats", body);
  // Measured from the lower left corner, so the stats stay at the bottom if the frame is made
  // taller.
  ui::rectOf(stats)->place({0.0f, 0.0f}, {180.0f, 3.0f * kLine}, {10.0f, 8.0f});
  ui::rectOf(stats)->setPivot({0.0f, 0.0f});
  texts->stats = stats;
  // The component gets all seven pictures, although only three lines are built. The images below
  // are created without a picture of their own.
  icons::giveStatIcons(*texts);
  // The order has to match the choices by i below: 0 damage, 1 speed, 2 range.
  const char* names[] = {"Damage Line", "Speed Line", "Range Line"};
  for (int i = 0; i < 3; ++i) {
    GameObject* row = ui::createRect(names[i], stats->transform());
    // The rows go down from the top of the stats box: 0, -22 and -44.
    ui::rectOf(row)->place({0.0f, 1.0f}, {180.0f, kLine}, {0.0f, -static_cast<float>(i) * kLine});
    ui::rectOf(row)->setPivot({0.0f, 1.0f});
    ui::Image* icon = ui::createImage("Icon", row->transform(), style::kTextDim);
    icon->setRaycastTarget(false);
    ui::rectOf(icon->gameObject())->place({0.0f, 0.5f}, {18.0f, 18.0f}, {0.0f, 0.0f});
    ui::rectOf(icon->gameObject())->setPivot({0.0f, 0.5f});
    ui::Text* value = ui::createText("Value", row->transform(), "", 16.0f, ui::TextAnchor::middleLeft, style::kText);
    value->setRaycastTarget(false);
    // The value begins 26 from the left: 18 for the icon and 8 of space.
    ui::rectOf(value->gameObject())->stretch({26.0f, 0.0f}, {0.0f, 0.0f});
    (i == 0 ? texts->dmgImg : i == 1 ? texts->spdImg : texts->rngImg) = icon;
    (i == 0 ? texts->damage : i == 1 ? texts->speed : texts->range) = value;
    // The speed and range rows are kept as whole objects besides their icon and text, so the
    // component can reach an entire line of these two. The damage line has no such field.
    if (i == 1) texts->spdObj = row;
    if (i == 2) texts->rngObj = row;
  }
  return root;
}

// These objects are constructed before main starts and pass on the builder functions under the
// template names. The manager is given the same names in addTooltips; a name that differs between
// the two would leave it without its template.
const engine::TemplateRegistration kBasic(kBasicTooltip, basicTemplate);
const engine::TemplateRegistration kTower(kTowerTooltip, towerTemplate);

// Must be the exact name of the panel object: it is used by the battle hints and looked up once
// more for the evolution buttons.
const char* const kTowerPanel = "Tower Panel";

// Each entry gives the control's name, the text in four languages parted by '|' (English, Slovak,
// Czech, Russian) and, where needed, the object the tooltip closes with. The tower buttons name
// their panel, because the panel can vanish while the pointer is still over a button, and then no
// exit may come to hide the tooltip.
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
    // The screens the menu opens. A control that can hide on its own click names itself as what its
    // tooltip closes with; '#' stands for one word of a tile's name.
    {"Heroes Screen Close Button", "Close the heroes|Zavrieť hrdinov|Zavřít hrdiny|Закрыть героев", "Heroes Screen Close Button"},
    {"Hero # Unlock", "Unlock the hero for one copy|Odomknúť hrdinu za jednu kópiu|Odemknout hrdinu za jednu kopii|"
                      "Открыть героя за одну копию",
     "Hero # Unlock"},
    {"Hero # Select", "Take this hero into battle|Vziať tohto hrdinu do boja|Vzít tohoto hrdinu do boje|"
                      "Взять этого героя в бой",
     "Hero # Select"},
    {"Hero # Details", "The hero's ability and reload|Schopnosť a obnovenie hrdinu|Schopnost a obnovení hrdiny|"
                       "Способность и перезарядка героя",
     "Hero # Details"},
    {"Hero Upgrade Button", "Spend copies for a shorter reload|Minúť kópie na kratšie obnovenie|Utratit kopie za kratší "
                            "obnovení|Потратить копии на быструю перезарядку",
     "Heroes Screen"},
    {"Hero Convert Button", "Trade 10 copies for the next hero|Vymeniť 10 kópií za ďalšieho hrdinu|Vyměnit 10 kopií za "
                            "dalšího hrdinu|Обменять 10 копий на следующего героя",
     "Heroes Screen"},
    {"Converter Close Button", "Close|Zavrieť|Zavřít|Закрыть", "Converter Close Button"},
    {"Loot Box Button", "Spend hero keys to win heroes|Minúť kľúče na získanie hrdinov|Utratit klíče za získání hrdinů|"
                        "Тратить ключи, чтобы получить героев",
     "Heroes Screen"},
    {"Loot Mode 1", "Open one box per spin|Otvoriť jednu truhlicu naraz|Otevřít jednu truhlu najednou|"
                    "Открывать один сундук за раз",
     "Loot Box"},
    {"Loot Mode 5", "Open five boxes per spin|Otvoriť päť truhlíc naraz|Otevřít pět truhel najednou|"
                    "Открывать пять сундуков за раз",
     "Loot Box"},
    {"Loot Mode 10", "Open ten boxes per spin|Otvoriť desať truhlíc naraz|Otevřít deset truhel najednou|"
                     "Открывать десять сундуков за раз",
     "Loot Box"},
    {"Loot Spin Button", "One key for each box opened|Jeden kľúč za každú truhlicu|Jeden klíč za každou truhlu|"
                         "Один ключ за каждый сундук",
     "Loot Spin Button"},
    {"Craft Keys Button", "Make keys from materials|Vyrobiť kľúče z materiálov|Vyrobit klíče z materiálů|"
                          "Сделать ключи из материалов",
     "Craft Keys Button"},
    {"Crafter Close Button", "Close|Zavrieť|Zavřít|Закрыть", "Crafter Close Button"},
    {"Loot Box Close Button", "Close the loot box|Zavrieť truhlicu|Zavřít truhlu|Закрыть сундук", "Loot Box Close Button"},
    {"Bases Screen Close Button", "Close the bases|Zavrieť základne|Zavřít základny|Закрыть базы", "Bases Screen Close Button"},
    {"Base Unlock Button", "Pay the materials for this base|Zaplatiť materiály za túto základňu|Zaplatit materiály za tuto "
                           "základnu|Заплатить материалы за эту базу",
     "Base Unlock Button"},
    {"Base Select Button", "Play your next runs from this base|Hrať ďalšie výpravy z tejto základne|Hrát další výpravy z "
                           "této základny|Играть следующие забеги с этой базы",
     "Base Select Button"},
    {"Enhancements Screen Close Button", "Close the enhancements|Zavrieť vylepšenia|Zavřít vylepšení|Закрыть улучшения",
     "Enhancements Screen Close Button"},
    {"Enhancement Buy Button", "Buy it for good with vandix and stars|Kúpiť navždy za vandixy a hviezdy|Koupit navždy za "
                               "vandixy a hvězdy|Купить навсегда за вандиксы и звёзды",
     "Enhancements Screen"},
    {"Achievements Screen Close Button", "Close the achievements|Zavrieť úspechy|Zavřít úspěchy|Закрыть достижения",
     "Achievements Screen Close Button"},
    {"Claim #", "Take the reward of this achievement|Získať odmenu za tento úspech|Získat odměnu za tento úspěch|"
                "Забрать награду за это достижение",
     "Claim #"},
    {"Daily Wheel Screen Close Button", "Close the wheel|Zavrieť koleso|Zavřít kolo|Закрыть колесо",
     "Daily Wheel Screen Close Button"},
    {"Wheel Spin Button", "Spend one spin for a prize|Minúť jedno točenie na cenu|Utratit jedno točení za cenu|"
                          "Потратить одно вращение на приз",
     "Wheel Spin Button"},
    {"Shop Screen Close Button", "Close the shop|Zavrieť obchod|Zavřít obchod|Закрыть магазин", "Shop Screen Close Button"},
    {"Shop Tab 0", "Bundles sold once|Balíky na jeden nákup|Balíčky na jeden nákup|Наборы на одну покупку", "Shop Screen"},
    {"Shop Tab 1", "Packs of hero keys|Balíky kľúčov hrdinov|Balíčky klíčů hrdinů|Наборы ключей героев", "Shop Screen"},
    {"Shop Tab 2", "Materials for vandix|Materiály za vandixy|Materiály za vandixy|Материалы за вандиксы", "Shop Screen"},
    {"Shop Tab 3", "Packs of vandix|Balíky vandixov|Balíčky vandixů|Наборы вандиксов", "Shop Screen"},
    {"Shop Tab 4", "Packs of wheel spins|Balíky točení kolesa|Balíčky točení kola|Наборы вращений колеса", "Shop Screen"},
    {"Exchange # #", "Buy this much of the material for vandix|Kúpiť toľko materiálu za vandixy|Koupit tolik materiálu za "
                     "vandixy|Купить столько материала за вандиксы",
     "Shop Screen"},
    {"Guidebook Screen Close Button", "Close the guidebook|Zavrieť príručku|Zavřít příručku|Закрыть справочник",
     "Guidebook Screen Close Button"},
    {"Basics Tab", "The base, towers, waves and cards|Základňa, veže, vlny a karty|Základna, věže, vlny a karty|"
                   "База, башни, волны и карты", "Guidebook Screen"},
    {"Towers Tab", "Every tower in the shop|Každá veža v obchode|Každá věž v obchodě|Каждая башня магазина", "Guidebook Screen"},
    {"Enemies Tab", "The enemies and their abilities|Nepriatelia a ich schopnosti|Nepřátelé a jejich schopnosti|"
                    "Враги и их способности",
     "Guidebook Screen"},
    {"Environment Tab", "Heat, cataclysms, radiation and weather|Teplo, katastrofy, radiácia a počasie|Teplo, "
                        "katastrofy, radiace a počasí|Жара, катаклизмы, радиация и погода",
     "Guidebook Screen"},
    {"Profile Close Button", "Close the profile|Zavrieť profil|Zavřít profil|Закрыть профиль", "Profile Close Button"},
    {"Rewards Tab", "A reward for every level you reach|Odmena za každú dosiahnutú úroveň|Odměna za každou dosaženou "
                    "úroveň|Награда за каждый достигнутый уровень",
     "Profile Screen"},
    {"Frames Tab", "Frames around your level|Rámiky okolo vašej úrovne|Rámečky kolem vaší úrovně|Рамки вокруг вашего уровня",
     "Profile Screen"},
    {"Badges Tab", "Badges beside your level|Odznaky vedľa vašej úrovne|Odznaky vedle vaší úrovně|Значки рядом с вашим уровнем",
     "Profile Screen"},
    {"Statistics Tab", "Your totals over all runs|Vaše súčty zo všetkých výprav|Vaše součty ze všech výprav|"
                       "Ваши итоги за все забеги",
     "Profile Screen"},
    {"Reward #", "One of the level's two rewards, once|Jedna z dvoch odmien úrovne, raz|Jedna ze dvou odměn úrovně, jednou|"
                 "Одна из двух наград уровня, один раз",
     "Profile Screen"},
    {"Settings Close Button", "Close the settings|Zavrieť nastavenia|Zavřít nastavení|Закрыть настройки", "Settings Close Button"},
    {"Music Slider", "How loud the music plays|Ako hlasno hrá hudba|Jak hlasitě hraje hudba|Громкость музыки", "Settings Screen"},
    {"Sfx Slider", "How loud the sound effects are|Ako hlasné sú zvukové efekty|Jak hlasité jsou zvukové efekty|"
                   "Громкость звуковых эффектов",
     "Settings Screen"},
    {"Ui Slider", "How loud the buttons sound|Ako hlasno znejú tlačidlá|Jak hlasitě znějí tlačítka|Громкость кнопок",
     "Settings Screen"},
    {"Effects Toggle", "Explosions where the shots hit|Výbuchy v miestach zásahov|Výbuchy v místech zásahů|"
                       "Взрывы в местах попаданий",
     "Settings Screen"},
    {"Particles Toggle", "Rain, wind and sandstorms|Dážď, vietor a piesočné búrky|Déšť, vítr a písečné bouře|"
                         "Дождь, ветер и песчаные бури",
     "Settings Screen"},
    {"Glowing Parts Toggle", "Lights on the towers|Svetlá na vežiach|Světla na věžích|Огни на башнях", "Settings Screen"},
    {"Damage Numbers Toggle", "Numbers over hit enemies|Čísla nad zasiahnutými nepriateľmi|Čísla nad zasaženými nepřáteli|"
                              "Числа над ранеными врагами",
     "Settings Screen"},
    {"Optimize Speed Toggle", "Skip some effects when sped up|Vynechať niektoré efekty pri zrýchlení|Vynechat některé "
                              "efekty při zrychlení|Пропускать часть эффектов при ускорении",
     "Settings Screen"},
    {"Yellow Range Toggle", "Taken places turn yellow, not red|Obsadené miesta žlté, nie červené|Obsazená místa žlutá, ne "
                            "červená|Занятые места жёлтые, а не красные",
     "Settings Screen"},
    {"Streamer Mode Toggle", "Only the music safe to stream|Iba hudba bezpečná na stream|Jen hudba bezpečná pro stream|"
                             "Только музыка, безопасная для стрима",
     "Settings Screen"},
    {"Camera Pan Toggle", "Move the camera by dragging|Posúvať kameru ťahaním|Posouvat kameru tažením|"
                          "Двигать камеру перетаскиванием",
     "Settings Screen"},
    {"Skip Tutorial Button", "Start without the guided first battle|Začať bez sprevádzanej prvej bitky|Začít bez provázené "
                             "první bitvy|Начать без обучающего первого боя",
     "Skip Tutorial Button"},
    {"Replay Tutorial Button", "Play the guided first battle again|Znova hrať sprevádzanú prvú bitku|Znovu hrát provázenou "
                               "první bitvu|Снова сыграть обучающий первый бой",
     "Settings Screen"},
};

// No entry names an object to close with, so these tooltips go away when the pointer leaves the
// control. The names contain no '#', so each entry stands for a single control.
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
  // The trigger is a component of its own and is added beside whatever the control has, so the
  // control's click listeners are not touched.
  auto* trigger = control->addComponent<ui::EventTrigger>();
  // The function is moved into the listener and lives there as long as the trigger. The reference
  // to the screen is captured too and tested at each use, because it may be empty from the start.
  trigger->pointerEnter.addListener([screen, show = std::move(show)] {
    // Looked up at each event and not captured, so a trigger does not depend on the manager that
    // existed when it was made. With no manager the event does nothing.
    game::tooltipManager* tips = game::tooltipManager::Instance;
    if (!tips) return;
    // Has to be read before show runs, since afterwards a new tooltip cannot be told from one that
    // was already there.
    const bool wasShown = static_cast<bool>(tips->currentTooltip);
    show(*tips);
    // On the sell button, for example, nothing is shown at first, show brings up the text, and the
    // tooltip is then tied to the tower panel. If one was already up, or show gave none, or there
    // is no screen, nothing is tied.
    if (!wasShown && tips->currentTooltip && screen) tips->asignParent(screen.get());
  });
  // Leaving hides the manager's tooltip whichever control asked for it.
  trigger->pointerExit.addListener([] {
    if (game::tooltipManager::Instance) game::tooltipManager::Instance->hideTooltip();
  });
}

// Whether `name` reads as `pattern`, where each '#' stands for one word (no spaces).
bool namedLike(std::string_view name, std::string_view pattern) {
  // Both views are eaten from the front in step. "Claim 7" against "Claim #" first uses up "Claim
  // " letter by letter, then '#' takes "7" and both are empty, which is a match. With "Claim 7
  // Old" the pattern ends while " Old" is left, so it is none.
  while (!pattern.empty()) {
    if (pattern.front() != '#') {
      // Ordinary characters have to be equal, capitals and spaces included, and a name that ends
      // too early fails here.
      if (name.empty() || name.front() != pattern.front()) return false;
      name.remove_prefix(1);
      pattern.remove_prefix(1);
      continue;
    }
    // find gives npos when no space follows, and min turns that into the rest of the name. A '#'
    // takes everything up to the next space, so in a pattern only a space or the end can usefully
    // follow it.
    const std::size_t word = std::min(name.find(' '), name.size());
    // A '#' needs at least one character: "Claim " with nothing behind it, or a second space in
    // that place, does not match.
    if (word == 0) return false;
    name.remove_prefix(word);
    pattern.remove_prefix(1);
  }
  // The pattern is used up; characters left in the name mean that it is longer than the pattern
  // allows.
  return name.empty();
}

// The control of that name, or with a '#' in it every control (a selectable) named like it.
void controlsNamed(const char* pattern, std::vector<GameObject*>& out) {
  // The caller passes the same vector for each hint, so the controls of the hint before have to go
  // first.
  out.clear();
  if (std::string_view(pattern).find('#') == std::string_view::npos) {
    // A plain name gives one object at most, and it need not be a selectable. If none is found the
    // list stays empty and the caller reports it.
    if (GameObject* control = engine::findObjectByName(pattern, true)) out.push_back(control);
    return;
  }
  // Goes through the whole world once for each pattern, which is affordable because it happens
  // while the scene is set up and not at every frame.
  for (const auto& object : engine::world().objects()) {
    // Empty slots and objects already marked as destroyed are passed over. Asking for a selectable
    // keeps out texts and plain holders whose names happen to fit the pattern.
    if (!object || object->isDestroyed() || !object->getComponent<ui::Selectable>()) continue;
    if (namedLike(object->name(), pattern)) out.push_back(object.get());
  }
}

}  // namespace

// The spans only point into the tables of this unit. Those are constants that last as long as the
// program, so a caller may keep a span.
std::span<const TooltipHint> battleHints() { return kBattleHints; }
std::span<const TooltipHint> mainMenuHints() { return kMainMenuHints; }
std::span<const TooltipHint> levelSelectorHints() { return kLevelSelectorHints; }

// Call it once the scene's controls and screens exist: names are resolved here and not when the
// pointer arrives, so a control created later gets no tooltip from this call.
game::tooltipManager* addTooltips(std::span<const TooltipHint> hints) {
  // Ten below the order of the toasts, so a toast is drawn over a tooltip.
  GameObject* canvas = ui::createCanvas("Tooltip Canvas", style::kToastOrder - 10);
  auto* manager = canvas->addComponent<game::tooltipManager>();
  // The manager gets the names of the registered templates, not finished objects.
  manager->basicTooltip = kBasicTooltip;
  manager->towerTooltip = kTowerTooltip;
  manager->Canvas = canvas;

  std::vector<GameObject*> controls;
  for (const TooltipHint& h : hints) {
    controlsNamed(h.control, controls);
    // A name that finds nothing is logged and skipped, so one renamed control costs its own
    // tooltip and not those after it.
    if (controls.empty()) {
      engine::logError(engine::cat("Tooltip for '", h.control, "': the scene has no such control"));
      continue;
    }
    // The texts are compared, not the pointers. The patterns are compared before they are
    // resolved: "Claim #" closing with "Claim #" counts as itself, and each control found then
    // closes its own tooltip.
    const bool itself = h.closesWith && std::string_view(h.closesWith) == h.control;
    // Looked up once for each hint and shared by all its controls. It stays null when the hint
    // names no object or names the control itself.
    GameObject* shared = h.closesWith && !itself ? engine::findObjectByName(h.closesWith, true) : nullptr;
    // A missing screen is only logged. The controls still get their tooltip, which then has
    // nothing to close with except the pointer leaving.
    if (h.closesWith && !itself && !shared) {
      engine::logError(engine::cat("Tooltip for '", h.control, "': the scene has no screen '", h.closesWith, "'"));
    }
    for (GameObject* control : controls) {
      // A control that can hide on its own click is its own screen here; otherwise the shared one
      // is used, which may be null.
      const engine::Ref<GameObject> screen(itself ? control : shared);
      // Each trigger keeps its own copy of the text. The string goes to the manager whole, with
      // all four languages in it, so no language is picked while the scene is built.
      hover(control, screen, [text = std::string(h.text)](game::tooltipManager& tips) { tips.ShowBasicTooltip(text); });
    }
  }
  return manager;
}

void addBattleTooltips() {
  // The manager that is returned is not needed here: the triggers below find it through its
  // Instance when the pointer arrives.
  addTooltips(kBattleHints);
  // If there is no such panel the reference is empty, and the evolution tooltips work without
  // being tied to a screen.
  const engine::Ref<GameObject> panel(engine::findObjectByName(kTowerPanel, true));
  // The numbers start at 1 because they are part of the button names, "Evolution 1 Button" and
  // "Evolution 2 Button", and the same number is passed to the manager.
  for (int n = 1; n <= 2; ++n) {
    GameObject* slot = engine::findObjectByName("Evolution " + std::to_string(n) + " Button", true);
    // A missing slot is passed over without a log entry, unlike a control missing from the tables.
    if (!slot) continue;
    // Only the slot's number is kept, by value, as the loop variable is gone by then. What the
    // tooltip says is left to the manager when the pointer enters, so it is not fixed while the
    // scene is built.
    hover(slot, panel, [n](game::tooltipManager& tips) { tips.ShowTowerTooltipViaUpgrades(n); });
  }
}

}  // namespace content
