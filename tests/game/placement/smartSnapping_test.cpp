// The spatial rules of placement on hand-laid blocks: the terrain table, one hit's verdict, the
// ring search and the spot a tap's ray gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/placement/planeVisualizer.h"
#include "game/placement/smartSnapping.h"
#include "support/worldFixture.h"

namespace {

using engine::Vec3;
using game::smartSnapping;

// Places plain boxes by layer name, so a test controls exactly what a probe or ray can meet. Most
// tests take a rule set from rules(), run a frame after laying the boxes and then ask for a spot;
// the tests of single hits skip the physics and use hitOn.
class SmartSnappingTest : public testsupport::WorldTest {
 protected:
  // A solid box on the named layer, its top at `top`, centred on (x, z).
  engine::GameObject* box(const char* layer, float x, float z, float top, Vec3 size = Vec3(2.0f, 1.0f, 2.0f),
                          const char* tag = nullptr) {
    engine::GameObject* go = engine::GameObject::create(layer);
    go->setLayer(engine::Layers::nameToLayer(layer));
    if (tag) go->setTag(tag);
    // The position is the box's centre, so it sits half a height under the wanted top: with a
    // height of 1 and a top at 0, y is -0.5.
    go->transform()->setPosition({x, top - size.y * 0.5f, z});
    go->addComponent<engine::BoxCollider>()->setSize(size);
    return go;
  }
  // A thin strip across the +x axis at distance `r` from the origin: only the probe toward +x of
  // the ring of radius r lands on it.
  engine::GameObject* strip(float r, float top, const char* layer = "ground") {
    // The strip is 0.06 deep, so with r = 1.9 it covers 1.87 to 1.93 and the rings 0.1 before and
    // after it miss.
    return box(layer, r, 0.0f, top, Vec3(0.06f, 0.2f, 0.04f));
  }
  // Returns a fresh copy each time, so a test can change one field without touching another rule
  // set. Only for kinds 0 to 6; for an unknown kind the expectation inside would fail.
  smartSnapping rules(int kind) {
    smartSnapping s;
    s.placeableOn = kind;
    EXPECT_TRUE(s.applyTerrainRule());
    return s;
  }
  // Starts at y = 20, above every box laid in these tests, so the ray meets the tops first.
  static engine::Ray down(float x, float z) { return engine::Ray({x, 20.0f, z}, {0.0f, -1.0f, 0.0f}); }
  // Only the collider is filled in, which is enough because the verdict depends on the object that
  // was hit and not on the point.
  engine::RaycastHit hitOn(engine::GameObject* go) {
    engine::RaycastHit hit;
    hit.collider = go->getComponent<engine::Collider>();
    return hit;
  }
};

TEST_F(SmartSnappingTest, EachTerrainKindForbidsItsFourLayers) {
  struct Case {
    int kind;
    const char* layers[4];
    bool nearPath;
  };
  // Kind 4 allows both ground and hill, so it has only three layers to forbid and "null" fills the
  // spare slot. Kinds 0 and 6 forbid the same four layers and differ only in nearPath.
  const Case cases[] = {
      {0, {"hill", "water", "hole", "path"}, false},  {1, {"hole", "water", "ground", "path"}, false},
      {2, {"hill", "ground", "hole", "path"}, false}, {3, {"ground", "water", "hill", "path"}, false},
      {4, {"hole", "water", "null", "path"}, false},  {5, {"hole", "water", "ground", "hill"}, false},
      {6, {"hill", "water", "hole", "path"}, true},
  };
  for (const Case& c : cases) {
    smartSnapping s = rules(c.kind);
    EXPECT_EQ(s.ignoredLayer1, c.layers[0]) << c.kind;
    EXPECT_EQ(s.ignoredLayer2, c.layers[1]) << c.kind;
    EXPECT_EQ(s.ignoredLayer3, c.layers[2]) << c.kind;
    EXPECT_EQ(s.ignoredLayer4, c.layers[3]) << c.kind;
    EXPECT_EQ(s.nearPath, c.nearPath) << c.kind;
  }
  // An unknown kind keeps the last tower's layers but never needs the path.
  smartSnapping s = rules(6);
  // Going from 6 to 9 shows both halves of the rule: "hill" stays from kind 6, while nearPath
  // falls back to false.
  s.placeableOn = 9;
  EXPECT_FALSE(s.applyTerrainRule());
  EXPECT_EQ(s.ignoredLayer1, "hill");
  EXPECT_FALSE(s.nearPath);
}

TEST_F(SmartSnappingTest, AHitIsValidOnlyOnTheTerrainItsKindAllows) {
  engine::GameObject* ground = box("ground", 0, 0, 0);
  engine::GameObject* hill = box("hill", 4, 0, 0);
  engine::GameObject* water = box("water", 8, 0, 0);
  engine::GameObject* hole = box("hole", 12, 0, 0);
  engine::GameObject* path = box("path", 16, 0, 0);
  // Same layer as the plain ground box; the tag alone makes the difference for kind 6, which
  // accepts this one and refuses the other.
  engine::GameObject* nearPathGround = box("ground", 20, 0, 0, Vec3(2, 1, 2), "nearPath");
  engine::GameObject* marker = box("terrain", 24, 0, 0);
  engine::GameObject* ocupied = box("ocupied", 28, 0, 0);
  engine::GameObject* tower = box("tower", 32, 0, 0);
  engine::GameObject* area = box("towerArea", 36, 0, 0);
  struct Case {
    int kind;
    bool ground, hill, water, hole, path, nearPathGround;
  };
  const Case cases[] = {
      {0, true, false, false, false, false, true},  {1, false, true, false, false, false, false},
      {2, false, false, true, false, false, false}, {3, false, false, false, true, false, false},
      {4, true, true, false, false, false, true},   {5, false, false, false, false, true, false},
      {6, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    smartSnapping s = rules(c.kind);
    EXPECT_EQ(s.IsValidPlacementPosition(hitOn(ground)), c.ground) << c.kind;
    EXPECT_EQ(s.IsValidPlacementPosition(hitOn(hill)), c.hill) << c.kind;
    EXPECT_EQ(s.IsValidPlacementPosition(hitOn(water)), c.water) << c.kind;
    EXPECT_EQ(s.IsValidPlacementPosition(hitOn(hole)), c.hole) << c.kind;
    EXPECT_EQ(s.IsValidPlacementPosition(hitOn(path)), c.path) << c.kind;
    EXPECT_EQ(s.IsValidPlacementPosition(hitOn(nearPathGround)), c.nearPathGround) << c.kind;
    // None of these four is accepted by any kind as long as hasBlockade is off, even though their
    // layers are missing from the lists of forbidden ones.
    for (engine::GameObject* never : {marker, ocupied, tower, area}) {
      EXPECT_FALSE(s.IsValidPlacementPosition(hitOn(never))) << c.kind << " on " << never->name();
    }
  }
  smartSnapping blockade = rules(0);
  blockade.hasBlockade = true;
  EXPECT_TRUE(blockade.IsValidPlacementPosition(hitOn(area))) << "only a blockade may stand on a tower area";
  // box() names each object after its layer, so the name here is "ground" and 6 is that layer's
  // number.
  EXPECT_TRUE(engine::Log::contains("ground 6")) << "a valid hit logs the object's name and layer";
}

TEST_F(SmartSnappingTest, NineteenRingsReachOneNinthOfAUnitShortOfTheRadius) {
  struct Case {
    float r;
    bool found;
  };
  // The accumulated radius after the 19th step lies just above 2: no ring of radius 2 runs.
  const Case cases[] = {{1.9f, true}, {2.0f, false}};
  for (const Case& c : cases) {
    engine::GameObject* s = strip(c.r, 0.0f);
    // The new strip gets a frame before the search probes for it; likewise, the old one gets a
    // frame to go before the next case.
    frames(1);
    const auto spot = rules(0).FindNearestValidPosition(Vec3(0.0f));
    ASSERT_EQ(spot.has_value(), c.found) << c.r;
    if (spot) {
      EXPECT_NEAR(spot->x, c.r, 1e-4f);
    }
    engine::destroy(s);
    frames(1);
  }
}

TEST_F(SmartSnappingTest, TheNearestOfTheFirstFiveRingsWinsThenTheFirstRingWithAFindEndsTheSearch) {
  struct Case {
    const char* what;
    float nearR, nearTop;  // found on the earlier ring, farther in three dimensions
    float farR, farTop;    // found on the later ring
    float expectedX;
  };
  // Distance counts height too. In the first case the spot at 0.1 lies 0.4 lower, about 0.41 away,
  // and loses to the one at 0.4. In the other two the earlier spot is about 0.78 away and the
  // later one 0.7, yet the earlier wins because the search has already ended.
  const Case cases[] = {
      {"rings up to 0.5 all searched: the later, nearer spot wins", 0.1f, -0.4f, 0.4f, 0.0f, 0.4f},
      {"from 0.6 on the first ring with a find ends it", 0.6f, -0.5f, 0.7f, 0.0f, 0.6f},
      {"a find within 0.5 ends the search at 0.6 though a nearer one lies beyond", 0.5f, -0.6f, 0.7f, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    engine::GameObject* a = strip(c.nearR, c.nearTop);
    engine::GameObject* b = strip(c.farR, c.farTop);
    frames(1);
    const auto spot = rules(0).FindNearestValidPosition(Vec3(0.0f));
    ASSERT_TRUE(spot) << c.what;
    EXPECT_NEAR(spot->x, c.expectedX, 1e-4f) << c.what;
    engine::destroy(a);
    engine::destroy(b);
    frames(1);
  }
}

TEST_F(SmartSnappingTest, OfTwoProbesAtOneDistanceTheEarlierStays) {
  // Ring 0.3: the probe toward +x comes first, the one toward +z third.
  box("ground", 0.3f, 0.0f, 0.0f, Vec3(0.06f, 0.2f, 0.04f));
  // Both boxes offer a spot exactly 0.3 away, so a later find must be strictly nearer to replace
  // an earlier one.
  box("ground", 0.0f, 0.3f, 0.0f, Vec3(0.04f, 0.2f, 0.06f));
  frames(1);
  const auto spot = rules(0).FindNearestValidPosition(Vec3(0.0f));
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->x, 0.3f, 1e-4f);
  EXPECT_NEAR(spot->z, 0.0f, 1e-4f);
}

TEST_F(SmartSnappingTest, SnappingOffOrATinyRadiusFindsNothing) {
  box("ground", 0.0f, 0.0f, 0.0f);
  frames(1);
  smartSnapping off = rules(0);
  off.enableSmartSnapping = false;
  smartSnapping tiny = rules(0);
  // The first ring has a radius of 0.1, so a limit of 0.09 leaves no ring to search, not even over
  // solid ground.
  tiny.smartSnapRadius = 0.09f;
  EXPECT_FALSE(off.FindNearestValidPosition(Vec3(0.0f)));
  EXPECT_FALSE(tiny.FindNearestValidPosition(Vec3(0.0f)));
  // The same ground with the default settings does give a spot, so the two refusals above come
  // from the settings.
  EXPECT_TRUE(rules(0).FindNearestValidPosition(Vec3(0.0f)));
}

TEST_F(SmartSnappingTest, ATapsRayGivesItsSpotByWhatItMeets) {
  // Plains left of x = 1, a placed tower standing on them at the origin, occupied ground at
  // z = 10, a lowland block with its middle point at x = 20, a mountain at x = 30 with nothing
  // behind it and plains 1.5 away, and a plains block next to the path at x = -10.
  box("ground", -2.0f, 0.0f, 0.0f, Vec3(6.0f, 1.0f, 2.0f));
  // The tower's box is 0.8 wide and reaches 0.4 from the origin, hence the 0.39 below, which
  // leaves a little room for rounding.
  box("tower", 0.0f, 0.0f, 1.5f, Vec3(0.8f, 1.5f, 0.8f));
  box("ocupied", 0.0f, 10.0f, 0.0f);
  engine::GameObject* lowland = engine::GameObject::create("Lowland");
  lowland->transform()->setPosition({20.0f, 0.0f, 0.0f});
  auto* visual = lowland->addComponent<game::planeVisualizer>();
  engine::GameObject* middle = engine::GameObject::create("Middle Point", lowland->transform());
  middle->transform()->setLocalPosition({0.0f, -0.6f, 0.0f});
  visual->middlePoint = middle->transform();
  engine::GameObject* floor = box("hole", 20.0f, 0.0f, -0.6f);
  floor->transform()->setParent(lowland->transform());
  box("hill", 30.0f, 0.0f, 1.2f);
  // This strip of plains spans x 31.2 to 31.8, so its near edge is 1.2 from the tap at x = 30,
  // within the search radius.
  box("ground", 31.5f, 0.0f, 0.0f, Vec3(0.6f, 1.0f, 2.0f));
  box("ground", -10.0f, 0.0f, 0.0f, Vec3(2.0f, 1.0f, 2.0f), "nearPath");
  frames(1);

  smartSnapping plains = rules(0);
  const auto onTower = plains.chooseSpot(down(0.0f, 0.0f));
  ASSERT_TRUE(onTower) << "a tap on a tower snaps to free plains";
  EXPECT_GE(glm::length(Vec3(onTower->x, 0.0f, onTower->z)), 0.39f) << "clear of the tower's box";
  EXPECT_TRUE(engine::Log::contains("Smart snapping activated! Moved tower from invalid position"));

  // The nearest plains end at z = 1, nine units from the tap and far beyond the rings.
  EXPECT_FALSE(plains.chooseSpot(down(0.0f, 10.0f))) << "occupied ground with no free plains within reach";
  smartSnapping ignoring = rules(0);
  ignoring.ignoreRanges = true;
  const auto onOcupied = ignoring.chooseSpot(down(0.0f, 10.0f));
  ASSERT_TRUE(onOcupied);
  EXPECT_EQ(*onOcupied, Vec3(0.0f, 0.0f, 10.0f)) << "a tower that ignores ranges stands where tapped";

  // The tap is 0.4 and 0.3 off centre, yet the answer is exactly the middle point, at (20, 0, 0)
  // plus its local offset of -0.6 in y.
  const auto lowSpot = rules(3).chooseSpot(down(20.4f, 0.3f));
  ASSERT_TRUE(lowSpot);
  EXPECT_EQ(*lowSpot, Vec3(20.0f, -0.6f, 0.0f)) << "a lowland tower lands on its block's middle point";
  EXPECT_EQ(*rules(0).chooseSpot(down(-1.0f, 0.5f)), Vec3(-1.0f, 0.0f, 0.5f)) << "plains: where tapped";

  // Clears the messages of the earlier taps, so the one checked below can only come from this one.
  engine::Log::clear();
  const auto pastHill = plains.chooseSpot(down(30.0f, 0.0f));
  ASSERT_TRUE(pastHill) << "the ray passes the mountain; the ground plane and the search find plains";
  // The tolerance is about one ring step, since the spot may lie on the ring that just touches the
  // edge or on the next one.
  EXPECT_NEAR(pastHill->x, 31.2f, 0.11f);
  EXPECT_TRUE(engine::Log::contains("Smart snapping activated! Found valid position near click point. Distance: 1.20"));
  smartSnapping noSnap = rules(0);
  noSnap.enableSmartSnapping = false;
  EXPECT_FALSE(noSnap.chooseSpot(down(30.0f, 0.0f))) << "empty space without snapping is refused";

  smartSnapping byPath = rules(6);
  EXPECT_EQ(*byPath.chooseSpot(down(-10.5f, 0.0f)), Vec3(-10.5f, 0.0f, 0.0f));
  // These plains span x -5 to 1 and the nearPath block ends at -9, so from -3 it is 6 units away.
  EXPECT_FALSE(byPath.chooseSpot(down(-3.0f, 0.0f))) << "plains away from the path, no nearPath block within 2";
  // There is no block under x = -7.5, so the search starts from the empty spot. The nearPath
  // block's edge at -9 is 1.5 away and within reach.
  const auto snappedToPath = byPath.chooseSpot(down(-7.5f, 0.0f));
  ASSERT_TRUE(snappedToPath);
  EXPECT_NEAR(snappedToPath->x, -9.0f, 0.11f) << "plains 1.5 from a nearPath block snap onto it";
}

TEST_F(SmartSnappingTest, DragVerdictUnderThePointer) {
  box("ground", 0.0f, 0.0f, 0.0f);
  // A block's marker: a trigger on its top that towers occupy, which the rays look through.
  box("terrain", 0.0f, 0.0f, 0.05f, Vec3(1.2f, 0.1f, 1.2f))->getComponent<engine::BoxCollider>()->setTrigger(true);
  box("hill", 4.0f, 0.0f, 1.2f);
  box("terrain", 8.0f, 0.0f, 0.0f);
  engine::GameObject* block = engine::GameObject::create("Taken Block");
  // The ground below keeps its normal layer and only the parent's count says that it is taken, so
  // the verdict has to look up from the hit to its block.
  block->addComponent<game::planeVisualizer>()->ocupied = 1;
  box("ground", 12.0f, 0.0f, 0.0f)->transform()->setParent(block->transform());
  // The tower reaches from y 0 to 1 above ground whose top is at 0. A tap would snap away from it,
  // as the test before shows, but the drag verdict judges the ground.
  box("tower", 16.0f, 0.0f, 1.0f, Vec3(1.0f));
  box("ground", 16.0f, 0.0f, 0.0f);
  frames(1);
  struct Case {
    const char* what;
    float x;
    bool hit, valid;
  };
  // The two results are separate: forbidden or occupied blocks still report a hit and are merely
  // not valid, while empty space gives no hit at all.
  const Case cases[] = {
      {"free plains, through the marker on their top", 0.0f, true, true},
      {"a mountain is forbidden to plains towers", 4.0f, true, false},
      {"a solid layer-14 object only takes a blockade", 8.0f, true, false},
      {"an occupied block", 12.0f, true, false},
      {"the drag ray passes towers to the ground under them", 16.0f, true, true},
      {"nothing under the pointer", 40.0f, false, false},
  };
  smartSnapping s = rules(0);
  for (const Case& c : cases) {
    const auto verdict = s.dragValidity(down(c.x, 0.0f));
    EXPECT_EQ(verdict.hit.has_value(), c.hit) << c.what;
    EXPECT_EQ(verdict.valid, c.valid) << c.what;
  }
}

}  // namespace
