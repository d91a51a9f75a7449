// The achievements screen: earning letters, the all-achievements letter at the menu's start,
// claiming rewards and the phone's game-service reports.
#include "game/progression/achievementManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/platform/gameService.h"
#include "game/progression/achievementsReady.h"
#include "support/menuScreenFixture.h"

using engine::Prefs;

namespace {

class AchievementsTest : public testsupport::MenuScreenTest {};

TEST_F(AchievementsTest, ALetterAppendedTwiceInOneFrameOccursOnce) {
  // Both entry points add to the same prefs string, so the second call has to see the letter
  // written by the first, even with no frame between them.
  game::markAchievementReady("a");
  game::achievementManager::giveAchievement("a");
  EXPECT_EQ(Prefs::getString("achievements_ready"), "a");
}

TEST_F(AchievementsTest, TheTwentiethLetterComesAtTheNextMenuStartAndNotBefore) {
  // Seventeen letters, a to p and r; q is not in use. With s and t that makes nineteen, which
  // leaves only u, the letter for having all the others. Marking the last ordinary letter does not
  // add u; the menu's start does.
  Prefs::setString("achievements_ready", "abcdefghijklmnopr");
  game::markAchievementReady("s");
  game::markAchievementReady("t");
  EXPECT_EQ(Prefs::getString("achievements_ready").find('u'), std::string::npos);
  openMenu();
  EXPECT_EQ(Prefs::getString("achievements_ready"), "abcdefghijklmnoprstu");
  // The screen showed itself for its start and hides after 0.1 s.
  runSeconds(0.2);
  EXPECT_FALSE(active("Achievements Screen"));
  tap("Achievements Button");
  EXPECT_TRUE(active("Claim u"));
  EXPECT_FALSE(active("Claim q"));
}

TEST_F(AchievementsTest, ANewProfileSeedsBothStringsAndShowsEveryGoal) {
  openMenu();
  runSeconds(0.2);
  tap("Achievements Button");
  // hasKey tells a stored empty string from a missing one, so these lines check that the menu
  // really wrote both entries.
  EXPECT_TRUE(Prefs::hasKey("achievements"));
  EXPECT_TRUE(Prefs::hasKey("achievements_ready"));
  for (char c : game::kAchievementLetters) {
    const std::string letter(1, c);
    EXPECT_FALSE(active("Claim " + letter)) << c;
  }
  EXPECT_EQ(text("Achievement g/Goal"), "0 / 100000000");
  EXPECT_EQ(text("Achievement s/Goal"), "0 / 22");
}

TEST_F(AchievementsTest, ClaimingPaysThePositiveRewardsAndTheSpecialOnce) {
  // Three letters are earned and none claimed; a and f are claimed below, and k stays open.
  Prefs::setString("achievements_ready", "afk");
  Prefs::setInt("vandix", 10);
  openMenu();
  runSeconds(0.2);
  tap("Achievements Button");
  // Read after the menu has started, so anything the start itself adds is already part of the
  // baseline.
  const std::string badges = Prefs::getString("unlockedBadges");
  auto* tileA = engine::findObjectByName("Achievement a", true)->getComponent<game::achievementTile>();
  tileA->lunariums = -50;  // a negative amount is never paid
  // The amount is taken from the tile, so the test keeps working when the reward in the content
  // changes.
  const int vandix = tileA->vandix;
  tap("Claim a");
  EXPECT_EQ(Prefs::getInt("vandix"), 10 + vandix);
  EXPECT_EQ(Prefs::getInt("lunarium"), 0);
  // Claiming records the letter in a second string, apart from the one for earned letters.
  EXPECT_EQ(Prefs::getString("achievements"), "a");
  EXPECT_EQ(Prefs::getString("unlockedBadges"), badges);
  EXPECT_TRUE(active("Achievement a/Claimed"));
  EXPECT_FALSE(active("Claim a"));
  // The gambler's badge is appended even when it is owned.
  Prefs::setString("unlockedBadges", badges + "n");
  tap("Claim f");
  EXPECT_EQ(Prefs::getString("unlockedBadges"), badges + "nn");
  // A claimed or unearned tile pays nothing when claimed again by code.
  const int before = Prefs::getInt("vandix");
  // These calls go round the hidden buttons: a is already claimed and b was never earned, so
  // claim() has to check both strings itself.
  tileA->claim();
  engine::findObjectByName("Achievement b", true)->getComponent<game::achievementTile>()->claim();
  EXPECT_EQ(Prefs::getInt("vandix"), before);
  // Letters stand in the order of claiming, and neither refused call added one.
  EXPECT_EQ(Prefs::getString("achievements"), "af");
}

TEST_F(AchievementsTest, OnlyAPhoneReportsItsLettersAndOpensTheServiceScreenOnce) {
  // The desktop pass comes first and must leave its recorder empty; the phone pass then uses a new
  // recorder, so nothing carries over between the two.
  for (bool phone : {false, true}) {
    auto recorder = std::make_unique<engine::RecordingGameService>();
    // The service takes ownership of the recorder, so a plain pointer is kept for reading it after
    // the move.
    engine::RecordingGameService* service = recorder.get();
    engine::GameServices::setService(std::move(recorder));
    engine::Platform::setCurrent(phone ? engine::PlatformKind::android : engine::PlatformKind::pc);
    Prefs::setString("achievements_ready", "bk");
    openMenu();
    if (!phone) {
      EXPECT_TRUE(service->reports().empty());
      EXPECT_EQ(service->screens(), 0);
      continue;
    }
    // ASSERT stops the test here on a wrong count, because the next lines index into the list. Two
    // earned letters give two reports, each with an id ending in its letter and the full progress
    // of 100.
    ASSERT_EQ(service->reports().size(), 2u);
    EXPECT_EQ(service->reports()[0].id, "bastion_achievement_b");
    EXPECT_EQ(service->reports()[1].progress, 100.0);
    EXPECT_EQ(service->screens(), 1);
  }
}

}  // namespace
