// The tower panel's displays on real tower templates: the target-mode selectors, the stat rows'
// previews and colours, the shop's description box and the glowing parts that follow the
// settings.
#include "game/towers/towerPanelDisplays.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"
#include "game/run/playerStats.h"
#include "game/towers/ShootingSystem.h"
#include "game/towers/Targeting.h"
#include "game/towers/TowerBehaviour.h"
#include "game/towers/Upgrades.h"
#include "game/towers/evolutions.h"
#include "support/towerHelpers.h"
#include "support/worldFixture.h"

namespace {

using engine::GameObject;
using game::statsColorizer;
using game::Upgrades;

// Builds the panel by hand around real tower templates: three stat rows, 0 for damage, 1 for speed
// and 2 for range, and a strip of three target-mode selectors. The strip starts hidden, since it
// reads the current tower when it is shown.
class PanelDisplaysTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* holder = GameObject::create("Panel Holder");
    panel = holder->addComponent<Upgrades>();
    GameObject* shown = GameObject::create("Tower Panel");
    panel->panel = shown;
    GameObject* rows = GameObject::create("Stats", shown->transform());
    panel->stats = rows;
    for (int i = 0; i < 3; ++i) {
      GameObject* row = GameObject::create("Row", rows->transform());
      auto* text = row->addComponent<engine::ui::Text>();
      auto* colour = row->addComponent<statsColorizer>();
      colour->text = text;
      colour->textColorUp = {0, 1, 0, 1};
      colour->textColorDown = {1, 0, 0, 1};
      (i == 0 ? panel->damage : i == 1 ? panel->speed : panel->range) = text;
      (i == 0 ? panel->dmgColorizer : i == 1 ? panel->spdColorizer : panel->rngColorizer) = colour;
      if (i == 1) panel->spdObj = row;
      if (i == 2) panel->rngObj = row;
    }
    shown->setActive(false);
    GameObject* strip = GameObject::create("Target Mode Select");
    select = strip->addComponent<game::targetModeSelect>();
    // The lists run in parallel: a mode takes its label from the same index in each language, so
    // close, at 2, is shown as Near.
    select->modeNames = {"first", "last", "close", "strong"};
    select->en = {"First", "Last", "Near", "Strong"};
    select->sk = {"Prvý", "Posledný", "Blízky", "Silný"};
    select->cz = {"První", "Poslední", "Blízký", "Silný"};
    select->ru = {"Первый", "Последний", "Ближний", "Сильный"};
    for (std::size_t i = 0; i < 3; ++i) {
      GameObject* s = GameObject::create("Selector", strip->transform());
      select->modeSelect[i] = s;
      select->modeText[i] = s->addComponent<engine::ui::Text>();
    }
    strip->setActive(false);
  }

  // currentTower is shared by the panel and the selectors, so it has to be set before the panel is
  // shown and its numbers are read.
  GameObject* selectTower(const char* name) {
    GameObject* tower = testsupport::placeTower(name, engine::Vec3(0.0f));
    frames(1);
    Upgrades::currentTower = tower;
    panel->panel->setActive(true);
    panel->setCurrentStats();
    return tower;
  }
  // Hiding and showing again makes the selectors read the tower's modes and the language afresh,
  // so tests call it after changing either.
  void showSelectors() {
    select->gameObject()->setActive(false);
    select->gameObject()->setActive(true);
  }
  std::string row(int i) const { return (i == 0 ? panel->damage : i == 1 ? panel->speed : panel->range)->text(); }
  statsColorizer::State colour(int i) const {
    return (i == 0 ? panel->dmgColorizer : i == 1 ? panel->spdColorizer : panel->rngColorizer)->state();
  }

  Upgrades* panel = nullptr;
  game::targetModeSelect* select = nullptr;
};

// The order first, last, close, strong closes into a ring: one past strong is first, and one
// before first is strong. A mode outside the list has index -1, from which next goes to index 0,
// first, and previous to index 3, strong.
TEST_F(PanelDisplaysTest, TheSelectorCyclesBothWaysAndAnUnlistedModeStartsAtEitherEnd) {
  GameObject* tower = selectTower("Soldier Tower");
  auto* aim = tower->getComponent<game::Targeting>();
  struct Case {
    const char* from;
    int by;
    const char* to;
    const char* label;
  };
  const Case cases[] = {
      {"first", 1, "last", "Last"},    {"strong", 1, "first", "First"}, {"first", -1, "strong", "Strong"},
      {"close", -1, "last", "Last"},   {"sideways", 1, "first", "First"}, {"sideways", -1, "strong", "Strong"},
  };
  for (const Case& c : cases) {
    aim->targetMode = c.from;
    showSelectors();
    if (std::string(c.from) == "sideways") {
      EXPECT_EQ(select->currentMode[0], -1);
      EXPECT_EQ(select->modeText[0]->text(), "sideways") << "labelled by its own name";
    }
    // The buttons count selectors from 1 while the arrays count from 0, so button 1 changes
    // modeText[0].
    c.by > 0 ? select->nextMode(1) : select->previousMode(1);
    EXPECT_EQ(aim->targetMode, c.to) << c.from << " by " << c.by;
    EXPECT_EQ(select->modeText[0]->text(), c.label);
  }
  // The last case left the mode at strong. Numbers 0 and 4 fall outside the three selectors, and
  // selector 2 has no aim behind it on a tower with a single gun.
  select->nextMode(0);
  select->nextMode(4);
  select->nextMode(2);
  EXPECT_EQ(aim->targetMode, "strong") << "other selectors and numbers change nothing";
  EXPECT_FALSE(select->modeSelect[1]->activeSelf());
}

// A third unit is added by hand to the template's two. Each selector drives the aim of the unit at
// its own place in trenchUnitsObjects.
TEST_F(PanelDisplaysTest, ATrenchOfThreeUnitsShowsThreeSelectorsLabelledInEachLanguage) {
  GameObject* tower = testsupport::placeTower("Trench", engine::Vec3(0.0f));
  auto* behaviour = tower->getComponent<game::TowerBehaviour>();
  GameObject* third = GameObject::create("Trench Unit", tower->transform());
  third->addComponent<game::Targeting>()->targetMode = "strong";
  behaviour->trenchUnitsObjects.push_back(third);
  behaviour->trenchUnitsObjects[1]->getComponent<game::Targeting>()->targetMode = "close";
  frames(1);
  Upgrades::currentTower = tower;
  // Indexed by the language number: 0 English, 1 Slovak, 2 Czech, 3 Russian. The units stand at
  // first, close and strong, hence the three columns.
  const std::vector<std::array<const char*, 3>> labels = {
      {"First", "Near", "Strong"}, {"Prvý", "Blízky", "Silný"}, {"První", "Blízký", "Silný"}, {"Первый", "Ближний", "Сильный"}};
  for (int language = 0; language < 4; ++language) {
    engine::Prefs::setInt("language", language);
    showSelectors();
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(select->modeSelect[i]->activeSelf());
      EXPECT_EQ(select->modeText[i]->text(), labels[static_cast<std::size_t>(language)][i]) << language << " " << i;
    }
  }
  // Strong is the end of the ring, so one step on the third selector brings its unit round to
  // first.
  select->nextMode(3);
  EXPECT_EQ(third->getComponent<game::Targeting>()->targetMode, "first");
  // A fourth unit is left out, logged.
  GameObject* fourth = GameObject::create("Trench Unit", tower->transform());
  fourth->addComponent<game::Targeting>();
  behaviour->trenchUnitsObjects.push_back(fourth);
  showSelectors();
  EXPECT_EQ(select->targetingScript[2], third->getComponent<game::Targeting>());
}

TEST_F(PanelDisplaysTest, ATowerWithoutItsOwnAimHidesEverySelector) {
  GameObject* tower = GameObject::create("Aimless");
  tower->addComponent<game::TowerBehaviour>();
  Upgrades::currentTower = tower;
  showSelectors();
  for (GameObject* s : select->modeSelect) EXPECT_FALSE(s->activeSelf());
  // With no aim behind the selector, the press only has to pass without harm.
  select->nextMode(1);
}

// A speed step takes 0.1 s off at 0.20 and above but 0.01 s below that, so 0.20 shows 0.10 while
// 0.19 shows 0.18. The result stops at minRate, as 0.30 - 0.10 = 0.20 becomes 0.25, and a rate of
// 0 with no minimum shows 0.01. Each step is then bought and must give the number previewed.
TEST_F(PanelDisplaysTest, LevelPreviewsShowWhatThePurchaseGives) {
  struct Case {
    float rate, minRate;
    int n;
    const char* shown;
  };
  // Rate and shown speed agree, as they do for a gun that was never levelled.
  const Case cases[] = {
      {0.20f, 0.05f, 2, "0.10"}, {0.19f, 0.05f, 2, "0.18"}, {0.18f, 0.05f, 2, "0.17"},
      {0.30f, 0.25f, 2, "0.25"}, {0.0f, 0.0f, 2, "0.01"},
  };
  for (const Case& c : cases) {
    GameObject* tower = selectTower("Soldier Tower");
    auto& gun = *tower->getComponent<game::ShootingSystem>();
    auto& data = *tower->getComponent<game::evolutions>();
    gun.fireRate = c.rate;
    gun.minRate = c.minRate;
    data.curSpd = c.rate;
    panel->setCurrentStats();
    panel->updateStatsUpgrades(c.n);
    EXPECT_EQ(row(1), c.shown) << c.rate;
    // Green although the number falls, because a shorter time between shots is the better one.
    EXPECT_EQ(colour(1), statsColorizer::State::green);
    EXPECT_TRUE(panel->statsPredicted);
    // The preview is taken back first, so the row read after the purchase comes from the gun and
    // not from a leftover preview.
    panel->returnStats();
    // What the purchase then does matches.
    game::playerStats::money = 1000;
    panel->open();
    panel->UpgradeSpd();
    panel->setCurrentStats();
    EXPECT_EQ(row(1), c.shown) << "bought from " << c.rate;
    engine::destroy(tower);
    frames(1);
  }
  GameObject* tower = selectTower("Soldier Tower");
  const std::string range = row(2);
  panel->updateStatsUpgrades(3);
  EXPECT_NEAR(std::stof(row(2)), std::stof(range) + 0.2f, 1e-4f);
  const std::string previewed = row(2);
  // The range preview is still standing, so this one for damage is ignored; returnStats has to
  // clear statsPredicted first.
  panel->updateStatsUpgrades(1);
  EXPECT_EQ(row(2), previewed) << "a second entry without a leave changes nothing";
  EXPECT_EQ(colour(0), statsColorizer::State::original);
  panel->returnStats();
  EXPECT_EQ(colour(2), statsColorizer::State::original);
  EXPECT_FALSE(panel->statsPredicted);
  (void)tower;
}

// The tower's own numbers are set around those of its first evolution: equal damage, 0.5 s slower,
// 1 further in range. Evolving is then no change, a gain and a loss, one for each colour.
TEST_F(PanelDisplaysTest, AnEvolutionWithTheSameDamageLeavesThatRowWhite) {
  GameObject* tower = selectTower("Soldier Tower");
  auto& data = *tower->getComponent<game::evolutions>();
  // The name is needed to look up the evolution's prototype, so the test stops here if the tower
  // has none.
  ASSERT_FALSE(data.firstEvolution.tower.empty());
  const auto* next = engine::world().prototype(data.firstEvolution.tower)->getComponent<game::evolutions>();
  data.curDmg = next->curDmg;
  data.curSpd = next->curSpd + 0.5f;
  data.curRng = next->curRng + 1.0f;
  panel->open();
  panel->setCurrentStats();
  panel->updateStatsEvolutions(1);
  EXPECT_EQ(colour(0), statsColorizer::State::original);
  EXPECT_EQ(colour(1), statsColorizer::State::green) << "a quicker shot";
  EXPECT_EQ(colour(2), statsColorizer::State::red) << "a shorter reach";
  EXPECT_NEAR(std::stof(row(2)), next->curRng, 1e-3f);
  panel->returnStats();
  frames(1);
  EXPECT_NEAR(std::stof(row(2)), next->curRng + 1.0f, 1e-3f) << "the tower's own numbers are back";
}

// Each kind holds its body texts first and its headings second, in the order English, Slovak,
// Czech, Russian, so language 2 picks Pluje and Vodní základna. A key missing from kinds leaves
// both texts as they were, and an index outside the one position, here 1 and -1, leaves the box
// where it is.
TEST_F(PanelDisplaysTest, TheDescriptionBoxKeepsItsTextsForUnknownKeysAndPositions) {
  GameObject* go = GameObject::create("Box");
  auto* box = go->addComponent<game::towerDescriptionPanel>();
  box->descriptionText = GameObject::create("Text", go->transform())->addComponent<engine::ui::Text>();
  box->descriptionTextHead = GameObject::create("Head", go->transform())->addComponent<engine::ui::Text>();
  box->kinds["wb"] = {{"Floats", "Pláva", "Pluje", "Плавает"}, {"Water Base", "Vodná základňa", "Vodní základna", "Водная база"}};
  GameObject* at = GameObject::create("At");
  at->transform()->setPosition({5.0f, 6.0f, 0.0f});
  box->positions = {at};
  engine::Prefs::setInt("language", 2);
  box->setDescription("wb");
  box->setDescription("reflector");
  EXPECT_EQ(box->descriptionTextHead->text(), "Vodní základna");
  EXPECT_EQ(box->descriptionText->text(), "Pluje");
  box->move(0);
  box->move(1);
  box->move(-1);
  EXPECT_EQ(go->transform()->position(), engine::Vec3(5.0f, 6.0f, 0.0f));
}

TEST_F(PanelDisplaysTest, GlowingPartsFollowTheSettingWithinTwoSeconds) {
  engine::Prefs::setInt("GlowingPartsEnabled", 0);
  GameObject* tower = testsupport::placeTower("Soldier Tower", engine::Vec3(0.0f));
  frames(1);
  auto* glow = tower->getComponent<game::glowingParts>();
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(glow->_glowingParts, nullptr);
  EXPECT_FALSE(glow->_glowingParts->activeSelf()) << "off by default";
  for (int on : {1, 0}) {
    // The 0.7 s shifts the change away from the tower's start, and the 2.0 s after it are all the
    // time the parts get to follow. Going on and then off covers both directions.
    runSeconds(0.7);
    engine::Prefs::setInt("GlowingPartsEnabled", on);
    runSeconds(2.0);
    EXPECT_EQ(glow->_glowingParts->activeSelf(), on == 1);
    EXPECT_EQ(glow->enabledGlowing, on == 1);
  }
}

}  // namespace
