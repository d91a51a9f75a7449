/*
 * Checks the data behind rendering without drawing anything: meshes, materials, lights, particles,
 * lines, billboards and the lists of what is to be drawn. Mesh renderers appear in the current
 * RenderScene while they are enabled and their object is active, and loading a scene empties its
 * lists and resets its settings. Particle tests advance time with frames(n), 60 to the second, so
 * the expected counts can be worked out by hand. Particles draw on the shared Random, which has to
 * be seeded before a run that is to be repeated.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/billboard.h"
#include "engine/render/light.h"
#include "engine/render/lineRenderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "support/worldFixture.h"

using engine::Color;
using engine::kColorBlack;
using engine::kColorWhite;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::ParticleSystem;
using engine::RenderScene;
using engine::Vec3;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Every triangle's front (cross(b - a, c - a)) faces away from `inside`.
int inwardTriangles(const Mesh& m, const Vec3& inside) {
  int bad = 0;
  const auto& v = m.vertices();
  const auto& ix = m.indices();
  // Stops before an incomplete last triple, so a stray index or two cannot cause a read past the
  // end.
  for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
    const Vec3 a = v[ix[i]], b = v[ix[i + 1]], c = v[ix[i + 2]];
    const Vec3 n = glm::cross(b - a, c - a);
    // Compares the normal with the direction from the inner point to the triangle's centre. Zero
    // counts as bad too, which also catches triangles without area. The test suits convex shapes,
    // where each face looks away from one inner point.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) <= 0.0f) ++bad;
  }
  return bad;
}

class RenderTest : public testsupport::WorldTest {
 protected:
  // Without a material argument the renderer is left with none assigned, a case that the material
  // test relies on.
  MeshRenderer* meshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::shared_ptr<Material> material = nullptr) {
    GameObject* go = GameObject::create(name);
    go->addComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
    auto* r = go->addComponent<MeshRenderer>();
    if (material) r->setSharedMaterial(std::move(material));
    return r;
  }
};

TEST_F(RenderTest, PrimitivesFaceOutwardWithTheirBounds) {
  struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    Vec3 size;
    std::size_t triangles;
  };
  // Triangle counts follow from the segments. A cylinder has two side triangles and one in each
  // cap per segment, 16 * 4 = 64; a cone has one side and one base triangle, 24. A sphere has 8
  // rings of 12 quads, but the two rings at the poles need one triangle per segment, giving 12 *
  // 14 = 168. The round shapes use segment counts divisible by 4, so corners can lie at both ends
  // of x and z; with 10 sides one size would fall short of the diameter.
  const Case cases[] = {
      {"box", Mesh::box({2, 1, 3}), {2, 1, 3}, 12},
      {"cylinder", Mesh::cylinder(0.5f, 2.0f, 16), {1, 2, 1}, 16 * 4},
      {"cone", Mesh::cone(1.0f, 2.0f, 12), {2, 2, 2}, 12 * 2},
      {"sphere", Mesh::sphere(1.5f, 8, 12), {3, 3, 3}, 12 * (8 * 2 - 2)},
      {"plane", Mesh::plane(4, 6), {4, 0, 6}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.mesh->triangleCount(), c.triangles) << c.what;
    expectNear(c.mesh->bounds().size(), c.size, 1e-4f, c.what);
    expectNear(c.mesh->bounds().center, {0, 0, 0}, 1e-4f, c.what);
    // The origin lies in the plane itself and would give a dot product of 0, which counts as bad.
    // A point one unit below makes the check demand that the plane faces up.
    const Vec3 inside = std::string(c.what) == "plane" ? Vec3(0, -1, 0) : Vec3(0, 0, 0);
    EXPECT_EQ(inwardTriangles(*c.mesh, inside), 0) << c.what;
    ASSERT_EQ(c.mesh->normals().size(), c.mesh->vertices().size()) << c.what;
    for (const Vec3& n : c.mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.what;
  }
}

TEST_F(RenderTest, BuilderCombinesPlacedMeshesIntoSubMeshes) {
  MeshBuilder b;
  b.addMesh(*Mesh::box(), glm::translate(engine::Mat4(1.0f), Vec3(2, 0, 0)));
  // What was added before this call belongs to sub-mesh 0, what follows to sub-mesh 1.
  b.beginSubMesh();
  // A mirrored placement must not turn the sphere inside out.
  b.addMesh(*Mesh::sphere(0.5f), glm::scale(glm::translate(engine::Mat4(1.0f), Vec3(-2, 0, 0)), Vec3(-1, 1, 1)),
            Color(1, 0, 0, 1));
  auto mesh = b.build("Tower");
  EXPECT_EQ(mesh->name(), "Tower");
  // The unit box at x = 2 reaches 2.5, and the sphere of radius 0.5 at x = -2 reaches -2.5.
  expectNear(mesh->bounds().min(), {-2.5f, -0.5f, -0.5f}, 1e-4f, "min");
  expectNear(mesh->bounds().max(), {2.5f, 0.5f, 0.5f}, 1e-4f, "max");
  ASSERT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->subMesh(0).indexCount, 36u);
  // The two ranges together must cover the index list, with no index left outside a sub-mesh.
  EXPECT_EQ(mesh->subMesh(0).indexCount + mesh->subMesh(1).indexCount, mesh->indices().size());
  EXPECT_FALSE(mesh->colors().empty()) << "the red tint is kept";
  int inward = 0;
  const auto& v = mesh->vertices();
  const auto& ix = mesh->indices();
  // Looks at the sphere alone. Scaling x by -1 reverses the order of a triangle's corners as seen
  // from outside, so the builder has to swap them back for the normals to point away from (-2, 0,
  // 0).
  for (std::size_t i = mesh->subMesh(1).indexStart; i < ix.size(); i += 3) {
    const Vec3 n = glm::cross(v[ix[i + 1]] - v[ix[i]], v[ix[i + 2]] - v[ix[i]]);
    if (glm::dot(n, v[ix[i]] - Vec3(-2, 0, 0)) < 0.0f) ++inward;
  }
  EXPECT_EQ(inward, 0);
}

TEST_F(RenderTest, ACustomFanMeshFacesUp) {
  // The range fan: a centre and a ring of points, triangle j = (0, j + 1, (j + 1) % n + 1).
  const int segments = 60;
  std::vector<Vec3> points{{0, 0, 0}};
  std::vector<std::uint32_t> triangles;
  for (int j = 0; j < segments; ++j) {
    // Steps of 6 degrees run from +z towards +x. With the centre first, this order gives an upward
    // cross product: for points 1 and 2 its y is 5 * 0.52 - 0 * 4.97, about 2.6.
    const float a = glm::radians(360.0f / segments * j);
    points.push_back({std::sin(a) * 5.0f, 0.0f, std::cos(a) * 5.0f});
    // The modulo closes the ring: for j = 59 the last corner is 60 % 60 + 1 = 1, the first ring
    // point, and not the absent index 61.
    triangles.insert(triangles.end(), {0u, static_cast<std::uint32_t>(j + 1),
                                       static_cast<std::uint32_t>((j + 1) % segments + 1)});
  }
  Mesh fan("Range Mesh");
  fan.setVertices(points);
  fan.setTriangles(triangles);
  fan.recalculateNormals();
  fan.recalculateBounds();
  for (const Vec3& n : fan.normals()) expectNear(n, {0, 1, 0}, 1e-5f, "fan normal");
  expectNear(fan.bounds().size(), {10, 0, 10}, 1e-3f, "fan bounds");

  // The fan has 61 vertices, so valid indices run from 0 to 60. Of these seven, 0, 1, 2 survive;
  // the second triple names 99, and the final 4 has no partners.
  fan.setTriangles({0, 1, 2, 0, 2, 99, 4});
  EXPECT_EQ(fan.triangleCount(), 1u);
  EXPECT_TRUE(engine::Log::contains("were dropped"));
}

TEST_F(RenderTest, RendererBoundsFollowTheTransform) {
  MeshRenderer* r = meshObject("block", Mesh::box({1, 1, 1}));
  r->transform()->setPosition({2, 0, 0});
  r->transform()->setLocalScale({2, 1, 1});
  r->transform()->setEulerAngles({0, 90, 0});
  // The bounds are asked for only after position, scale and turn were changed, so they must
  // reflect the current transform and not the one the mesh was attached with.
  expectNear(r->bounds().center, {2, 0, 0}, 1e-4f, "centre");
  expectNear(r->bounds().size(), {1, 1, 2}, 1e-4f, "turned a quarter: the long side lies along z");
  r->setEnabled(false);
  expectNear(r->bounds().size(), {1, 1, 2}, 1e-4f, "a disabled renderer still answers");
  GameObject* bare = GameObject::create("bare");
  bare->transform()->setPosition({5, 5, 5});
  auto* none = bare->addComponent<MeshRenderer>();
  expectNear(none->bounds().center, {5, 5, 5}, 1e-4f, "no mesh: a point at the object");
}

TEST_F(RenderTest, AskingForTheMaterialCopiesItOnce) {
  auto shared = Material::create("Ground", Color(0.2f, 0.8f, 0.2f, 1.0f));
  MeshRenderer* a = meshObject("a", Mesh::box(), shared);
  MeshRenderer* b = meshObject("b", Mesh::box(), shared);
  // The first call to material() replaces the shared material with a copy that belongs to this
  // renderer. Later changes through it stay local, while b goes on using the shared one.
  auto own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Ground (Instance)");
  EXPECT_EQ(a->material(), own) << "the second ask returns the same copy";
  own->setColor("_BaseColor", Color(1, 0.52f, 0.52f, 1));
  EXPECT_EQ(shared->color(), Color(0.2f, 0.8f, 0.2f, 1.0f)) << "the shared material is untouched";
  EXPECT_EQ(b->sharedMaterial(), shared);
  a->setMaterial(own);
  EXPECT_EQ(a->material(), own) << "assigning back its own copy keeps it";
  // Ownership of a copy is per renderer. What is a's own copy is just another shared material to
  // b, so b copies it on the first ask; otherwise a tint on one would show on the other.
  b->setMaterial(own);
  EXPECT_NE(b->material(), own) << "another renderer's copy is copied again";

  MeshRenderer* c = meshObject("c", Mesh::box());
  // The same material in two slots must become two separate copies, so that each slot can be
  // changed by itself.
  c->setSharedMaterials({shared, shared});
  const auto& mats = c->materials();
  ASSERT_EQ(mats.size(), 2u);
  EXPECT_NE(mats[0], mats[1]);
  EXPECT_EQ(c->materials()[0], mats[0]);
  EXPECT_NE(meshObject("d", Mesh::box())->material(), nullptr) << "no material: a default one";
}

TEST_F(RenderTest, MaterialPropertiesByName) {
  Material m("Water");
  EXPECT_EQ(m.color(), kColorWhite);
  EXPECT_EQ(m.getColor("_EmissionColor"), kColorBlack);
  EXPECT_FALSE(m.hasProperty("Color_F01C36BF"));
  // Taken before the two setters below, so a larger number afterwards shows that the changes were
  // counted.
  const auto v0 = m.version();
  // Setting a name the material does not know yet creates the property; hasProperty turns from
  // false to true.
  m.setColor("Color_F01C36BF", Color(0.1f, 0.3f, 0.9f, 1.0f));
  m.setEmission(Color(0.4245283f, 0.1952814f, 0.03404236f, 0.5f));
  EXPECT_GT(m.version(), v0);
  EXPECT_TRUE(m.hasProperty("Color_F01C36BF"));
  EXPECT_EQ(m.getColor("_EmissionColor").w, 0.5f);
  EXPECT_FALSE(m.transparent());
  // One call has to keep four things in step: the queue, the _Surface value and both surface
  // keywords.
  m.setTransparent(true);
  EXPECT_EQ(m.renderQueue(), 3000);
  EXPECT_EQ(m.getFloat("_Surface"), 1.0f);
  EXPECT_TRUE(m.isKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
  EXPECT_FALSE(m.isKeywordEnabled("_SURFACE_TYPE_OPAQUE"));
  EXPECT_TRUE(m.transparent());
  m.setRenderQueue(2000);
  EXPECT_FALSE(m.transparent()) << "the queue decides";
}

TEST_F(RenderTest, ColourTemperatures) {
  using engine::Light;
  const Color candle = Light::colorFromTemperature(1500);
  EXPECT_FLOAT_EQ(candle.x, 1.0f);
  EXPECT_LT(candle.z, 0.2f);
  const Color day = Light::colorFromTemperature(6600);
  EXPECT_GT(std::min({day.x, day.y, day.z}), 0.95f);
  const Color sky = Light::colorFromTemperature(12000);
  EXPECT_FLOAT_EQ(sky.z, 1.0f);
  EXPECT_LT(sky.x, 0.85f);
  // Compares neighbours from 2000 up to 12000: red may never rise and blue may never fall as the
  // light gets hotter. The slack of 1e-6 absorbs rounding where a channel stays level.
  for (float k = 2000; k < 12000; k += 500) {
    EXPECT_GE(Light::colorFromTemperature(k).x + 1e-6f, Light::colorFromTemperature(k + 500).x) << k;
    EXPECT_LE(Light::colorFromTemperature(k).z, Light::colorFromTemperature(k + 500).z + 1e-6f) << k;
  }
  // A hydro storm: 7900 K at intensity 0.3 is a dim, cool light.
  auto* l = GameObject::create("Sun")->addComponent<Light>();
  l->colorTemperature = 7900;
  l->intensity = 0.3f;
  // The intensity scales the colour but not alpha: blue is at most 1 * 0.3, while w stays 1.
  const Color c = l->finalColor();
  EXPECT_LT(c.x, c.z);
  EXPECT_LE(c.z, 0.3f + 1e-6f);
  EXPECT_EQ(c.w, 1.0f);
}

TEST_F(RenderTest, TheRenderSceneListsWhatIsToBeDrawn) {
  RenderScene& scene = RenderScene::current();
  MeshRenderer* a = meshObject("a", Mesh::box());
  MeshRenderer* b = meshObject("b", Mesh::box());
  MeshRenderer* c = meshObject("c", Mesh::box());
  // Asks the scene for its list on each call, so it sees the state after the latest change.
  auto has = [&](MeshRenderer* r) {
    const auto& l = scene.meshRenderers();
    return std::find(l.begin(), l.end(), r) != l.end();
  };
  EXPECT_EQ(scene.meshRenderers().size(), 3u);
  a->setEnabled(false);
  EXPECT_FALSE(has(a));
  // Deactivating the object has to remove its renderer just as the renderer's own flag does, and
  // both ways must be reversible without leaving a duplicate entry behind.
  b->gameObject()->setActive(false);
  EXPECT_FALSE(has(b));
  EXPECT_TRUE(has(c));
  b->gameObject()->setActive(true);
  a->setEnabled(true);
  EXPECT_EQ(scene.meshRenderers().size(), 3u);
  engine::destroy(c->gameObject());
  frames(1);
  EXPECT_EQ(scene.meshRenderers().size(), 2u);
  EXPECT_TRUE(has(a) && has(b));

  auto* line = GameObject::create("beam")->addComponent<engine::LineRenderer>();
  auto* fx = GameObject::create("rain")->addComponent<ParticleSystem>();
  auto* sun = GameObject::create("Sun")->addComponent<engine::Light>();
  auto* moon = GameObject::create("Moon")->addComponent<engine::Light>();
  EXPECT_EQ(scene.lineRenderers().size(), 1u);
  EXPECT_EQ(scene.particleSystems().size(), 1u);
  EXPECT_EQ(scene.sun(), sun);
  // Disabling the first light hands the role of sun to the next one, without any call to the
  // scene.
  sun->setEnabled(false);
  EXPECT_EQ(scene.sun(), moon);
  (void)line;
  (void)fx;

  scene.settings().fog = true;
  scene.settings().skybox = Material::create("Ember sky", Color(0.8f, 0.4f, 0.2f, 1.0f), "Sky");
  // The scene's function builds nothing, so whatever remains in the lists or settings after the
  // load would be left over from the previous scene.
  const engine::SceneRegistration empty(-1, "test.render", [] {});
  w().loadSceneNow("test.render");
  EXPECT_FALSE(scene.settings().fog) << "each scene sets its own fog and sky";
  EXPECT_EQ(scene.settings().skybox, nullptr);
  EXPECT_TRUE(scene.meshRenderers().empty());
  EXPECT_TRUE(scene.lights().empty());
}

TEST_F(RenderTest, ParticlesAreEmittedAgedAndCounted) {
  struct Case {
    const char* what;
    float rate, lifetime, duration;
    bool looping;
    int maxParticles;
    int frames;
    int expect;
  };
  // A frame is 1/60 s, so 60 frames at 10 a second give 10. In the steady state one particle is
  // born every 0.05 s, and ages 0, 0.05 up to 0.50 are alive together: 11, not 20 * 0.51 = 10.2.
  // Without its cap the third case would hold 100. The one-shot emits for 1 s out of 3, and its
  // particles live for 10 s, so all ten are still there.
  const Case cases[] = {
      {"ten a second", 10, 5, 5, true, 1000, 60, 10},
      {"a steady state: rate times lifetime", 20, 0.51f, 5, true, 1000, 120, 11},
      {"capped", 100, 5, 5, true, 25, 60, 25},
      {"a one-shot stops emitting after its duration", 10, 10, 1, false, 1000, 180, 10},
  };
  for (const Case& c : cases) {
    // There is no call to play(): the system starts by itself when added, and the settings below
    // are in place before the first frame runs.
    auto* p = GameObject::create("fx")->addComponent<ParticleSystem>();
    p->rateOverTime = c.rate;
    p->startLifetime = {c.lifetime, c.lifetime};
    p->duration = c.duration;
    p->looping = c.looping;
    p->maxParticles = c.maxParticles;
    frames(c.frames);
    EXPECT_EQ(p->particleCount(), c.expect) << c.what;
    // The looping cases are still playing, while the one-shot has outlived its duration, so the
    // looping flag is also the expected answer.
    EXPECT_EQ(p->isPlaying(), c.looping) << c.what;
    engine::destroy(p->gameObject());
    frames(1);
  }
}

TEST_F(RenderTest, ParticleControls) {
  auto* p = GameObject::create("sparks")->addComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->startLifetime = {10.0f, 10.0f};
  // Adding the component already started it, before playOnAwake could be cleared. Hiding and
  // showing the object makes it wake again under the new setting.
  p->gameObject()->setActive(false);
  p->gameObject()->setActive(true);
  frames(30);
  EXPECT_EQ(p->particleCount(), 0) << "not playing";
  p->emit(7);
  EXPECT_EQ(p->particleCount(), 7) << "emit works without playing";
  // Each burst is a time and a count. With the rate at 0, one second of play adds 4 at once and 3
  // at 0.5 s to the 7 emitted by hand, which makes 14; a lifetime of 10 s keeps them all alive.
  p->bursts = {{0.0f, 4}, {0.5f, 3}};
  p->rateOverTime = 0.0f;
  p->play();
  frames(60);
  EXPECT_EQ(p->particleCount(), 14);
  p->stop();
  frames(60);
  EXPECT_EQ(p->particleCount(), 14) << "stopped: the living live on, no new ones";
  // Being alive is separate from playing: a stopped system counts as alive while particles remain.
  EXPECT_TRUE(p->isAlive());
  p->gameObject()->setActive(false);
  EXPECT_EQ(p->particleCount(), 0) << "hiding the object clears it";

  // Gravity pulls, and a seed replays the same particles.
  auto run = [&](std::uint64_t seed, float& oldestFall) {
    // Seeding comes before the system exists, so that each of its draws comes from the new
    // sequence.
    engine::Random::seed(seed);
    auto* fx = GameObject::create("smoke")->addComponent<ParticleSystem>();
    fx->shape = ParticleSystem::Shape::sphere;
    // A factor on normal gravity, about 9.81 per second squared. A particle sent up at 1 moves at
    // 1 - 9.81 * 0.4 = -2.9 after 0.4 s, below the -2.5 checked further down.
    fx->gravity = 1.0f;
    fx->startSpeed = {0.5f, 1.0f};
    frames(30);
    std::vector<float> out;
    for (const auto& q : fx->particles()) out.insert(out.end(), {q.position.x, q.position.y, q.position.z});
    oldestFall = fx->particles().empty() ? 0.0f : fx->particles().front().velocity.y;
    // Removes the system before the next run, whose particles would otherwise share the random
    // sequence with those still being emitted here.
    engine::destroy(fx->gameObject());
    frames(1);
    return out;
  };
  float fall = 0.0f, again = 0.0f;
  const auto first = run(5, fall);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, run(5, again)) << "a seed replays the same particles";
  EXPECT_LT(fall, -2.5f) << "the oldest has fallen for 0.4 s: at most 1 up, less 3.9";

  // Without gravity (rain, snow) each keeps its speed and goes where it was sent.
  auto* rain = GameObject::create("rain")->addComponent<ParticleSystem>();
  rain->shape = ParticleSystem::Shape::box;
  // A box without extent starts every particle at the object's position, so the distance travelled
  // depends on speed and age alone: at 0.4 s a particle is at z = 0.8.
  rain->shapeSize = Vec3(0.0f);
  rain->startSpeed = {2.0f, 2.0f};
  frames(30);
  ASSERT_FALSE(rain->particles().empty());
  for (const auto& q : rain->particles()) {
    EXPECT_EQ(q.velocity, Vec3(0.0f, 0.0f, 2.0f));
    expectNear(q.position, {0.0f, 0.0f, 2.0f * q.age}, 1e-4f, "along its speed");
  }
}

TEST_F(RenderTest, LineBoundsInWorldOrLocalPoints) {
  auto* line = GameObject::create("beam")->addComponent<engine::LineRenderer>();
  line->transform()->setPosition({10, 0, 0});
  line->startWidth = line->endWidth = 0.2f;
  line->setPositions({{0, 1, 0}, {4, 1, 2}});
  // The box grows by half the width, 0.1, around the points: (0, 1, 0) gives (-0.1, 0.9, -0.1).
  // The object's x of 10 plays no part while the points are in world space.
  expectNear(line->bounds().min(), {-0.1f, 0.9f, -0.1f}, 1e-5f, "world points");
  line->useWorldSpace = false;
  expectNear(line->bounds().min(), {9.9f, 0.9f, -0.1f}, 1e-5f, "local points move with the object");
  // An index outside the two existing points is ignored and does not lengthen the line; reading at
  // -1 gives zero instead of failing.
  line->setPosition(5, {1, 1, 1});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->getPosition(-1), Vec3(0.0f));
}

TEST_F(RenderTest, BillboardsTurnAsTheMainCameraDoes) {
  // The test adds neither a Camera component nor a tag to this object, and the billboard is still
  // expected to follow it.
  GameObject* cam = GameObject::create("Main Camera");
  cam->transform()->setEulerAngles({50, 30, 0});
  GameObject* bar = GameObject::create("healthBar");
  bar->addComponent<engine::Billboard>();
  frames(1);
  expectNear(bar->transform()->forward(), cam->transform()->forward(), 1e-5f, "after the first frame");
  cam->transform()->setEulerAngles({20, 200, 0});
  // The second turn shows that the direction is taken over as frames run, and not just once at the
  // start. The forwards are equal, so the bar faces the way the camera looks and does not aim at
  // the camera's position.
  frames(1);
  expectNear(bar->transform()->forward(), cam->transform()->forward(), 1e-5f, "follows the camera");
}

}  // namespace
