/*
 * Builds small scenes of box and sphere colliders in a test world and checks what ray and sphere
 * queries report about them. Expected hits, distances and normals come from hand-worked geometry,
 * or from a plain loop over the colliders that serves as the reference answer. Several tests
 * change a scene between queries, by moving, resizing, relayering, deactivating or destroying
 * objects, and expect the next query to see it at once. Creation order matters throughout: overlap
 * results and equal-distance ray hits are listed in it, so reordering the setup lines changes the
 * expected lists. The last tests cover the shared table of layer names and the masks built from
 * it.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/shapes.h"
#include "support/worldFixture.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::kAllLayers;
using engine::kDefaultRaycastLayers;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggers;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vec3;

namespace {

// Layer numbers, not masks: a query needs 1 << kObstacle, while setLayer takes the number itself.
constexpr int kObstacle = 13;
constexpr int kEnemy = 10;

// Builders for one-collider objects. Each returns the collider rather than its object, so a test
// can go on to turn, disable or deactivate it in the same expression.
class PhysicsTest : public testsupport::WorldTest {
 protected:
  // size is the full edge length, centred on pos: a box at z = 5 with depth 1 spans 4.5 to 5.5.
  // The distances expected below depend on this.
  BoxCollider* box(const std::string& name, Vec3 pos, Vec3 size, int layer = 0, bool trigger = false) {
    GameObject* go = GameObject::create(name);
    go->setLayer(layer);
    go->transform()->setPosition(pos);
    auto* c = go->addComponent<BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    return c;
  }
  SphereCollider* sphere(const std::string& name, Vec3 pos, float r, int layer = 0, bool trigger = false) {
    GameObject* go = GameObject::create(name);
    go->setLayer(layer);
    go->transform()->setPosition(pos);
    auto* c = go->addComponent<SphereCollider>();
    c->setRadius(r);
    c->setTrigger(trigger);
    return c;
  }
  // Keeps the order of the input, so comparing the result with a list checks the order as well as
  // the membership.
  static std::vector<std::string> names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name());
    return out;
  }
};

TEST_F(PhysicsTest, RayCasesAgainstKnownColliders) {
  box("wall", {0, 0, 5}, {4, 4, 1});
  box("rock", {0, 0, 10}, {4, 4, 1}, kObstacle);
  sphere("zone", {0, 0, 15}, 1.0f, kEnemy, true);
  box("far", {0, 0, 20}, {4, 4, 1}, engine::kIgnoreRaycastLayer);
  // These two stand in front of the wall, with faces at 2.5 and 3.5. If an inactive object or a
  // disabled collider still counted, the first ray would stop there instead of at 4.5.
  box("hidden", {0, 0, 3}, {4, 4, 1})->gameObject()->setActive(false);
  box("off", {0, 0, 4}, {4, 4, 1})->setEnabled(false);
  // Turned 45 degrees, the box points an edge at the ray. Its half diagonal is 1.4142, so at x =
  // 10.5, half a unit off centre, the surface lies at z = -0.9142, which is 9.0858 from a start at
  // z = -10.
  box("tilted", {10, 0, 0}, {2, 2, 2})->transform()->setEulerAngles({0, 45, 0});

  struct Case {
    const char* what;
    Vec3 origin, dir;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expect;  // null: no hit
    float distance;
    Vec3 normal;
  };
  const float inf = Physics::kInfinity;
  const auto collide = QueryTriggers::collide;
  // Distances run from the origin to the near surface: the zone gives 15 - 1 = 14, and the far box
  // seen from z = 30 gives 30 - 20.5 = 9.5. The limit of 10 in those backward rays ends at z = 20,
  // before the zone, so only the far box can answer. Distance is in world units, so a direction of
  // length 7 still gives 8.
  const Case cases[] = {
      {"nearest on the default layers; inactive and disabled are passed", {0, 0, 0}, {0, 0, 1}, inf,
       kDefaultRaycastLayers, collide, "wall", 4.5f, {0, 0, -1}},
      {"mask picks the obstacle", {0, 0, 0}, {0, 0, 1}, inf, 1 << kObstacle, collide, "rock", 9.5f, {0, 0, -1}},
      {"triggers are hit by default", {0, 0, 0}, {0, 0, 1}, inf, 1 << kEnemy, collide, "zone", 14.0f, {0, 0, -1}},
      {"triggers can be ignored", {0, 0, 0}, {0, 0, 1}, inf, 1 << kEnemy, QueryTriggers::ignore, nullptr, 0, {}},
      {"too short", {0, 0, 0}, {0, 0, 1}, 4.0f, kAllLayers, collide, nullptr, 0, {}},
      {"exactly long enough", {0, 0, 0}, {0, 0, 1}, 4.5f, kAllLayers, collide, "wall", 4.5f, {0, 0, -1}},
      {"the default mask skips Ignore Raycast", {0, 0, 30}, {0, 0, -1}, 10.0f, kDefaultRaycastLayers, collide, nullptr,
       0, {}},
      {"asked for, Ignore Raycast is hit", {0, 0, 30}, {0, 0, -1}, 10.0f, kAllLayers, collide, "far", 9.5f, {0, 0, 1}},
      {"a ray starting inside a collider passes it", {0, 0, 5}, {0, 0, 1}, inf, kAllLayers, collide, "rock", 4.5f,
       {0, 0, -1}},
      {"straight down onto a top face", {0, 10, 5}, {0, -1, 0}, inf, kAllLayers, collide, "wall", 8.0f, {0, 1, 0}},
      {"an unnormalised direction", {0, 10, 5}, {0, -7, 0}, inf, kAllLayers, collide, "wall", 8.0f, {0, 1, 0}},
      {"a turned box and its face normal", {10.5f, 0, -10}, {0, 0, 1}, inf, kAllLayers, collide, "tilted", 9.0858f,
       {0.70711f, 0, -0.70711f}},
      {"a miss beside everything", {30, 0, 0}, {0, 0, 1}, inf, kAllLayers, collide, nullptr, 0, {}},
      {"a zero direction hits nothing", {0, 0, 0}, {0, 0, 0}, inf, kAllLayers, collide, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::raycast(c.origin, c.dir, hit, c.maxDistance, c.mask, c.triggers);
    // Misses stop here, which also keeps the zero direction away from the normalize below, where
    // it would have no defined result.
    if (!c.expect) {
      EXPECT_FALSE(got) << c.what << ": hit " << (got ? hit.gameObject()->name() : "");
      continue;
    }
    // Ends the test on a miss, because the checks after it read the hit's object.
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(hit.gameObject()->name(), c.expect) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f) << c.what;
    // The direction is normalised here because one case passes it with length 7; the point must
    // lie at the reported distance along the unit direction.
    const Vec3 expectPoint = c.origin + glm::normalize(c.dir) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expectPoint), 0.0f, 1e-3f) << c.what;
  }
}

TEST_F(PhysicsTest, RaycastAllIsNearestFirstWithTiesInCreationOrder) {
  // The farther box is created first, so a result in plain creation order would fail the
  // comparison.
  box("rock", {0, 0, 10}, {4, 4, 1}, kObstacle);
  box("wall", {0, 0, 5}, {4, 4, 1});
  // Two colliders with the same entry point: the older one comes first and wins a single ray.
  box("twinA", {0, 0, 15}, {4, 4, 1});
  // The box face is at 15 - 0.5 and the sphere's nearest point is also at 15 - 0.5, so both are
  // entered at 14.5.
  sphere("twinB", {0, 0, 15}, 0.5f);
  sphere("zone", {0, 0, 20}, 1.0f, kEnemy, true);

  std::vector<std::string> order;
  // Uses the default arguments, which let the trigger on the enemy layer through; it therefore
  // closes the list.
  for (const RaycastHit& h : Physics::raycastAll(Ray({0, 0, 0}, {0, 0, 1}))) order.push_back(h.gameObject()->name());
  EXPECT_EQ(order, (std::vector<std::string>{"wall", "rock", "twinA", "twinB", "zone"}));

  // The overload that fills a caller's vector. Of the five colliders only the zone is a trigger,
  // which leaves four.
  std::vector<RaycastHit> reused;
  Physics::raycastAll(Ray({0, 0, 0}, {0, 0, 1}), reused, 100.0f, kAllLayers, QueryTriggers::ignore);
  EXPECT_EQ(reused.size(), 4u) << "the trigger is left out";

  RaycastHit hit;
  // Starts at z = 12, beyond the wall and the rock, so the tied pair is the first thing in the
  // way.
  ASSERT_TRUE(Physics::raycast(Ray({0, 0, 12}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject()->name(), "twinA");
}

TEST_F(PhysicsTest, OverlapCasesInCreationOrder) {
  // Created far-to-near, so creation order differs from distance order.
  box("e2", {52, 0, 0}, {1, 1, 1}, kEnemy);
  sphere("t1", {51, 0, 1}, 0.5f, kEnemy, true);
  sphere("e1", {50, 0, 0}, 0.5f, kEnemy);
  box("o1", {50, 0, 3}, {1, 1, 1}, kObstacle);
  // Both would overlap the spheres around x = 50 if they counted, so their absence from the lists
  // shows that inactive and disabled colliders are skipped.
  sphere("gone", {50, 0, 0}, 0.5f, kEnemy)->gameObject()->setActive(false);
  sphere("off", {49, 0, 0}, 0.5f, kEnemy)->setEnabled(false);

  struct Case {
    const char* what;
    Vec3 center;
    float radius;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> expect;
  };
  // Contact counts as overlap: from x = 51.5 to e1 at x = 50 is 1.5, exactly the radii 1.0 + 0.5.
  // In the near miss the box e2 ends at z = -0.5, leaving a gap of 0.7 to a centre at z = -1.2,
  // more than the radius of 0.5.
  const Case cases[] = {
      {"enemies in range, triggers included", {50, 0, 0}, 2.5f, 1 << kEnemy, QueryTriggers::collide, {"e2", "t1", "e1"}},
      {"triggers ignored", {50, 0, 0}, 2.5f, 1 << kEnemy, QueryTriggers::ignore, {"e2", "e1"}},
      {"another layer", {50, 0, 0}, 3.0f, 1 << kObstacle, QueryTriggers::collide, {"o1"}},
      {"every layer", {50, 0, 0}, 3.0f, kAllLayers, QueryTriggers::collide, {"e2", "t1", "e1", "o1"}},
      {"touching spheres count", {51.5f, 0, 0}, 1.0f, 1 << kEnemy, QueryTriggers::collide, {"e2", "t1", "e1"}},
      {"just short of touching", {51.5f, 0, -1.2f}, 0.5f, 1 << kEnemy, QueryTriggers::collide, {}},
      {"a zero radius inside a box", {52, 0, 0}, 0.0f, kAllLayers, QueryTriggers::collide, {"e2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names(Physics::overlapSphere(c.center, c.radius, c.mask, c.triggers)), c.expect) << c.what;
    // The yes-or-no query must agree with the list for the same arguments: true exactly when the
    // list has an entry.
    EXPECT_EQ(Physics::checkSphere(c.center, c.radius, c.mask, c.triggers), !c.expect.empty()) << c.what;
  }

  // Three colliders match but only two fit. The one left out is e1, although it sits at the very
  // centre, because creation order decides and not distance.
  std::array<Collider*, 2> buffer{};
  const int n = Physics::overlapSphere({50, 0, 0}, 2.5f, buffer, 1 << kEnemy);
  ASSERT_EQ(n, 2) << "a full buffer keeps the first in creation order";
  EXPECT_EQ(buffer[0]->gameObject()->name(), "e2");
  EXPECT_EQ(buffer[1]->gameObject()->name(), "t1");
}

// Changes the scene and queries it again within a single Update, storing each answer in a flag for
// the test to check afterwards. The mover must be set before the frame that does the work.
class FrameQuerier : public engine::Component {
 public:
  void Update() override {
    // Does the work in one frame only, so the steps below are not repeated on a mover that is
    // already changed.
    if (engine::Time::frameCount() != 2) return;
    GameObject* fresh = GameObject::create("fresh");
    fresh->transform()->setPosition({0, 0, 30});
    fresh->addComponent<BoxCollider>();
    RaycastHit hit;
    seenFresh = Physics::raycast(Ray({0, 0, 20}, {0, 0, 1}), hit) && hit.gameObject() == fresh;
    mover->transform()->setPosition({100, 0, 0});
    // Checks both ends of the move: found at the new place and gone from the old one.
    seenMoved = Physics::checkSphere({100, 0, 0}, 0.1f) && !Physics::checkSphere({0, 0, 0}, 0.1f);
    mover->gameObject()->setLayer(kEnemy);
    seenLayer = Physics::checkSphere({100, 0, 0}, 0.1f, 1 << kEnemy);
    mover->setSize({10, 1, 1});
    // A width of 10 around x = 100 reaches from 95 to 105, so 104 is inside; with the earlier
    // width of 1 the box ended at 100.5.
    seenGrown = Physics::checkSphere({104, 0, 0}, 0.1f);
    // Comes after the other checks on the mover, since those need it to be active.
    mover->gameObject()->setActive(false);
    seenInactive = !Physics::checkSphere({100, 0, 0}, 0.1f);
    engine::destroy(fresh);
    seenDestroyed = !Physics::raycast(Vec3{0, 0, 20}, Vec3{0, 0, 1});
  }
  BoxCollider* mover = nullptr;
  // All start false, so the test also fails if the Update body is never reached.
  bool seenFresh = false, seenMoved = false, seenLayer = false, seenGrown = false, seenInactive = false,
       seenDestroyed = false;
};

TEST_F(PhysicsTest, QueriesSeeWhatChangedEarlierInTheSameFrame) {
  auto* q = GameObject::create("querier")->addComponent<FrameQuerier>();
  q->mover = box("mover", {0, 0, 0}, {1, 1, 1});
  // Must run far enough for the frame count to reach 2 inside Update.
  frames(3);
  EXPECT_TRUE(q->seenFresh);
  EXPECT_TRUE(q->seenMoved);
  EXPECT_TRUE(q->seenLayer);
  EXPECT_TRUE(q->seenGrown);
  EXPECT_TRUE(q->seenInactive);
  EXPECT_TRUE(q->seenDestroyed) << "an object destroyed this frame is no longer hit";
}

TEST_F(PhysicsTest, ALayerChangeAloneIsSeen) {
  // Enough blocks for the grid, which remembers which layers each cell holds.
  std::vector<BoxCollider*> blocks;
  // Blocks of width 2 at steps of 2 form an unbroken row; block 5 is centred on x = 10 and spans 9
  // to 11.
  for (int i = 0; i < 30; ++i) blocks.push_back(box("block", {i * 2.0f, 0, 0}, {2, 1, 2}));
  // This query comes before the change on purpose: whatever the grid records about layers is then
  // recorded with block 5 still on layer 0.
  ASSERT_FALSE(Physics::checkSphere({10, 0, 0}, 0.1f, 1 << 11));
  blocks[5]->gameObject()->setLayer(11);  // placed: the tower in hand becomes a tower, unmoved
  EXPECT_TRUE(Physics::checkSphere({10, 0, 0}, 0.1f, 1 << 11));
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast(Ray({10, 5, 0}, {0, -1, 0}), hit, 10.0f, 1 << 11));
  // The neighbours end at x = 9 and x = 11, out of reach of a sphere of 0.1, so only block 5 could
  // answer here.
  EXPECT_FALSE(Physics::checkSphere({10, 0, 0}, 0.1f, 1 << 0)) << "and no longer on its old layer";
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirParent) {
  GameObject* tower = GameObject::create("tower");
  GameObject* cannot = GameObject::create("cannot", tower->transform());
  cannot->transform()->setLocalPosition({0, 0, 2});
  cannot->addComponent<BoxCollider>();
  // The parent is moved and scaled after the child has its collider, so the world shape must
  // follow from the parent. The child's local z of 2 becomes 2 * 2 = 4.
  tower->transform()->setPosition({20, 0, 0});
  tower->transform()->setLocalScale({2, 2, 2});
  EXPECT_TRUE(Physics::checkSphere({20, 0, 4}, 0.1f)) << "moved with the parent and scaled";
  // The half width is 0.5 * 2 = 1, so the box reaches x = 21. Unscaled it would end at 20.5, short
  // of this sphere.
  EXPECT_TRUE(Physics::checkSphere({20.9f, 0, 4}, 0.05f)) << "the parent's scale doubles the box";
  EXPECT_FALSE(Physics::checkSphere({0, 0, 2}, 0.1f));
}

// The grid must never change an answer: compare every query with a plain test of every collider.
TEST_F(PhysicsTest, GridAnswersMatchTestingEveryCollider) {
  // A fixed seed repeats the same scene and queries on each run, so a failing index can be
  // reproduced.
  engine::Random::seed(7);
  std::vector<Collider*> all;
  for (int i = 0; i < 400; ++i) {
    const Vec3 pos{engine::Random::range(-40.0f, 40.0f), engine::Random::range(-2.0f, 2.0f),
                   engine::Random::range(-30.0f, 30.0f)};
    const int layer = engine::Random::range(0, 4);
    const bool trigger = engine::Random::range(0, 5) == 0;
    Collider* c = nullptr;
    if (i % 3 == 0) {
      c = sphere(engine::cat("s", i), pos, engine::Random::range(0.2f, 2.0f), layer, trigger);
    } else {
      c = box(engine::cat("b", i), pos,
              {engine::Random::range(0.2f, 4.0f), engine::Random::range(0.2f, 3.0f), engine::Random::range(0.2f, 4.0f)},
              layer, trigger);
      c->transform()->setEulerAngles({0, engine::Random::range(0.0f, 360.0f), engine::Random::range(0.0f, 30.0f)});
    }
    // Kept in creation order, which the expected overlap lists below take over. The index in each
    // name makes it unique, so comparing names identifies colliders.
    all.push_back(c);
  }
  // Off the grid: far away, and too large for it.
  all.push_back(box("farAway", {5000, 0, 5000}, {2, 2, 2}));
  all.push_back(box("ground", {0, -3, 0}, {400, 0.5f, 400}, 1));

  auto randomPoint = [] {
    return Vec3{engine::Random::range(-60.0f, 60.0f), engine::Random::range(-5.0f, 8.0f),
                engine::Random::range(-45.0f, 45.0f)};
  };
  // Runs 300 rays and 300 spheres against the scene as it stands. The phase only labels failures,
  // showing after which change the answers parted.
  auto check = [&](const char* phase) {
    for (int i = 0; i < 300; ++i) {
      // The first ray points straight down at the distant box, which the random points, within 60
      // of the origin, would hardly test.
      const Vec3 o = i == 0 ? Vec3{5000, 10, 5000} : randomPoint();
      // The small offset keeps the vector from being zero should both points coincide, as a zero
      // vector can't be normalised.
      const Vec3 d = i == 0 ? Vec3{0, -1, 0} : glm::normalize(randomPoint() - o + Vec3(0.01f));
      // Mixes full and narrow masks. For i = 7 it is (1 << 2) | 2 = 6, layers 1 and 2; layer 1,
      // where the ground lies, is in each of them.
      const LayerMask mask = i % 4 == 0 ? kAllLayers : (1 << (i % 5)) | 2;
      const auto triggers = i % 2 ? QueryTriggers::collide : QueryTriggers::ignore;
      const float reach = i % 3 == 0 ? Physics::kInfinity : 30.0f;
      std::optional<RaycastHit> best;
      for (Collider* c : all) {
        // Layer and trigger rules are applied by hand, because the collider's own raycast takes
        // neither a mask nor a trigger setting.
        if (!engine::layerInMask(c->gameObject()->layer(), mask)) continue;
        if (triggers == QueryTriggers::ignore && c->isTrigger()) continue;
        RaycastHit h;
        if (c->raycast(Ray(o, d), h, reach) && (!best || h.distance < best->distance)) best = h;
      }
      RaycastHit got;
      const bool hit = Physics::raycast(Ray(o, d), got, reach, mask, triggers);
      ASSERT_EQ(hit, best.has_value()) << phase << " ray " << i;
      // Only distances are compared, so the choice between equally near colliders isn't tested
      // here.
      if (hit) {
        EXPECT_NEAR(got.distance, best->distance, 1e-4f) << phase << " ray " << i;
      }

      const Vec3 c = randomPoint();
      const float r = engine::Random::range(0.0f, 6.0f);
      std::vector<std::string> expect;
      for (Collider* col : all) {
        if (!engine::layerInMask(col->gameObject()->layer(), mask)) continue;
        if (triggers == QueryTriggers::ignore && col->isTrigger()) continue;
        if (engine::shapes::sphereTouches(c, r, col->worldShape())) expect.push_back(col->gameObject()->name());
      }
      EXPECT_EQ(names(Physics::overlapSphere(c, r, mask, triggers)), expect) << phase << " sphere " << i;
    }
  };
  check("placed");
  // Makes sure the scene really has colliders held outside the grid's cells, so that path is
  // compared too.
  EXPECT_GT(w().system<engine::PhysicsSystem>().unbinnedCount(), 0u);
  // Even indices include 400, the distant box, so the first ray of the next round must now find
  // nothing there. The ground, at 401, stays put.
  for (std::size_t i = 0; i < all.size(); i += 2) {
    all[i]->transform()->setPosition(randomPoint());
    all[i]->transform()->setEulerAngles({engine::Random::range(0.0f, 90.0f), engine::Random::range(0.0f, 360.0f), 0});
  }
  check("moved");
  // Small moves that stay in the same cells, up and down.
  for (std::size_t i = 1; i < all.size(); i += 3) {
    // The index goes 1, 4, 7 and so on, alternating odd and even, so lifts and drops of 6 take
    // turns.
    all[i]->transform()->translate({0.01f, i % 2 ? 6.0f : -6.0f, 0.0f}, true);
  }
  check("lifted");
}

// The layer names are one table shared by the whole process, so each test saves it first and puts
// it back afterwards; otherwise names set here would leak into other tests.
class LayersTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    saved_ = engine::Layers::table();
  }
  void TearDown() override {
    engine::Layers::setTable(saved_);
    WorldTest::TearDown();
  }
  std::array<std::string, engine::Layers::kCount> saved_;
};

TEST_F(LayersTest, MasksFromNamesSkipNullEmptyAndUnknown) {
  using engine::Layers;
  Layers::resetToBuiltIn();
  Layers::setName(7, "hill");
  Layers::setName(9, "path");
  EXPECT_EQ(Layers::nameToLayer("hill"), 7);
  EXPECT_EQ(Layers::nameToLayer("Ignore Raycast"), 2);
  // The text "null" is looked up like any other name and gives -1, the answer for an unknown one.
  EXPECT_EQ(Layers::nameToLayer("null"), -1);
  EXPECT_EQ(Layers::nameToLayer(""), -1);
  EXPECT_EQ(Layers::layerToName(9), "path");
  EXPECT_EQ(Layers::layerToName(40), "");
  // Unknown and empty names add no bit: 128 | 512 = 640 comes from the two known names alone.
  EXPECT_EQ(Layers::getMask({"hill", "null", "", "path"}), (1 << 7) | (1 << 9));
  const std::vector<std::string> fromFields{"hole", "hill"};
  EXPECT_EQ(Layers::getMask(fromFields), 1 << 7);
  EXPECT_EQ(Layers::getMask({"hole"}), 0);
  // The name was asked for twice above, once in a list with a known name and once alone, yet it is
  // logged once.
  EXPECT_EQ(engine::Log::count("Layer 'hole' does not exist"), 1) << "one warning per unknown name";
  Layers::setName(32, "nowhere");
  EXPECT_TRUE(engine::Log::contains("out of range"));
}

TEST_F(LayersTest, QueriesWorkByNumberWithNoTableRegistered) {
  engine::Layers::resetToBuiltIn();
  GameObject* go = GameObject::create("enemy");
  go->setLayer(kEnemy);
  go->addComponent<SphereCollider>();
  EXPECT_TRUE(Physics::checkSphere({0, 0, 0}, 1.0f, 1 << kEnemy));
  // With no layer of that name the mask is 0, which matches nothing, even though the object itself
  // is called "enemy".
  EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 1.0f, engine::Layers::getMask({"enemy"})));
}

}  // namespace
