/*
 * Checks how a battle picks its debuff, describes it in the player's language, limits towers,
 * blocks building spots and records the debuffs already won. The fixture lays out a small scene,
 * fills the component's fields and runs one frame, after which the tests read the screen, the
 * counter, the markers and the log. Preferences and the random seed outlive a world restart, so a
 * test sets them first and then rebuilds the battle under them. The saved list and the achievement
 * string are also preferences, and are read back as plain text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audioSystem.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/uiFactory.h"
#include "game/placement/planeVisualizer.h"
#include "game/run/debuffs.h"
#include "support/blockHelpers.h"
#include "support/worldFixture.h"

namespace {

using game::debuffs;

// Registered before the tests run, so that the component can find the template by the name in
// disabledEffect. Its instances carry the template's name plus "(Clone)", not the "Marker" given
// here.
const engine::TemplateRegistration kMarker("Test Blocked Spot", [] { return engine::GameObject::create("Marker"); });

// Builds one text per debuff number, such as "en 0" and "en 1", so a shown description reveals
// both the list and the index it was taken from.
std::vector<std::string> numbered(const char* prefix) {
  std::vector<std::string> out;
  for (int i = 0; i < debuffs::kDebuffCount; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

class DebuffsTest : public testsupport::WorldTest {
 protected:
  // A debuff component with its screen, counter and `placeCount` marker places. `fixed` >= 0
  // keeps that number instead of drawing one.
  debuffs* build(int fixed = -1, int placeCount = 3) {
    engine::instantiate("Sound Hub");
    engine::GameObject* canvas = engine::ui::createCanvas("Debuff UI");
    screen = engine::ui::createRect("Debuff Screen", canvas->transform());
    description = engine::ui::createText("Description", screen->transform(), "authored", 24.0f);
    // Hidden here, so a screen found active later was shown by the component.
    screen->setActive(false);
    counterPanel = engine::ui::createRect("Counter", canvas->transform());
    counter = engine::ui::createText("Counter Text", counterPanel->transform(), "", 24.0f);
    counterPanel->setActive(false);
    // The old pointers belong to the previous world and must go before a rebuild adds new ones.
    places.clear();
    for (int i = 0; i < placeCount; ++i) {
      const float x = 4.0f * static_cast<float>(i);
      // A place needs a free block beneath it to be a candidate for markers. Three places stand at
      // x = 0, 4 and 8.
      testsupport::layBlock("ground", x);
      places.push_back(engine::GameObject::create("Place"));
      places.back()->transform()->setPosition({x, 0.0f, 0.0f});
    }

    auto* d = engine::GameObject::create("Debuffs")->addComponent<debuffs>();
    d->DEBUGDisableRandom = fixed >= 0;
    if (fixed >= 0) d->selectedDebuff = fixed;
    d->debuffScreen = screen;
    d->debuffDescriptionText = description;
    d->en = numbered("en ");
    d->sk = numbered("sk ");
    d->cz = numbered("cz ");
    d->ru = numbered("ru ");
    d->towerCounter = counter;
    d->towerCounterObj = counterPanel;
    for (auto* p : places) d->positions.emplace_back(p);
    d->disabledEffect = "Test Blocked Spot";
    // The component sets itself up within this frame, so the fields above have to be filled before
    // it.
    frames(1);
    return d;
  }
  // A fresh battle: the last one's objects gone.
  debuffs* rebuild(int fixed = -1, int placeCount = 3) {
    restartWorld();
    return build(fixed, placeCount);
  }
  // Markers are parented to the places, so counting the children counts the markers and leaves the
  // blocks out.
  int markers() const {
    int n = 0;
    for (auto* p : places) n += static_cast<int>(p->transform()->children().size());
    return n;
  }
  // Records a win under the given number without playing the battle. It goes through the static
  // Instance, so build must have run first.
  void win(int number) {
    debuffs::Instance->selectedDebuff = number;
    debuffs::Instance->saveDebuff();
  }
  // The default tells a list that was never written from one that is empty.
  static std::string saved() { return engine::Prefs::getString("saved_debuff", "<missing>"); }
  static std::string ready() { return engine::Prefs::getString("achievements_ready"); }

  engine::GameObject* screen = nullptr;
  engine::ui::Text* description = nullptr;
  engine::GameObject* counterPanel = nullptr;
  engine::ui::Text* counter = nullptr;
  std::vector<engine::GameObject*> places;
};

}  // namespace

// Only the value 1 turns debuffs on: an unset preference, 0 and 2 all give a plain run. The unset
// case has to come first, because the later ones write the preference and it survives the rebuild.
TEST_F(DebuffsTest, PlainRunDrawsNoDebuffAndShowsNothing) {
  struct Case {
    bool set;
    int hardcore;
  };
  for (const Case c : {Case{false, 0}, Case{true, 0}, Case{true, 2}}) {
    if (c.set) engine::Prefs::setInt("hardcore", c.hardcore);
    engine::Random::seed(99);
    // Remembers what this seed yields first, then seeds again. A single draw during the rebuild
    // would shift the sequence, and the comparison at the end of the loop would see the second
    // number instead.
    const std::uint64_t firstDraw = engine::Random::next();
    engine::Random::seed(99);
    debuffs* d = rebuild();
    EXPECT_FALSE(d->applyDebuff) << c.hardcore;
    EXPECT_EQ(d->selectedDebuff, 0);
    // Number 0 is a real debuff as well as the value left in a plain run, so isDrawn must look at
    // applyDebuff and not at the number alone.
    EXPECT_FALSE(debuffs::isDrawn(0));
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(counterPanel->activeSelf());
    EXPECT_EQ(description->text(), "authored");
    EXPECT_EQ(engine::Random::next(), firstDraw) << "nothing was drawn";
  }
}

TEST_F(DebuffsTest, HardcoreDrawsEveryOneOfTheTwentyDebuffs) {
  engine::Prefs::setInt("hardcore", 1);
  std::set<int> drawn;
  // The seeds are fixed, so the outcome repeats from run to run. With an even draw, a given number
  // would be missed by all 300 seeds with a chance of 0.95^300, about 2 in 10 million.
  for (int seed = 1; seed <= 300; ++seed) {
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    debuffs* d = rebuild();
    ASSERT_TRUE(d->applyDebuff);
    ASSERT_GE(d->selectedDebuff, 0);
    ASSERT_LT(d->selectedDebuff, debuffs::kDebuffCount);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(debuffs::isDrawn(d->selectedDebuff));
    drawn.insert(d->selectedDebuff);
  }
  EXPECT_EQ(drawn.size(), 20u);
}

TEST_F(DebuffsTest, DescriptionIsInThePlayersLanguage) {
  engine::Prefs::setInt("hardcore", 1);
  struct Case {
    int language;
    const char* text;
  };
  // Language 9 has no list, so the authored text must stay. Each rebuild creates the text anew, so
  // a description left by the case before cannot pass for the right one.
  for (const Case c : {Case{0, "en 7"}, Case{1, "sk 7"}, Case{2, "cz 7"}, Case{3, "ru 7"}, Case{9, "authored"}}) {
    engine::Prefs::setInt("language", c.language);
    rebuild(7);
    EXPECT_EQ(description->text(), c.text) << c.language;
  }
  // A list too short for the number leaves the text as it was, with a line in the log.
  restartWorld();
  // The loop left the language at 9, which would skip the lists altogether and never reach the
  // short one.
  engine::Prefs::setInt("language", 0);
  engine::Log::clear();
  engine::GameObject* canvas = engine::ui::createCanvas("UI");
  auto* text = engine::ui::createText("Description", canvas->transform(), "authored", 24.0f);
  auto* d = engine::GameObject::create("Debuffs")->addComponent<debuffs>();
  d->DEBUGDisableRandom = true;
  d->selectedDebuff = 5;
  d->debuffDescriptionText = text;
  // Index 5 lies beyond this single entry. The scene also has no debuff screen and no counter, so
  // the component has to cope without them.
  d->en = {"only one"};
  frames(1);
  EXPECT_EQ(text->text(), "authored");
  EXPECT_TRUE(engine::Log::contains("no description of debuff 5"));
}

// Debuff 8 is the tower limit. The first part collects the drawn limits over 60 seeds, the second
// walks one battle through its whole allowance.
TEST_F(DebuffsTest, TowerLimitAllowsThreeToSixTowersAndRefusesTheNextWithARedCounter) {
  engine::Prefs::setInt("hardcore", 1);
  std::set<int> limits;
  for (int seed = 1; seed <= 60; ++seed) {
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    debuffs* d = rebuild(8);
    EXPECT_TRUE(counterPanel->activeSelf());
    EXPECT_EQ(counter->text(), std::to_string(d->towerLeft));
    limits.insert(d->towerLeft);
  }
  EXPECT_EQ(limits, (std::set<int>{3, 4, 5, 6}));

  debuffs* d = rebuild(8);
  // Replaces the drawn limit so that the steps are known: the confirmations take it from 3 to 2, 1
  // and 0, and the fourth finds 0 and is refused.
  d->towerLeft = 3;
  // What the placement does with each confirmation.
  const auto confirm = [&] {
    if (d->towerLeft <= 0) {
      d->cantPlace();
      return false;
    }
    d->towerLeft -= 1;
    d->showTowerLeft();
    return true;
  };
  // The audio record is cumulative, so the test compares against the count taken here.
  const int warnings = engine::audioSystem().count(engine::PlayRecord::Kind::oneShot, "warning");
  EXPECT_TRUE(confirm());
  EXPECT_TRUE(confirm());
  EXPECT_TRUE(confirm());
  EXPECT_EQ(counter->text(), "0");
  EXPECT_EQ(counter->color(), engine::Vec4(1.0f));
  EXPECT_FALSE(confirm());
  EXPECT_EQ(counter->color(), engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(engine::audioSystem().count(engine::PlayRecord::Kind::oneShot, "warning"), warnings + 1);
  // The counter is still red after 0.25 s and white again by 0.35 s, which puts the end of the
  // flash between the two.
  runSeconds(0.25);
  EXPECT_EQ(counter->color(), engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  runSeconds(0.1);
  EXPECT_EQ(counter->color(), engine::Vec4(1.0f));
}

// Debuff 15 places the markers. Up to 13 of them share four places, so one place can hold several.
TEST_F(DebuffsTest, BlockedSpotsPutThreeToThirteenMarkersOnTheCandidatePlaces) {
  engine::Prefs::setInt("hardcore", 1);
  std::set<int> counts;
  for (int seed = 1; seed <= 200; ++seed) {
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    rebuild(15, 4);
    const int n = markers();
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 13);
    counts.insert(n);
    for (auto* p : places) {
      for (auto* child : p->transform()->children()) EXPECT_EQ(child->gameObject()->name(), "Test Blocked Spot(Clone)");
    }
  }
  // Every whole number from 3 to 13 must turn up, and that makes 11 different counts.
  EXPECT_EQ(counts.size(), 11u);
  // Other debuffs place none, and a scene without places logs instead of failing.
  rebuild(14, 4);
  EXPECT_EQ(markers(), 0);
  engine::Log::clear();
  rebuild(15, 0);
  EXPECT_TRUE(engine::Log::contains("no places over free blocks for blocked-spot markers"));
}

// Sets five kinds of ground side by side, of which two may be marked. The places all stand at
// height 0, so a marker at 1.2 on the mountain shows that the height comes from the block and not
// from the place.
TEST_F(DebuffsTest, BlockedSpotsStandOnTheTopsOfFreeBlocksOffThePathAndOccupyThem) {
  engine::Prefs::setInt("hardcore", 1);
  struct Case {
    const char* what;
    float x;
    const char* layer;
    float top;
    bool marked;
  };
  // Far from the fixture's own blocks; the path piece has no occupation state, as on the map.
  const Case cases[] = {{"plains", 40.0f, "ground", 0.0f, true},
                        {"a mountain", 44.0f, "hill", 1.2f, true},
                        {"an occupied block", 48.0f, "ground", 0.0f, false},
                        {"nothing under the place", 52.0f, nullptr, 0.0f, false},
                        {"the path", 56.0f, "path", -0.08f, false}};
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    engine::Random::seed(seed);
    restartWorld();
    std::vector<game::planeVisualizer*> blocks;
    std::vector<engine::GameObject*> candidates;
    for (const Case& c : cases) {
      game::planeVisualizer* state = nullptr;
      if (c.layer && std::string_view(c.layer) == "path") {
        engine::GameObject* piece = engine::GameObject::create("Path");
        piece->setLayer(engine::Layers::nameToLayer("path"));
        // The box is 1 high and centred half a unit below its top: a top of -0.08 puts the centre
        // at -0.58.
        piece->transform()->setPosition({c.x, c.top - 0.5f, 0.0f});
        piece->addComponent<engine::BoxCollider>()->setSize({2.0f, 1.0f, 2.0f});
      } else if (c.layer) {
        state = testsupport::layBlock(c.layer, c.x, c.top);
      }
      // Null is stored too, for the path and the empty spot, so that an index means the same in
      // blocks, candidates and cases.
      blocks.push_back(state);
      engine::GameObject* place = engine::GameObject::create("Candidate");
      place->transform()->setPosition({c.x, 0.0f, 0.0f});
      candidates.push_back(place);
    }
    frames(1);
    // Index 2 is the occupied block of the table. It is taken before the debuffs component exists,
    // so the component meets it already occupied.
    blocks[2]->setOccupation(true);
    auto* d = engine::GameObject::create("Debuffs")->addComponent<debuffs>();
    d->DEBUGDisableRandom = true;
    d->selectedDebuff = 15;
    for (auto* p : candidates) d->positions.emplace_back(p);
    d->disabledEffect = "Test Blocked Spot";
    frames(2);
    int total = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const auto& markers = candidates[i]->transform()->children();
      total += static_cast<int>(markers.size());
      // The cases without a block state are all unmarked, so leaving here also keeps the code
      // below from using a null entry of blocks.
      if (!c.marked) {
        EXPECT_TRUE(markers.empty()) << c.what << ", seed " << seed;
        continue;
      }
      for (const engine::Transform* m : markers) {
        EXPECT_FLOAT_EQ(m->position().y, c.top) << c.what << ": on the block's top";
      }
      // Occupation is a count: two markers on one block make it 2.
      EXPECT_EQ(blocks[i]->ocupied, static_cast<int>(markers.size())) << c.what;
      if (!markers.empty()) {
        EXPECT_EQ(blocks[i]->placingObj->layer(), engine::Layers::nameToLayer("ocupied")) << c.what;
      }
    }
    // The full number of markers is still placed although three of the five places take none.
    EXPECT_GE(total, 3) << "seed " << seed;
    EXPECT_LE(total, 13) << "seed " << seed;
  }
}

// Numbers are appended in the order they were won, each followed by a space, and a repeat adds
// nothing: 12, 1, 12, 1 gives "12 1 ".
TEST_F(DebuffsTest, WonDebuffsAreSavedInOrderOnceEach) {
  build();
  EXPECT_EQ(saved(), "<missing>");
  win(12);
  win(1);
  EXPECT_EQ(saved(), "12 1 ");
  win(12);
  win(1);
  EXPECT_EQ(saved(), "12 1 ");
  win(2);  // "2" is not "12"
  EXPECT_EQ(saved(), "12 1 2 ");
}

// The achievement needs 19 different numbers out of 20. Numbers 0 to 17 make 18 and a repeated 17
// adds none; winning 18 reaches the mark and appends "f", and later wins do not append it again.
TEST_F(DebuffsTest, NineteenDifferentDebuffsEarnTheAchievementAndEighteenDoNot) {
  build();
  engine::Prefs::setString("achievements_ready", "ab");
  for (int n = 0; n < 18; ++n) win(n);
  win(17);
  EXPECT_EQ(ready(), "ab") << "eighteen different, however often";
  win(18);
  EXPECT_EQ(ready(), "abf");
  win(19);
  win(18);
  EXPECT_EQ(ready(), "abf");
  EXPECT_EQ(saved(), "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 ");
}

TEST_F(DebuffsTest, OnlyDebuffNumbersInTheSavedListCountTowardsTheAchievement) {
  build();
  // Numbers 0 to 16 give 17 valid entries. The rest must add nothing: an empty piece between two
  // spaces, a letter, 42 out of range, "07" and a second 16. Winning 17 therefore makes 18, one
  // short, and a single wrongly counted entry would already earn the achievement.
  engine::Prefs::setString("saved_debuff", "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16  x 42 07 16 ");
  engine::Log::clear();
  win(17);
  EXPECT_EQ(ready(), "");
  EXPECT_TRUE(engine::Log::contains("no debuff number"));
  win(18);
  EXPECT_EQ(ready(), "f");
}
