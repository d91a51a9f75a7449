// The tower card draw: which waves deal, the start draw, distinct towers per draw, the price a
// card shows, the pick, the one reroll of a run and the normal speed while a draw is open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/roguelike/card.h"
#include "game/roguelike/rogueManager.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/evolutions.h"
#include "support/worldFixture.h"

namespace {

using game::card;
using game::rogueManager;

// The position in this list is a tower's index throughout the file: kSellCosts, placeableOn and
// the lists of every card follow the same order, so a change here has to be made there too.
const char* const kNames[] = {"soldier", "cannon", "laser", "trench", "flame"};
// Covers the three fixed prices (10, 15 and 0) and two plain doublings (40 and 25), so a draw can
// meet either kind.
constexpr int kSellCosts[] = {10, 15, 0, 40, 25};

engine::GameObject* cardTower(int i) {
  engine::GameObject* root = engine::GameObject::create(std::string("Card Tower ") + kNames[i]);
  root->addComponent<game::TowerBehaviour>()->placeableOn = i;
  auto* data = root->addComponent<game::evolutions>();
  data->sellCost = kSellCosts[i];
  // The first header is the name with "en " in front, so a test can tell the translated header
  // from the bare tower name.
  data->header = {std::string("en ") + kNames[i], "sk", "cz", "ru"};
  data->Description = {"about", "o", "o", "о"};
  return root;
}
// The registered names must equal the strings makeCards puts into towerObjects; that text is the
// only link between a card and its tower.
const engine::TemplateRegistration kT0("Card Tower soldier", [] { return cardTower(0); });
const engine::TemplateRegistration kT1("Card Tower cannon", [] { return cardTower(1); });
const engine::TemplateRegistration kT2("Card Tower laser", [] { return cardTower(2); });
const engine::TemplateRegistration kT3("Card Tower trench", [] { return cardTower(3); });
const engine::TemplateRegistration kT4("Card Tower flame", [] { return cardTower(4); });

TEST(rogueManager, TheWavesThatDealCards) {
  struct Case {
    int wave;
    bool tutorialDone, deals;
  };
  // The rows sit where the rule changes. Wave 2 deals only with the tutorial done, 15 deals but 25
  // does not, and from 80 on every second ten is left out: 80, 100, 120 and 140 deal, 90 and 110
  // do not.
  const Case cases[] = {
      {2, true, true},   {2, false, false}, {3, true, false},   {5, false, true},    {10, true, true},
      {15, true, true},  {25, true, false}, {80, true, true},   {90, true, false},   {100, true, true},
      {110, true, false}, {120, true, true}, {140, true, true}, {1000, true, true},
  };
  for (const Case& c : cases) EXPECT_EQ(rogueManager::isCardWave(c.wave, c.tutorialDone), c.deals) << c.wave;
}

TEST(rogueManager, ACardShowsTwiceTheSellValueWithThreeFixedExceptions) {
  struct Case {
    int sellCost;
    const char* shown;
  };
  // Plain doubling would give 20, 30 and 0 for the first three rows, which show 25, 50 and 100
  // instead; 40 and 25 are simply doubled to 80 and 50.
  const Case cases[] = {{10, "25"}, {15, "50"}, {0, "100"}, {40, "80"}, {25, "50"}};
  for (const Case& c : cases) EXPECT_EQ(game::cardPriceText(c.sellCost), c.shown) << c.sellCost;
}

// Builds a manager with two separate sets of cards, one for wave draws and one for the start draw,
// each on its own screen. Draws run on timers, so the tests let time pass before they read the
// cards.
class CardDrawTest : public testsupport::WorldTest {
 protected:
  void build(const char* enhancements = "", int waveCards = 3, int startCards = 3) {
    // Stored before the manager exists, because its start decides on the run's reroll.
    engine::Prefs::setString("enhancements", enhancements);
    engine::GameObject* root = engine::GameObject::create("Cards");
    manager = root->addComponent<rogueManager>();
    manager->isSampleScene = true;
    engine::GameObject* canvas = engine::ui::createCanvas("Card UI");
    manager->cardsScreen = engine::ui::createRect("Cards Screen", canvas->transform());
    manager->startCardsScreen = engine::ui::createRect("Start Cards Screen", canvas->transform());
    manager->rerollButton = engine::ui::createRect("Reroll", canvas->transform());
    manager->rerollButton2 = engine::ui::createRect("Reroll Start", canvas->transform());
    // All start hidden, so one that is active later was shown by a draw.
    for (auto* hidden : {manager->cardsScreen, manager->startCardsScreen, manager->rerollButton,
                         manager->rerollButton2}) {
      hidden->setActive(false);
    }
    waves = makeCards(manager->cardsScreen, waveCards, "Card");
    starts = makeCards(manager->startCardsScreen, startCards, "Start Card");
    for (card* c : waves) manager->cards.push_back(c->gameObject());
    for (card* c : starts) manager->startCards.push_back(c->gameObject());
    // The first frame runs the start code, so the card lists have to be filled by now.
    frames(1);
  }
  std::vector<card*> makeCards(engine::GameObject* screen, int count, const char* name) {
    std::vector<card*> out;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = engine::ui::createRect(std::string(name) + " " + std::to_string(i), screen->transform());
      auto* c = go->addComponent<card>();
      // The three lists are read by one shared index: entry t is the name, icon and template of
      // the same tower.
      for (int t = 0; t < 5; ++t) {
        c->towerTypes.push_back(kNames[t]);
        c->towerIcons.emplace_back(1.0f);
        c->towerObjects.push_back(std::string("Card Tower ") + kNames[t]);
      }
      c->bgText = engine::ui::createText("Name", go->transform(), "", 20.0f);
      c->priceText = engine::ui::createText("Price", go->transform(), "", 20.0f);
      c->header = engine::ui::createText("Header", go->transform(), "", 20.0f);
      c->placeableText = engine::ui::createText("Terrain", go->transform(), "", 20.0f);
      c->placeableTexts[0] = {"Plains", "Roviny", "Planiny", "Равнины"};
      c->placeableTexts[3] = {"Lowlands", "Nižiny", "Nížiny", "Низины"};
      c->buttons = engine::ui::createRect("Buttons", go->transform());
      c->cardScreen = screen;
      go->setActive(false);
      out.push_back(c);
    }
    // A second pass, since the cards made first could not yet point to later ones. Each card gets
    // all the others and never itself; that is how it can avoid a tower already shown beside it.
    for (card* c : out) {
      for (card* other : out) {
        if (other != c) c->otherCards.push_back(other);
      }
    }
    return out;
  }
  // Plays a whole pick: focus comes first because select ignores a card without it, and the two
  // seconds at the end let the timed hiding finish before anything is checked.
  void pick(card* c) {
    c->focusCard(true);
    c->select();
    manager->hideCards();
    runSeconds(2.0);
  }

  // Not owned: the objects belong to the world. After restartWorld these pointers are stale until
  // build() fills them again.
  rogueManager* manager = nullptr;
  std::vector<card*> waves, starts;
};

TEST_F(CardDrawTest, TheCardsOfOneDrawNeverShowTheSameTower) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    restartWorld();
    // Seeded before build, so a failing draw can be repeated from the seed in the message. Twenty
    // seeds are used because a single draw could be distinct by luck.
    engine::Random::seed(seed);
    // Five cards for five towers is the tightest case: each tower has to appear exactly once, and
    // one repeat brings the set down to four.
    build("", 5, 3);
    manager->drawCards(false);
    runSeconds(1.2);
    std::set<std::string> shown;
    for (card* c : waves) shown.insert(c->shownTower());
    EXPECT_EQ(shown.size(), 5u) << "seed " << seed;
    EXPECT_EQ(manager->drawedTowers.size(), 5u);
  }
}

TEST_F(CardDrawTest, CardsReadTheirTemplatesWithoutMakingTowers) {
  build();
  manager->drawCards(true);
  runSeconds(1.0);
  // A card that created a real tower to read its price or header would leave a TowerBehaviour in
  // the world.
  EXPECT_TRUE(w().findObjectsOfType<game::TowerBehaviour>(true).empty());
  for (card* c : starts) {
    const std::string name = c->shownTower();
    // Turns the shown name back into its index to find the sell cost. This relies on shownTower
    // giving the bare name from kNames, not the template name or the header.
    int i = 0;
    while (kNames[i] != name) ++i;
    EXPECT_EQ(c->priceText->text(), game::cardPriceText(kSellCosts[i])) << name;
  }
  starts[0]->focusCard(true);
  EXPECT_EQ(starts[0]->header->text(), "en " + starts[0]->shownTower());
}

TEST_F(CardDrawTest, APickUnlocksItsTowerRestoresTheSpeedAndLeavesLaterDraws) {
  build();
  // Any value but 1 will do: it lets the speed during the draw be told from the speed given back
  // after the pick.
  engine::Time::setTimeScale(3.0f);
  manager->drawCards(true);
  frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "a draw is played at normal speed";
  runSeconds(1.0);
  EXPECT_TRUE(manager->startCardsScreen->activeSelf());
  starts[1]->select();
  EXPECT_TRUE(manager->unlockedTowers.empty()) << "only a focused card can be picked";
  // Read before the pick, while the card still shows its tower.
  const std::string first = starts[1]->shownTower();
  pick(starts[1]);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
  ASSERT_EQ(manager->unlockedTowers, std::vector<std::string>{first});
  EXPECT_FALSE(manager->startCardsScreen->activeSelf());
  EXPECT_FALSE(starts[0]->gameObject()->activeSelf()) << "the cards go once hidden";
  // The list of drawn towers belongs to one draw only. Left filled, it would keep its towers out
  // of the next draw although they were not picked.
  EXPECT_TRUE(manager->drawedTowers.empty());

  // One tower is unlocked by now, so these four draws have 4, 3, 2 and 1 left to offer. The last
  // two cannot fill three cards.
  for (int draw = 0; draw < 4; ++draw) {
    manager->drawCards(false);
    runSeconds(1.0);
    for (card* c : waves) {
      const std::string shown = c->shownTower();
      for (const std::string& unlocked : manager->unlockedTowers) EXPECT_NE(shown, unlocked) << "draw " << draw;
    }
    // A negative cardTower means the card got no tower and cannot be picked. The count of five
    // below still requires that the first card had one in all four draws.
    if (waves[0]->cardTower >= 0) pick(waves[0]);
  }
  EXPECT_EQ(manager->unlockedTowers.size(), 5u);
  // Nothing left to offer: the draw closes at once instead of holding the run at normal speed.
  engine::Time::setTimeScale(2.0f);
  manager->drawCards(false);
  runSeconds(1.0);
  EXPECT_FALSE(manager->isOpen());
  EXPECT_FALSE(manager->cardsScreen->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(CardDrawTest, ADrawOpenedOverAnotherReplacesItAndThePickHidesEveryCard) {
  struct Case {
    const char* what;
    bool firstStart;
    double secondAfter;
    // The speed the player chose while the first draw was open (0: none), and the one the pick
    // comes back to.
    float chosen, restored;
  };
  // The start draw left open while waves are started with the key, a wave draw left open into
  // the next one, and a draw that comes while the first is still being dealt.
  const Case cases[] = {{"start draw, then wave draw", true, 1.0, 0.0f, 3.0f},
                        {"two wave draws", false, 1.0, 0.0f, 3.0f},
                        {"a wave draw while the start draw deals", true, 0.3, 0.0f, 3.0f},
                        {"sped up under the start draw", true, 1.0, 5.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartWorld();
    build();
    engine::Time::setTimeScale(3.0f);
    manager->drawCards(c.firstStart);
    // Set after the draw has opened, as a player would do. The pick must then return to 5, not to
    // the 3 from before the draw.
    if (c.chosen > 0.0f) engine::Time::setTimeScale(c.chosen);
    runSeconds(c.secondAfter);
    // The world may be at speed 1 when this draw opens over the first. If it took that as the
    // speed to restore, the pick would leave the run at 1 instead of 3.
    manager->drawCards(false);
    runSeconds(1.0);
    EXPECT_TRUE(manager->isOpen());
    EXPECT_TRUE(manager->cardsScreen->activeSelf());
    // Only a start draw has a screen of its own to leave; two wave draws share cardsScreen, which
    // must stay open.
    if (c.firstStart) {
      EXPECT_FALSE(manager->startCardsScreen->activeSelf()) << "the replaced draw leaves the screen";
      for (card* s : starts) EXPECT_FALSE(s->gameObject()->activeSelf());
    }
    std::set<std::string> shown;
    for (card* w : waves) shown.insert(w->shownTower());
    EXPECT_EQ(shown.size(), waves.size()) << "the new draw takes positions afresh";
    // One pick has to close both draws: a single tower is unlocked, and no card of either set
    // stays visible.
    pick(waves[2]);
    EXPECT_FALSE(manager->isOpen());
    EXPECT_EQ(manager->unlockedTowers.size(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.restored);
    EXPECT_FALSE(manager->cardsScreen->activeSelf());
    EXPECT_FALSE(manager->startCardsScreen->activeSelf());
    for (const auto* list : {&waves, &starts}) {
      for (card* k : *list) EXPECT_FALSE(k->gameObject()->activeSelf()) << k->gameObject()->name();
    }
  }
}

TEST_F(CardDrawTest, TheStartDrawDealsNothingOnceTowersAreUnlocked) {
  build();
  manager->unlockedTowers = {"soldier"};
  engine::Time::setTimeScale(2.0f);
  manager->drawCards(true);
  runSeconds(1.0);
  EXPECT_FALSE(manager->startCardsScreen->activeSelf());
  for (card* c : starts) EXPECT_FALSE(c->gameObject()->activeSelf());
  // The speed ends at 1, not at the 2 set before the call. An empty wave draw differs: it gives
  // the earlier speed back.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CardDrawTest, OneRerollPerRunReplacingOnlyTheRerolledCard) {
  build("/B5");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Prefs::getInt("rerolled", -1), 0) << "a new run has its reroll";
  manager->drawCards(true);
  runSeconds(1.0);
  EXPECT_TRUE(manager->rerollButton2->activeSelf());
  EXPECT_FALSE(manager->rerollButton->activeSelf());
  const std::string before0 = starts[0]->shownTower();
  const std::string before1 = starts[1]->shownTower();
  const std::string before2 = starts[2]->shownTower();
  // Focus decides which card is replaced; the other two must keep their towers.
  starts[1]->focusCard(true);
  manager->rerollFocused();
  EXPECT_EQ(starts[0]->shownTower(), before0);
  EXPECT_EQ(starts[2]->shownTower(), before2);
  // Three of the five towers are on show, so two remain for the new card. It may repeat neither
  // its own former tower nor one of its neighbours'.
  EXPECT_NE(starts[1]->shownTower(), before1);
  EXPECT_NE(starts[1]->shownTower(), before0);
  EXPECT_NE(starts[1]->shownTower(), before2);
  EXPECT_EQ(engine::Prefs::getInt("rerolled"), 1);
  EXPECT_FALSE(manager->rerollButton2->activeSelf()) << "the button goes with the reroll used";
  pick(starts[1]);
  // Wave draws use the other button, yet the reroll spent in the start draw counts for them as
  // well.
  manager->drawCards(false);
  runSeconds(1.0);
  EXPECT_FALSE(manager->rerollButton->activeSelf()) << "a later draw of the run offers none";

  // Without the enhancement no draw offers one.
  restartWorld();
  build("");
  manager->drawCards(true);
  runSeconds(1.0);
  EXPECT_FALSE(manager->rerollButton2->activeSelf());
}

}  // namespace
