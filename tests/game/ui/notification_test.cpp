/*
 * Tests the toast that shows one message at a time for 3 s of game time. A request made while one
 * is up is dropped, not queued, and the language is looked up when a message is shown. The fixture
 * creates the toast from its template and runs one frame, so the tests begin after its start step
 * with the panel hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/ui/notification.h"
#include "support/worldFixture.h"

namespace {

const std::vector<std::string> kNoMoney = {"Not enough credits", "Nedostatok kreditov", "Nedostatek kreditů",
                                           "Недостаточно кредитов"};
const std::vector<std::string> kMaxLevel = {"Maximum level reached", "Dosiahnutá maximálna úroveň",
                                            "Dosažena maximální úroveň", "Достигнут максимальный уровень"};

class NotificationTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(engine::instantiate("Notification"), nullptr);
    // The instance is already available here, before the first frame.
    toast = game::notification::Instance;
    ASSERT_NE(toast, nullptr);
    frames(1);
  }
  bool shown() const { return toast->notificationPanel->activeInHierarchy(); }
  game::notification* toast = nullptr;
};

}  // namespace

TEST_F(NotificationTest, SecondToastIsDroppedAndOneAfterThreeSecondsShows) {
  EXPECT_FALSE(shown());
  toast->show(kNoMoney);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(toast->isActive);
  runSeconds(1.0);
  toast->show(kMaxLevel);
  EXPECT_EQ(toast->text->text(), "Not enough credits");
  // 2.9 s after the first request. The refused one has neither changed the text nor extended the
  // time, so the panel closes at 3 s.
  runSeconds(1.9);
  EXPECT_TRUE(shown());
  runSeconds(0.1);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(toast->isActive);
  toast->show(kMaxLevel);
  EXPECT_EQ(toast->text->text(), "Maximum level reached");
  EXPECT_TRUE(shown());
}

TEST_F(NotificationTest, PausedGameKeepsTheToastUp) {
  toast->show(kNoMoney);
  engine::Time::setTimeScale(0.0f);
  // Far beyond 3 s, yet at time scale 0 none of it counts.
  runSeconds(10.0);
  EXPECT_TRUE(shown());
  engine::Time::setTimeScale(1.0f);
  runSeconds(3.0);
  EXPECT_FALSE(shown());
}

// Index 3 with only two pieces falls back to English and is logged; index 8 does so too.
TEST_F(NotificationTest, TextFollowsTheLanguageAtTheMomentOfShowing) {
  struct Case {
    int language;
    std::string joined;
    std::string expected;
  };
  const Case cases[] = {
      {0, "Saved|Uložené|Uloženo|Сохранено", "Saved"},
      {1, "Saved|Uložené|Uloženo|Сохранено", "Uložené"},
      {2, "Saved|Uložené|Uloženo|Сохранено", "Uloženo"},
      {3, "Saved|Uložené|Uloženo|Сохранено", "Сохранено"},
      {3, "Saved|Uložené", "Saved"},
      {8, "Saved|Uložené|Uloženo|Сохранено", "Saved"},
  };
  for (const Case& c : cases) {
    engine::Prefs::setInt("language", c.language);
    toast->showCallFromInspector(c.joined);
    EXPECT_EQ(toast->text->text(), c.expected) << c.joined << " in " << c.language;
    // Lets the toast expire; otherwise the next row's message would be dropped.
    runSeconds(3.0);
  }
  EXPECT_TRUE(engine::Log::contains("Text 'Saved' has 2 of its four languages"));
}
