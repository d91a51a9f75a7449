/*
 * Keeps the shop's authored data in tables built on first use and copies the matching part onto a
 * tower's root object. The tower template's name joins the tables: a record gives the price and
 * the field name, a TowerText the sell value and the texts, and addTowerData searches both by that
 * name. The four texts of a row run English, Slovak, Czech, Russian, so one language index fits
 * the whole code here. The accessors return references to function-local constants, which callers
 * may hold while the program runs but cannot change.
 */
#include "content/shop/shopTable.h"

#include <string_view>

#include "content/heroes/heroContent.h"
#include "content/towers/earthquakeTower.h"
#include "content/towers/guardTowers.h"
#include "content/towers/specialTowers.h"
#include "content/towers/towerTemplates.h"
#include "engine/core/gameObject.h"
#include "game/placement/cantPlaceVisualizer.h"
#include "game/shop/blueprintAsigner.h"
#include "game/towers/evolutions.h"

namespace content::shop {

// The `field` string is a row's identity: addTowerData copies it onto the tower's root, so its
// spelling has to stay equal to what is looked up later. The price is authored in two more places
// and has to be changed in step: half of it is the sell value in towerTexts, and the whole is the
// base cost of the tower's evolution tree where it has one. The cannon is 200 here, 100 there and
// 200 in its tree. The strike and wcSpecial rows carry an empty card name and label.
const std::vector<Record>& records() {
  namespace t = content::towers;
  // Declaration order of the shop's fields. Prices rise with what a tower does alone: a soldier
  // holds the early waves, the water base needs a lake.
  static const std::vector<Record> kRecords = {
      {"soldier", t::kSoldier, 100, "Soldier", "Soldier", {0.45f, 0.75f, 0.35f, 1.0f}},
      {"cannon", t::kCannon, 200, "Cannon", "Cannon", {0.75f, 0.55f, 0.3f, 1.0f}},
      {"laser", t::kLaser, 200, "Laser", "Laser", {0.4f, 0.8f, 1.0f, 1.0f}},
      {"trench", t::kTrench, 150, "Trench", "Trench", {0.6f, 0.5f, 0.35f, 1.0f}},
      {"earthquake", t::kEarthquakeTower, 400, "Earthquake", "Earthquake", {0.6f, 0.4f, 0.3f, 1.0f}},
      {"flameothrower", t::kFlamethrower, 200, "Flamethrower", "Flamethrower", {1.0f, 0.5f, 0.2f, 1.0f}},
      {"nanobot", t::kNanobotTower, 300, "Nanobot", "Nanobot", {0.5f, 0.9f, 0.6f, 1.0f}},
      {"blockade", t::kBarricade, 150, "Blockade", "Blockade", {0.6f, 0.6f, 0.6f, 1.0f}},
      {"fighter", t::kFighterPost, 350, "Fighter", "Fighter", {0.7f, 0.7f, 0.9f, 1.0f}},
      {"collector", t::kCollector, 250, "Collector", "Collector", {0.9f, 0.8f, 0.3f, 1.0f}},
      {"wb", t::kWaterBase, 250, "Water Base", "Water Base", {0.3f, 0.55f, 0.95f, 1.0f}},
      {"cataCollector", t::kCataclysmCollector, 400, "Cataclysm", "Cataclysm", {0.8f, 0.3f, 0.6f, 1.0f}},
      {"smoke", t::kSmokeGenerator, 200, "Smoke", "Smoke", {0.55f, 0.55f, 0.6f, 1.0f}},
      {"weather", t::kWeatherControl, 400, "Weather", "Weather", {0.5f, 0.7f, 0.9f, 1.0f}},
      {"sub", t::kSubmarine, 300, "Submarine", "Submarine", {0.3f, 0.4f, 0.7f, 1.0f}},
      {"mine", t::kMine, 250, "Mine", "Mine", {0.7f, 0.6f, 0.4f, 1.0f}},
      {"temp", t::kCooler, 300, "Temperature", "Temperature", {0.9f, 0.4f, 0.4f, 1.0f}},
      {"charger", t::kCharger, 300, "Charger", "Charger", {0.9f, 0.9f, 0.4f, 1.0f}},
      {"strike", content::heroes::kStrikeDevice, 150, "", "", {1.0f, 1.0f, 1.0f, 1.0f}},
      {"reflector", t::kReflector, 300, "Reflector", "Reflector", {0.8f, 0.8f, 0.95f, 1.0f}},
      {"core", t::kCoreTower, 500, "Core", "Core", {0.4f, 0.95f, 0.4f, 1.0f}},
      {"wcSpecial", t::kRainControl, 400, "", "", {0.5f, 0.7f, 0.9f, 1.0f}},
      {"ac", t::kTemperatureShield, 300, "AC", "AC", {0.6f, 0.8f, 0.8f, 1.0f}},
      {"barracks", t::kBarracks, 350, "Barracks", "Barracks", {0.7f, 0.5f, 0.4f, 1.0f}},
  };
  return kRecords;
}

// The index is the terrain kind, so the order of the rows is fixed: 0 plains, 1 mountains, 2
// water, 3 lowlands, 4 plains or mountains, 5 the path, 6 plains beside it. The words are in lower
// case and some are inflected, so the card's texts cannot stand in for them: Czech kind 0 is
// "rovinách" here but "Planiny" on a card.
const std::array<FourTexts, 7>& whereToPlaceTexts() {
  // The size is part of the type. A row too many does not compile, but a row too few does, and
  // leaves empty texts at the end, so a new kind needs both the number and the row.
  static const std::array<FourTexts, 7> kTexts{{
      {"plains", "roviny", "rovinách", "равнины"},
      {"mountains", "hory", "hory", "горы"},
      {"water", "vodu", "vodu", "воду"},
      {"lowlands", "nížiny", "nížiny", "низины"},
      {"plains, mountain", "roviny, hory", "roviny, hory", "равнины, горы"},
      {"path", "cestu", "cestu", "дорожку"},
      {"plains near path", "roviny blizko cesty", "rovinách blizko cesty", "равнины рядом с дорогой"},
  }};
  return kTexts;
}

// One row shorter than whereToPlaceTexts, so a terrain kind cannot index it directly. The caller
// has to turn kinds above 4 into row 5 first: kinds 5 and 6 then both read "Path", while an
// unchanged 6 would read past the end.
const std::array<FourTexts, 6>& cardTerrainTexts() {
  static const std::array<FourTexts, 6> kTexts{{
      {"Plains", "Roviny", "Planiny", "Равнины"},
      {"Mountains", "Hory", "Hory", "Горы"},
      {"Water", "Vodu", "Vodu", "Воду"},
      {"Lowlands", "Nižiny", "Nížiny", "Низины"},
      {"Plains, Mountains", "Roviny, Hory", "Planiny, Hory", "Равнины, Горы"},
      {"Path", "Cestu", "Cestu", "Вражеский Путь"},
  }};
  return kTexts;
}

// A vector, unlike the terrain tables, so the compiler does not check that there are four texts.
// They must keep the shared language order, with Russian at index 3.
const std::vector<std::string>& notEnoughCredits() {
  static const std::vector<std::string> kTexts{"Not enough credits", "Nedostatok kreditov", "Nedostatek kreditů",
                                               "Недостаточно кредитов"};
  return kTexts;
}

// Rows are found by template name, so their order is free and differs from that of records(). The
// strike device has a record but no row here, so it gets no display data. Figures inside the
// texts, such as "by 3" for the cooler or "10 every wave" for the reflector, are plain words, so a
// change to those values has to be made by hand in four languages. The name may differ from the
// shop's label for the same tower: kBarricade is "Barricade" here and "Blockade" on its button.
const std::vector<TowerText>& towerTexts() {
  namespace t = content::towers;
  // Sell values are half the base price, so a card shows what the tower costs.
  static const std::vector<TowerText> kTexts = {
      {t::kSoldier, 50,
       {"Soldier", "Vojak", "Voják", "Солдат"},
       {"Quick rifle shots at one enemy at a time.", "Rýchle strely z pušky na jedného nepriateľa.",
        "Rychlé střely z pušky na jednoho nepřítele.", "Быстрые выстрелы из винтовки по одному врагу."}},
      {t::kCannon, 100,
       {"Cannon", "Kanón", "Kanón", "Пушка"},
       {"Slow, heavy shells that burst among the enemies.", "Pomalé ťažké granáty, ktoré vybuchujú medzi nepriateľmi.",
        "Pomalé těžké granáty, které vybuchují mezi nepřáteli.",
        "Медленные тяжёлые снаряды, взрывающиеся среди врагов."}},
      {t::kLaser, 100,
       {"Laser", "Laser", "Laser", "Лазер"},
       {"A beam that heats up and slows what it holds.", "Lúč, ktorý sa zahrieva a spomaľuje, čo drží.",
        "Paprsek, který se zahřívá a zpomaluje, co drží.", "Луч, который нагревается и замедляет цель."}},
      {t::kTrench, 75,
       {"Trench", "Zákop", "Zákop", "Окоп"},
       {"Soldiers dug in right beside the path.", "Vojaci zakopaní hneď pri ceste.", "Vojáci zakopaní hned u cesty.",
        "Солдаты, окопавшиеся у самой дороги."}},
      {t::kFlamethrower, 100,
       {"Flamethrower", "Plameňomet", "Plamenomet", "Огнемёт"},
       {"Sets the enemies in front of it on fire.", "Zapáli nepriateľov pred sebou.", "Zapálí nepřátele před sebou.",
        "Поджигает врагов перед собой."}},
      {t::kWaterBase, 125,
       {"Water Base", "Vodná základňa", "Vodní základna", "Водная база"},
       {"Stands on water and fires homing torpedoes.", "Stojí na vode a strieľa navádzané torpéda.",
        "Stojí na vodě a střílí naváděná torpéda.", "Стоит на воде и стреляет самонаводящимися торпедами."}},
      {t::kEarthquakeTower, 200,
       {"Earthquake", "Zemetrasenie", "Zemětřesení", "Землетрясение"},
       {"Shakes the ground around it and hurts the enemies there. Towers on shaking ground fall.",
        "Otriasa zemou okolo seba a zraňuje tam nepriateľov. Veže na otrasenej zemi padnú.",
        "Otřásá zemí kolem sebe a zraňuje tam nepřátele. Věže na otřesené zemi padnou.",
        "Сотрясает землю вокруг и ранит там врагов. Башни на трясущейся земле падают."}},
      {t::kBarricade, 75,
       {"Barricade", "Barikáda", "Barikáda", "Баррикада"},
       {"Holds every enemy walking into it until it breaks.", "Zadrží každého nepriateľa, ktorý do nej vojde, kým nepovolí.",
        "Zadrží každého nepřítele, který do ní vejde, dokud nepovolí.",
        "Задерживает каждого врага, пока не сломается."}},
      {t::kFighterPost, 175,
       {"Fighter Post", "Bojový post", "Bojový post", "Боевой пост"},
       {"Holds the enemies on the path and fights them.", "Zadrží nepriateľov na ceste a bojuje s nimi.",
        "Zadrží nepřátele na cestě a bojuje s nimi.", "Задерживает врагов на дороге и сражается с ними."}},
      {t::kBarracks, 175,
       {"Barracks", "Kasárne", "Kasárna", "Казармы"},
       {"Keeps a squad standing on the path nearby.", "Drží na blízkej ceste stáť oddiel.",
        "Drží na blízké cestě stát oddíl.", "Держит отряд на ближайшей дороге."}},
      {t::kMine, 125,
       {"Mine", "Baňa", "Důl", "Шахта"},
       {"Every two waves pays money, XP and the planet's material. Cheapens nearby evolutions.",
        "Každé dve vlny platí peniaze, XP a materiál planéty. Zlacní evolúcie okolo.",
        "Každé dvě vlny platí peníze, XP a materiál planety. Zlevní evoluce kolem.",
        "Каждые две волны приносит деньги, опыт и материал планеты. Удешевляет эволюции рядом."}},
      {t::kCollector, 125,
       {"Collector", "Zberač", "Sběrač", "Сборщик"},
       {"Pays money and XP after every wave. Cheapens nearby evolutions.",
        "Po každej vlne platí peniaze a XP. Zlacní evolúcie okolo.",
        "Po každé vlně platí peníze a XP. Zlevní evoluce kolem.",
        "После каждой волны приносит деньги и опыт. Удешевляет эволюции рядом."}},
      {t::kCoreTower, 250,
       {"Core", "Jadro", "Jádro", "Ядро"},
       {"A beam that draws radiation out every wave and pays for it. Blows up when radiation runs low.",
        "Lúč, ktorý každú vlnu odčerpá radiáciu a zaplatí za ňu. Pri nízkej radiácii vybuchne.",
        "Paprsek, který každou vlnu odčerpá radiaci a zaplatí za ni. Při nízké radiaci vybuchne.",
        "Луч, который каждую волну вытягивает радиацию и платит за неё. Взрывается при низкой радиации."}},
      {t::kCataclysmCollector, 200,
       {"Cataclysm", "Kataklizma", "Kataklyzma", "Катаклизм"},
       {"Now and then turns a point of cataclysm into a short boost of the towers.",
        "Občas premení bod kataklizmy na krátke posilnenie veží.",
        "Občas promění bod kataklyzmatu v krátké posílení věží.",
        "Время от времени превращает очко катаклизма в короткое усиление башен."}},
      {t::kCooler, 150,
       {"Cooler", "Chladič", "Chladič", "Охладитель"},
       {"Lowers the temperature by 3 while it stands.", "Kým stojí, zníži teplotu o 3.",
        "Dokud stojí, sníží teplotu o 3.", "Пока стоит, понижает температуру на 3."}},
      {t::kWeatherControl, 200,
       {"Weather", "Počasie", "Počasí", "Погода"},
       {"Calms the storm, the sandstorm and the wind.", "Utíši búrku, piesočnú búrku a vietor.",
        "Utiší bouři, písečnou bouři a vítr.", "Успокаивает бурю, песчаную бурю и ветер."}},
      {t::kRainControl, 200,
       {"Rain", "Dážď", "Déšť", "Дождь"},
       {"Brings rain while it stands.", "Kým stojí, prináša dážď.", "Dokud stojí, přináší déšť.",
        "Пока стоит, вызывает дождь."}},
      {t::kReflector, 150,
       {"Reflector", "Reflektor", "Reflektor", "Отражатель"},
       {"Keeps radiation off the towers around it. Costs 10 every wave.",
        "Chráni veže okolo pred radiáciou. Každú vlnu stojí 10.",
        "Chrání věže kolem před radiací. Každou vlnu stojí 10.",
        "Защищает башни вокруг от радиации. Стоит 10 каждую волну."}},
      {t::kCharger, 150,
       {"Charger", "Nabíjačka", "Nabíječka", "Зарядник"},
       {"Gives the guns around it a chance of charged shots that break shields.",
        "Dá delám okolo šancu na nabité strely, ktoré prerazia štíty.",
        "Dá dělům kolem šanci na nabité střely, které prorazí štíty.",
        "Даёт пушкам вокруг шанс на заряженные выстрелы, пробивающие щиты."}},
      {t::kSmokeGenerator, 100,
       {"Smoke", "Dym", "Kouř", "Дым"},
       {"Slows the enemies in its cloud and now and then stops one.",
        "Spomaľuje nepriateľov vo svojom oblaku a občas niektorého zastaví.",
        "Zpomaluje nepřátele ve svém mraku a občas některého zastaví.",
        "Замедляет врагов в своём облаке и иногда останавливает их."}},
      {t::kNanobotTower, 150,
       {"Nanobot", "Nanobot", "Nanobot", "Нанобот"},
       {"Infects nearby enemies: they take damage over time and every hit on them counts more.",
        "Nakazí nepriateľov okolo: priebežne strácajú zdravie a každý zásah do nich sa počíta viac.",
        "Nakazí nepřátele kolem: průběžně ztrácejí zdraví a každý zásah do nich se počítá víc.",
        "Заражает врагов рядом: они теряют здоровье со временем, а каждый удар по ним сильнее."}},
      {t::kSubmarine, 150,
       {"Submarine", "Ponorka", "Ponorka", "Подлодка"},
       {"A gun that floats on water. Its evolutions strip enemies of immunities or shields.",
        "Delo plávajúce na vode. Jeho evolúcie berú nepriateľom imunity alebo štíty.",
        "Dělo plovoucí na vodě. Jeho evoluce berou nepřátelům imunity nebo štíty.",
        "Пушка на воде. Её эволюции лишают врагов защиты или щитов."}},
      {t::kTemperatureShield, 150,
       {"Heat Shield", "Tepelný štít", "Tepelný štít", "Термощит"},
       {"Shields the towers around it from the temperature. Costs 5 every wave.",
        "Chráni veže okolo pred teplotou. Každú vlnu stojí 5.",
        "Chrání věže kolem před teplotou. Každou vlnu stojí 5.",
        "Защищает башни вокруг от температуры. Стоит 5 каждую волну."}},
  };
  return kTexts;
}

// Searches for the exact name, so an evolved name finds nothing: "Earthquake Tower" has a row,
// "Earthquake Tower B1" gives null. Pass the basic template's name to get a kind's texts. The
// pointer leads into the constant table, so it stays valid and is not the caller's to delete.
const TowerText* towerTextOf(std::string_view towerTemplate) {
  // The row is taken by reference because its address is returned. A copy would be gone once the
  // function ends.
  for (const TowerText& t : towerTexts()) {
    if (towerTemplate == t.towerTemplate) return &t;
  }
  return nullptr;
}

// Adds up to three components: the block occupation in any case, the record's name if a record
// matches and the display data if a text matches. For "Earthquake Tower" that gives water false,
// the name "earthquake", a sell value of 200 and four headers and descriptions. A template unknown
// to both tables gets just the occupation. Neither pointer may be null: `root` is used at once,
// and a string_view cannot be made from a null pointer.
void addTowerData(engine::GameObject* root, const char* towerTemplate) {
  // One tower to a block: a water base takes its water block, the others their plains block.
  auto* occupation = root->addComponent<game::cantPlaceVisualizer>();
  occupation->onBlockPlaced = true;
  // The string_view makes this a comparison of characters. Two bare `const char*` would be
  // compared by address, and equal names need not share one.
  occupation->water = std::string_view(towerTemplate) == content::towers::kWaterBase;
  // The shop record the tower is bought from, which its sale and the run save find it by.
  for (const Record& r : records()) {
    if (std::string_view(r.towerTemplate) == towerTemplate) {
      // What is stored is the record's field, not its label or template: for kBarricade it is
      // "blockade".
      root->addComponent<game::blueprintAsigner>()->tower = r.field;
      // Stops at the first match, so one blueprintAsigner is added even if two records should name
      // the same template. The earlier record then wins.
      break;
    }
  }
  // Independent of the record search above: the strike device matches there but not here. Its root
  // gets no `evolutions` from this function, so a reader of that component has to allow for its
  // absence.
  if (const TowerText* t = towerTextOf(towerTemplate)) {
    auto* data = root->addComponent<game::evolutions>();
    data->sellCost = t->sellCost;
    // assign copies the strings and replaces whatever the container held, which leaves four
    // entries in language order. Later changes to the component do not reach the shared table.
    data->header.assign(t->header.begin(), t->header.end());
    data->Description.assign(t->description.begin(), t->description.end());
  }
}

}  // namespace content::shop
