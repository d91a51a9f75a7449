/*
 * Fixes the conventions of engine::Transform with places and directions worked out by hand: how
 * Euler angles turn an object, how parents and children combine, and what orbiting a point does.
 * Forward is +z at rest, and angles are in degrees. Vector results go through expectNear, which
 * allows 1e-4 per component to absorb float rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "support/worldFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {
void expectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

class TransformTest : public testsupport::WorldTest {};

TEST_F(TransformTest, EulerConvention) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
    Vec3 right;
    const char* what;
  };
  // The last row settles the order: the x tilt takes forward to (0,-1,0), which the y turn leaves
  // alone, while right goes from +x to -z. With y first, about fixed axes, forward would end at
  // (1,0,0).
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, "+y turns +z toward +x"},
      {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, "half turn"},
      {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, "+x tilts forward down"},
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, "+z turns +x toward +y"},
      // z first, then x, then y: the tilted-down forward is then turned to face +x.
      {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, "x then y"},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::create("t");
    go->transform()->setEulerAngles(c.euler);
    expectNear(go->transform()->forward(), c.forward, c.what);
    expectNear(go->transform()->right(), c.right, c.what);
  }
}

TEST_F(TransformTest, YawFromAtan2FacesThePoint) {
  GameObject* go = GameObject::create("t");
  const Vec3 d{3.0f, 0.0f, -4.0f};
  // x comes first because yaw 0 faces +z. For (3,0,-4) the yaw is about 143.13 degrees, whose sine
  // 0.6 and cosine -0.8 are d / 5.
  const float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
  go->transform()->setEulerAngles({0, yaw, 0});
  expectNear(go->transform()->forward(), d / 5.0f, "yaw");
}

TEST_F(TransformTest, EulerAnglesReadBack) {
  // The values lie in [0, 360) with x away from 90 and 270, where several angle triples describe
  // one rotation and the same numbers need not come back.
  for (const Vec3 e : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 180, 0}, Vec3{350, 5, 90}}) {
    GameObject* go = GameObject::create("t");
    go->transform()->setEulerAngles(e);
    expectNear(go->transform()->eulerAngles(), e, "round trip");
  }
}

TEST_F(TransformTest, ParentingKeepsOrSetsTheWorldPlace) {
  GameObject* level = GameObject::create("Level");
  level->transform()->setPosition({10, 0, 0});
  level->transform()->setEulerAngles({0, 90, 0});
  GameObject* block = GameObject::create("block");
  block->transform()->setPosition({10, 0, 5});
  block->transform()->setParent(level->transform());
  expectNear(block->transform()->position(), {10, 0, 5}, "world position stays");
  // The offset from the parent is (0,0,5) and the turned parent's right is (0,0,-1), so local x is
  // -5.
  expectNear(block->transform()->localPosition(), {-5, 0, 0}, "local under a turned parent");

  GameObject* piece = GameObject::create("piece", level->transform());
  piece->transform()->setLocalPosition({0, 0, 1});
  expectNear(piece->transform()->position(), {11, 0, 0}, "local forward of a parent facing +x");
  level->transform()->setPosition({0, 0, 0});
  expectNear(piece->transform()->position(), {1, 0, 0}, "children follow");
  EXPECT_EQ(level->transform()->find("piece"), piece->transform());
  EXPECT_EQ(level->transform()->find("missing"), nullptr);
}

TEST_F(TransformTest, RotateAroundAPoint) {
  GameObject* cam = GameObject::create("cam");
  cam->transform()->setPosition({0, 5, -10});
  // A turn about +y takes -z to -x, so the camera keeps its distance and still faces the axis.
  cam->transform()->rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  expectNear(cam->transform()->position(), {-10, 5, 0}, "orbit");
  expectNear(cam->transform()->forward(), {1, 0, 0}, "turned with it");
}

TEST_F(TransformTest, WorldVersionMovesWithAncestors) {
  GameObject* a = GameObject::create("a");
  GameObject* b = GameObject::create("b", a->transform());
  const auto before = b->transform()->worldVersion();
  a->transform()->setPosition({1, 2, 3});
  EXPECT_GT(b->transform()->worldVersion(), before);
}

TEST_F(TransformTest, CyclesAreRefused) {
  GameObject* a = GameObject::create("a");
  GameObject* b = GameObject::create("b", a->transform());
  // b is already a child of a; accepting this would close a loop that a walk up the parents never
  // leaves.
  a->transform()->setParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
}
