/*
 * Checks the camera's mapping between pixels and world space, the plane raycast used with it, and
 * the choice of the main camera. The cameras come from one fixture helper and view a screen of
 * 1280 by 720 unless a test sets another size. Pixels count from the bottom left with y upward,
 * and the z of a screen point is its depth in front of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/geometry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "support/worldFixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Plane;
using engine::Ray;
using engine::Vec2;
using engine::Vec3;

namespace {

class CameraTest : public testsupport::WorldTest {
 protected:
  // The default tag makes the new camera a candidate for Camera::main(); pass another tag to keep
  // it out.
  Camera* camera(Vec3 pos, Vec3 euler, float fov = 60.0f, const char* tag = "MainCamera") {
    GameObject* go = GameObject::create("Main Camera");
    go->setTag(tag);
    go->transform()->setPosition(pos);
    go->transform()->setEulerAngles(euler);
    Camera* c = go->addComponent<Camera>();
    c->fieldOfView = fov;
    return c;
  }
};

void expectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, ScreenRaysAndScreenPointsAreInverse) {
  struct Pose {
    Vec3 pos, euler;
    float fov;
    Vec2 size;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, 60.0f, {1280, 720}},
      {{0, 20, -10}, {60, 0, 0}, 60.0f, {1280, 720}},      // the battle camera, looking down
      {{5, 3, 8}, {15, 200, 10}, 35.0f, {720, 1280}},      // a tall phone screen, rolled
      {{-40, 12, 30}, {89, 45, 0}, 90.0f, {1920, 1080}},   // nearly straight down
  };
  const Vec2 points[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1000, 20}};
  for (const Pose& pose : poses) {
    Camera* c = camera(pose.pos, pose.euler, pose.fov);
    c->setPixelSize(pose.size);
    for (Vec2 p : points) {
      // The points are written for 1280 by 720 and scaled to the pose's view: at 720 by 1280 the
      // centre {640, 360} becomes {360, 640}.
      p *= pose.size / Vec2(1280, 720);
      const Ray ray = c->screenPointToRay(p);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      for (float d : {1.0f, 10.0f, 250.0f}) {
        const Vec3 world = ray.getPoint(d);
        const Vec3 screen = c->worldToScreenPoint(world);
        const std::string what = "fov " + std::to_string(pose.fov) + " point " + std::to_string(p.x) + "," +
                                 std::to_string(p.y) + " at " + std::to_string(d);
        EXPECT_NEAR(screen.x, p.x, 0.05f) << what;
        EXPECT_NEAR(screen.y, p.y, 0.05f) << what;
        EXPECT_GT(screen.z, 0.0f) << what;
        // The tolerance grows with distance, from 0.001 at 1 to 0.25 at 250, because a small error
        // in pixels or angle spreads along the ray.
        expectNear(c->screenToWorldPoint(screen), world, 1e-3f * d, what);
      }
    }
    engine::destroy(c->gameObject());
    frames(1);
  }
}

TEST_F(CameraTest, LooksAlongPlusZWithPlusXToTheRight) {
  Camera* c = camera({0, 0, 0}, {0, 0, 0});
  expectNear(c->screenPointToRay(Vec2(640, 360)).direction, {0, 0, 1}, 1e-5f, "centre");
  const Vec3 right = c->worldToScreenPoint({1, 0, 5});
  const Vec3 up = c->worldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 640.0f);
  EXPECT_NEAR(right.y, 360.0f, 1e-3f);
  EXPECT_GT(up.y, 360.0f);
  EXPECT_NEAR(c->worldToScreenPoint({0, 0, 5}).z, 5.0f, 1e-4f);
  EXPECT_LT(c->worldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
  // The top edge of the view is half the field of view up.
  const Vec3 top = c->screenPointToRay(Vec2(640, 720)).direction;
  EXPECT_NEAR(glm::degrees(std::atan2(top.y, top.z)), 30.0f, 1e-3f);
  // The near plane maps to depth -1 and the far plane to +1.
  const engine::Vec4 nearClip = c->viewProjectionMatrix() * engine::Vec4(0, 0, c->nearClipPlane, 1);
  const engine::Vec4 farClip = c->viewProjectionMatrix() * engine::Vec4(0, 0, c->farClipPlane, 1);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ATapOnTheScreenMeetsTheGround) {
  Camera* c = camera({0, 20, -10}, {60, 0, 0});
  const Ray ray = c->screenPointToRay(Vec2(640, 360));
  float enter = 0.0f;
  ASSERT_TRUE(Plane({0, 1, 0}, {0, 0, 0}).raycast(ray, enter));
  // From height 20, looking 60 degrees down, the centre ray meets the ground 20 / tan(60°) = 11.55
  // ahead of the camera, at z = 1.55.
  expectNear(ray.getPoint(enter), {0, 0, -10 + 20.0f / std::tan(glm::radians(60.0f))}, 1e-3f, "ground point");
  // Rays through the upper screen reach farther.
  const Ray upper = c->screenPointToRay(Vec2(640, 600));
  float far = 0.0f;
  ASSERT_TRUE(Plane({0, 1, 0}, {0, 0, 0}).raycast(upper, far));
  EXPECT_GT(upper.getPoint(far).z, ray.getPoint(enter).z);
}

TEST_F(CameraTest, RayAndPlaneCases) {
  const Plane ground({0, 1, 0}, {0, 2, 0});
  struct Case {
    const char* what;
    Ray ray;
    bool hits;
    float enter;
  };
  // The result is a true distance: used at its given length, the slanting direction {3, -3, 0}
  // would reach the plane at 1 instead of 4.24. The plane can be hit from either side.
  const Case cases[] = {
      {"straight down from above", Ray({0, 10, 0}, {0, -1, 0}), true, 8.0f},
      {"slanting", Ray({0, 5, 0}, {3, -3, 0}), true, 3.0f * std::sqrt(2.0f)},
      {"pointing away", Ray({0, 10, 0}, {0, 1, 0}), false, -8.0f},
      {"parallel", Ray({0, 10, 0}, {1, 0, 0}), false, 0.0f},
      {"from below, upward", Ray({0, -1, 0}, {0, 1, 0}), true, 3.0f},
  };
  for (const Case& c : cases) {
    // Starting at 99 shows that raycast writes enter even on a miss: -8 for a plane behind the
    // ray, 0 for a parallel one.
    float enter = 99.0f;
    EXPECT_EQ(ground.raycast(c.ray, enter), c.hits) << c.what;
    EXPECT_NEAR(enter, c.enter, 1e-4f) << c.what;
  }
  EXPECT_NEAR(ground.getDistanceToPoint({3, 7, 1}), 5.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheOldestEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  camera({0, 0, 0}, {0, 0, 0}, 60.0f, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = camera({0, 1, 0}, {0, 0, 0});
  Camera* second = camera({0, 2, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  // A camera drops out in two ways, by its own enabled flag or with its inactive object, and the
  // next call to main() has to reflect either.
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->setEnabled(true);
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, ViewSizeFollowsTheScreenUnlessSet) {
  Camera* c = camera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(c->pixelSize(), Vec2(1280, 720));
  w().input().setScreenSize({800, 600});
  EXPECT_EQ(c->pixelSize(), Vec2(800, 600));
  EXPECT_NEAR(c->aspect(), 800.0f / 600.0f, 1e-6f);
  // Once set, the camera's own size takes precedence over the 800 by 600 screen.
  c->setPixelSize({256, 256});
  EXPECT_EQ(c->pixelSize(), Vec2(256, 256));
  expectNear(c->screenPointToRay(Vec2(128, 128)).direction, {0, 0, 1}, 1e-5f, "centre of a square view");
}

}  // namespace
