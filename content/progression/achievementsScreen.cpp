// The achievements screen: twenty tiles in ten rows of two in a vertical scroll view, each with
// its goal line, claim button ("Claim <letter>") and claimed mark. Laid out for 1280 x 720.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/progression/menuScreens.h"
#include "content/progression/screenParts.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/achievementManager.h"
#include "game/ui/localization.h"

namespace content::progression {

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries. An entry's position matters as well as its letter:
// addAchievementsScreen derives the tile's place in the grid, its picture and its slot in the
// manager's lists from the index.
const std::vector<achievementContent>& achievementTiles() {
  // The letters run from a to p and from r to u, without a q, so an index cannot be computed from
  // a letter: 'p' is at 15 and 'r' at 16. Goals are whole numbers to be reached, which is why
  // "more than 18 debuffs" is stored as 19, and the last entry's 19 is the twenty tiles less
  // itself. A goal that is also named in a description has to be changed in all four languages
  // too.
  static const std::vector<achievementContent> kTiles{
      {'a', {"First Victory", "Prvé víťazstvo", "První vítězství", "Первая победа"},
       {"Win a run.", "Vyhrajte hru.", "Vyhrajte hru.", "Выиграйте забег."}, 1, {500, 0, 0, 0, 1, 1}, "none"},
      {'b', {"Hardened", "Zocelený", "Zocelený", "Закалённый"},
       {"Win a run with the hardcore modifier.", "Vyhrajte hru s modifikátorom hardcore.",
        "Vyhrajte hru s modifikátorem hardcore.", "Выиграйте забег с модификатором хардкора."},
       1, {1000, 100, 100, 100, 2, 2}, "badge_unouchable"},
      {'c', {"Price Storm", "Cenová búrka", "Cenová bouře", "Ценовой шторм"},
       {"Win a run with the inflation modifier.", "Vyhrajte hru s modifikátorom inflácie.",
        "Vyhrajte hru s modifikátorem inflace.", "Выиграйте забег с модификатором инфляции."},
       1, {1000, 100, 0, 0, 1, 1}, "none"},
      {'d', {"Two Fronts", "Dva fronty", "Dvě fronty", "Два фронта"},
       {"Win a run on a double-sided map.", "Vyhrajte hru na obojstrannej mape.", "Vyhrajte hru na oboustranné mapě.",
        "Выиграйте забег на двусторонней карте."},
       1, {1000, 0, 100, 0, 1, 1}, "none"},
      {'e', {"All In", "Všetko naraz", "Všechno naráz", "Всё сразу"},
       {"Win a run with all three modifiers on.", "Vyhrajte hru so všetkými tromi modifikátormi.",
        "Vyhrajte hru se všemi třemi modifikátory.", "Выиграйте забег со всеми тремя модификаторами."},
       1, {3000, 300, 300, 300, 3, 5}, "none"},
      {'f', {"Debuff Collector", "Zberateľ oslabení", "Sběratel oslabení", "Коллекционер дебаффов"},
       {"Beat more than 18 debuffs in hardcore runs.", "Porazte v hardcore hrách viac ako 18 oslabení.",
        "Porazte v hardcore hrách více než 18 oslabení.", "Одолейте в хардкорных забегах более 18 дебаффов."},
       19, {2000, 200, 200, 200, 2, 3}, "badge_gambler"},
      {'g', {"Exterminator", "Vyhladzovač", "Vyhlazovač", "Истребитель"},
       {"Defeat 100,000,000 enemies.", "Porazte 100 000 000 nepriateľov.", "Porazte 100 000 000 nepřátel.",
        "Уничтожьте 100 000 000 врагов."},
       100000000, {5000, 500, 500, 500, 5, 10}, "frame_kill"},
      {'h', {"Centurion", "Centurión", "Centurion", "Центурион"},
       {"Win 100 runs.", "Vyhrajte 100 hier.", "Vyhrajte 100 her.", "Выиграйте 100 забегов."},
       100, {3000, 300, 300, 300, 3, 5}, "frame_win"},
      {'i', {"Fortified", "Opevnený", "Opevněný", "Укреплённый"},
       {"Win a run with 20 towers on the map.", "Vyhrajte hru s 20 vežami na mape.", "Vyhrajte hru s 20 věžemi na mapě.",
        "Выиграйте забег с 20 башнями на карте."},
       20, {1500, 150, 150, 150, 1, 2}, "frame_tower"},
      {'j', {"Marathon", "Maratón", "Maraton", "Марафон"},
       {"Average 100 waves a game over more than 9 games.", "Priemerne 100 vĺn na hru vo viac ako 9 hrách.",
        "Průměrně 100 vln na hru ve více než 9 hrách.", "В среднем 100 волн за игру более чем в 9 играх."},
       100, {2500, 250, 250, 250, 2, 3}, "frame_wave"},
      {'k', {"Dang It", "Do kelu", "Sakra", "Чёрт возьми"},
       {"Lose 1,000 runs.", "Prehrajte 1 000 hier.", "Prohrajte 1 000 her.", "Проиграйте 1 000 забегов."},
       1000, {1000, 100, 100, 100, 1, 2}, "badge_dangit"},
      {'l', {"Boss Hunter", "Lovec bossov", "Lovec bossů", "Охотник на боссов"},
       {"Defeat 100 bosses.", "Porazte 100 bossov.", "Porazte 100 bossů.", "Победите 100 боссов."},
       100, {2000, 200, 200, 200, 2, 3}, "none"},
      {'m', {"Yeeter", "Vyhadzovač", "Vyhazovač", "Метатель"},
       {"Sell 1,000 towers.", "Predajte 1 000 veží.", "Prodejte 1 000 věží.", "Продайте 1 000 башен."},
       1000, {1000, 100, 100, 100, 1, 1}, "badge_yeeter"},
      {'n', {"Balance", "Rovnováha", "Rovnováha", "Равновесие"},
       {"Have as many wins as defeats after more than 9 games.", "Majte po viac ako 9 hrách rovnako výhier ako prehier.",
        "Mějte po více než 9 hrách stejně výher jako proher.", "Имейте столько же побед, сколько поражений, после более чем 9 игр."},
       1, {1500, 150, 150, 150, 1, 2}, "none"},
      {'o', {"Hero Collector", "Zberateľ hrdinov", "Sběratel hrdinů", "Коллекционер героев"},
       {"Unlock every hero.", "Odomknite všetkých hrdinov.", "Odemkněte všechny hrdiny.", "Откройте всех героев."},
       9, {3000, 300, 300, 300, 3, 5}, "none"},
      {'p', {"Architect", "Architekt", "Architekt", "Архитектор"},
       {"Unlock every base.", "Odomknite všetky základne.", "Odemkněte všechny základny.", "Откройте все базы."},
       10, {3000, 300, 300, 300, 3, 3}, "none"},
      {'r', {"Fully Enhanced", "Plne vylepšený", "Plně vylepšený", "Полностью улучшен"},
       {"Unlock every enhancement.", "Odomknite všetky vylepšenia.", "Odemkněte všechna vylepšení.", "Откройте все улучшения."},
       40, {4000, 400, 400, 400, 4, 5}, "none"},
      {'s', {"Master Builder", "Majster staviteľ", "Mistr stavitel", "Мастер-строитель"},
       {"Complete every tower's upgrade tree.", "Dokončite strom vylepšení každej veže.",
        "Dokončete strom vylepšení každé věže.", "Завершите дерево улучшений каждой башни."},
       22, {4000, 400, 400, 400, 4, 5}, "none"},
      {'t', {"Planet Conqueror", "Dobyvateľ planéty", "Dobyvatel planety", "Покоритель планеты"},
       {"Complete every level point of a planet.", "Dokončite všetky body úrovní jednej planéty.",
        "Dokončete všechny body úrovní jedné planety.", "Пройдите все точки уровней одной планеты."},
       1, {3000, 300, 300, 300, 3, 5}, "none"},
      {'u', {"Legend", "Legenda", "Legenda", "Легенда"},
       {"Earn every other achievement.", "Získajte všetky ostatné úspechy.", "Získejte všechny ostatní úspěchy.",
        "Получите все остальные достижения."},
       19, {10000, 1000, 1000, 1000, 10, 20}, "none"},
  };
  return kTiles;
}

// Pairs each achievement letter with its id at the game service; 'a' becomes
// "bastion_achievement_a". The letters come from game::kAchievementLetters and not from
// achievementTiles(), so a new achievement has to be added to both lists. The lambda runs once, on
// the first call, and later calls return the same vector.
const std::vector<std::pair<char, std::string>>& gameServiceIds() {
  static const std::vector<std::pair<char, std::string>> kIds = [] {
    std::vector<std::pair<char, std::string>> ids;
    // The prefix is made a std::string first so that + appends the character; adding a char to a
    // bare literal would move the pointer instead.
    for (char c : game::kAchievementLetters) ids.emplace_back(c, std::string("bastion_achievement_") + c);
    return ids;
  }();
  return kIds;
}

namespace {

namespace ui = engine::ui;
using engine::Vec4;

// A medal in the tile's own colour with its number of rays.
ui::SpriteRef medalPicture(int index) {
  // The picture is computed pixel by pixel: the index picks the hue and the number of rays, then
  // each pixel centre is tested against a wavy outline given in polar form.
  constexpr int kSize = 48;
  auto s = std::make_shared<ui::Sprite>();
  s->name = "achievement picture " + std::to_string(index);
  s->width = s->height = kSize;
  // Zero in all four channels makes the whole square transparent, so the loop only has to write
  // the pixels inside the medal.
  s->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
  // The twenty tiles share one full turn of hue, 18 degrees apart. The 20 is written out here, so
  // with more tiles the colours would begin to repeat from index 20 on.
  const float hue = static_cast<float>(index) / 20.0f * 6.2831853f;
  // Three cosines a third of a turn apart (2.094 radians) give red, green and blue. Each stays
  // between 0.25 and 0.95, so the conversion to bytes below cannot overflow. Index 0 gives about
  // 0.95, 0.43, 0.43, a light red.
  const Vec4 c{0.6f + 0.35f * std::cos(hue), 0.6f + 0.35f * std::cos(hue - 2.094f), 0.6f + 0.35f * std::cos(hue + 2.094f), 1.0f};
  // Gives 3 to 8 rays, repeating after six tiles: index 7 has 4 rays. Tiles 0 and 6 both have 3
  // and differ by hue alone.
  const int rays = 3 + index % 6;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The half moves the sample to the pixel's centre, and u and v run from just above -0.5 to
      // just below 0.5. As the size is even, no sample falls exactly on the middle, where atan2
      // would have no real angle to give.
      const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
      const float r = std::sqrt(u * u + v * v);
      // The outline swings between 0.26 and 0.46 from the centre, one swing per ray. The upper end
      // stays below 0.5, so no ray is cut off by the picture's border.
      const float edge = 0.36f + 0.1f * std::cos(static_cast<float>(rays) * std::atan2(v, u));
      if (r > edge) continue;
      // A full-bright disc inside a darker rim. Its radius of 0.2 is below the outline's smallest
      // 0.26, so the disc stays whole between the rays.
      const float shade = r < 0.2f ? 1.0f : 0.75f;
      // Offset of the pixel's first byte, at four bytes per pixel and row after row: x = 2, y = 1
      // gives (48 + 2) * 4 = 200.
      const auto at = static_cast<std::size_t>((y * kSize + x) * 4);
      s->rgba[at] = static_cast<std::uint8_t>(c.x * shade * 255.0f);
      s->rgba[at + 1] = static_cast<std::uint8_t>(c.y * shade * 255.0f);
      s->rgba[at + 2] = static_cast<std::uint8_t>(c.z * shade * 255.0f);
      s->rgba[at + 3] = 255;
    }
  }
  return s;
}

}  // namespace

// Builds the screen in one pass over achievementTiles(): each entry gets a cell with its widgets,
// which are handed to an achievementTile component, while texts, pictures and goals go into the
// manager's lists. The manager is set to work once, after the last tile.
engine::GameObject* addAchievementsScreen() {
  const menuScreen s = addMenuScreen("Achievements Screen", {"Achievements", "Úspechy", "Úspěchy", "Достижения"});
  auto* manager = s.screen->addComponent<game::achievementManager>();
  manager->gameServiceIds = gameServiceIds();

  ui::ScrollRect* scroll = ui::createScrollView("Achievements Scroll", s.panel->transform(), false, true);
  ui::rectOf(scroll->gameObject())->stretch({24.0f, 24.0f}, {-24.0f, -80.0f});
  ui::RectTransform* content = scroll->content();
  constexpr float kTileW = 580.0f, kTileH = 120.0f, kGap = 12.0f;
  // Sized for ten rows of two: 1172 wide and 1320 high, the last gap included. The 10 does not
  // follow tiles.size(), so a twenty-first tile would lie below the content's edge until it is
  // raised.
  content->setSizeDelta({2.0f * kTileW + kGap, 10.0f * (kTileH + kGap)});

  const auto& tiles = achievementTiles();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const achievementContent& a = tiles[i];
    const std::string letter(1, a.letter);
    ui::Image* cell = box("Achievement " + letter, content->transform(), style::kPanelLight);
    // Integer division gives the row and the remainder the column, filling from left to right.
    // Index 5 is column 1, row 2, so its offset is 592 across and -264, downwards from the top
    // left corner.
    ui::rectOf(cell->gameObject())->place({0.0f, 1.0f}, {kTileW, kTileH},
                                          {(kTileW + kGap) * static_cast<float>(i % 2), -(kTileH + kGap) * static_cast<float>(i / 2)});
    auto* tile = cell->gameObject()->addComponent<game::achievementTile>();
    tile->id = letter;
    // No sprite is given here; the medal for this index is put into manager->iconSprites further
    // down.
    tile->icon = picture("Icon", cell->transform(), nullptr);
    ui::rectOf(tile->icon->gameObject())->place({0.0f, 0.5f}, {84.0f, 84.0f}, {16.0f, 0.0f});
    tile->title = plainText("Title", cell->transform(), "", 22.0f, ui::TextAnchor::middleLeft, style::kAccent);
    tile->title->setBold(true);
    // The texts start at 112, 12 to the right of the icon, which covers 16 to 100. They are 300
    // wide and end at 412, just before the goal and the button, which begin at 580 - 14 - 150 =
    // 416. Widening either side makes them overlap.
    ui::rectOf(tile->title->gameObject())->place({0.0f, 1.0f}, {300.0f, 34.0f}, {112.0f, -10.0f});
    tile->localizationScriptTitle = tile->title->gameObject()->addComponent<game::localization>();
    tile->description = plainText("Description", cell->transform(), "", 16.0f, ui::TextAnchor::upperLeft, style::kText);
    tile->description->setWrap(true);
    ui::rectOf(tile->description->gameObject())->place({0.0f, 1.0f}, {300.0f, 64.0f}, {112.0f, -46.0f});
    tile->localizationScriptDescription = tile->description->gameObject()->addComponent<game::localization>();
    tile->neededAmount = plainText("Goal", cell->transform(), "", 20.0f, ui::TextAnchor::middleCenter, style::kTextDim);
    // The goal, the claim button and the claimed mark are placed at this same spot on the right
    // edge, so they are readable only if one shows at a time. The tile is given all three objects
    // for that.
    ui::rectOf(tile->neededAmount->gameObject())->place({1.0f, 0.5f}, {150.0f, 44.0f}, {-14.0f, 0.0f});
    tile->neededAmountObj = tile->neededAmount->gameObject();
    ui::Button* claim = wordsButton("Claim " + letter, cell->transform(), {"Claim", "Získať", "Získat", "Забрать"},
                                    style::kBuy, style::kText, 20.0f);
    ui::rectOf(claim->gameObject())->place({1.0f, 0.5f}, {150.0f, 52.0f}, {-14.0f, 0.0f});
    // The listener holds a Ref instead of the raw pointer and tests it at every click, so a click
    // does nothing when the Ref no longer leads to a tile.
    engine::Ref<game::achievementTile> ref(tile);
    claim->onClick.addListener([ref] {
      if (ref) ref->claim();
    });
    tile->claimBtnObj = claim->gameObject();
    ui::Text* claimed = wordsText("Claimed", cell->transform(), {"Claimed", "Získané", "Získáno", "Получено"}, 20.0f,
                                  ui::TextAnchor::middleCenter, style::kGold);
    claimed->setBold(true);
    ui::rectOf(claimed->gameObject())->place({1.0f, 0.5f}, {150.0f, 44.0f}, {-14.0f, 0.0f});
    tile->claimedObj = claimed->gameObject();
    // Copied one by one because the names differ between table and tile: lunarium goes to
    // lunariums, emberstone to embers, hydrolith to hydros.
    tile->vandix = a.rewards.vandix;
    tile->lunariums = a.rewards.lunarium;
    tile->embers = a.rewards.emberstone;
    tile->hydros = a.rewards.hydrolith;
    tile->stars = a.rewards.stars;
    tile->keys = a.rewards.keys;
    tile->specialReward = a.specialReward;
    // The manager's lists run in parallel: entry i of each belongs to tile i. Every pass therefore
    // has to push exactly one value to each list; leaving one out for a tile would shift that list
    // for all tiles after it.
    manager->tiles.push_back(tile);
    manager->iconSprites.push_back(medalPicture(static_cast<int>(i)));
    manager->titlesEn.push_back(a.title.en);
    manager->titlesSk.push_back(a.title.sk);
    manager->titlesCz.push_back(a.title.cz);
    manager->titlesRu.push_back(a.title.ru);
    manager->descriptionsEn.push_back(a.description.en);
    manager->descriptionsSk.push_back(a.description.sk);
    manager->descriptionsCz.push_back(a.description.cz);
    manager->descriptionsRu.push_back(a.description.ru);
    manager->neededAmounts.push_back(a.goal);
  }
  // Has to come after the loop, since the lists are complete only then.
  manager->setupTiles();
  return s.screen;
}

}  // namespace content::progression
