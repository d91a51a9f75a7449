/*
 * Holds the towers' evolution trees and derives from a node's two-character code its parent, tier,
 * price, stat change, description and template name. The letter is the tier, A to D, and the digit
 * the slot within it. parentCode turns that into a path down to A1 or A2, which hitsHarder and
 * reachCost follow, and the root reached decides between the two lines of stats and texts. The
 * functions that work from a code do not check that a tree has such a node, so look it up with
 * nodeOf first where that matters. The only state is constant tables built on first use.
 */
#include "content/towers/evolutionTrees.h"

#include "content/towers/earthquakeTower.h"
#include "content/towers/guardTowers.h"
#include "content/towers/specialTowers.h"
#include "content/towers/towerTemplates.h"

namespace content::towers {

// A tree may leave slots empty, but a node's ancestors have to be in it, because parentCode works
// from the code without looking at the tree: the Soldier's D5 needs C5, B3 and A2. The base cost
// repeats the shop's price and scales the evolution prices, so the two change together. A code can
// also select a tower's values elsewhere: quakeOf gives the earthquake tower its basic values for
// a code without a row. The kind string is compared literally in descriptionOf, so renaming one
// there and not here loses its special text.
const std::vector<EvolutionTree>& evolutionTrees() {
  // The node sets are the kinds' full upgrade sets; each node's code is the tree slot showing it.
  static const std::vector<EvolutionTree> kTrees = {
      {"Soldier",
       kSoldier,
       100,
       {
           {"A1", {"Rifleman", "Strelec", "Střelec", "Стрелок"}},
           {"B1", {"Marksman", "Ostrostrelec", "Ostrostřelec", "Меткий стрелок"}},
           {"B2", {"Gunner", "Guľometník", "Kulometčík", "Пулемётчик"}},
           {"C1", {"Sniper", "Odstreľovač", "Odstřelovač", "Снайпер"}},
           {"C3", {"Heavy Gunner", "Ťažký guľometník", "Těžký kulometčík", "Тяжёлый пулемётчик"}},
           {"A2", {"Sergeant", "Seržant", "Seržant", "Сержант"}},
           {"B3", {"Scout", "Prieskumník", "Průzkumník", "Разведчик"}},
           {"B4", {"Veteran", "Veterán", "Veterán", "Ветеран"}},
           {"C5", {"Ranger", "Hraničiar", "Hraničář", "Рейнджер"}},
           {"D5", {"Pathfinder", "Stopár", "Stopař", "Следопыт"}},
           {"C7", {"Commando", "Komando", "Komando", "Коммандос"}},
           {"D7", {"Elite Commando", "Elitné komando", "Elitní komando", "Элитный коммандос"}},
       }},
      {"Cannon",
       kCannon,
       200,
       {
           {"A1", {"Howitzer", "Húfnica", "Houfnice", "Гаубица"}},
           {"B1", {"Heavy Howitzer", "Ťažká húfnica", "Těžká houfnice", "Тяжёлая гаубица"}},
           {"B2", {"Mortar", "Mínomet", "Minomet", "Миномёт"}},
           {"C1", {"Siege Gun", "Obliehacie delo", "Obléhací dělo", "Осадное орудие"}},
           {"D1", {"Titan Gun", "Titánske delo", "Titánské dělo", "Титаническое орудие"}},
           {"C3", {"Heavy Mortar", "Ťažký mínomet", "Těžký minomet", "Тяжёлый миномёт"}},
           {"C4", {"Cluster Mortar", "Kazetový mínomet", "Kazetový minomet", "Кассетный миномёт"}},
           {"A2", {"Field Gun", "Poľné delo", "Polní dělo", "Полевое орудие"}},
           {"B3", {"Rapid Gun", "Rýchle delo", "Rychlé dělo", "Скорострельное орудие"}},
           {"B4", {"Long Gun", "Dlhé delo", "Dlouhé dělo", "Дальнобойное орудие"}},
           {"C5", {"Autocannon", "Automatický kanón", "Automatický kanón", "Автопушка"}},
           {"C7", {"Railgun", "Koľajnicové delo", "Kolejnicové dělo", "Рельсотрон"}},
       }},
      {"Laser",
       kLaser,
       200,
       {
           {"A1", {"Heat Ray", "Tepelný lúč", "Tepelný paprsek", "Тепловой луч"}},
           {"B1", {"Inferno Ray", "Pekelný lúč", "Pekelný paprsek", "Адский луч"}},
           {"B2", {"Plasma Ray", "Plazmový lúč", "Plazmový paprsek", "Плазменный луч"}},
           {"A2", {"Frost Beam", "Mrazivý lúč", "Mrazivý paprsek", "Морозный луч"}},
           {"B3", {"Stasis Beam", "Stázový lúč", "Stázový paprsek", "Стазисный луч"}},
           {"B4", {"Prism Beam", "Hranolový lúč", "Hranolový paprsek", "Призменный луч"}},
       },
       true},
      {"Trench",
       kTrench,
       150,
       {
           {"A1", {"Fortified Trench", "Opevnený zákop", "Opevněný zákop", "Укреплённый окоп"}},
           {"B1", {"Bunker", "Bunker", "Bunkr", "Бункер"}},
           {"B2", {"Machine-Gun Nest", "Guľometné hniezdo", "Kulometné hnízdo", "Пулемётное гнездо"}},
           {"A2", {"Forward Trench", "Predsunutý zákop", "Předsunutý zákop", "Передовой окоп"}},
           {"B3", {"Sniper Trench", "Odstreľovačský zákop", "Odstřelovačský zákop", "Снайперский окоп"}},
           {"B4", {"Assault Trench", "Útočný zákop", "Útočný zákop", "Штурмовой окоп"}},
       }},
      {"Flamethrower",
       kFlamethrower,
       200,
       {
           {"A1", {"Scorcher", "Spaľovač", "Spalovač", "Палитель"}},
           {"B1", {"Inferno", "Peklo", "Peklo", "Инферно"}},
           {"B2", {"Firestorm", "Ohnivá búrka", "Ohnivá bouře", "Огненный шторм"}},
           {"A2", {"Napalm Thrower", "Napalmomet", "Napalmomet", "Напалмомёт"}},
           {"B3", {"Dragon", "Drak", "Drak", "Дракон"}},
       }},
      {"WaterBase",
       kWaterBase,
       250,
       {
           {"A1", {"Naval Post", "Námorná hliadka", "Námořní hlídka", "Морской пост"}},
           {"B1", {"Harbour Fort", "Prístavná pevnosť", "Přístavní pevnost", "Портовый форт"}},
           {"C1", {"Sea Fortress", "Morská pevnosť", "Mořská pevnost", "Морская крепость"}},
           {"D1", {"Citadel", "Citadela", "Citadela", "Цитадель"}},
           {"C2", {"Torpedo Dock", "Torpédový dok", "Torpédový dok", "Торпедный док"}},
           {"D2", {"Torpedo Arsenal", "Torpédový arzenál", "Torpédový arzenál", "Торпедный арсенал"}},
           {"B2", {"Depth Station", "Hlbinná stanica", "Hlubinná stanice", "Глубинная станция"}},
           {"C3", {"Abyss Station", "Stanica priepasti", "Stanice propasti", "Станция бездны"}},
           {"A2", {"Sonar Post", "Sonarová hliadka", "Sonarová hlídka", "Сонарный пост"}},
           {"B3", {"Listening Post", "Odpočúvacia stanica", "Odposlouchávací stanice", "Пост прослушки"}},
           {"C5", {"Sea Watch", "Morská stráž", "Mořská stráž", "Морской дозор"}},
           {"B4", {"Coastal Battery", "Pobrežná batéria", "Pobřežní baterie", "Береговая батарея"}},
           {"C7", {"Shore Bastion", "Pobrežná bašta", "Pobřežní bašta", "Береговой бастион"}},
       }},
      {"Blockade",
       kBarricade,
       150,
       {
           {"A1", {"Mending Barricade", "Liečivá barikáda", "Léčivá barikáda", "Живучая баррикада"}},
           {"B1", {"Living Wall", "Živá stena", "Živá zeď", "Живая стена"}},
           {"A2", {"Twin Barricade", "Dvojitá barikáda", "Dvojitá barikáda", "Двойная баррикада"}},
           {"B3", {"Double Wall", "Dvojitá stena", "Dvojitá zeď", "Двойная стена"}},
       },
       true},
      {"Fighter",
       kFighterPost,
       350,
       {
           {"A1", {"Assault Post", "Útočné stanovište", "Útočné stanoviště", "Штурмовой пост"}},
           {"B1", {"Storm Post", "Búrlivé stanovište", "Bouřlivé stanoviště", "Грозовой пост"}},
           {"B2", {"Blade Post", "Čepeľové stanovište", "Čepelové stanoviště", "Клинковый пост"}},
           {"A2", {"Guard Post", "Strážne stanovište", "Strážní stanoviště", "Сторожевой пост"}},
           {"B3", {"Iron Post", "Železné stanovište", "Železné stanoviště", "Железный пост"}},
       },
       true},
      {"Earthquake",
       kEarthquakeTower,
       400,
       {
           {"A1", {"Dragging Quake", "Brzdiace zemetrasenie", "Brzdící zemětřesení", "Вязкое землетрясение"}},
           {"B1", {"Crushing Quake", "Drviace zemetrasenie", "Drtivé zemětřesení", "Сокрушительное землетрясение"}},
           {"B2", {"Long Quake", "Dlhé zemetrasenie", "Dlouhé zemětřesení", "Долгое землетрясение"}},
           {"A2", {"Endless Quake", "Nekonečné zemetrasenie", "Nekonečné zemětřesení", "Бесконечное землетрясение"}},
           {"B3", {"Rumbling Fault", "Dunivý zlom", "Dunivý zlom", "Гулкий разлом"}},
           {"B4", {"Wide Fault", "Široký zlom", "Široký zlom", "Широкий разлом"}},
       }},
      {"Barracks",
       kBarracks,
       350,
       {
           {"A1", {"Field Hospital", "Poľná nemocnica", "Polní nemocnice", "Полевой госпиталь"}},
           {"B1", {"Field Clinic", "Poľná klinika", "Polní klinika", "Полевая клиника"}},
           {"B2", {"Medical Camp", "Zdravotný tábor", "Zdravotní tábor", "Медицинский лагерь"}},
           {"A2", {"Garrison", "Posádka", "Posádka", "Гарнизон"}},
           {"B3", {"Training Base", "Výcviková základňa", "Výcviková základna", "Учебная база"}},
           {"B4", {"Fort", "Pevnôstka", "Pevnůstka", "Форт"}},
           {"C7", {"Stronghold", "Pevnosť", "Pevnost", "Твердыня"}},
           {"C8", {"Citadel Barracks", "Kasárne citadely", "Kasárna citadely", "Казармы цитадели"}},
       }},
      {"Mine",
       kMine,
       250,
       {
           {"A1", {"Deep Mine", "Hlboká baňa", "Hlubinný důl", "Глубокая шахта"}},
           {"B1", {"Rich Mine", "Bohatá baňa", "Bohatý důl", "Богатая шахта"}},
           {"B2", {"Ore Mill", "Rudný mlyn", "Rudný mlýn", "Рудная мельница"}},
           {"A2", {"Survey Mine", "Prieskumná baňa", "Průzkumný důl", "Разведочная шахта"}},
           {"B3", {"Survey Camp", "Prieskumný tábor", "Průzkumný tábor", "Разведочный лагерь"}},
       }},
      {"Collector",
       kCollector,
       250,
       {
           {"A1", {"Modern Collector", "Moderný zberač", "Moderní sběrač", "Современный сборщик"}},
           {"B1", {"Trade Collector", "Obchodný zberač", "Obchodní sběrač", "Торговый сборщик"}},
           {"B2", {"Refinery", "Rafinéria", "Rafinerie", "Очистительный завод"}},
           {"A2", {"Broker", "Sprostredkovateľ", "Zprostředkovatel", "Посредник"}},
           {"B3", {"Merchant", "Kupec", "Kupec", "Купец"}},
           {"B4", {"Wide Broker", "Široký sprostredkovateľ", "Široký zprostředkovatel", "Широкий посредник"}},
       }},
      {"Core",
       kCoreTower,
       500,
       {
           {"A1", {"Hot Core", "Horúce jadro", "Horké jádro", "Горячее ядро"}},
           {"A2", {"Deep Core", "Hlboké jadro", "Hluboké jádro", "Глубокое ядро"}},
           {"B3", {"Drain Core", "Odsávacie jadro", "Odsávací jádro", "Вытягивающее ядро"}},
           {"B4", {"Rich Core", "Bohaté jadro", "Bohaté jádro", "Богатое ядро"}},
       }},
      {"Cataclysm",
       kCataclysmCollector,
       400,
       {
           {"A1", {"Doom Collector", "Zberač skazy", "Sběrač zkázy", "Сборщик погибели"}},
           {"A2", {"Long Collector", "Dlhý zberač", "Dlouhý sběrač", "Долгий сборщик"}},
       }},
      {"Temperature",
       kCooler,
       300,
       {
           {"A1", {"Freezer", "Mraznička", "Mrazák", "Морозильник"}},
           {"A2", {"Heater", "Ohrievač", "Ohřívač", "Обогреватель"}},
       }},
      {"Weather",
       kWeatherControl,
       400,
       {
           {"A1", {"Storm Control", "Ovládanie búrky", "Ovládání bouře", "Управление бурей"}},
           {"B1", {"Downpour Control", "Ovládanie lejaku", "Ovládání lijáku", "Управление ливнем"}},
           {"A2", {"Sandstorm Control", "Ovládanie piesočnej búrky", "Ovládání písečné bouře",
                   "Управление песчаной бурей"}},
           {"B3", {"Gale Control", "Ovládanie víchrice", "Ovládání vichřice", "Управление вихрем"}},
       }},
      {"Reflector",
       kReflector,
       300,
       {
           {"A1", {"Wide Reflector", "Široký reflektor", "Široký reflektor", "Широкий отражатель"}},
           {"A2", {"Light Reflector", "Ľahký reflektor", "Lehký reflektor", "Лёгкий отражатель"}},
       }},
      {"Charger",
       kCharger,
       300,
       {
           {"A1", {"Piercing Charger", "Prierazná nabíjačka", "Průrazná nabíječka", "Пробивной зарядник"}},
           {"A2", {"Double Charger", "Dvojitá nabíjačka", "Dvojitá nabíječka", "Двойной зарядник"}},
       }},
      {"Smoke",
       kSmokeGenerator,
       200,
       {
           {"A1", {"Confusing Smoke", "Mätúci dym", "Matoucí kouř", "Сбивающий дым"}},
           {"B1", {"Maze Smoke", "Bludný dym", "Bludný kouř", "Дым-лабиринт"}},
           {"A2", {"Thick Smoke", "Hustý dym", "Hustý kouř", "Густой дым"}},
           {"B3", {"Choking Smoke", "Dusivý dym", "Dusivý kouř", "Удушливый дым"}},
           {"B4", {"Fog Bank", "Hmlová stena", "Mlžná stěna", "Стена тумана"}},
       }},
      {"Nanobot",
       kNanobotTower,
       300,
       {
           {"A1", {"Biting Swarm", "Hryzúci roj", "Kousavý roj", "Кусачий рой"}},
           {"B1", {"Ravaging Swarm", "Pustošivý roj", "Pustošivý roj", "Опустошающий рой"}},
           {"B2", {"Corroding Swarm", "Leptavý roj", "Leptavý roj", "Разъедающий рой"}},
           {"A2", {"Drifting Swarm", "Unášaný roj", "Unášený roj", "Дрейфующий рой"}},
           {"B3", {"Spreading Swarm", "Šíriaci sa roj", "Šířící se roj", "Расползающийся рой"}},
           {"B4", {"Hungry Swarm", "Hladný roj", "Hladový roj", "Голодный рой"}},
       }},
      {"Submarine",
       kSubmarine,
       300,
       {
           {"A1", {"Atomic Submarine", "Atómová ponorka", "Atomová ponorka", "Атомная подлодка"}},
           {"A2", {"Energetic Submarine", "Energetická ponorka", "Energetická ponorka", "Энергетическая подлодка"}},
           {"B2", {"Atomic Hunter", "Atómový lovec", "Atomový lovec", "Атомный охотник"}},
           {"B1", {"Atomic Raider", "Atómový nájazdník", "Atomový nájezdník", "Атомный рейдер"}},
           {"B3", {"Energetic Hunter", "Energetický lovec", "Energetický lovec", "Энергетический охотник"}},
           {"B4", {"Energetic Raider", "Energetický nájazdník", "Energetický nájezdník", "Энергетический рейдер"}},
       }},
  };
  return kTrees;
}

// Expects the basic tower's template: "Earthquake Tower" finds its tree, "Earthquake Tower A1"
// gives null. Null is also the normal answer for shop towers that do not evolve, such as
// kRainControl and kTemperatureShield, so callers have to test for it.
const EvolutionTree* treeOf(std::string_view basicTemplate) {
  // By reference, since the address of the tree itself is returned. It points into the constant
  // table and stays valid.
  for (const EvolutionTree& t : evolutionTrees()) {
    if (basicTemplate == t.basicTemplate) return &t;
  }
  return nullptr;
}

// Null means that this tree leaves the slot empty, even where the code is well formed: parentCode
// gives "C2" the parent B1, yet the Soldier tree has no C2. An empty code gives null too, since
// the basic tower is not a node. The pointer is valid as long as the tree passed in.
const EvolutionNode* nodeOf(const EvolutionTree& tree, std::string_view code) {
  for (const EvolutionNode& n : tree.nodes) {
    if (code == n.code) return &n;
  }
  return nullptr;
}

// The shape shared by the trees: an A node forks into two B slots, a B node into two C slots, and
// a C node leads to a single D slot. The empty result for the A tier is what ends the climbs in
// hitsHarder and reachCost, and malformed codes give it too. The returned views refer to string
// literals, so they outlive both the call and the argument.
std::string_view parentCode(std::string_view code) {
  // Has to come first, because both characters are read below. It also takes care of the basic
  // tower's empty code.
  if (code.size() != 2) return {};
  // A character that is not a digit gives a number outside 1 to 8, which the C and D cases turn
  // into an empty result.
  const int n = code[1] - '0';
  switch (code[0]) {
    // B1 and B2 grow from A1, B3 and B4 from A2. The number is not limited to 1 to 4 here, so the
    // caller has to pass a real slot.
    case 'B': return n <= 2 ? "A1" : "A2";
    case 'C': {
      static constexpr std::array<const char*, 4> kParents{"B1", "B2", "B3", "B4"};
      // Integer division pairs the slots: C1 and C2 give index 0 and so B1, while C7 gives (7 - 1)
      // / 2 = 3 and so B4. The range test guards the array: C9 would give index 4, one past its
      // end.
      return n >= 1 && n <= 8 ? kParents[static_cast<std::size_t>((n - 1) / 2)] : std::string_view{};
    }
    case 'D': {
      static constexpr std::array<const char*, 8> kParents{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"};
      // No fork at this step, so the number is kept: D5 grows from C5. Without the lower bound, D0
      // would turn -1 into a huge index.
      return n >= 1 && n <= 8 ? kParents[static_cast<std::size_t>(n - 1)] : std::string_view{};
    }
    // A1 and A2 end here as the roots of the two lines, together with letters that are no tier.
    default: return {};
  }
}

// Reads the letter alone: A1 gives 1 and D7 gives 4. Zero stands for the basic tower's empty code
// and for an unknown letter. The result stays within 0 to 4, which is what lets evolutionPrice
// index its five prices without a test, so a further tier needs a further price.
int tierOf(std::string_view code) {
  // The emptiness test must stay in front, since reading the first character of an empty view is
  // undefined.
  if (code.empty() || code[0] < 'A' || code[0] > 'D') return 0;
  return code[0] - 'A' + 1;
}

// Decides by line, not by node: it climbs to the root and asks whether that is A1. C4 goes over B2
// to A1 and gives true, D5 goes over C5 and B3 to A2 and gives false. An empty code has no parent
// and is not A1, so the basic tower counts with the second line in the functions that ask.
bool hitsHarder(std::string_view code) {
  // Each parent's letter is one tier lower, so the climb takes at most three steps and cannot run
  // in a circle.
  std::string_view at = code;
  while (!parentCode(at).empty()) at = parentCode(at);
  return at == "A1";
}

// The one rule for naming an evolved tower's template: "Earthquake Tower" and "B2" give
// "Earthquake Tower B2". evolutionTemplates builds its list through it, so names made elsewhere
// should come from here too if they are to match. An empty code leaves a trailing space and does
// not give back the basic template's name.
std::string evolutionTemplate(std::string_view basicTemplate, std::string_view code) {
  return std::string(basicTemplate) + " " + std::string(code);
}

// The price of the single step from the parent to this node, not of the whole path; reachCost adds
// up the steps. It depends on the tier and the base cost alone, so siblings cost the same. A water
// base of 250 pays 1600 * 250 / 100 = 4000 for a D node. Tier 0 costs nothing.
int evolutionPrice(const EvolutionTree& tree, std::string_view code) {
  // 300, 600, 1000 and 1600 for a tower of 100; dearer towers evolve dearer.
  static constexpr std::array<int, 5> kByTier{0, 300, 600, 1000, 1600};
  // Multiplies before dividing, because the division is between integers. A trench of 150 pays 300
  // * 150 / 100 = 450 for an A node, whereas 150 / 100 first would give 1 and a price of 300.
  return kByTier[static_cast<std::size_t>(tierOf(code))] * tree.basicCost / 100;
}

// What a tower has cost in full by the time it reaches this node, at list prices. The Soldier's D5
// comes to 100 + 1600 + 1000 + 600 + 300 = 3600. An empty code gives the base cost.
int reachCost(const EvolutionTree& tree, std::string_view code) {
  int sum = tree.basicCost;
  // Starts with the node itself and then pays for its ancestors. The empty parent of the A node
  // ends the loop.
  for (std::string_view at = code; !at.empty(); at = parentCode(at)) sum += evolutionPrice(tree, at);
  return sum;
}

// The values come straight from the tier and the line and are not accumulated over the parents, so
// B1 and B2 get the same. An empty code is tier 0 on the second line and gives 1, 1 and 0.
StatChange statChange(std::string_view code) {
  const auto tier = static_cast<float>(tierOf(code));
  // The A1 line raises the first value most: D1 at tier 4 gets 2.6, 0.8 and 1.2.
  if (hitsHarder(code)) return {1.0f + 0.4f * tier, 1.0f - 0.05f * tier, 0.3f * tier};
  // The A2 line moves the other two further: D5 gets 2.0, 0.6 and 2.8. The second value drops by a
  // tenth per tier and is still well above zero at tier 4, which a steeper step or more tiers
  // would have to keep.
  return {1.0f + 0.25f * tier, 1.0f - 0.1f * tier, 0.7f * tier};
}

// The general text, chosen by line alone, so B1 and D1 read the same. The overload that takes a
// tree falls back on it for kinds without a text of their own. Its wording follows the two
// branches of statChange, so a change of balance there may need new words here.
const Names& descriptionOf(std::string_view code) {
  static const Names kHarder{"Hits harder than the tower it grew from.", "Zasahuje silnejšie než veža, z ktorej vzišla.",
                             "Zasahuje silněji než věž, ze které vzešla.",
                             "Бьёт сильнее, чем башня, из которой выросла."};
  static const Names kFarther{"Reaches farther and fires faster than the tower it grew from.",
                              "Dosiahne ďalej a strieľa rýchlejšie než veža, z ktorej vzišla.",
                              "Dosáhne dál a střílí rychleji než věž, ze které vzešla.",
                              "Бьёт дальше и стреляет чаще, чем башня, из которой выросла."};
  return hitsHarder(code) ? kHarder : kFarther;
}

// Tries the most specific text first and the general one last, so the order of the tests is the
// rule: one Barracks node, then the kinds handled here, then specialDescription, then the text of
// the line. A new exception for a single node has to go above the test for its kind. The code is
// not checked against the tree.
const Names& descriptionOf(const EvolutionTree& tree, std::string_view code) {
  // These texts are static because a reference to one of them is returned; an ordinary local would
  // be gone by the time the caller reads it.
  static const Names kMending{"Regains its health between the pushes.", "Medzi nápormi si obnovuje zdravie.",
                              "Mezi nápory si obnovuje zdraví.", "Восстанавливает здоровье между натисками."};
  static const Names kTwin{"A second wall stands behind the first.", "Za prvou stenou stojí druhá.",
                           "Za první zdí stojí druhá.", "За первой стеной стоит вторая."};
  static const Names kFighter{"Holds longer and hits the held enemies harder.",
                              "Vydrží dlhšie a zadržaných nepriateľov bije silnejšie.",
                              "Vydrží déle a zadržené nepřátele bije silněji.",
                              "Держится дольше и сильнее бьёт задержанных врагов."};
  static const Names kHospital{"Heals the blockades around it after every wave.",
                               "Po každej vlne lieči zátarasy okolo seba.", "Po každé vlně léčí zátarasy kolem sebe.",
                               "После каждой волны лечит заграждения вокруг."};
  static const Names kGarrison{"Sends a new squad to the path sooner.", "Skôr pošle na cestu nový oddiel.",
                               "Dříve pošle na cestu nový oddíl.", "Быстрее отправляет на дорогу новый отряд."};
  static const Names kDragging{"Slows the enemies it hits.", "Spomaľuje nepriateľov, ktorých zasiahne.",
                               "Zpomaluje nepřátele, které zasáhne.", "Замедляет врагов, по которым бьёт."};
  static const Names kEndless{"Shakes the ground without a pause.", "Otriasa zemou bez prestávky.",
                              "Otřásá zemí bez přestávky.", "Трясёт землю без перерыва."};
  static const Names kTraining{"Trains every tower that comes within its reach: more damage, rate and range.",
                               "Cvičí každú vežu, ktorá sa dostane do jej dosahu: viac poškodenia, rýchlosti a dosahu.",
                               "Cvičí každou věž, která se dostane do jejího dosahu: víc poškození, rychlosti a dosahu.",
                               "Тренирует каждую башню в своём радиусе: больше урона, скорости и дальности."};
  const std::string_view kind = tree.kind;
  // Must stay ahead of the general Barracks test. B3 grows from A2, so it would otherwise get the
  // garrison text.
  if (kind == "Barracks" && code == "B3") return kTraining;
  const bool firstLine = hitsHarder(code);
  // The texts follow the rows of kQuakes: A1, B1 and B2 slow by 0.3, while A2, B3 and B4 have a
  // duration of 0, which means shaking for good. Changing those rows calls for changing these
  // texts.
  if (kind == "Earthquake") return firstLine ? kDragging : kEndless;
  // The kind is "Blockade" although its template is kBarricade, so compare with the kind. A1 and
  // B1 mend, A2 and B3 are the double walls.
  if (kind == "Blockade") return firstLine ? kMending : kTwin;
  // The two lines share one text, so the code plays no part for this kind.
  if (kind == "Fighter") return kFighter;
  // A1, B1 and B2 read as hospitals. On the other line A2, B4, C7 and C8 read as garrisons, with
  // B3 already answered above.
  if (kind == "Barracks") return firstLine ? kHospital : kGarrison;
  // A null result means there is no special text and leads on to the general one. The text is
  // passed on by reference, so the pointer has to lead to something that outlives this call.
  if (const Names* special = specialDescription(kind, code)) return *special;
  return descriptionOf(code);
}

// Lists the evolved names tree by tree, in the order the nodes are written. The basic templates
// are left out, so a caller that needs them as well has to add them. The vector is built anew on
// each call and belongs to the caller.
std::vector<std::string> evolutionTemplates() {
  std::vector<std::string> names;
  for (const EvolutionTree& t : evolutionTrees()) {
    // The names come from the tree table itself, so a node added there turns up in this list
    // without a change here.
    for (const EvolutionNode& n : t.nodes) names.push_back(evolutionTemplate(t.basicTemplate, n.code));
  }
  return names;
}

}  // namespace content::towers
