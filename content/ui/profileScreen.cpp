// The profile: the XP widget (level, bar, XP toward the next level, the worn frame and badge),
// and the profile screen with its player card and four tabs: the twenty reward columns in a
// horizontal scroll, the frames and the badges for sale or to wear, and the lifetime statistics.
// Laid out for 1280 x 720.
#include "content/ui/profileScreen.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/battle/panels.h"
#include "content/ui/uiStyle.h"
#include "content/ui/walkthroughs.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/levels.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

// Twenty values, one for each reward column, rising from 100 to 4000. addProfile hands them to the
// screen as levelsToXpValues.
const std::vector<int> kLevelsToXp{100,  150,  200,  250,  300,  400,  500,  600,  700,  800,
                                   1000, 1200, 1400, 1600, 1800, 2000, 2500, 3000, 3500, 4000};
// Items are known by index and by letter, so 13 frames run from 'a' to 'm' and 15 badges from 'a'
// to 'o'. itemsPage indexes the price lists below up to these counts, so a new item needs a new
// price entry too.
constexpr int kFrames = 13;
constexpr int kBadges = 15;
// Vandix prices of what is for sale; 0 is not for sale.
const std::vector<int> kFramesCost{1000, 2000, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The position is the item's letter: badge 'e' at index 4 costs 2500, while badge 'd' at index 3
// has no price and shows how it is earned instead.
const std::vector<int> kBadgesCost{500, 1000, 1500, 0, 2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

const Vec4 kTab{0.18f, 0.22f, 0.34f, 0.95f};
const Vec4 kBuy{0.25f, 0.6f, 0.36f, 1.0f};
const Vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
const Vec4 kColumn{0.14f, 0.17f, 0.26f, 0.95f};

// Spreads `count` colours evenly round the colour wheel: three cosines a third of a turn apart,
// each kept within 0.15..0.95. Item 0 comes out reddish, about (0.95, 0.35, 0.35). `count` must
// not be zero, and i == count would repeat the colour of item 0.
Vec4 hue(int i, int count) {
  const float h = static_cast<float>(i) / static_cast<float>(count) * 6.2831853f;
  return {0.55f + 0.4f * std::cos(h), 0.55f + 0.4f * std::cos(h - 2.094f), 0.55f + 0.4f * std::cos(h + 2.094f), 1.0f};
}

// A ring with `i + 3` notches: every frame its own colour and pattern.
ui::SpriteRef frameSprite(int i) {
  auto s = std::make_shared<ui::Sprite>();
  constexpr int kSize = 64;
  s->name = std::string("Frame ") + static_cast<char>('a' + i);
  s->width = kSize;
  s->height = kSize;
  // Every byte starts at zero, so the pixels skipped below, inside and outside the ring, stay
  // fully transparent.
  s->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
  const Vec4 c = hue(i, kFrames);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The middle of a 64-pixel picture lies between pixels 31 and 32, hence 31.5; with 32 the
      // ring would sit off centre.
      const float dx = static_cast<float>(x) - 31.5f;
      const float dy = static_cast<float>(y) - 31.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r < 24.0f || r > 31.5f) continue;
      const float angle = std::atan2(dy, dx);
      // The sine runs through i + 3 whole waves round the circle, so frame 0 gets 3 bright notches
      // and frame 12 gets 15. The factor must stay a whole number, or the pattern would break
      // where atan2 jumps from pi to -pi.
      const bool notch = std::sin(angle * static_cast<float>(i + 3)) > 0.6f;
      const float shade = notch ? 1.0f : 0.75f;
      // Rows follow one another with four bytes to a pixel: x = 2, y = 1 starts at byte (64 + 2) *
      // 4 = 264.
      const auto at = static_cast<std::size_t>((y * kSize + x) * 4);
      // hue() stays at or below 0.95 and shade at or below 1, so the largest product is about 242
      // and the cast to a byte cannot overflow.
      s->rgba[at] = static_cast<std::uint8_t>(c.x * shade * 255.0f);
      s->rgba[at + 1] = static_cast<std::uint8_t>(c.y * shade * 255.0f);
      s->rgba[at + 2] = static_cast<std::uint8_t>(c.z * shade * 255.0f);
      s->rgba[at + 3] = 255;
    }
  }
  return s;
}

// Labels take no raycasts, because many of them lie on top of buttons and would otherwise catch
// the tap meant for the button.
ui::Text* label(const std::string& name, engine::Transform* parent, const std::string& value, float size,
                ui::TextAnchor anchor, Vec4 colour) {
  ui::Text* t = ui::createText(name, parent, value, size, anchor, colour);
  t->setRaycastTarget(false);
  return t;
}

// A label that starts in English and is registered with translate for the other languages.
// `skCzRu` must hold Slovak, Czech and Russian in that order; the list is moved on, so it is empty
// or unspecified afterwards.
ui::Text* localised(const std::string& name, engine::Transform* parent, const std::string& english,
                    std::vector<std::string> skCzRu, float size, ui::TextAnchor anchor, Vec4 colour) {
  ui::Text* t = label(name, parent, english, size, anchor, colour);
  translate(t, std::move(skCzRu));
  return t;
}

// The field order matters: the tables below fill this by position, English first.
struct Words {
  std::string en, sk, cz, ru;
};

// What a reward gives, in the four languages.
Words prize(const game::levelReward& r) {
  // Used by the counted rewards, so an amount of 5 with stars reads "+5 stars". Frames and badges
  // ignore it and show their letter instead.
  const std::string n = engine::cat("+", r.amount, " ");
  const std::string item(1, r.item);
  switch (r.kind) {
    case game::rewardKind::heroKeys: return {n + "hero keys", n + "kľúčov hrdinov", n + "klíčů hrdinů", n + "ключей героев"};
    case game::rewardKind::vandix: return {n + "vandix", n + "vandixov", n + "vandixů", n + "вандиксов"};
    case game::rewardKind::stars: return {n + "stars", n + "hviezd", n + "hvězd", n + "звёзд"};
    case game::rewardKind::dailyRoll:
      return {n + "wheel spins", n + "otočení kolesa", n + "otočení kola", n + "вращений колеса"};
    case game::rewardKind::frame: return {"Frame " + item, "Rámik " + item, "Rámeček " + item, "Рамка " + item};
    case game::rewardKind::badge: return {"Badge " + item, "Odznak " + item, "Odznak " + item, "Значок " + item};
  }
  // Reached only when the kind is none of the cases above; the caller then gets four empty
  // strings.
  return {};
}

// How an item that is not for sale is earned.
Words earnedBy(bool frame, int i) {
  // The order of the tests matters. Frames 'd' and 'e' and badge 'd' also satisfy the level-reward
  // ranges further down, so the free items have to be picked out first. Index 3 is 'd' and gives
  // "Free", frame index 5 is 'f' and gives "Level reward", frame index 9 is 'j' and falls through
  // to "Achievement". Items with a price never get here, since itemsPage asks only when the cost
  // is 0.
  const char letter = static_cast<char>('a' + i);
  if ((frame && (letter == 'd' || letter == 'e')) || (!frame && letter == 'd')) return {"Free", "Zadarmo", "Zdarma", "Бесплатно"};
  if (!frame && letter == 'o') return {"Daily wheel", "Denné koleso", "Denní kolo", "Колесо дня"};
  if ((frame && letter <= 'i') || (!frame && letter <= 'j')) {
    return {"Level reward", "Odmena za úroveň", "Odměna za úroveň", "Награда за уровень"};
  }
  return {"Achievement", "Úspech", "Úspěch", "Достижение"};
}

ui::Image* panelBox(const std::string& name, engine::Transform* parent, Vec4 colour) {
  ui::Image* b = ui::createImage(name, parent, colour);
  b->setCornerRadius(12.0f);
  return b;
}

// --- the widget ----------------------------------------------------------------------------------

ui::Button* widget(game::levels& screen, game::portableLevels& w, engine::Transform* canvas) {
  // The whole widget is one button, and its pictures switch raycasts off so that a tap anywhere on
  // them still opens the profile. Two components share the parts: `w` gets the level and XP
  // displays, `screen` gets the worn frame and badge.
  ui::Button* button = ui::createButton("Profile Button", canvas, "", style::kPanel, style::kText);
  ui::rectOf(button->gameObject())->place({1.0f, 1.0f}, {300.0f, 84.0f}, {-32.0f, -92.0f});
  engine::Transform* root = button->transform();
  // The worn frame around the level, the worn badge beside it.
  ui::Image* levelBack = ui::createImage("Level Image", root, style::kAccent);
  levelBack->setCornerRadius(24.0f);
  levelBack->setRaycastTarget(false);
  ui::rectOf(levelBack->gameObject())->place({0.0f, 0.5f}, {48.0f, 48.0f}, {16.0f, 0.0f});
  w.levelImg = levelBack;
  w.levelText = label("Level Text", levelBack->transform(), "0", 24.0f, ui::TextAnchor::middleCenter, style::kPanel);
  w.levelText->setBold(true);
  ui::rectOf(w.levelText->gameObject())->stretch();
  // Made after the level circle so that it is drawn over it. The circle starts at 16 and is 48
  // wide, the frame starts at 7 and is 66 wide, so both are centred on x = 40; change one and the
  // other must follow.
  ui::Image* frame = ui::createImage("Worn Frame", root, Vec4(1.0f));
  frame->setRaycastTarget(false);
  ui::rectOf(frame->gameObject())->place({0.0f, 0.5f}, {66.0f, 66.0f}, {7.0f, 0.0f});
  screen.frameObj = frame->gameObject();
  screen.frameImage = frame;
  ui::Image* badge = ui::createImage("Worn Badge", root, Vec4(1.0f));
  badge->setCornerRadius(14.0f);
  badge->setRaycastTarget(false);
  ui::rectOf(badge->gameObject())->place({1.0f, 1.0f}, {28.0f, 28.0f}, {-8.0f, -8.0f});
  screen.badgeObj = badge->gameObject();
  screen.badgeImage = badge;
  screen.badgeText = label("Worn Badge Text", root, "", 13.0f, ui::TextAnchor::middleRight, style::kTextDim);
  ui::rectOf(screen.badgeText->gameObject())->place({1.0f, 1.0f}, {140.0f, 20.0f}, {-40.0f, -12.0f});
  // The text is placed against the widget's corner first and only then moved under the badge, so
  // it belongs to the object that the screen holds as badgeObj.
  screen.badgeText->transform()->setParent(badge->transform(), true);
  localised("Level Caption", root, "Level", {"Úroveň", "Úroveň", "Уровень"}, 16.0f, ui::TextAnchor::middleLeft,
            style::kTextDim)
      ->gameObject();
  // The caption is found again by its name, so this string and the one given to localised above
  // must stay the same.
  ui::rectOf(root->find("Level Caption")->gameObject())->place({0.0f, 1.0f}, {120.0f, 24.0f}, {86.0f, -10.0f});
  w.xpSlider = ui::createSlider("XP Bar", root, 0.0f, 100.0f, 0.0f, false, style::kBarFill);
  // The bar only displays progress; a drag must not change its value.
  w.xpSlider->setInteractable(false);
  ui::rectOf(w.xpSlider->gameObject())->place({0.0f, 0.0f}, {196.0f, 12.0f}, {86.0f, 30.0f});
  w.xpText = label("XP Text", root, "0 / 0", 15.0f, ui::TextAnchor::middleLeft, style::kText);
  ui::rectOf(w.xpText->gameObject())->place({0.0f, 0.0f}, {196.0f, 20.0f}, {86.0f, 6.0f});
  return button;
}

// --- the profile screen's pages ------------------------------------------------------------------

void rewardsPage(game::levels& screen, engine::Transform* page) {
  ui::ScrollRect* scroll = ui::createScrollView("Rewards Scroll", page, true, false);
  ui::rectOf(scroll->gameObject())->stretch();
  // The path follows the names the scroll view's own children carry. Columns must go under
  // Content, the part that moves, and not under the scroll view itself.
  GameObject* content = scroll->transform()->find("Viewport")->find("Content")->gameObject();
  // Each column is 140 wide, which leaves a gap of 10 between neighbours.
  constexpr float kPitch = 150.0f;
  // Twenty columns need 150 * 20 + 10 = 3010, which gives the last column the same margin of 10 on
  // the right as the first has on the left.
  ui::rectOf(content)->setSizeDelta({kPitch * game::kLevelCount + 10.0f, 400.0f});
  // Sized up front because the loop fills it out of order: all lowercase rewards come first, then
  // all uppercase ones. Column 0 writes slots 0 and 20, column 1 writes slots 1 and 21.
  screen.rewardsButtons.assign(2 * game::kLevelCount, nullptr);
  // The listeners outlive this function and may outlive the screen, so they hold a Ref and test it
  // before each call.
  engine::Ref<game::levels> ref(&screen);
  for (int i = 0; i < game::kLevelCount; ++i) {
    ui::Image* column = panelBox("Column " + std::to_string(i + 1), content->transform(), kColumn);
    ui::rectOf(column->gameObject())->place({0.0f, 1.0f}, {140.0f, 390.0f}, {10.0f + kPitch * static_cast<float>(i), -5.0f});
    ui::Image* levelMark = panelBox("Level Mark", column->transform(), style::kPanelLight);
    levelMark->setRaycastTarget(false);
    ui::rectOf(levelMark->gameObject())->place({0.5f, 1.0f}, {120.0f, 56.0f}, {0.0f, -8.0f});
    // Appended in level order, so index 0 is the mark of level 1.
    screen.levelImg.push_back(levelMark);
    localised("Level Label", levelMark->transform(), "Level", {"Úroveň", "Úroveň", "Уровень"}, 14.0f,
              ui::TextAnchor::upperCenter, style::kTextDim);
    ui::rectOf(levelMark->transform()->find("Level Label")->gameObject())->stretch({0.0f, 0.0f}, {0.0f, -4.0f});
    ui::Text* number = label("Level Number", levelMark->transform(), std::to_string(i + 1), 24.0f,
                             ui::TextAnchor::lowerCenter, style::kText);
    number->setBold(true);
    ui::rectOf(number->gameObject())->stretch({0.0f, 4.0f}, {0.0f, 0.0f});
    for (int upper = 0; upper < 2; ++upper) {
      // A level has two rewards named by the same letter in both cases: column 3 (i = 2) holds 'c'
      // above and 'C' below it.
      const char letter = static_cast<char>((upper ? 'A' : 'a') + i);
      const int rewardNo = game::rewardNumber(letter);
      ui::Button* b = ui::createButton("Reward " + std::to_string(rewardNo), column->transform(), "", kTab, style::kText);
      // The first button starts 76 down, below the level mark that ends at 64. The second starts
      // at 226 and ends at 366, inside the column's 390.
      ui::rectOf(b->gameObject())->place({0.5f, 1.0f}, {124.0f, 140.0f}, {0.0f, -76.0f - 150.0f * static_cast<float>(upper)});
      const game::levelReward* r = game::rewardOf(letter);
      // The pointer is used without a test, so the reward table must have an entry for each letter
      // this loop makes, 'a' to 't' and 'A' to 'T'.
      const Words w = prize(*r);
      ui::Text* t = label("Prize", b->transform(), w.en, 17.0f, ui::TextAnchor::middleCenter, kGold);
      t->setWrap(true);
      t->setBold(true);
      translate(t, {w.sk, w.cz, w.ru});
      ui::rectOf(t->gameObject())->stretch({6.0f, 6.0f}, {-6.0f, -6.0f});
      screen.rewardsButtons[static_cast<std::size_t>(i + upper * game::kLevelCount)] = b;
      // The letter is copied into the listener as a string, since the loop variable is gone by the
      // time of a tap.
      const std::string reward(1, letter);
      b->onClick.addListener([ref, reward] {
        if (ref) ref->getReward(reward);
      });
    }
  }
}

// Frames or badges: a grid of items, each with its picture and a buy or select button.
void itemsPage(game::levels& screen, engine::Transform* page, bool frames) {
  // One builder serves both pages; the flag picks the count, the prices, the picture and, at the
  // end, which of the screen's button lists grow. `screen.frameSprites` and `screen.badgesText`
  // must be filled before this is called.
  const int count = frames ? kFrames : kBadges;
  const std::vector<int>& costs = frames ? kFramesCost : kBadgesCost;
  engine::Ref<game::levels> ref(&screen);
  for (int i = 0; i < count; ++i) {
    const std::string letter(1, static_cast<char>('a' + i));
    ui::Image* cell = panelBox((frames ? "Frame " : "Badge ") + letter, page, kColumn);
    // i % 8 is the column and i / 8 the row, so item 9 is placed at x = 170, y = -200.
    ui::rectOf(cell->gameObject())->place({0.0f, 1.0f}, {150.0f, 180.0f},
                                          {14.0f + 156.0f * static_cast<float>(i % 8), -10.0f - 190.0f * static_cast<float>(i / 8)});
    // A frame's picture is white so that the sprite's own colours come through unchanged. A badge
    // has no sprite: its colour comes from hue() and its shape from the rounded corners.
    ui::Image* picture = ui::createImage("Picture", cell->transform(), frames ? Vec4(1.0f) : hue(i, count));
    picture->setRaycastTarget(false);
    if (frames) {
      picture->setSprite(screen.frameSprites[static_cast<std::size_t>(i)]);
    } else {
      picture->setCornerRadius(28.0f);
    }
    ui::rectOf(picture->gameObject())->place({0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -10.0f});
    if (!frames) {
      // Each title holds English, Slovak, Czech and Russian at 0 to 3, the order in which
      // addProfile writes them.
      const auto& title = screen.badgesText[static_cast<std::size_t>(i)];
      ui::Text* name = label("Title", cell->transform(), title[0], 15.0f, ui::TextAnchor::middleCenter, style::kText);
      translate(name, {title[1], title[2], title[3]});
      ui::rectOf(name->gameObject())->place({0.5f, 1.0f}, {140.0f, 24.0f}, {0.0f, -80.0f});
    }
    const std::string kind = frames ? "Frame " : "Badge ";
    const int cost = costs[static_cast<std::size_t>(i)];
    ui::Button* buy = ui::createButton("Buy " + kind + letter, cell->transform(), "", cost > 0 ? kBuy : kTab, style::kText);
    ui::rectOf(buy->gameObject())->place({0.5f, 0.0f}, {136.0f, 44.0f}, {0.0f, 10.0f});
    if (cost > 0) {
      ui::Text* price = label("Price", buy->transform(), std::to_string(cost) + " V", 18.0f, ui::TextAnchor::middleCenter, kGold);
      price->setBold(true);
      ui::rectOf(price->gameObject())->stretch();
      // `i` and `frames` are captured by value because both are gone once the page is built; a
      // reference would dangle.
      buy->onClick.addListener([ref, i, frames] {
        if (!ref) return;
        if (frames) {
          ref->buyFrame(i);
        } else {
          ref->buyBadge(i);
        }
      });
    } else {
      // With no price the same button turns into a plain note on how the item is earned, and it is
      // made non-interactable below so that it cannot start a purchase.
      const Words how = earnedBy(frames, i);
      ui::Text* t = localised("How", buy->transform(), how.en, {how.sk, how.cz, how.ru}, 14.0f,
                              ui::TextAnchor::middleCenter, style::kTextDim);
      ui::rectOf(t->gameObject())->stretch();
      buy->setInteractable(false);
    }
    ui::Button* select = labelledButton(("Select " + kind + letter).c_str(), cell->transform(), "Wear", style::kAccent,
                                        style::kPanel, {"Nosiť", "Nosit", "Носить"});
    // The same rectangle as the buy button, so just one of the two should be active at a time.
    // This one starts hidden, and a new cell therefore shows its price or note. Both are appended
    // to the screen's lists in item order, so the index in a list is the item's index.
    ui::rectOf(select->gameObject())->place({0.5f, 0.0f}, {136.0f, 44.0f}, {0.0f, 10.0f});
    select->gameObject()->setActive(false);
    select->onClick.addListener([ref, i, frames] {
      if (!ref) return;
      if (frames) {
        ref->selectFrame(i);
      } else {
        ref->selectBadge(i);
      }
    });
    (frames ? screen.buyFrameButtons : screen.buyBadgeButtons).push_back(buy->gameObject());
    (frames ? screen.selectFrameButtons : screen.selectBadgeButtons).push_back(select->gameObject());
  }
}

void statisticsPage(game::levels& screen, engine::Transform* page) {
  struct Row {
    Words name;
    // A pointer to a member, so that each row of the table can name the field of the screen that
    // will receive its value label.
    ui::Text* game::levels::*text;
  };
  // The order here is the order on the page. A new statistic needs one more entry, with its four
  // names and its field; the loop below does the rest.
  const std::vector<Row> rows{
      {{"Wins", "Víťazstvá", "Vítězství", "Победы"}, &game::levels::winsText},
      {{"Defeats", "Prehry", "Prohry", "Поражения"}, &game::levels::losesText},
      {{"Highest wave", "Najvyššia vlna", "Nejvyšší vlna", "Лучшая волна"}, &game::levels::maxWaveText},
      {{"Average waves per game", "Priemer vĺn na hru", "Průměr vln na hru", "Среднее волн за игру"},
       &game::levels::averageWavesText},
      {{"Most money", "Najviac peňazí", "Nejvíc peněz", "Больше всего денег"}, &game::levels::maxMoneyText},
      {{"Money earned", "Zarobené peniaze", "Vydělané peníze", "Заработано денег"}, &game::levels::totalMoneyText},
      {{"Enemies killed", "Zabití nepriatelia", "Zabití nepřátelé", "Убито врагов"}, &game::levels::enemyKillsText},
      {{"Bosses killed", "Zabití bossovia", "Zabití bossové", "Убито боссов"}, &game::levels::bossKillsText},
      {{"Towers placed", "Postavené veže", "Postavené věže", "Построено башен"}, &game::levels::towersPlacedText},
      {{"Vandix earned", "Získané vandixy", "Získané vandixy", "Получено вандиксов"}, &game::levels::vandixEarnedText},
      {{"Towers sold", "Predané veže", "Prodané věže", "Продано башен"}, &game::levels::towersSoldText},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ui::Image* row = panelBox("Statistic " + rows[i].name.en, page, i % 2 ? kColumn : style::kPanelLight);
    // Rows are 32 high and 35 apart. The eleventh starts 358 down and ends at 390.
    ui::rectOf(row->gameObject())->place({0.5f, 1.0f}, {760.0f, 32.0f}, {0.0f, -8.0f - 35.0f * static_cast<float>(i)});
    ui::Text* name = localised("Label", row->transform(), rows[i].name.en, {rows[i].name.sk, rows[i].name.cz, rows[i].name.ru},
                               18.0f, ui::TextAnchor::middleLeft, style::kTextDim);
    // The name keeps clear of the last 200 units and the value starts at 400, so in a row 760 wide
    // their boxes share the stretch from 400 to 560. Opposite alignment keeps short texts apart; a
    // much longer translation could run into the number.
    ui::rectOf(name->gameObject())->stretch({14.0f, 0.0f}, {-200.0f, 0.0f});
    ui::Text* value = label("Value", row->transform(), "0", 20.0f, ui::TextAnchor::middleRight, style::kText);
    value->setBold(true);
    ui::rectOf(value->gameObject())->stretch({400.0f, 0.0f}, {-14.0f, 0.0f});
    // Stores the label in the field that this row names; until something writes to it, it shows
    // "0".
    screen.*(rows[i].text) = value;
  }
}

}  // namespace

// Builds the widget on the menu's canvas and the hidden profile screen on a canvas of its own,
// then links them: the widget's button switches the screen on and the X switches it off. The data
// lists are filled first because the pages read them while they are built. Returns the transform
// of the small menu bar, not that of the screen.
engine::Transform* addProfile(engine::Transform* menuCanvas) {
  GameObject* canvas = ui::createCanvas("Profile Canvas", style::kPauseOrder);
  // The dark sheet is both the backdrop and the root of the screen. It carries the game::levels
  // component, and switching it on or off shows or hides everything beneath it.
  ui::Image* dim = ui::createImage("Profile Screen", canvas->transform(), Vec4(0.0f, 0.0f, 0.0f, 0.7f));
  ui::rectOf(dim->gameObject())->stretch();
  GameObject* screenObj = dim->gameObject();
  auto* screen = screenObj->addComponent<game::levels>();
  screen->levelsToXpValues = kLevelsToXp;
  screen->framesCost = kFramesCost;
  screen->badgesCost = kBadgesCost;
  // These two loops must run before itemsPage, which indexes frameSprites and badgesText by item.
  for (int i = 0; i < kFrames; ++i) screen->frameSprites.push_back(frameSprite(i));
  for (int i = 0; i < kBadges; ++i) {
    const std::string l(1, static_cast<char>('a' + i));
    screen->badgesColors.push_back(hue(i, kBadges));
    screen->badgesText.push_back({"Badge " + l, "Odznak " + l, "Odznak " + l, "Значок " + l});
  }

  // The widget's component lives on a separate object and not under screenObj, which is switched
  // off at the end of this function.
  GameObject* widgetHolder = GameObject::create("Profile Widget");
  auto* w = widgetHolder->addComponent<game::portableLevels>();
  w->playerScreen = screenObj;
  for (int i = 0; i < game::kLevelCount; ++i) {
    auto sprite = std::make_shared<ui::Sprite>();
    // Only the name is set, counting from "Level 0"; no pixels are drawn into these sprites.
    sprite->name = "Level " + std::to_string(i);
    w->levelSprites.push_back(sprite);
  }
  engine::Ref<GameObject> screenRef(screenObj);
  // The widget is filled in here, which needs both components to exist already. The listener keeps
  // a Ref, so a tap after the screen is destroyed does nothing.
  widget(*screen, *w, menuCanvas)->onClick.addListener([screenRef] {
    if (screenRef) screenRef->setActive(true);
  });
  ui::Image* bar = panelBox("Menu Bar", menuCanvas, style::kPanel);
  bar->setRaycastTarget(false);
  ui::rectOf(bar->gameObject())->place({1.0f, 0.0f}, {16.0f, 64.0f}, {-32.0f, 32.0f});

  ui::Image* panel = panelBox("Profile Panel", dim->transform(), style::kPanel);
  // On the 1280 x 720 layout this leaves a border of 20 on each side.
  ui::rectOf(panel->gameObject())->place({0.5f, 0.5f}, {1240.0f, 680.0f});
  engine::Transform* root = panel->transform();

  // The player card: level, bar and XP toward the next level.
  ui::Image* card = panelBox("Player Card", root, style::kPanelLight);
  ui::rectOf(card->gameObject())->place({0.0f, 1.0f}, {560.0f, 110.0f}, {16.0f, -16.0f});
  localised("Card Level Caption", card->transform(), "Level", {"Úroveň", "Úroveň", "Уровень"}, 20.0f,
            ui::TextAnchor::upperLeft, style::kTextDim);
  ui::rectOf(card->transform()->find("Card Level Caption")->gameObject())->stretch({18.0f, 10.0f}, {-18.0f, -10.0f});
  screen->xpSlider = ui::createSlider("Profile XP Bar", card->transform(), 0.0f, 20.0f, 0.0f, false, style::kBarFill);
  screen->xpSlider->setInteractable(false);
  ui::rectOf(screen->xpSlider->gameObject())->place({0.0f, 0.0f}, {524.0f, 16.0f}, {18.0f, 46.0f});
  screen->xpText = label("Profile XP Text", card->transform(), "0 / 0", 22.0f, ui::TextAnchor::middleLeft, style::kText);
  screen->xpText->setBold(true);
  ui::rectOf(screen->xpText->gameObject())->place({0.0f, 0.0f}, {524.0f, 30.0f}, {18.0f, 10.0f});

  ui::Button* close = ui::createButton("Profile Close Button", root, "X", kTab, style::kText);
  ui::rectOf(close->gameObject())->place({1.0f, 1.0f}, {48.0f, 48.0f}, {-16.0f, -16.0f});
  close->onClick.addListener([screenRef] {
    if (screenRef) screenRef->setActive(false);
  });

  // The pages under the card, one shown at a time.
  struct Tab {
    const char* name;
    Words label;
  };
  const std::array<Tab, 4> tabs{{
      {"Rewards Tab", {"Rewards", "Odmeny", "Odměny", "Награды"}},
      {"Frames Tab", {"Frames", "Rámiky", "Rámečky", "Рамки"}},
      {"Badges Tab", {"Badges", "Odznaky", "Odznaky", "Значки"}},
      {"Statistics Tab", {"Statistics", "Štatistiky", "Statistiky", "Статистика"}},
  }};
  // The tab listeners share one list through the pointer. The first listener is made when the list
  // holds a single page, yet a tap has to reach all four; a copy of the vector taken at that
  // moment would leave the later pages out.
  auto pages = std::make_shared<std::vector<engine::Ref<GameObject>>>();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    GameObject* page = ui::createRect(std::string(tabs[i].name) + " Page", root);
    // The top 200 are kept for the card, which ends at 126, and for the tabs, which run from 138
    // to 188.
    ui::rectOf(page)->stretch({16.0f, 16.0f}, {-16.0f, -200.0f});
    pages->push_back(engine::Ref<GameObject>(page));
    const Words& w = tabs[i].label;
    ui::Button* tab = labelledButton(tabs[i].name, root, w.en.c_str(), kTab, style::kText, {w.sk, w.cz, w.ru});
    ui::rectOf(tab->gameObject())->place({0.0f, 1.0f}, {200.0f, 50.0f}, {16.0f + 210.0f * static_cast<float>(i), -138.0f});
    // Shows the page with this tab's index and hides the others in one pass, so a second tap on
    // the same tab changes nothing.
    tab->onClick.addListener([pages, i] {
      for (std::size_t p = 0; p < pages->size(); ++p) {
        if ((*pages)[p]) (*pages)[p]->setActive(p == i);
      }
    });
  }
  // The page numbers follow the order of `tabs`: 0 rewards, 1 frames, 2 badges, 3 statistics.
  // Reordering the tabs means changing these calls as well.
  rewardsPage(*screen, (*pages)[0]->transform());
  itemsPage(*screen, (*pages)[1]->transform(), true);
  itemsPage(*screen, (*pages)[2]->transform(), false);
  statisticsPage(*screen, (*pages)[3]->transform());
  // Starts at 1 so that the rewards page stays visible as the first one shown.
  for (std::size_t p = 1; p < pages->size(); ++p) (*pages)[p]->setActive(false);
  // Added after the panel and directly under the screen's root, so it comes later among the
  // children and also disappears when the screen is closed.
  addWalkthrough(kLevelingWalkthrough, screenObj->transform(), screenObj->transform());
  // Hidden last, once everything is built and linked; from then on the widget's button brings it
  // up.
  screenObj->setActive(false);
  return bar->transform();
}

}  // namespace content
