// The 3D picture: instancing, light colour, shadows, fog, see-through surfaces, meshes that
// change, lines and particles, read back from screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/gameObject.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lineRenderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "sdl/renderFixture.h"

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::Vec3;

namespace {

// Each test builds a small scene, draws it and probes single points through colorAt, or reads the
// backend's frame statistics. Most colour checks compare channels or two places with a margin, so
// they hold without knowing the exact shading.
class SceneRendererTest : public testsupport::RenderTest {
 protected:
  // The colour where `world` shows on the picture.
  Vec3 colorAt(const testsupport::Picture& p, const engine::Camera* cam, Vec3 world) {
    const Vec3 s = cam->worldToScreenPoint(world);
    // Screen points count y from the bottom and Picture from the top, so screen y 0 is row 359.
    // The probe returns whatever is nearest the camera there, so the point has to lie on a surface
    // the camera can see.
    return p.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  }
  // Takes the mesh from the caller, so that several objects can share one; the tests of batching
  // and of detail levels depend on that.
  engine::MeshRenderer* meshObject(const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> m, Vec3 at) {
    engine::GameObject* go = engine::GameObject::create("Mesh");
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* r = go->addComponent<engine::MeshRenderer>();
    r->setSharedMaterial(std::move(m));
    go->transform()->setPosition(at);
    return r;
  }
};

TEST_F(SceneRendererTest, DrawCallsFollowTheBatchesNotTheObjects) {
  camera({0, 30, -30}, {0, 0, 0});
  const auto cube = Mesh::box();
  const auto ball = Mesh::sphere(0.5f, 6, 8);
  const auto shared = Material::create("Shared", {0.5f, 0.5f, 0.5f, 1});
  int pairsBefore = 0, drawsBefore = 0;
  for (int round = 0; round < 2; ++round) {
    // Each round adds shared-material cubes, cubes with their own tinted copy (as a block takes
    // when it is tinted) and balls.
    for (int i = 0; i < 40; ++i) {
      // Ten columns from x = -9 to 9 and four rows two apart. The first round fills z 0 to 6 and
      // the second z 8 to 14, so no object covers another of its kind.
      const Vec3 at{static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2 + round * 8};
      meshObject(cube, shared, at);
      // Going through material() gives this cube its own copy; a tint on the shared material would
      // reach every object here.
      meshObject(cube, shared, at + Vec3(0, 2, 0))->material()->setColor({1, 0.52f, 0.52f, 1});
      meshObject(ball, shared, at + Vec3(0, 4, 0));
    }
    drawFrames(1);
    const engine::SdlFrameStats& s = backend().stats();
    // sceneDrawCalls includes the shadow draws, so they are taken off to leave the camera's own
    // pass.
    const int mainPass = s.sceneDrawCalls - s.shadowDrawCalls;
    // Three objects in each of 40 steps: 120 after the first round, 240 after the second.
    EXPECT_EQ(s.instances, 120 * (round + 1));
    EXPECT_LE(mainPass, s.meshMaterialPairs);
    EXPECT_EQ(mainPass, 2) << "one instanced draw per mesh, whatever the material copies";
    EXPECT_EQ(s.shadowDrawCalls, 0) << "no sun, no shadow map";
    // The second round brings 40 more tinted copies but no new mesh, so the pairs must grow while
    // the draw calls stay where they were.
    if (round == 1) {
      EXPECT_GT(s.meshMaterialPairs, pairsBefore);
      EXPECT_EQ(s.sceneDrawCalls, drawsBefore);
    }
    pairsBefore = s.meshMaterialPairs;
    drawsBefore = s.sceneDrawCalls;
  }
}

TEST_F(SceneRendererTest, TheSunsColourTemperatureTintsWhatItLights) {
  struct Case {
    float kelvin;
    bool warm;
  };
  for (const Case c : {Case{2000.0f, true}, Case{15000.0f, false}}) {
    // A fresh world for each case, or the first sun would still shine on the second box.
    restartWorld();
    engine::RenderScene::current().settings().ambientColor = {0.05f, 0.05f, 0.05f, 1};
    const engine::Camera* cam = camera({0, 0, -4}, {0, 0, 0});
    sun({0, 0, 0}, c.kelvin);
    // The box is a neutral grey and so is the ambient light, so any gap between red and blue comes
    // from the sun. Its front face lies at z = -1, where the probe is.
    box("White", Vec3(0.0f), Color{0.7f, 0.7f, 0.7f, 1}, Vec3(2.0f));
    drawFrames(2);
    const Vec3 lit = colorAt(shoot(), cam, {0, 0, -1});
    if (c.warm) {
      EXPECT_GT(lit.x, lit.z + 0.2f) << c.kelvin;
    } else {
      EXPECT_GT(lit.z, lit.x + 0.05f) << c.kelvin;
    }
  }
}

TEST_F(SceneRendererTest, ABlockShadowsTheGroundBeneathItFromTheSun) {
  // Low enough to look under the block at the ground behind it.
  const engine::Camera* cam = camera({0, 4, -10}, {0, 0, 1});
  // Light falling 60 degrees down toward +z: the block's shadow lands just behind it.
  sun({60, 0, 0});
  // The sun's slope puts the middle of the shadow at 2 / tan(60 degrees) = 1.155 behind a block 2
  // up, hence the probes at z = 1.15. The camera's line to that point passes the block's front at
  // a height of about 0.6, below its underside at 1.5.
  meshObject(Mesh::plane(20, 20), Material::create("Ground", {0.6f, 0.6f, 0.6f, 1}), Vec3(0.0f));
  box("Block", {0, 2, 0}, Color{0.8f, 0.2f, 0.2f, 1});
  drawFrames(3);
  const testsupport::Picture p = shoot();
  const Vec3 shaded = colorAt(p, cam, {0, 0, 1.15f});
  // Same depth, three units aside: the ground is lit as it would be at the first probe, but for
  // the shadow.
  const Vec3 open = colorAt(p, cam, {3, 0, 1.15f});
  EXPECT_LT(shaded.x, open.x - 0.2f) << shaded.x << " against " << open.x;
  EXPECT_GT(backend().stats().shadowDrawCalls, 0);
}

TEST_F(SceneRendererTest, ShadowsOfStillCastersAreKeptAndFollowOneThatMoves) {
  const engine::Camera* cam = camera({0, 4, -10}, {0, 0, 1});
  sun({60, 0, 0});
  meshObject(Mesh::plane(20, 20), Material::create("Ground", {0.6f, 0.6f, 0.6f, 1}), Vec3(0.0f));
  box("Left", {-3, 2, 0}, Color{0.8f, 0.2f, 0.2f, 1});
  engine::MeshRenderer* right = box("Right", {3, 2, 0}, Color{0.2f, 0.2f, 0.8f, 1});
  drawFrames(3);
  const testsupport::Picture fresh = shoot();
  // Enough frames at rest for the renderer to stop redrawing the shadow map, which the zero below
  // confirms.
  drawFrames(40);
  EXPECT_EQ(backend().stats().shadowDrawCalls, 0) << "at rest the kept map is used as it is";
  const testsupport::Picture kept = shoot();
  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    // Each pixel whose colour moved by more than 0.02 adds one; the whole picture is compared, so
    // a shadow lost anywhere shows up.
    for (int x = 0; x < kWidth; ++x) differing += glm::distance(fresh.at(x, y), kept.at(x, y)) > 0.02f;
  }
  EXPECT_EQ(differing, 0) << "kept shadows are the ones drawn fresh";

  right->transform()->setPosition({6, 2, 0});
  drawFrames(2);
  const testsupport::Picture moved = shoot();
  // x = 0 lies between the blocks, and neither shadow reaches it before or after the move, so it
  // serves as the lit ground.
  const Vec3 open = colorAt(moved, cam, {0, 0, 1.15f});
  EXPECT_LT(colorAt(moved, cam, {-3, 0, 1.15f}).x, open.x - 0.2f) << "the still block keeps its shadow";
  EXPECT_LT(colorAt(moved, cam, {6, 0, 1.15f}).x, open.x - 0.2f) << "the moved one throws its own where it stands";
  EXPECT_NEAR(colorAt(moved, cam, {3, 0, 1.15f}).x, open.x, 0.05f) << "and none where it stood";

  // A camera on the move turns the sun's view with it: every caster is drawn fresh each frame.
  for (int i = 0; i < 3; ++i) {
    cam->transform()->setPosition({0.1f * static_cast<float>(i + 1), 4, -10});
    drawFrames(1);
    EXPECT_GE(backend().stats().shadowDrawCalls, 1) << i;
  }
  const testsupport::Picture turning = shoot();
  // Both probes come from the same picture, since the camera has moved and earlier colours no
  // longer compare.
  EXPECT_LT(colorAt(turning, cam, {-3, 0, 1.15f}).x, colorAt(turning, cam, {0, 0, 1.15f}).x - 0.2f);
}

TEST_F(SceneRendererTest, AShadowMovingEveryFrameLeavesNoneWhereItWas) {
  const engine::Camera* cam = camera({0, 4, -10}, {0, 0, 1});
  sun({60, 0, 0});
  meshObject(Mesh::plane(20, 20), Material::create("Ground", {0.6f, 0.6f, 0.6f, 1}), Vec3(0.0f));
  box("Still", {-6, 2, 0}, Color{0.8f, 0.2f, 0.2f, 1});
  engine::MeshRenderer* walker = box("Walker", {4, 2, 0}, Color{0.2f, 0.2f, 0.8f, 1});
  // Lets both blocks come to rest first, so the walk starts from kept shadows and not from ones
  // still drawn fresh.
  drawFrames(40);
  // A step a frame, over more frames than the maps the moving shadows take turns in.
  for (int i = 1; i <= 7; ++i) {
    // Seven steps take the walker from x = 4 to x = -3, where its shadow spans -3.5 to -2.5, clear
    // of all the places probed for leftovers.
    walker->transform()->setPosition({4.0f - static_cast<float>(i), 2, 0});
    drawFrames(1);
  }
  drawFrames(1);
  const testsupport::Picture p = shoot();
  // The walker's shadow starts out ending at 4.5 and only moves left, so x = 7 has been lit
  // throughout.
  const Vec3 open = colorAt(p, cam, {7, 0, 1.15f});
  EXPECT_LT(colorAt(p, cam, {-6, 0, 1.15f}).x, open.x - 0.2f) << "the still block keeps its shadow";
  EXPECT_LT(colorAt(p, cam, {-3, 0, 1.15f}).x, open.x - 0.2f) << "the walker throws its own where it stands";
  for (float x : {4.0f, 3.0f, 2.0f, 1.0f, 0.0f}) {
    EXPECT_NEAR(colorAt(p, cam, {x, 0, 1.15f}).x, open.x, 0.05f) << "none is left at " << x;
  }
}

TEST_F(SceneRendererTest, LitAndUnlitSurfacesOfOneMeshKeepTheirOwnShading) {
  // No sun: the lit one shows the dim sky light, the unlit one its colour as it is.
  engine::RenderScene::current().settings().ambientColor = {0.2f, 0.2f, 0.2f, 1};
  const engine::Camera* cam = camera({0, 4, -6}, {0, 0, 0});
  // Both objects use this one mesh and the same grey, so only the material's shader can tell them
  // apart when draws are grouped.
  const auto cube = Mesh::box(Vec3(1.0f));
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  meshObject(cube, Material::create("Lit", grey), {-1, 0, 0});
  meshObject(cube, Material::create("Marker", grey, "Unlit/Color"), {1, 0, 0});
  drawFrames(2);
  const testsupport::Picture p = shoot();
  const Vec3 lit = colorAt(p, cam, {-1, 0.5f, 0});
  const Vec3 unlit = colorAt(p, cam, {1, 0.5f, 0});
  for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(unlit[ch], 0.5f, 0.02f) << "unlit shows its colour as it is";
  EXPECT_LT(lit.x, 0.3f) << "the lit one is shaded";
}

TEST_F(SceneRendererTest, FarModelsAndAllShadowsAreDrawnFromTheLowerDetailVersions) {
  const auto ball = Mesh::sphere(0.5f, 16, 24);
  // The spheres are cut differently, so the triangle count tells which one was drawn.
  const auto low = Mesh::sphere(0.5f, 4, 6);
  const auto far = Mesh::sphere(0.5f, 3, 5);
  ball->setLowDetail(low, 10.0f);
  sun({60, 0, 0});
  meshObject(ball, Material::create("Ball", {0.7f, 0.7f, 0.7f, 1}), Vec3(0.0f));
  struct Case {
    float distance;
    std::size_t drawn;
  };
  engine::Camera* cam = camera({0, 0, -5}, {0, 0, 0});
  // Moves the camera back along z to each distance and checks two counts: the model's triangles,
  // which change with distance, and the shadow's, which must be the same at every distance.
  const auto drawnFrom = [&](const std::initializer_list<Case> cases, std::size_t shadow, const char* what) {
    for (const Case c : cases) {
      cam->transform()->setPosition({0, 0, -c.distance});
      drawFrames(1);
      EXPECT_EQ(static_cast<std::size_t>(backend().stats().triangles), c.drawn) << what << " at " << c.distance;
      EXPECT_EQ(static_cast<std::size_t>(backend().stats().shadowTriangles), shadow) << what << " at " << c.distance;
    }
  };
  // The lower detail starts at 10, so 5 draws the full ball and 20 and 40 the low one. The shadow
  // uses the low one even at 5.
  drawnFrom({{5.0f, ball->triangleCount()}, {20.0f, low->triangleCount()}, {40.0f, low->triangleCount()}},
            low->triangleCount(), "two looks");
  // The farthest look beyond its own distance; a version made for the shadow casts it in place of
  // the lower-detail one.
  ball->setFarDetail(far, 30.0f);
  const auto shadow = Mesh::sphere(0.5f, 3, 4);
  ball->setShadowDetail(shadow);
  // The far version starts at 30 and so takes over at 40 only, while 20 still shows the low one.
  drawnFrom({{5.0f, ball->triangleCount()}, {20.0f, low->triangleCount()}, {40.0f, far->triangleCount()}},
            shadow->triangleCount(), "four looks");
}

TEST_F(SceneRendererTest, FogHidesFarBlocksInItsColour) {
  auto& settings = engine::RenderScene::current().settings();
  settings.fog = true;
  settings.fogMode = engine::RenderSettings::FogMode::linear;
  settings.fogStart = 10;
  settings.fogEnd = 60;
  settings.fogColor = {0.2f, 0.9f, 0.3f, 1};
  // A black sky: had the far block not been drawn, the probe would read black and not the fog's
  // green.
  settings.skyColor = {0, 0, 0, 1};
  const engine::Camera* cam = camera({0, 0, 0}, {0, 0, 1});
  box("Near", {-1.5f, 0, 6}, Color{0.1f, 0.1f, 0.9f, 1});
  // Its front face is at z = 75, past fogEnd, so the fog is complete: (75 - 10) / (60 - 10) is
  // over 1. The near block's face at 5.5 lies before fogStart and gets none.
  box("Far", {15, 0, 80}, Color{0.1f, 0.1f, 0.9f, 1}, Vec3(10.0f));
  drawFrames(1);
  const testsupport::Picture p = shoot();
  const Vec3 near = colorAt(p, cam, {-1.5f, 0, 5.5f});
  const Vec3 far = colorAt(p, cam, {15, 0, 75});
  EXPECT_GT(near.z, near.y) << "the near block keeps its blue";
  EXPECT_NEAR(far.x, 0.2f, 0.03f);
  EXPECT_NEAR(far.y, 0.9f, 0.03f);
  EXPECT_NEAR(far.z, 0.3f, 0.03f);
}

TEST_F(SceneRendererTest, SeeThroughSurfacesBlendOverWhatIsBehindThem) {
  const engine::Camera* cam = camera({0, 0, -5}, {0, 0, 0});
  sun({20, 10, 0});
  // Made first, drawn last: see-through surfaces wait for the solid ones.
  auto glass = Material::create("Glass", {0.1f, 0.2f, 1.0f, 0.5f});
  glass->setTransparent(true);
  box("Glass", {0, 0, 0}, glass, Vec3(1.0f));
  box("Wall", {0, 0, 3}, Color{1.0f, 0.1f, 0.1f, 1}, Vec3(4.0f));
  drawFrames(1);
  const testsupport::Picture p = shoot();
  const Vec3 through = colorAt(p, cam, {0, 0, -0.5f});
  // Seen from the camera this point passes the glass at about x = 1.1, outside its edge at 0.5, so
  // it shows the bare wall.
  const Vec3 wall = colorAt(p, cam, {1.5f, 1.5f, 1});
  // The glass has only 0.1 red and the wall only 0.1 blue, so each channel over 0.25 has to come
  // from the other surface.
  EXPECT_GT(through.x, 0.25f) << "the wall shows through";
  EXPECT_GT(through.z, 0.25f) << "tinted by the glass";
  EXPECT_LT(wall.z, 0.25f);
}

TEST_F(SceneRendererTest, SurfacesShowTheirColourProperty) {
  struct Case {
    const char* what;
    std::shared_ptr<Material> material;
    int strongest;  // channel
  };
  auto water = Material::create("Water", {1, 1, 1, 1});
  // The base colour stays white, so blue can win only if the renderer reads this property.
  water->setColor("Color_F01C36BF", {0.1f, 0.2f, 0.9f, 1});
  auto glow = Material::create("Glow", {0, 0, 0, 1});
  // The base colour is black, so light falling on it adds nothing and the green has to be
  // emission.
  glow->setEmission({0, 0.8f, 0, 1});
  auto unlit = Material::create("Marker", {0.9f, 0.1f, 0.1f, 1}, "Unlit/Color");
  const Case cases[] = {{"water keeps its colour in its own property", water, 2},
                        {"emission shows without light", glow, 1},
                        {"unlit surfaces show their colour in the dark", unlit, 0}};
  for (const Case& c : cases) {
    // The world is new for each case, but the materials live on in the cases array.
    restartWorld();
    engine::RenderScene::current().settings().ambientColor = {0.3f, 0.3f, 0.3f, 1};
    const engine::Camera* cam = camera({0, 0, -4}, {0, 0, 0});
    box("Block", Vec3(0.0f), c.material, Vec3(2.0f));
    drawFrames(1);
    const Vec3 v = colorAt(shoot(), cam, {0, 0, -1});
    for (int ch = 0; ch < 3; ++ch) {
      if (ch != c.strongest) {
        // The expected channel must be over twice each other one plus 0.1: for the marker, 0.9
        // against 2 * 0.1 + 0.1 = 0.3.
        EXPECT_GT(v[c.strongest], 2.0f * v[ch] + 0.1f) << c.what;
      }
    }
  }
}

TEST_F(SceneRendererTest, MirroredAndChangedMeshesAreDrawnAsTheyAreNow) {
  const engine::Camera* cam = camera({0, 0, -6}, {0, 0, 0});
  sun({0, 0, 0});
  // A negative scale turns the faces around; the block must not vanish inside out.
  engine::MeshRenderer* mirrored = box("Mirrored", {-1.5f, 0, 0}, Color{0.9f, 0.9f, 0.1f, 1});
  mirrored->transform()->setLocalScale({-1, 1, 1});
  // A mesh the game rebuilds every frame (a range fan): the newest shape is drawn.
  engine::MeshRenderer* fan = box("Fan", {1.5f, 0, 0}, Color{0.1f, 0.9f, 0.9f, 1});
  // This frame has to come before the change: it draws the old shape, which the renderer could
  // then wrongly keep.
  drawFrames(1);
  testsupport::Picture p = shoot();
  EXPECT_GT(colorAt(p, cam, {-1.5f, 0, -0.5f}).x, 0.5f);
  EXPECT_GT(colorAt(p, cam, {1.5f, 0, -0.5f}).z, 0.5f);
  std::shared_ptr<Mesh> own = fan->gameObject()->getComponent<engine::MeshFilter>()->mesh();
  std::vector<Vec3> moved = own->vertices();
  // Ten units up is out of the picture: at this distance the view reaches only about 3.5 above its
  // middle. The object itself stays put, so only the new vertices can clear the spot.
  for (Vec3& v : moved) v += Vec3(0, 10, 0);
  own->setVertices(moved);
  drawFrames(1);
  p = shoot();
  EXPECT_LT(colorAt(p, cam, {1.5f, 0, -0.5f}).z, 0.5f) << "the old shape is gone";
}

TEST_F(SceneRendererTest, LinesAndParticlesAreDrawn) {
  engine::RenderScene::current().settings().skyColor = {0, 0, 0, 1};
  const engine::Camera* cam = camera({0, 0, -10}, {0, 0, 0});
  engine::GameObject* beam = engine::GameObject::create("Beam");
  auto* line = beam->addComponent<engine::LineRenderer>();
  line->setPositions({{-4, -1, 0}, {4, -1, 0}});
  line->startWidth = line->endWidth = 0.3f;
  line->startColor = line->endColor = {0.1f, 1.0f, 0.1f, 1};
  engine::GameObject* fx = engine::GameObject::create("Sparks");
  auto* ps = fx->addComponent<engine::ParticleSystem>();
  // With no start of its own, no rate, no speed and no radius, the system holds just the five
  // particles from emit, all at the object's position, and a life of 10 seconds outlasts the one
  // frame drawn.
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->startSpeed = {0, 0};
  ps->startLifetime = {10, 10};
  ps->startSize = {1.5f, 1.5f};
  ps->shapeRadius = 0;
  ps->startColor = ps->endColor = {1.0f, 0.2f, 0.9f, 1};
  // The object is placed before emit, so the particles are born at the point probed below.
  fx->transform()->setPosition({0, 2, 0});
  ps->emit(5);
  drawFrames(1);
  const testsupport::Picture p = shoot();
  const Vec3 onLine = colorAt(p, cam, {2, -1, 0});
  const Vec3 onParticle = colorAt(p, cam, {0, 2, 0});
  EXPECT_GT(onLine.y, 0.8f);
  EXPECT_LT(onLine.x, 0.3f);
  EXPECT_GT(onParticle.x, 0.8f);
  EXPECT_GT(onParticle.z, 0.6f);
  EXPECT_EQ(backend().stats().particles, 5);
}

}  // namespace
