// The daily wheel: reading the time service's date, the spin per new date, the weighted pick,
// the spin's turn, its ticks and its prize, and a spin cut short.
#include "game/progression/DailyRoulette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/rectTransform.h"
#include "support/menuScreenFixture.h"

using engine::Prefs;

namespace {

// Cases pair a reply text with the date it should give in UTC, where null means the text must be
// refused as a whole.
TEST(ServerTime, TheDateTimeReadsWithFractionsAndZonesAsAUtcDate) {
  struct Case {
    const char* text;
    const char* date;  // null: unreadable
  };
  // An offset is taken off before the date is cut: 23:30 at -01:00 is 00:30 UTC on the 5th, and
  // 00:30 at +01:00 is 23:30 UTC on the last day of February. February 29 passes in 2024 but not
  // in 2025, which is no leap year. A bare date is enough, while month 13, hour 24 or trailing
  // text makes the reading fail.
  for (const Case& c : {Case{"2025-03-04T23:30:00.1234567", "2025-03-04"}, Case{"2025-03-04T23:30:00Z", "2025-03-04"},
                        Case{"2025-03-04T23:30:00-01:00", "2025-03-05"}, Case{"2025-03-01T00:30:00+01:00", "2025-02-28"},
                        Case{"2024-02-29", "2024-02-29"}, Case{"2025-02-29T10:00:00", nullptr},
                        Case{"2025-13-01T10:00:00", nullptr}, Case{"2025-03-04T24:00:00", nullptr},
                        Case{"2025-03-04T10:00:00 junk", nullptr}, Case{"yesterday", nullptr}, Case{"", nullptr}}) {
    const auto date = game::utcDateOf(c.text);
    if (c.date) {
      ASSERT_TRUE(date) << c.text;
      EXPECT_EQ(*date, c.date) << c.text;
    } else {
      EXPECT_FALSE(date) << c.text;
    }
  }
  EXPECT_EQ(game::utcDateOfSeconds(0), "1970-01-01");
  // One second before the epoch belongs to the previous day, so the day count must round down;
  // division that truncates toward zero would give 1970-01-01.
  EXPECT_EQ(game::utcDateOfSeconds(-1), "1969-12-31");
  // 1748771999 is 20240 whole days plus 35999 seconds, that is 09:59:59 on the expected date.
  EXPECT_EQ(game::utcDateOfSeconds(1748771999), "2025-06-01");
}

TEST(ServerTime, TheReplyIsReadAsJsonElseByItsKey) {
  EXPECT_EQ(game::dateTimeOfReply(R"({"dateTime" : "2025-01-02T03:04:05"})").value_or(""), "2025-01-02T03:04:05");
  // This text is not valid JSON, so the value has to be found by searching for the key. The last
  // two replies do parse, but one lacks the key and the other holds a number instead of a string,
  // and both give nothing.
  EXPECT_EQ(game::dateTimeOfReply(R"(oops {"dateTime":"2025-01-02T03:04:05" oops)").value_or(""), "2025-01-02T03:04:05");
  EXPECT_FALSE(game::dateTimeOfReply(R"({"date":"2025-01-02"})"));
  EXPECT_FALSE(game::dateTimeOfReply(R"({"dateTime":7})"));
}

TEST(WheelPrizes, EachCodePaysItsPrizeAndUnknownCodesNothing) {
  // No fixture resets the store for this plain test, so it clears the prefs before and after
  // itself.
  Prefs::deleteAll();
  // The checks below compare totals over the whole list, so one wrong payout shows up in a sum.
  // Badges are appended without looking for an owned one, which is why the letter ends up there
  // twice.
  for (int code : {0, 3, 4, 7, 8, 10, 11, 11, 12, -1}) game::grantPrize(code);
  EXPECT_EQ(Prefs::getInt("vandix"), 550);
  EXPECT_EQ(Prefs::getInt("xp"), 900);
  EXPECT_EQ(Prefs::getInt("heroKeys"), 6);
  EXPECT_EQ(Prefs::getString("unlockedBadges"), "oo");
  // This balance is 47 below the largest int; the payout must stop at that limit instead of
  // overflowing.
  Prefs::setInt("vandix", 2147483600);
  game::grantPrize(3);
  EXPECT_EQ(Prefs::getInt("vandix"), 2147483647);
  Prefs::deleteAll();
}

// Tests either drive the menu's own wheel through taps, with the time service answered by the fake
// http, or build a bare wheel with chances of their choosing. The helpers for the menu's wheel
// need openMenu() first.
class WheelTest : public testsupport::MenuScreenTest {
 protected:
  // A wheel of its own, with no picture to turn: a spin ends at once.
  game::LuckyRotary* bareWheel(const std::vector<float>& chances) {
    auto* wheel = engine::GameObject::create("Bare Wheel")->addComponent<game::LuckyRotary>();
    for (std::size_t i = 0; i < chances.size(); ++i) {
      game::WheelPiece p;
      // All pieces carry the same Amount, so only position and Chance can tell them apart.
      p.Amount = 99;
      p.Chance = chances[i];
      wheel->wheelPieces.push_back(p);
    }
    // The wheel works out its piece angle and non-zero list from wheelPieces, so the pieces must
    // be in place before this frame runs.
    frames(1);
    return wheel;
  }
  void openWheel() {
    tap("Daily Wheel Button");
    // The frame lets the request's answer arrive and be handled before a test looks at the prefs.
    frames(1);
  }
  void closeWheel() { tap("Daily Wheel Screen Close Button"); }
  game::LuckyRotary& wheel() const { return *game::LuckyRotary::Instance; }
  // Grows with every prize: an experience prize may turn experience into a level.
  static long long wealth() {
    // A level counts a million, so the sum still rises when a level-up uses up experience,
    // provided the level costs less than that.
    return Prefs::getInt("vandix") + Prefs::getInt("heroKeys") + Prefs::getInt("xp") + 1000000LL * Prefs::getInt("xpLevel") +
           static_cast<long long>(Prefs::getString("unlockedBadges").size());
  }
};

TEST_F(WheelTest, EachNewDateGrantsOneSpinAndTheSameDateNone) {
  openMenu();
  struct Step {
    const char* dateTime;
    int spins;
    const char* lastSpun;
  };
  // First opening ever; again the same day; after midnight; an earlier date counts as new.
  for (const Step& s : {Step{"2025-06-01T10:00:00.5", 1, "2025-06-01"}, Step{"2025-06-01T23:59:59", 1, "2025-06-01"},
                        Step{"2025-06-02T00:00:01Z", 2, "2025-06-02"}, Step{"2024-01-01T08:00:00", 3, "2024-01-01"}}) {
    // The reply has to be set before the screen opens, because opening is what sends the request.
    http->next = testsupport::timeReply(s.dateTime);
    openWheel();
    EXPECT_EQ(Prefs::getInt("dailyRoll"), s.spins) << s.dateTime;
    EXPECT_EQ(Prefs::getString("LastSpun"), s.lastSpun) << s.dateTime;
    closeWheel();
  }
  EXPECT_EQ(http->urls.front(), "https://timeapi.io/api/Time/current/zone?timeZone=UTC");
}

TEST_F(WheelTest, AFailedRequestLetsTheComputerClockDecideAndAnUnreadableReplyNothing) {
  // The clock is a static hook shared by the whole program, so it is kept here and put back at the
  // end; otherwise later tests would run on the fixed time.
  const auto computerClock = game::DailyRoulette::utcNow;
  game::DailyRoulette::utcNow = [] { return std::int64_t{1748771999}; };  // 2025-06-01
  openMenu();
  http->next = {false, 0, "", "Could not connect to server"};
  openWheel();
  EXPECT_TRUE(engine::Log::contains("Failed to get server time: Could not connect to server"));
  EXPECT_EQ(Prefs::getString("LastSpun"), "2025-06-01");
  EXPECT_EQ(Prefs::getInt("dailyRoll"), 1);
  closeWheel();
  // This request succeeds with status 200 but carries no dateTime, so it goes down the path for
  // unreadable replies: no new spin is added and none starts.
  http->next = {true, 200, R"({"time":"10:00"})", ""};
  openWheel();
  EXPECT_EQ(Prefs::getInt("dailyRoll"), 1);
  EXPECT_EQ(game::DailyRoulette::Instance->isSpinning, false);
  game::DailyRoulette::utcNow = computerClock;
}

TEST_F(WheelTest, AScreenClosedBeforeTheReplyDropsItAndGrantsAtTheNextOpening) {
  openMenu();
  // With hold set, the request stays open in http->held, so the test can answer it after the
  // screen has gone.
  http->hold = true;
  openWheel();
  closeWheel();
  engine::finish(http->held.front(), testsupport::timeReply("2025-06-01T10:00:00"));
  // Two frames give a late handler the chance to run, so that the zero below means the reply was
  // dropped and not merely still waiting.
  frames(2);
  EXPECT_EQ(Prefs::getInt("dailyRoll"), 0);
  http->hold = false;
  openWheel();
  EXPECT_EQ(Prefs::getInt("dailyRoll"), 1);
}

TEST_F(WheelTest, ASpinTurnsEightSecondsTicksPerPieceAndRestsOnItsPieceAtThePointer) {
  openMenu();
  openWheel();
  ASSERT_EQ(Prefs::getInt("dailyRoll"), 1);
  EXPECT_TRUE(active("Wheel Spin Button"));
  EXPECT_FALSE(active("Come Back Tomorrow"));
  // Taken before the tap, so that the prize paid at the end of the turn is inside the difference.
  const long long before = wealth();
  tap("Wheel Spin Button");
  // The spin is paid for when the button is pressed, not when the wheel comes to rest.
  EXPECT_EQ(Prefs::getInt("dailyRoll"), 0);
  EXPECT_TRUE(active("Wheel Spinning"));
  EXPECT_FALSE(active("Wheel Spin Button"));
  // Small frames, so that no piece slips past the pointer between two of them.
  frames(8 * 960 - 20, 1.0 / 960.0);
  EXPECT_TRUE(wheel().IsSpinning());
  frames(40, 1.0 / 960.0);
  ASSERT_FALSE(wheel().IsSpinning());
  const int i = wheel().pickedIndex();
  const float target = -(wheel().pieceAngle * static_cast<float>(i));
  // Piece i is centred at minus i piece angles. The wheel may rest off centre, but only within the
  // padded half angle, so that the pointer stays clear of the neighbours; 1e-3 allows for float
  // rounding.
  EXPECT_LE(std::abs(wheel().restAngle() - target), wheel().halfPieceAngleWithPaddings + 1e-3f);
  const float z = wheel().wheelCircle->transform()->localEulerAngles().z;
  // The circle's z is the negated rest angle up to whole turns. std::remainder gives the signed
  // distance to the nearest multiple of 360, so 359.99 and 0 count as close.
  EXPECT_NEAR(std::remainder(z + wheel().restAngle(), 360.0f), 0.0f, 0.05f);
  // From the unturned wheel to -(rest + 16 full turns).
  const float turned = std::abs(wheel().restAngle() + 720.0f * 8.0f);
  // Each tick restarts from the frame's angle, so the fast middle of the spin loses a few.
  EXPECT_NEAR(wheel().ticks(), turned / wheel().pieceAngle, 0.05 * turned / wheel().pieceAngle);
  EXPECT_GT(wealth(), before);
  EXPECT_FALSE(game::DailyRoulette::Instance->isSpinning);
  // No spin left: the desktop asks the player to come back.
  EXPECT_TRUE(active("Come Back Tomorrow"));
  EXPECT_FALSE(active("Wheel Spin Button"));
  EXPECT_FALSE(active("Buy Spins Offer"));
}

TEST_F(WheelTest, ASpinCutShortPaysItsPrizeAtOnce) {
  openMenu();
  // Enough spins for both halves of the test, whatever the opening adds.
  Prefs::setInt("dailyRoll", 5);
  openWheel();
  tap("Wheel Spin Button");
  runSeconds(1.0);
  ASSERT_TRUE(wheel().IsSpinning());
  // The piece is chosen when the spin starts, so its index can be read while the wheel is still
  // turning.
  const int piece = wheel().pickedIndex();
  const int code = wheel().wheelPieces[static_cast<std::size_t>(piece)].Amount;
  const long long before = wealth();
  closeWheel();
  EXPECT_FALSE(wheel().IsSpinning());
  EXPECT_FALSE(game::DailyRoulette::Instance->isSpinning);
  EXPECT_GT(wealth(), before) << code;
  // Spin() while the wheel turns spends a spin and changes nothing else.
  openWheel();
  tap("Wheel Spin Button");
  const int turning = wheel().pickedIndex();
  // Read after the tap, which has already taken its own spin, so the drop of one below belongs to
  // the direct call alone.
  const int spins = Prefs::getInt("dailyRoll");
  wheel().Spin();
  EXPECT_EQ(Prefs::getInt("dailyRoll"), spins - 1);
  EXPECT_EQ(wheel().pickedIndex(), turning);
}

TEST_F(WheelTest, PiecesSpanWholeDegreesAndAreWeightedByChance) {
  // 360 / 7 is 51.43 and 360 / 11 is 32.73; the second case shows that the angle is cut to whole
  // degrees and not rounded, which would give 33.
  EXPECT_EQ(bareWheel(std::vector<float>(7, 1.0f))->pieceAngle, 51.0f);
  EXPECT_EQ(bareWheel(std::vector<float>(11, 1.0f))->pieceAngle, 32.0f);
  game::LuckyRotary* w = bareWheel({100.0f, 0.0f, 300.0f});
  EXPECT_EQ(w->nonZeroChancesIndices, (std::vector<int>{0, 2}));
  // Each Spin() takes one from this count, so it is filled for the full loop.
  Prefs::setInt("dailyRoll", 4000);
  int counts[3] = {};
  for (int i = 0; i < 4000; ++i) {
    // With no picture to turn, the spin is over when the call returns, so the loop needs no frames
    // between draws.
    w->Spin();
    ++counts[w->pickedIndex()];
  }
  EXPECT_EQ(counts[1], 0);
  // Weights of 100 and 300 should give about 1000 and 3000 draws, a ratio of 3; the margin absorbs
  // chance.
  EXPECT_NEAR(static_cast<double>(counts[2]) / counts[0], 3.0, 0.35);
  // A draw on a zero piece's boundary lands on it, and the spin replaces it by a non-zero one.
  game::LuckyRotary* zeroFirst = bareWheel({0.0f, 100.0f});
  EXPECT_EQ(zeroFirst->pieceFor(0.0), 0);
  for (int i = 0; i < 50; ++i) {
    zeroFirst->Spin();
    EXPECT_EQ(zeroFirst->pickedIndex(), 1);
  }
  // Cleared so that the message can only come from the wheel built next.
  engine::Log::clear();
  bareWheel({0.0f, 0.0f});
  EXPECT_TRUE(engine::Log::contains("You can't set all pieces chance to zero"));
}

TEST_F(WheelTest, WithoutASpinTheButtonDoesNothing) {
  openMenu();
  // The zero asserted below shows that this date does not count as new for a fresh profile, so
  // opening the screen grants nothing.
  http->next = testsupport::timeReply("2000-10-10T00:00:00");
  openWheel();
  ASSERT_EQ(Prefs::getInt("dailyRoll"), 0);
  // Called directly, so the refusal is tested in the handler itself and does not depend on the
  // button being shown.
  game::DailyRoulette::Instance->spinPressed();
  frames(1);
  EXPECT_FALSE(wheel().IsSpinning());
  EXPECT_FALSE(game::DailyRoulette::Instance->isSpinning);
  EXPECT_EQ(Prefs::getInt("dailyRoll"), 0);
}

}  // namespace
