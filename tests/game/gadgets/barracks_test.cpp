/*
 * Tests two components that act on other towers. A barracks with no heal range sends a unit to the
 * nearest way point and replaces it on a timer; one with a range heals the blockades near it when
 * the wave number has risen. Its towers and way points sit in static lists shared by all barracks,
 * so a new battle has to refill them. The trench area collects the towers standing on it, leaves
 * its parent once the trench is placed, and takes the placed towers down when its destroy() is
 * called.
 */
#include "game/gadgets/barracks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/gameObject.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/waveGenerator.h"
#include "game/gadgets/blockade.h"
#include "game/gadgets/trenchPlaceableArea.h"
#include "game/progression/savingTowerXp.h"
#include "game/towers/TowerBehaviour.h"
#include "support/towerFixture.h"

namespace {

constexpr const char* kSquad = "Test Squad";

// The smallest unit a barracks can send: the tower tag makes squads() find it, and the blockade
// gives it health. blockadeAt() also calls it directly to get something to heal.
engine::GameObject* squadOf() {
  engine::GameObject* go = engine::GameObject::create(kSquad);
  go->setTag("tower");
  go->addComponent<game::TowerBehaviour>();
  go->addComponent<game::blockade>()->maxHealth = 15.0f;
  return go;
}
// Constructed before the tests run, so that instantiating by the name kSquad reaches squadOf.
const engine::TemplateRegistration kSquadTemplate(kSquad, squadOf);

class BarracksTest : public towertest::TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    // The entry has to exist, because xp() reads it with at(), which throws for a missing key.
    game::savingTowerXp::Instance->towersXp["Barracks"] = 0;
  }
  int xp() const { return game::savingTowerXp::Instance->towersXp.at("Barracks"); }
  engine::GameObject* point(const engine::Vec3& at) {
    engine::GameObject* go = engine::GameObject::create("Way Point");
    go->setTag("wayPoint");
    go->transform()->setPosition(at);
    return go;
  }
  // A healRange of 0 gives the spawn mode and a positive one the heal mode. The fields are set
  // inside the batch, before the first frame, and the barracks comes back not yet placed.
  game::barracks* barracksAt(const engine::Vec3& at, float healRange = 0.0f) {
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Barracks");
    go->setTag("tower");
    go->transform()->setPosition(at);
    go->addComponent<game::TowerBehaviour>();
    auto* b = go->addComponent<game::barracks>();
    b->unit = kSquad;
    b->spawnInterval = 20.0f;
    b->healRange = healRange;
    b->healPerWave = 5.0f;
    w().endBatch();
    frames(1);
    return b;
  }
  // Separate from creation, so a test can check that nothing happens in hand and knows when the
  // timers begin.
  void place(game::barracks* b) {
    b->gameObject()->getComponent<game::TowerBehaviour>()->isPlaced = true;
    frames(2);
  }
  game::blockade* blockadeAt(const engine::Vec3& at) {
    engine::GameObject* go = squadOf();
    go->transform()->setPosition(at);
    frames(1);
    return go->getComponent<game::blockade>();
  }
  int squads() const {
    int n = 0;
    // Compares only the beginning of the name, since an instantiated copy can carry a suffix.
    for (engine::GameObject* go : engine::findObjectsWithTag("tower")) n += go->name().starts_with(kSquad) ? 1 : 0;
    return n;
  }
  // Only the counter rises, as no enemies are needed for the barracks to notice a new wave.
  void clearWave() { game::waveGenerator::Instance->wave += 1; }
};

TEST_F(BarracksTest, ASpawnModeBarracksSendsItsUnitToTheNearestPointAtOnceAndAgainOnlyOnceItIsGone) {
  point({0.0f, 0.0f, 5.0f});
  engine::GameObject* near = point({3.0f, 0.0f, 0.0f});
  point({3.0f, 0.0f, 0.0f});
  // From here the first point is about 4.47 away and the other two about 1.41. Those two share one
  // position, so the order in which they were made decides.
  game::barracks* b = barracksAt({2.0f, 0.0f, 1.0f});
  runSeconds(1.0);
  EXPECT_EQ(squads(), 0) << "nothing before it is placed";
  place(b);
  EXPECT_EQ(b->nearestPoint.get(), near) << "the earlier of two equally near points";
  ASSERT_TRUE(b->spawnedUnit);
  EXPECT_EQ(b->spawnedUnit->transform()->position(), near->transform()->position());
  EXPECT_TRUE(b->spawnedUnit->getComponent<game::TowerBehaviour>()->isPlaced);
  EXPECT_EQ(xp(), 25);
  // The interval is 20 s, so one tick has passed with the unit still standing. It spawned nothing
  // and gave no XP.
  runSeconds(21.0);
  EXPECT_EQ(squads(), 1) << "no second unit while the first stands";
  EXPECT_EQ(xp(), 25);
  engine::destroy(b->spawnedUnit.get());
  // Now about 26 s after placement, between the ticks at 20 and 40 s. The 15 s that follow carry
  // the run past 40, when the replacement comes and brings the second 25 XP.
  runSeconds(5.0);
  EXPECT_EQ(squads(), 0) << "replaced at the next tick, not at once";
  runSeconds(15.0);
  EXPECT_EQ(squads(), 1);
  EXPECT_EQ(xp(), 50);
  EXPECT_TRUE(std::none_of(game::barracks::allTowers.begin(), game::barracks::allTowers.end(),
                           [&](const auto& t) { return t.get() == b->spawnedUnit.get(); }))
      << "a unit is never among the towers heal mode searches";

  // The unit goes with its barracks, and so do its timers and its listing.
  game::barracks::RegisterTower(b->gameObject());
  // Taken before the barracks is destroyed, as b must not be used afterwards.
  engine::Ref<engine::GameObject> unit(b->spawnedUnit.get());
  engine::destroy(b->gameObject());
  frames(2);
  EXPECT_FALSE(unit);
  // Empty handles may remain in the list; what matters is that none still points to a living
  // object.
  EXPECT_TRUE(std::none_of(game::barracks::allTowers.begin(), game::barracks::allTowers.end(),
                           [](const auto& t) { return static_cast<bool>(t); }));
}

TEST_F(BarracksTest, ABarracksWithoutAPathSpawnsNothing) {
  game::barracks* b = barracksAt({0.0f, 0.0f, 0.0f});
  place(b);
  runSeconds(1.0);
  EXPECT_FALSE(b->nearestPoint);
  EXPECT_EQ(squads(), 0);
  EXPECT_EQ(xp(), 0);
}

TEST_F(BarracksTest, ASecondBattleFindsItsOwnPath) {
  point({10.0f, 0.0f, 0.0f});
  place(barracksAt({0.0f, 0.0f, 0.0f}));
  // The way points are now cached in static members, which outlive the battle unless something
  // resets them.
  EXPECT_TRUE(game::barracks::staticCachesInitialized);
  rebattle();
  engine::GameObject* here = point({-1.0f, 0.0f, 0.0f});
  game::barracks* b = barracksAt({0.0f, 0.0f, 0.0f});
  // A size of 1 shows that the first battle's point is no longer listed.
  EXPECT_EQ(game::barracks::allWaypoints.size(), 1u);
  place(b);
  EXPECT_EQ(b->nearestPoint.get(), here);
}

TEST_F(BarracksTest, AHealModeBarracksHealsTheBlockadesAroundItOncePerRiseOfTheWave) {
  game::barracks* b = barracksAt({0.0f, 0.0f, 0.0f}, 4.0f);
  // At exactly the range of 4, so the limit counts as inside, while 4.1 is already out.
  game::blockade* inRange = blockadeAt({4.0f, 0.0f, 0.0f});
  game::blockade* outside = blockadeAt({4.1f, 0.0f, 0.0f});
  game::blockade* unlisted = blockadeAt({1.0f, 0.0f, 0.0f});
  game::barracks::RegisterTower(inRange->gameObject());
  // A repeated registration must not add a second entry, or one tick could heal the same blockade
  // twice.
  game::barracks::RegisterTower(inRange->gameObject());
  game::barracks::RegisterTower(outside->gameObject());
  EXPECT_EQ(game::barracks::allTowers.size(), 3u) << "the barracks found at its start, and each listed once";
  // This blockade was never listed, so removing it must leave the others as they are.
  game::barracks::UnregisterTower(unlisted->gameObject());
  place(b);
  runSeconds(5.0);
  EXPECT_FLOAT_EQ(inRange->curHealth, 15.0f) << "nothing at placement";
  EXPECT_EQ(xp(), 0);

  clearWave();
  clearWave();
  runSeconds(4.5);
  // The tick sees that the wave has risen, not by how much: 15 + 5 = 20 and not 25. Healing is not
  // capped at maxHealth, which is 15 here.
  EXPECT_FLOAT_EQ(inRange->curHealth, 20.0f) << "two waves between ticks heal once, above full";
  EXPECT_FLOAT_EQ(outside->curHealth, 15.0f);
  EXPECT_FLOAT_EQ(unlisted->curHealth, 15.0f) << "only listed towers are searched";
  EXPECT_EQ(xp(), 25);
  ASSERT_EQ(b->cachedBlockades.size(), 1u);

  clearWave();
  runSeconds(2.5);
  EXPECT_FLOAT_EQ(inRange->curHealth, 25.0f);
  EXPECT_EQ(xp(), 50);

  // With nothing left to heal the tick gives no XP.
  engine::destroy(inRange->gameObject());
  clearWave();
  runSeconds(2.5);
  // The destroyed blockade has also left the cached list, so the risen wave finds nobody to heal.
  EXPECT_TRUE(b->cachedBlockades.empty());
  EXPECT_EQ(xp(), 50);
}

class TrenchAreaTest : public towertest::TowerTest {
 protected:
  // A trench whose area lies over it, 2 x 2 across.
  game::TowerBehaviour* trench() {
    // Trench, child area and the links between them are completed in one batch, so no component
    // runs with a link still null.
    w().beginBatch();
    engine::GameObject* go = engine::GameObject::create("Trench");
    go->addComponent<engine::BoxCollider>()->setSize({2.0f, 0.5f, 2.0f});
    auto* t = go->addComponent<game::TowerBehaviour>();
    engine::GameObject* area = engine::GameObject::create("Trench Area", go->transform());
    area->transform()->setLocalPosition({0.0f, 0.5f, 0.0f});
    auto* box = area->addComponent<engine::BoxCollider>();
    box->setTrigger(true);
    box->setSize({2.0f, 0.1f, 2.0f});
    area->addComponent<game::trenchPlaceableArea>()->towerBehaviourScript = t;
    t->placeableArea = area;
    w().endBatch();
    frames(1);
    return t;
  }
  engine::GameObject* towerOn(bool placed) {
    engine::GameObject* go = engine::GameObject::create("Standing");
    // The box spans heights 0.45 to 0.95, so it overlaps the area at 0.45 to 0.55 but stays clear
    // of the trench's own collider, which ends at 0.25.
    go->transform()->setPosition({0.0f, 0.7f, 0.0f});
    go->addComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    go->addComponent<game::TowerBehaviour>()->isPlaced = placed;
    return go;
  }
  game::trenchPlaceableArea* areaOf(game::TowerBehaviour* t) {
    return t->placeableArea->getComponent<game::trenchPlaceableArea>();
  }
};

TEST_F(TrenchAreaTest, TheAreaTakesThePlacedTowersOnItAndSparesTheOneInHand) {
  game::TowerBehaviour* t = trench();
  t->isPlaced = true;
  engine::Ref<engine::GameObject> placed(towerOn(true));
  engine::Ref<engine::GameObject> inHand(towerOn(false));
  frames(3);
  game::trenchPlaceableArea* area = areaOf(t);
  // Both towers are listed, placed or not. The choice between them falls only when destroy() runs.
  EXPECT_EQ(area->placeableAreaTowersPlaced.size(), 2u) << "the trench itself is not on its area";
  EXPECT_EQ(t->placeableArea->transform()->parent(), nullptr) << "the area stays where the trench was placed";
  // This is the component's own hook, which takes the placed towers with it, and not the engine's
  // destruction of an object.
  area->destroy();
  frames(1);
  EXPECT_FALSE(placed);
  EXPECT_TRUE(inHand);
}

TEST_F(TrenchAreaTest, AnAreaLeavesWithItsTrenchWhoeverRemovesIt) {
  game::TowerBehaviour* t = trench();
  engine::Ref<engine::GameObject> area(t->placeableArea);
  engine::Ref<engine::GameObject> standing(towerOn(true));
  frames(2);
  EXPECT_EQ(area->transform()->parent(), t->transform()) << "it travels with the trench in hand";
  t->isPlaced = true;
  frames(2);
  ASSERT_EQ(area->transform()->parent(), nullptr);
  // Removes the trench without calling the area's destroy(). By now the area is no longer its
  // child, so it has to notice the loss by itself.
  engine::destroy(t->gameObject());
  frames(3);
  EXPECT_FALSE(area);
  EXPECT_TRUE(standing) << "a remover that calls no hook leaves the towers on it";
}

}  // namespace
