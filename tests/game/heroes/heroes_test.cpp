// The hero button on hand-built battles: full reloads by level, enhancement and base kind, the
// reload standing still between waves, no hero and nonsense ids, the warning debuff, the tower move
// refused and started, the strike without money, the deep freeze, the big earthquake's hits and
// its harmless shake, the flight's bombs, the strike device's beam and the shuttle's target flag.
#include "game/heroes/heroes.h"

#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/waveGenerator.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/environment/enviroment.h"
#include "game/environment/shaking.h"
#include "game/gadgets/earthquake.h"
#include "game/placement/isBlockTaken.h"
#include "game/heroes/heroUnits.h"
#include "game/run/debuffs.h"
#include "game/run/playerStats.h"
#include "game/towers/Bullet.h"
#include "game/towers/TowerBehaviour.h"
#include "support/enemyFixture.h"
#include "support/enemyHelpers.h"

namespace {

using engine::GameObject;
using game::heroes;

TEST(HeroReload, FullReloadsByLevelEnhancementAndBaseKind) {
  struct Case {
    float scene;
    int level;
    bool enhanced;
    int baseKind;
    float full;
  };
  // Level 0 counts as level 1: both give 63 from a scene value of 60 on kind 0. The enhancement
  // takes off a tenth, as the two rows with 2.0 show: 2.5 becomes 2.25. On kind 2, level 9 brings
  // 60 down to 10.
  const Case cases[] = {
      {60.0f, 4, true, 0, 44.7f},  {60.0f, 4, false, 2, 19.5f}, {60.0f, 0, false, 0, 63.0f},
      {60.0f, 1, false, 0, 63.0f}, {2.0f, 1, false, 2, 2.5f},   {2.0f, 0, true, 2, 2.25f},
      {10.0f, 5, false, 2, 10.0f}, {60.0f, 9, false, 2, 10.0f}, {27.0f, 2, false, 0, 24.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(heroes::fullReload(c.scene, c.level, c.enhanced, c.baseKind), c.full, 1e-4f)
        << c.scene << " at level " << c.level << (c.enhanced ? " with /B4" : "") << " on kind " << c.baseKind;
  }
}

// Valid ids run from 1 to 9 and 0 means no hero. Anything outside becomes 0 instead of being
// clamped to the nearest end, so 10 does not turn into hero 9.
TEST(HeroReload, NumbersOutsideTheNineAreNoHero) {
  for (int n : {-1, 10, 1000}) EXPECT_EQ(heroes::validHero(n, "hero"), 0) << n;
  for (int n : {0, 1, 9}) EXPECT_EQ(heroes::validHero(n, "hero"), n) << n;
}

// Gives each test a battle with no money in it, plus a hero button that start() wires up by hand.
// Reload slots are indexed by id - 1, so hero 3 uses reloadTime[2].
class HeroesTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    battle();
    // Money is static and outlives the world, so it is cleared before and after each test. Any
    // credit seen later then comes from the hero.
    game::playerStats::money = 0;
  }
  void TearDown() override {
    game::playerStats::money = 0;
    EnemyTest::TearDown();
  }

  // The button with hero `id`, every reload `reload` seconds as the scene sets it.
  heroes* start(int id, float reload = 1.0f) {
    // The preference and the fields have to be in place before the frame at the end, in which the
    // component reads them. That frame also turns the scene's value into the full reload: 2.0 for
    // hero 1 becomes 5.0.
    engine::Prefs::setInt("hero", id);
    GameObject* canvas = engine::ui::createCanvas("Hud");
    button = engine::ui::createButton("Hero Button", canvas->transform(), "", {1, 1, 1, 1});
    fill = engine::ui::createImage("Fill", canvas->transform(), {0, 0, 0, 1});
    GameObject* go = GameObject::create("Heroes");
    auto* h = go->addComponent<heroes>();
    h->heroButton = button;
    h->heroButtonObj = button->gameObject();
    h->loadingImage = fill;
    h->reloadTime.fill(reload);
    frames(1);
    return h;
  }
  game::waveGenerator* waves() {
    // Created on first use and then kept, so later calls in a test steer the same generator.
    if (!waves_) waves_ = GameObject::create("Waves")->addComponent<game::waveGenerator>();
    return waves_;
  }
  // Runs wave time until the button is ready.
  void reload(heroes* h) {
    waves()->waveRunning = true;
    runSeconds(h->savedReloadTime[static_cast<std::size_t>(h->id - 1)] + 0.1);
  }

  engine::ui::Button* button = nullptr;
  engine::ui::Image* fill = nullptr;
  game::waveGenerator* waves_ = nullptr;
};

TEST_F(HeroesTest, TheReloadRunsOnlyWhileAWaveRunsAndAClickOfTheCreditBonusStartsItAgain) {
  heroes* h = start(1, 2.0f);
  ASSERT_EQ(h->id, 1);
  EXPECT_EQ(engine::Prefs::getInt("loadedHero"), 1);
  waves()->waveRunning = false;
  // Twice the full reload passes without a wave, and nothing may be counted down.
  runSeconds(10.0);
  EXPECT_FLOAT_EQ(h->reloadTime[0], 5.0f);
  EXPECT_FALSE(button->interactable());
  waves()->waveRunning = true;
  runSeconds(2.5);
  EXPECT_NEAR(h->reloadTime[0], 2.5f, 0.05f);
  // The fill shows the share still to wait: 2.5 of 5 seconds gives 0.5.
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
  // Brings the wave time to 5.1 s, just past the full reload.
  runSeconds(2.6);
  EXPECT_TRUE(button->interactable());
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
  h->useAbility();
  EXPECT_EQ(game::playerStats::money, 100);
  EXPECT_FLOAT_EQ(h->reloadTime[0], 5.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  // The first click has started the reload again, so this one must add no second 100.
  h->useAbility();
  EXPECT_EQ(game::playerStats::money, 100);
}

TEST_F(HeroesTest, NoHeroOrANonsenseOneHidesTheButtonAndClicksDoNothing) {
  for (int id : {0, 12, -3}) {
    // Every one of these ids ends up as 0, for which no reload slot exists, so the click has to
    // stop before it looks one up.
    heroes* h = start(id, -1.0f);
    EXPECT_EQ(h->id, 0) << id;
    EXPECT_FALSE(button->gameObject()->activeSelf()) << id;
    h->useAbility();
    EXPECT_EQ(game::playerStats::money, 0) << id;
    // Removed before the next pass, so that two hero objects never run side by side.
    engine::destroy(h->gameObject());
    frames(1);
  }
}

TEST_F(HeroesTest, TheWarningDebuffRefusesEveryClickEvenWhenReady) {
  heroes* h = start(1, -3.0f);
  auto* d = GameObject::create("Debuffs")->addComponent<game::debuffs>();
  frames(1);
  // Set after the frame, when the component has been through its start, so that the start cannot
  // replace the chosen debuff.
  d->applyDebuff = true;
  d->selectedDebuff = 17;
  // With the reload at zero, the debuff is the one thing left that can refuse the click.
  h->reloadTime[0] = 0.0f;
  h->useAbility();
  EXPECT_EQ(game::playerStats::money, 0);
  EXPECT_FLOAT_EQ(h->reloadTime[0], 0.0f);
}

TEST_F(HeroesTest, AMoveWithoutThePanelKeepsTheReloadAndAStrikeWithoutMoneyUsesIt) {
  heroes* h = start(3, -3.0f);
  h->reloadTime[2] = 0.0f;
  // A refused move must not cost the player the reload, so the slot stays at 0 and the button can
  // be used again at once.
  h->useAbility();
  EXPECT_FLOAT_EQ(h->reloadTime[2], 0.0f);
  engine::destroy(h->gameObject());
  frames(1);
  heroes* s = start(9, -3.0f);
  s->reloadTime[8] = 0.0f;
  s->useAbility();
  EXPECT_FLOAT_EQ(s->reloadTime[8], s->savedReloadTime[8]);
}

TEST_F(HeroesTest, TheStabilizerTogglesTheDrift) {
  auto* env = GameObject::create("Environment")->addComponent<game::enviroment>();
  heroes* h = start(2, -3.0f);
  const bool before = env->stopped;
  for (bool expected : {!before, before}) {
    // Each use starts the reload, so it is cleared by hand before either click. The second click
    // brings the drift back to where it was.
    h->reloadTime[1] = 0.0f;
    h->useAbility();
    EXPECT_EQ(env->stopped, expected);
  }
}

TEST_F(HeroesTest, TwoDeepFreezesSkipAnEnemyGoneBetweenThem) {
  heroes* h = start(5, -3.0f);
  enemytest::Parts moving;
  // Both enemies get a movement component, and both are then found in the hero's list.
  moving.hasMovement = true;
  game::EnemyHealth* stays = enemy(100.0f, moving);
  game::EnemyHealth* goes = enemy(100.0f, moving);
  h->reloadTime[4] = 0.0f;
  h->useAbility();
  frames(2);
  EXPECT_TRUE(h->deepFreeze);
  EXPECT_EQ(h->Enemies.size(), 2u);
  // Destroyed while frozen and listed, so the end of this freeze and the start of the next both
  // have to cope with an enemy that is gone.
  engine::destroy(goes->gameObject());
  runSeconds(3.1);
  EXPECT_FALSE(h->deepFreeze);
  h->reloadTime[4] = 0.0f;
  h->useAbility();
  frames(3);
  EXPECT_TRUE(h->deepFreeze);
  EXPECT_TRUE(stays->gameObject()->getComponent<game::EnemyMovement>() != nullptr);
}

TEST_F(HeroesTest, TheBigEarthquakeHitsFourTimesAndThrowsNoTowerDown) {
  heroes* h = start(6, -3.0f);
  game::EnemyHealth* victim = enemy(1000.0f);
  game::EnemyHealth* probe = enemy(1000.0f);
  // Measures what one hit of 10 really takes from an enemy, so the expected loss below does not
  // repeat the damage rules.
  const float oneHit = dealt(probe, 10.0f, "Earthquake", "weather");
  GameObject* block = GameObject::create("Ground Block");
  block->setTag("ground");
  auto* shake = block->addComponent<game::shaking>();
  frames(1);
  const float before = victim->currentHealth;
  h->reloadTime[5] = 0.0f;
  h->useAbility();
  frames(1);
  EXPECT_TRUE(shake->isShaking);
  // Zero hazardous shakes is what keeps towers standing: the block moves, but does them no harm.
  EXPECT_EQ(shake->hazardousShakes, 0);
  // Long enough for the four hits and for the block to come to rest, as the next checks need both.
  runSeconds(3.2);
  EXPECT_FALSE(shake->isShaking);
  EXPECT_NEAR(before - victim->currentHealth, 4.0f * oneHit, 1e-3f);
}

// A bare earthquake tower for the parcel to drop.
const engine::TemplateRegistration kParcelQuake("Test Parcel Quake", [] {
  GameObject* go = GameObject::create("Test Parcel Quake");
  go->setTag("tower");
  go->addComponent<game::TowerBehaviour>();
  go->addComponent<game::earthquake>();
  return go;
});

TEST_F(HeroesTest, AnEarthquakeTowerDroppedByTheParcelCyclesAsAPlacedOne) {
  heroes* h = start(8, -3.0f);
  // The name has to match the registration above, since the list holds template names. With a
  // single entry the parcel has no other tower to pick.
  h->groundTowers = {"Test Parcel Quake"};
  GameObject* block = GameObject::create("Ground Block");
  block->setTag("ground");
  block->transform()->setPosition({2.0f, 0.0f, 2.0f});
  block->addComponent<game::isBlockTaken>()->type = "g";
  auto* shake = block->addComponent<game::shaking>();
  frames(1);
  h->reloadTime[7] = 0.0f;
  h->useAbility();
  // Leaves time for the parcel to arrive and drop the tower, which is then looked up by its
  // component.
  runSeconds(5.2);
  auto* dropped = engine::world().findObjectOfType<game::earthquake>();
  ASSERT_NE(dropped, nullptr);
  EXPECT_TRUE(dropped->isBuyed) << "the run save keeps it";
  runSeconds(1.2);
  EXPECT_TRUE(shake->isShaking) << "lifted for 1 s, then the slam shakes the block it stands on";
  // In contrast to the hero's big earthquake, the slam of a tower does leave hazardous shakes on
  // the block.
  EXPECT_GT(shake->hazardousShakes, 0);
}

TEST_F(HeroesTest, AFlightOverNWaypointsDropsNMinusOneBombsAndASecondUseChangesNothing) {
  for (int n : {2, 5}) {
    // Starts over for each route length, so the finder checked below belongs to the route just
    // laid.
    rebattle();
    game::wayPointsFinder* route = testsupport::layRoute(n, 3.0f);
    ASSERT_EQ(game::wayPointsFinder::Instance, route);
    GameObject* flight = GameObject::create("Air Support");
    flight->transform()->setPosition({0.0f, 4.3f, -5.0f});
    auto* unit = flight->addComponent<game::airSupport>();
    unit->speed = 60.0f;
    unit->pointDetectArea = 5.2f;
    unit->ammo = "Air Bomb";
    frames(1);
    int bombs = 0;
    int lastIndex = unit->wayPointIndex;
    // The flight begins at the last waypoint and counts down. With 5 waypoints it goes 4, 3, 2, 1,
    // 0, which is four steps and so four bombs.
    EXPECT_EQ(lastIndex, n - 1);
    // The cap of 600 frames, 10 s at 60 frames a second, ends the loop even if the flight never
    // switches itself off.
    for (int i = 0; i < 600 && flight->activeSelf(); ++i) {
      frames(1);
      // A second activation while it flies leaves the flight as it goes.
      if (i == 1) flight->setActive(true);
      // Bombs are counted through the drops of the index. The jump back to n - 1 at the end is a
      // rise and does not count.
      if (unit->wayPointIndex < lastIndex) ++bombs;
      lastIndex = unit->wayPointIndex;
    }
    EXPECT_FALSE(flight->activeSelf()) << n;
    EXPECT_EQ(bombs, n - 1) << n;
    EXPECT_EQ(unit->wayPointIndex, n - 1) << n;
  }
}

TEST_F(HeroesTest, APlacedStrikeHitsAtZeroOneTwoThreeSecondsAndGoesAt305AndAnUnplacedOneWaits) {
  game::EnemyHealth* near = enemy(1000.0f);
  near->gameObject()->addComponent<engine::SphereCollider>()->setRadius(0.3f);
  game::EnemyHealth* probe = enemy(1000.0f);
  const float oneHit = dealt(probe, 40.0f, "Laser", "laser");
  GameObject* device = engine::instantiate("Strike Device", {0.0f, 0.0f, 0.0f}, engine::kQuatIdentity);
  GameObject* waiting = engine::instantiate("Strike Device", {30.0f, 0.0f, 0.0f}, engine::kQuatIdentity);
  ASSERT_TRUE(device && waiting);
  // These references turn false once their object is destroyed, which a raw pointer could not
  // show.
  engine::Ref<GameObject> alive(device), unplaced(waiting);
  frames(1);
  device->getComponent<game::TowerBehaviour>()->isPlaced = true;
  // Its once-a-second check comes 1 s after its start: the hits fall at 1, 2, 3 and 4 s.
  struct Step {
    double until;
    int hits;
    bool alive;
  };
  const Step steps[] = {{0.9, 0, true}, {1.1, 1, true}, {2.1, 2, true}, {3.1, 3, true}, {4.02, 4, true}, {4.2, 4, false}};
  // One frame has already run since the devices were created, and the times in the table count
  // from there.
  double now = 1.0 / 60.0;
  for (const Step& s : steps) {
    runSeconds(s.until - now);
    now = s.until;
    EXPECT_NEAR(1000.0f - near->currentHealth, static_cast<float>(s.hits) * oneHit, 1e-3f) << s.until;
    EXPECT_EQ(static_cast<bool>(alive), s.alive) << s.until;
  }
  runSeconds(5.0);
  // More than 9 s have passed by now, over twice the life of the placed device, and the unplaced
  // one has still not begun its countdown.
  EXPECT_TRUE(unplaced);
}

TEST_F(HeroesTest, TheShuttleFetchesATowerStandingAtXZero) {
  GameObject* go = GameObject::create("Shuttle");
  go->transform()->setPosition({0.0f, 6.0f, -10.0f});
  auto* mover = go->addComponent<game::airMover>();
  frames(1);
  // A target at x = 0 is a real place to fly to, so whether there is a target must come from the
  // flag and not from the coordinates.
  mover->flyTo({0.0f, 1.0f, 0.0f});
  runSeconds(3.0);
  EXPECT_NEAR(glm::distance(go->transform()->position(), engine::Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
  mover->flyHome();
  runSeconds(4.0);
  // The flag is cleared on arrival at home, where the shuttle ends exactly at its starting point.
  EXPECT_FALSE(mover->hasTarget);
  EXPECT_NEAR(glm::distance(go->transform()->position(), engine::Vec3(0.0f, 6.0f, -10.0f)), 0.0f, 1e-3f);
}

}  // namespace
