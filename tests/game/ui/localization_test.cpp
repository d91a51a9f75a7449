/*
 * Covers the choice of text by language index, first in the plain helper functions and then in the
 * component that applies it to labels and dropdowns. The component takes its English from the
 * label's text at start, polls the stored language every 2 s of game time and rewrites the text
 * when the index has changed. The tests therefore write the preference, let a full period pass and
 * only then look at the text. Translation lists given to labels hold Slovak, Czech and Russian in
 * that order, without English.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/languageText.h"
#include "game/ui/localization.h"
#include "support/worldFixture.h"

using engine::Prefs;

namespace {

class LocalizationTest : public testsupport::WorldTest {
 protected:
  // The base set-up comes first because the canvas is created in the world that it prepares.
  void SetUp() override {
    WorldTest::SetUp();
    canvas = engine::ui::createCanvas("Canvas");
  }
  // The English string serves as object name and as shown text. The translations are attached
  // before any frame runs, so the component's start step finds both.
  engine::ui::Text* label(const std::string& english, std::vector<std::string> translations) {
    auto* t = engine::ui::createText(english, canvas->transform(), english, 24);
    t->gameObject()->addComponent<game::localization>()->texts = std::move(translations);
    return t;
  }
  static game::localization* of(engine::ui::Text* t) { return t->gameObject()->getComponent<game::localization>(); }
  engine::GameObject* canvas = nullptr;
};

}  // namespace

// An index outside the list falls back to the first entry: index 3 in a list of two gives "Yes",
// and so do -1 and 4 in a full list of four give its English. An empty list gives an empty string.
TEST(LanguageText, FourTextArraysAndBarJoinedTexts) {
  engine::Log::setEcho(false);
  const std::vector<std::string> credits = {"Not enough credits", "Nedostatok kreditov", "Nedostatek kreditů",
                                            "Недостаточно кредитов"};
  struct Case {
    std::vector<std::string> texts;
    int language;
    std::string shown;
  };
  const Case cases[] = {
      {credits, 0, "Not enough credits"},
      {credits, 1, "Nedostatok kreditov"},
      {credits, 2, "Nedostatek kreditů"},
      {credits, 3, "Недостаточно кредитов"},
      {credits, 4, "Not enough credits"},
      {credits, -1, "Not enough credits"},
      {{"Yes", "Áno"}, 3, "Yes"},
      {{}, 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(game::languageText(c.texts, c.language), c.shown) << c.language;

  EXPECT_EQ(game::splitBarJoined("Yes|Áno|Ano|Да"), (std::vector<std::string>{"Yes", "Áno", "Ano", "Да"}));
  EXPECT_EQ(game::splitBarJoined("Only English"), std::vector<std::string>{"Only English"});
  // Empty pieces are kept, also after a trailing bar, so positions still match language indexes:
  // three bars make four pieces.
  EXPECT_EQ(game::splitBarJoined("a||c|"), (std::vector<std::string>{"a", "", "c", ""}));
}

TEST_F(LocalizationTest, LanguageSwitchReachesEveryLabelWithinTwoSecondsAndBack) {
  auto* play = label("Play", {"Hrať", "Hrát", "Играть"});
  auto* quit = label("Quit", {"Ukončiť", "Ukončit", "Выход"});
  auto* plain = label("v0.1.0", {});
  frames(1);
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(Prefs::getInt("language", -1), 0) << "seeded at start";
  EXPECT_EQ(play->text(), "Play");

  Prefs::setInt("language", 3);
  // The component is not told about the change, so the old text stays until the running 2 s period
  // ends.
  runSeconds(1.9);
  EXPECT_EQ(play->text(), "Play") << "the check comes every 2 s";
  runSeconds(0.1);
  EXPECT_EQ(play->text(), "Играть");
  EXPECT_EQ(quit->text(), "Выход");
  EXPECT_EQ(plain->text(), "v0.1.0") << "no translations: the authored text in every language";
  EXPECT_EQ(of(play)->tempLang, 3);

  Prefs::setInt("language", 0);
  runSeconds(2.0);
  EXPECT_EQ(play->text(), "Play");
  EXPECT_EQ(quit->text(), "Quit");
}

// English is remembered once, at start. A text set later by other code is lost at the next switch:
// "Wave 12" gives way to the Slovak text, and the return to English brings back "Next wave".
TEST_F(LocalizationTest, EnglishFallsBackToTheTextAtStart) {
  auto* wave = label("Next wave", {"Ďalšia vlna", "Další vlna", "Следующая волна"});
  frames(1);
  wave->setText("Wave 12");
  Prefs::setInt("language", 1);
  runSeconds(2.0);
  EXPECT_EQ(wave->text(), "Ďalšia vlna");
  Prefs::setInt("language", 0);
  runSeconds(2.0);
  EXPECT_EQ(wave->text(), "Next wave");
}

TEST_F(LocalizationTest, ReceivedTranslationsWinOverAuthoredOnesFromTheNextChange) {
  // Before its start: used at once.
  Prefs::setInt("language", 2);
  auto* fresh = label("First win", {});
  of(fresh)->recieveTranslation("Prvá výhra", "První výhra", "Первая победа");
  frames(1);
  EXPECT_EQ(fresh->text(), "První výhra");

  // After its start, twice: the first three stay in use, and only from the next change.
  Prefs::setInt("language", 0);
  auto* tile = label("Collector", {"authored sk", "authored cz", "authored ru"});
  runSeconds(2.0);
  of(tile)->recieveTranslation("Zberateľ", "Sběratel", "Коллекционер");
  of(tile)->recieveTranslation("x", "y", "z");
  // Receiving translations does not redraw the label by itself.
  EXPECT_EQ(tile->text(), "Collector");
  Prefs::setInt("language", 3);
  runSeconds(2.0);
  // Index 3 reads the third received text. The authored Russian loses to it, and the second call's
  // "z" sits behind it in the list.
  EXPECT_EQ(tile->text(), "Коллекционер");
  // Both calls append their three texts; nothing is replaced.
  EXPECT_EQ(of(tile)->textsList.size(), 6u);
}

TEST_F(LocalizationTest, PausedGameHoldsTheCheckUntilItRunsAgain) {
  auto* label1 = label("Settings", {"Nastavenia", "Nastavení", "Настройки"});
  frames(1);
  engine::Time::setTimeScale(0.0f);
  Prefs::setInt("language", 1);
  // Three periods long, but at time scale 0 none of it counts toward the check.
  runSeconds(6.0);
  EXPECT_EQ(label1->text(), "Settings");
  engine::Time::setTimeScale(1.0f);
  runSeconds(2.0);
  EXPECT_EQ(label1->text(), "Nastavenia");
}

// With one translation, only index 1 has a text of its own. Index 3 is visited three times with
// other languages in between, so the single log entry shows that repeated switches do not repeat
// the message.
TEST_F(LocalizationTest, MissingTranslationsAndNonsenseIndexesShowEnglish) {
  auto* shortOne = label("Shop", {"Obchod"});
  Prefs::setInt("language", 3);
  frames(1);
  EXPECT_EQ(shortOne->text(), "Shop");
  Prefs::setInt("language", 1);
  runSeconds(2.0);
  EXPECT_EQ(shortOne->text(), "Obchod");
  Prefs::setInt("language", 3);
  runSeconds(2.0);
  Prefs::setInt("language", 9);
  runSeconds(2.0);
  EXPECT_EQ(shortOne->text(), "Shop");
  Prefs::setInt("language", 3);
  runSeconds(2.0);
  EXPECT_EQ(shortOne->text(), "Shop");
  EXPECT_EQ(engine::Log::count("has no translation 3 of 3"), 1) << "logged once";
}

TEST_F(LocalizationTest, DropdownItemsFollowTheLanguage) {
  // Item 1 is selected, so the caption has to follow the second name of each list.
  auto* d = engine::ui::createDropdown("Quality", canvas->transform(), {"?", "?", "?"}, 1);
  auto* loc = d->gameObject()->addComponent<game::localization>();
  // Dropdown mode uses four separate lists, English included, instead of remembering a start text.
  // They are filled before the first frame, which already replaces the question marks.
  loc->isDropdown = true;
  loc->en = {"Low", "Medium", "High"};
  loc->sk = {"Nízka", "Stredná", "Vysoká"};
  loc->cz = {"Nízká", "Střední", "Vysoká"};
  loc->ru = {"Низкое", "Среднее"};  // one short: a content fault
  frames(1);
  EXPECT_EQ(d->items()[2].name, "High");
  EXPECT_EQ(d->caption()->text(), "Medium");

  Prefs::setInt("language", 2);
  runSeconds(2.0);
  EXPECT_EQ(d->items()[0].name, "Nízká");
  EXPECT_EQ(d->caption()->text(), "Střední");

  Prefs::setInt("language", 3);
  runSeconds(2.0);
  EXPECT_EQ(d->items()[1].name, "Среднее");
  EXPECT_EQ(d->items()[2].name, "High") << "English for the missing item";
  EXPECT_TRUE(engine::Log::contains("lacks item 2"));

  Prefs::setInt("language", 6);
  runSeconds(2.0);
  // The Russian names of the previous step remain; there is no fallback to English here, unlike
  // with labels.
  EXPECT_EQ(d->items()[0].name, "Низкое") << "an unknown language leaves the names";
}
