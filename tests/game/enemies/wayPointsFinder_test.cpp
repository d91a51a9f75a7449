/*
 * Checks how the enemy route is gathered and where the base is placed on it, for one-sided and
 * two-sided maps. In a new run the markers register at once, while the reversed route and the
 * base's move follow at two seconds. In a continued run both directions are collected only after
 * the level generator's isEnd flag is set. The route is read through singletons, so each test
 * loads a scene and runs it before looking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/wayPointsFinder.h"
#include "game/generation/levelGenerator.h"
#include "game/progression/savingSystem.h"
#include "game/run/Base.h"
#include "support/worldFixture.h"

namespace {

using game::wayPointsFinder;

class WayPointsFinderTest : public testsupport::WorldTest {
 protected:
  // Copies the coordinates out of the transforms, so that a route can still be compared after
  // another scene load has replaced the objects.
  std::vector<engine::Vec3> positions(const std::vector<engine::Transform*>& list) {
    std::vector<engine::Vec3> out;
    for (const engine::Transform* t : list) out.push_back(t->position());
    return out;
  }
};

}  // namespace

TEST_F(WayPointsFinderTest, TheBaseMovesToThePathsEndOrItsMiddleAtTwoSeconds) {
  struct Case {
    int sides;
    std::size_t markers;
    std::size_t baseMarker;
  };
  for (const Case c : {Case{0, 30, 29}, Case{1, 50, 25}}) {
    // Written before the scene loads, because the length of the generated path depends on it.
    engine::Prefs::setInt("doubleSided", c.sides);
    w().loadSceneNow("SampleScene");
    frames(2);
    wayPointsFinder* route = wayPointsFinder::Instance;
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(route->wayPoints.size(), c.markers) << "one marker per path piece, registered at once";
    const auto& blocks = game::levelGenerator::Instance->generatedBlocks;
    for (std::size_t i = 0; i < c.markers; ++i) {
      EXPECT_EQ(route->wayPoints[i]->gameObject()->transform()->parent()->gameObject(), blocks[i].get())
          << "marker " << i << " is on the path's " << i << "th piece";
    }
    EXPECT_EQ(route->reversedWayPoints, route->wayPoints) << "reversed only once the route is complete";
    const engine::Vec3 start = route->_Base->transform()->position();
    // The two checks bracket the two-second mark: after 1.9 seconds nothing has moved, and 0.2
    // more carries the clock past it.
    runSeconds(1.9);
    EXPECT_FALSE(game::Base::Instance->isGenerated);
    EXPECT_EQ(route->_Base->transform()->position(), start);
    runSeconds(0.2);
    EXPECT_TRUE(game::Base::Instance->isGenerated);
    EXPECT_EQ(route->_Base->transform()->position(), route->wayPoints[c.baseMarker]->position());
    ASSERT_EQ(route->reversedWayPoints.size(), c.markers);
    for (std::size_t i = 0; i < c.markers; ++i) {
      // The reversed list mirrors the indices: with 30 markers, entry 0 is marker 29.
      EXPECT_EQ(route->reversedWayPoints[i], route->wayPoints[c.markers - 1 - i]);
    }
  }
}

TEST_F(WayPointsFinderTest, TheBaseMarkerCountsMarkersAndNeverRunsPastTheRoute) {
  struct Case {
    int n;
    bool doubleSided;
    int index;
  };
  // A one-sided route expects its last marker, n - 1. A two-sided one expects half the count
  // rounded up, so 51 gives 26, but no more than n - 1, so 1 gives 0. An empty route gives -1, an
  // index no marker has.
  const Case cases[] = {{30, false, 29}, {50, true, 25}, {51, true, 26}, {2, true, 1},
                        // A failed plan leaves one marker: the middle of a two-sided route is its only one.
                        {1, true, 0}, {1, false, 0}, {0, false, -1}, {0, true, -1}};
  for (const Case& c : cases) EXPECT_EQ(wayPointsFinder::baseIndex(c.n, c.doubleSided), c.index) << c.n;
}

TEST_F(WayPointsFinderTest, AContinuedRunCollectsTheRebuiltMarkersForTheSameRouteBothWays) {
  // A two-sided new run: where its pieces stand, and the route from the far end.
  engine::Random::seed(21);
  engine::Prefs::setInt("doubleSided", 1);
  w().loadSceneNow("SampleScene");
  runSeconds(2.1);
  std::vector<engine::Vec3> pieces;
  for (const auto& b : game::levelGenerator::Instance->generatedBlocks) {
    // The name keeps path pieces alone, and their order is preserved because the rebuilt route is
    // compared entry by entry.
    if (b->name() == "Path Block(Clone)") pieces.push_back(b->transform()->position());
  }
  const std::vector<engine::Vec3> forward = positions(wayPointsFinder::Instance->wayPoints);
  const std::vector<engine::Vec3> backward = positions(wayPointsFinder::Instance->reversedWayPoints);

  // The continued run, its restore played by hand: pieces rebuilt in saved order while loading.
  w().loadSceneNow("Loaded level");
  engine::GameObject::create("Saving System")->addComponent<game::savingSystem>()->load = true;
  frames(1);
  game::levelGenerator* map = game::levelGenerator::Instance;
  engine::Transform* level = game::levelParent();
  for (const engine::Vec3& p : pieces) map->generatedBlocks.emplace_back(engine::instantiate("Path Block", p, engine::kQuatIdentity, level));
  frames(1);
  EXPECT_TRUE(wayPointsFinder::Instance->wayPoints.empty()) << "rebuilt markers do not register themselves";
  // Collection waits for this flag: a frame earlier the list was still empty, a frame later both
  // directions are filled.
  map->isEnd = true;
  frames(1);
  EXPECT_EQ(positions(wayPointsFinder::Instance->wayPoints), forward);
  EXPECT_EQ(positions(wayPointsFinder::Instance->reversedWayPoints), backward);
  const engine::Vec3 base = wayPointsFinder::Instance->_Base->transform()->position();
  // Three seconds outlast the two-second mark at which a new run moves its base.
  runSeconds(3.0);
  EXPECT_EQ(wayPointsFinder::Instance->_Base->transform()->position(), base) << "the run save places the base";
}
