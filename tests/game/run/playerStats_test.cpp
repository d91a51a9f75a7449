/*
 * Checks how the run's money turns into display, sound and statistics. Money is a static number
 * that other code changes directly; once per frame the component compares it with savedMoney,
 * treats a rise as a gain and a drop as spending, and then brings the two level. A gain may be
 * halved by debuff 0, shows a fading popup and feeds the save system's total and highest balance.
 * The fixture provides the save system and a debuff component whose number the tests choose, and
 * build adds the display.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/audio/audioSystem.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/savingSystem.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "support/worldFixture.h"

namespace {

using game::playerStats;

// Changes the money in its Update and in a routine of the same frame, as kills and payouts do.
class Payer : public engine::Component {
 public:
  int inUpdate = 0;
  int inRoutine = 0;
  void Update() override {
    // The amounts are single orders, cleared once they are used, so the payer stays idle until the
    // test sets them again.
    if (inUpdate == 0 && inRoutine == 0) return;
    playerStats::money += inUpdate;
    startRoutine(payLater(inRoutine));
    inUpdate = inRoutine = 0;
  }

 private:
  engine::Routine payLater(int amount) {
    // The payment lands among the routines of the following frame. The amount is a copy held by
    // the routine, so clearing inRoutine meanwhile does not affect it.
    co_await engine::nextFrame();
    playerStats::money += amount;
  }
};

class PlayerStatsTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The statics outlive every scene; a stale balance from another test must not leak in.
    playerStats::money = playerStats::savedMoney = playerStats::vandix = -1;
    engine::instantiate("Sound Hub");
    save = engine::GameObject::create("Save")->addComponent<game::savingSystem>();
    deb = engine::GameObject::create("Debuffs")->addComponent<game::debuffs>();
    deb->DEBUGDisableRandom = true;
  }

  // Builds the display and runs the frame in which it starts. A new run sets the money to 200
  // there, while a continued one leaves the statics as they are.
  playerStats* build(bool continuedRun = false) {
    engine::GameObject* canvas = engine::ui::createCanvas("HUD");
    auto* s = canvas->addComponent<playerStats>();
    s->levelForLoading = continuedRun;
    s->moneyText = engine::ui::createText("Money", canvas->transform(), "", 30.0f);
    s->vandixText = engine::ui::createText("Vandix", canvas->transform(), "", 20.0f);
    s->moneyAdd = engine::ui::createRect("Money Add", canvas->transform());
    s->fadingCanvasGroup = s->moneyAdd->addComponent<engine::ui::CanvasGroup>();
    s->moneyAddText = engine::ui::createText("Money Add Text", s->moneyAdd->transform(), "", 30.0f);
    s->moneyAdd->setActive(false);
    stats = s;
    frames(1);
    return s;
  }

  // Writes the debuff component's fields directly instead of the preference, so a change takes
  // effect on the next gain without a rebuild.
  void hardcore(bool on, int debuff) {
    deb->applyDebuff = on;
    deb->selectedDebuff = debuff;
  }
  bool popupShown() const { return stats->moneyAdd->activeSelf(); }
  std::string popup() const { return stats->moneyAddText->text(); }
  int moneySounds() { return engine::audioSystem().count(engine::PlayRecord::Kind::oneShot, "money"); }

  playerStats* stats = nullptr;
  game::savingSystem* save = nullptr;
  game::debuffs* deb = nullptr;
};

}  // namespace

TEST_F(PlayerStatsTest, GainsAreHalvedOnlyUnderDebuffZeroKeepingTheLargerHalf) {
  struct Case {
    bool hardcore;
    int debuff;
    int gain;
    int kept;
  };
  // Half is rounded up: 5 keeps 3, 7 keeps 4 and 1 keeps 1, so a gain never shrinks to nothing.
  // Other numbers, and a run without a debuff, keep the full amount.
  const Case cases[] = {
      {true, 0, 5, 3},     {true, 0, 100, 50}, {true, 0, 1, 1}, {true, 0, 2, 1}, {true, 0, 7, 4},
      {false, 0, 5, 5},    // a plain run also reads debuff number 0
      {true, 3, 5, 5},     {true, 19, 100, 100},
  };
  build();
  for (const Case& c : cases) {
    hardcore(c.hardcore, c.debuff);
    const int before = playerStats::money;
    const int totalBefore = save->totalMoney;
    playerStats::money += c.gain;
    frames(1);
    EXPECT_EQ(playerStats::money, before + c.kept) << c.gain << " under " << c.debuff;
    EXPECT_EQ(playerStats::savedMoney, playerStats::money);
    EXPECT_EQ(popup(), engine::cat("+", c.kept));
    // The statistics count what the player keeps, not what was paid before halving.
    EXPECT_EQ(save->totalMoney, totalBefore + c.kept);
    // The balance only rises through these cases, so the current one is also the highest.
    EXPECT_EQ(save->maxMoney, playerStats::money);
    EXPECT_EQ(stats->moneyText->text(), std::to_string(playerStats::money));
  }
}

// The first frame sees 5; the second sees 7 and the routine's 10 together as 17. Three payments
// thus make two popups and two sounds, and 200 + 22 gives 222.
TEST_F(PlayerStatsTest, GainsWithinOneFrameShowOnePopupWithTheirSum) {
  build();
  auto* payer = engine::GameObject::create("Payer")->addComponent<Payer>();
  frames(1);
  const int sounds = moneySounds();
  payer->inUpdate = 5;
  payer->inRoutine = 10;
  frames(1);  // the payer queues its routine's payment for the next frame's routines
  EXPECT_EQ(popup(), "+5");
  playerStats::money += 7;  // before the frame, and the payer's routine within it
  frames(1);
  EXPECT_EQ(popup(), "+17");
  EXPECT_EQ(moneySounds(), sounds + 2);
  EXPECT_EQ(save->totalMoney, 22);
  EXPECT_EQ(playerStats::money, 222);
}

TEST_F(PlayerStatsTest, SpendingShowsNothingAndTouchesNoStatistic) {
  build();
  const int sounds = moneySounds();
  playerStats::money -= 150;
  frames(1);
  EXPECT_EQ(playerStats::savedMoney, 50);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(moneySounds(), sounds);
  EXPECT_EQ(save->totalMoney, 0);
  EXPECT_EQ(save->maxMoney, 0);
  EXPECT_EQ(stats->moneyText->text(), "50");
  // The next gain counts from the spent balance, not from the old one.
  playerStats::money += 30;
  frames(1);
  EXPECT_EQ(popup(), "+30");
  EXPECT_EQ(save->totalMoney, 30);
  // The highest balance is taken at gains, so it becomes 50 + 30 = 80 and the 200 given at the
  // start does not count.
  EXPECT_EQ(save->maxMoney, 80);
}

TEST_F(PlayerStatsTest, HighestBalanceOnlyRisesAndTheTotalSaturates) {
  build();
  save->maxMoney = 1000;
  // Adding 100 would go past the largest int, which is undefined for signed numbers, so the total
  // has to stop at INT_MAX.
  save->totalMoney = INT_MAX - 5;
  playerStats::money += 100;
  frames(1);
  EXPECT_EQ(save->maxMoney, 1000);
  EXPECT_EQ(save->totalMoney, INT_MAX);
}

TEST_F(PlayerStatsTest, PopupFadesForTwoSecondsAndANewGainShowsItAfresh) {
  build();
  engine::ui::CanvasGroup* group = stats->fadingCanvasGroup;
  playerStats::money += 10;
  frames(1);
  EXPECT_TRUE(popupShown());
  runSeconds(1.0);
  // The fade runs evenly over two seconds, so halfway through the popup is half transparent.
  EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
  playerStats::money += 20;
  frames(1);
  EXPECT_EQ(popup(), "+20");
  EXPECT_GT(group->alpha(), 0.98f);
  // This is 2.5 s after the first gain but 1.5 s after the second. The first hiding would have
  // struck by now, so the popup is still up only if the second gain replaced it.
  runSeconds(1.5);
  EXPECT_TRUE(popupShown()) << "the first gain's hiding was dropped";
  runSeconds(0.5);
  EXPECT_FALSE(popupShown());
  // The alpha is full again once the popup is hidden, so the next one does not start out faded.
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(PlayerStatsTest, NewRunStartsWithTwoHundredAndAContinuedRunKeepsItsBalance) {
  playerStats::money = playerStats::savedMoney = 640;
  build(true);
  EXPECT_EQ(playerStats::money, 640);
  EXPECT_EQ(stats->moneyText->text(), "640");
  // The run save's restore counts neither as a gain nor as spending, even under debuff 0.
  hardcore(true, 0);
  // Restoring sets the balance without leaving a difference to find. A plain assignment would look
  // like a gain of 860, be halved to 430 and show a popup.
  playerStats::restoreMoney(1500);
  frames(1);
  EXPECT_EQ(playerStats::money, 1500);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(save->totalMoney, 0);

  // The save system and the debuff component are gone after this, and the second build must do
  // without them. The 1500 is still in the static, so the 200 shows that a new run overwrites it.
  restartWorld();
  build(false);
  EXPECT_EQ(playerStats::money, 200);
  EXPECT_EQ(playerStats::savedMoney, 200);
  EXPECT_FALSE(popupShown());
}

TEST_F(PlayerStatsTest, StartSeedsTheCurrenciesAndTheDisplayFollowsVandix) {
  engine::Prefs::setInt("vandix", 75);
  engine::Prefs::setInt("hydrolith", 4);
  build();
  EXPECT_EQ(playerStats::vandix, 75);
  // The default of -1 tells a currency that was written as 0 from one that has no entry. The
  // existing 4 hydrolith must not be reset.
  EXPECT_EQ(engine::Prefs::getInt("lunarium", -1), 0);
  EXPECT_EQ(engine::Prefs::getInt("emberstone", -1), 0);
  EXPECT_EQ(engine::Prefs::getInt("hydrolith"), 4);
  EXPECT_EQ(stats->vandixText->text(), "75");
  // Written to the preference and not to the static, so the display has to read the preference
  // anew to show 25.
  engine::Prefs::setInt("vandix", 25);
  frames(1);
  EXPECT_EQ(stats->vandixText->text(), "25");
}

TEST_F(PlayerStatsTest, WithoutSaveSystemOrSoundHubGainsStillShow) {
  engine::destroy(save->gameObject());
  engine::destroy(engine::findObjectByName("Sound Hub(Clone)"));
  // Lets the two removals complete before the display starts, so that it finds neither of them.
  frames(1);
  build();
  playerStats::money += 40;
  frames(1);
  EXPECT_EQ(popup(), "+40");
  EXPECT_EQ(playerStats::money, 240);
}
