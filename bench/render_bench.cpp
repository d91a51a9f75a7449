// The desktop renderer's frame at 1280 x 720 (Mesa's software renderer on machines without a GPU):
// a busy battlefield of plain shapes (135 blocks, 80 towers, 400 enemies and 200 particles under
// a HUD), and the real battle scene idle (map, base, three towers) and late (80 towers firing at
// 400 walking enemies). Counters: frames per second, the renderer's draw calls against the
// distinct mesh-material pairs it drew, the interface's draw calls, and the triangles drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/backend/sdl/sdlBackend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particleSystem.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "support/allocationCounter.h"
#include "support/battleScene.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vec3;

// Hands over the shared mesh and material rather than copies, so objects built from the same two
// pointers form one mesh-material pair for the renderer. Without a parent the object stands at the
// top of the scene.
GameObject* meshObject(const char* name, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m,
                       engine::Transform* parent = nullptr) {
  GameObject* go = GameObject::create(name, parent);
  go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
  go->addComponent<engine::MeshRenderer>()->setSharedMaterial(m);
  return go;
}

// Keeps hold of the enemies because they are what the benchmark moves after the build. The
// pointers do not own the objects, so they must not be used once the world is gone.
struct Battlefield {
  std::vector<GameObject*> enemies;
};

// Fills the current world and its render scene, so the caller constructs the World first. Enemies
// are left unplaced here; the benchmark's step gives them positions before each frame.
Battlefield buildBattlefield() {
  Battlefield field;
  auto& settings = engine::RenderScene::current().settings();
  settings.fog = true;
  settings.fogColor = {0.62f, 0.72f, 0.86f, 1.0f};
  settings.fogDensity = 0.012f;
  settings.skybox = Material::create("Sky", {0.22f, 0.42f, 0.78f, 1.0f}, "Skybox");
  settings.skybox->setColor("_GroundColor", {0.7f, 0.8f, 0.92f, 1.0f});

  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::Camera>();
  cam->transform()->setPosition({0.0f, 16.0f, -16.0f});
  cam->transform()->lookAt({0.0f, 0.0f, 4.0f});
  GameObject* sun = GameObject::create("Sun");
  sun->addComponent<engine::Light>()->colorTemperature = 6200.0f;
  sun->transform()->setEulerAngles({50.0f, -30.0f, 0.0f});

  const auto box = Mesh::box({2.0f, 1.0f, 2.0f});
  const auto grass = Material::create("Grass", {0.36f, 0.62f, 0.3f, 1.0f});
  const auto rock = Material::create("Rock", {0.5f, 0.48f, 0.46f, 1.0f});
  const auto water = Material::create("Water", {0.2f, 0.45f, 0.8f, 0.7f});
  water->setTransparent(true);
  const auto path = Material::create("Path", {0.78f, 0.66f, 0.44f, 1.0f});
  int n = 0;
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 15; ++col, ++n) {
      const bool onPath = row == 4 || (col == 7 && row > 4);
      // The first match wins: path, then water, then rock, then grass. Block 77 (row 5, column 2)
      // divides by both 11 and 7 and becomes water, as does block 0.
      const auto& m = onPath ? path : (n % 11 == 0) ? water : (n % 7 == 0) ? rock : grass;
      GameObject* b = meshObject("Block", box, m);
      // Rock is twice as tall, so its centre goes up by 0.5 to keep the undersides level: rock
      // spans -0.5 to 1.5, the other blocks -0.5 to 0.5.
      b->transform()->setPosition({(col - 7) * 2.0f, m == rock ? 0.5f : 0.0f, row * 2.0f});
      if (m == rock) b->transform()->setLocalScale({1.0f, 2.0f, 1.0f});
      // Blocks that were tinted while a tower was placed keep their own material.
      if (n % 9 == 0 && m == grass) b->getComponent<engine::MeshRenderer>()->material()->setColor({1.0f, 0.52f, 0.52f, 1.0f});
    }
  }

  const auto base = Mesh::cylinder(0.6f, 0.4f, 16);
  const auto body = Mesh::box({0.7f, 0.7f, 0.7f});
  const auto barrel = Mesh::cylinder(0.12f, 1.0f, 10);
  const std::shared_ptr<Material> towerColors[] = {
      Material::create("Soldier", {0.8f, 0.3f, 0.25f, 1.0f}), Material::create("Cannon", {0.3f, 0.35f, 0.45f, 1.0f}),
      Material::create("Laser", {0.3f, 0.8f, 0.9f, 1.0f}), Material::create("Flamethrower", {0.9f, 0.55f, 0.2f, 1.0f})};
  const auto metal = Material::create("Metal", {0.6f, 0.62f, 0.66f, 1.0f});
  metal->setFloat("_Smoothness", 0.7f);
  for (int t = 0; t < 80; ++t) {
    GameObject* tower = GameObject::create("Tower");
    // Fifteen towers to a row, with row 4 skipped because the path crosses there. Tower 59 is in
    // row 3 at z 6; tower 60 would fall in row 4 and moves to row 5, at z 10.
    tower->transform()->setPosition({(t % 15 - 7) * 2.0f, 0.7f, (t / 15 < 4 ? t / 15 : t / 15 + 1) * 2.0f});
    meshObject("Base", base, metal, tower->transform());
    GameObject* b = meshObject("Body", body, towerColors[t % 4], tower->transform());
    b->transform()->setLocalPosition({0.0f, 0.55f, 0.0f});
    // The barrel hangs on the body and the body on the tower, so its offset is relative to the
    // body. The turn of 90 degrees about x lays the cylinder along z.
    GameObject* gun = meshObject("Barrel", barrel, metal, b->transform());
    gun->transform()->setLocalPosition({0.0f, 0.1f, 0.5f});
    gun->transform()->setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  }

  const auto blob = Mesh::sphere(0.35f, 8, 12);
  const std::shared_ptr<Material> enemyColors[] = {
      Material::create("Enemy 0", {0.85f, 0.2f, 0.2f, 1.0f}), Material::create("Enemy 1", {0.55f, 0.2f, 0.75f, 1.0f}),
      Material::create("Enemy 2", {0.95f, 0.8f, 0.2f, 1.0f}), Material::create("Enemy 3", {0.2f, 0.2f, 0.25f, 1.0f}),
      Material::create("Enemy 4", {0.9f, 0.45f, 0.7f, 1.0f})};
  // One mesh in five colours: 400 enemies make five mesh-material pairs, which is what lets the
  // draw call counter show how well instances are gathered.
  for (int e = 0; e < 400; ++e) field.enemies.push_back(meshObject("Enemy", blob, enemyColors[e % 5]));

  for (int p = 0; p < 2; ++p) {
    GameObject* fx = GameObject::create("Smoke");
    auto* ps = fx->addComponent<engine::ParticleSystem>();
    // The cap is what limits the count: 200 a second living 1 to 2 seconds would otherwise settle
    // between 200 and 400. Two systems of 100 give the 200 particles, reached after about half a
    // second of emission.
    ps->maxParticles = 100;
    ps->rateOverTime = 200.0f;
    ps->startLifetime = {1.0f, 2.0f};
    ps->startSize = {0.3f, 0.8f};
    ps->startColor = {0.9f, 0.9f, 0.9f, 0.6f};
    ps->endColor = {0.6f, 0.6f, 0.6f, 0.0f};
    ps->shape = engine::ParticleSystem::Shape::sphere;
    ps->shapeRadius = 2.0f;
    ps->material = Material::create(p ? "Sparks" : "Smoke", p ? engine::Color{1.0f, 0.7f, 0.3f, 1.0f} : engine::Color{1.0f});
    fx->transform()->setPosition({p ? 6.0f : -6.0f, 1.5f, 8.0f});
  }

  namespace ui = engine::ui;
  GameObject* canvas = ui::createCanvas("HUD");
  ui::Image* bar = ui::createImage("Top Bar", canvas->transform(), {0.07f, 0.09f, 0.15f, 0.85f});
  bar->setCornerRadius(12.0f);
  ui::rectOf(bar->gameObject())->place({0.5f, 1.0f}, {1240.0f, 64.0f}, {0.0f, -40.0f});
  // The last label is Cyrillic, so drawing the text needs glyphs beyond the Latin ones.
  const char* labels[] = {"Wave 37", "Money 1250", "Health 86", "Kredity 120", "Волна 37"};
  for (int i = 0; i < 5; ++i) {
    ui::Text* t = ui::createText(labels[i], bar->transform(), labels[i], 26.0f);
    // Labels 220 wide at steps of 240 leave gaps of 20. The fifth is offset by 130 + 960 = 1090,
    // inside the bar's width of 1240.
    ui::rectOf(t->gameObject())->place({0.0f, 0.5f}, {220.0f, 48.0f}, {130.0f + 240.0f * i, 0.0f});
  }
  ui::Image* shop = ui::createImage("Shop", canvas->transform(), {0.07f, 0.09f, 0.15f, 0.85f});
  shop->setCornerRadius(16.0f);
  ui::rectOf(shop->gameObject())->place({1.0f, 0.0f}, {300.0f, 420.0f}, {-170.0f, 230.0f});
  for (int i = 0; i < 6; ++i) {
    ui::createButton(engine::cat("Buy ", i), shop->transform(), engine::cat("Tower ", i, " - ", 100 * (i + 1)),
                     {0.2f, 0.35f, 0.6f, 1.0f});
  }
  return field;
}

// Drawn offscreen unless SDL_VIDEODRIVER says otherwise (x11 under Xvfb adds the copy to the X
// server); the sound device is not what is measured.
std::unique_ptr<engine::SdlBackend> openWindow() {
  // The last argument 0 keeps a value that the environment already holds. Both variables must be
  // set before the backend starts SDL, which reads them when it picks its drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::setEcho(false);
  engine::SdlBackendConfig config;
  config.width = 1280;
  config.height = 720;
  config.visible = false;
  // Waiting for the display's refresh would hide the real cost of a frame behind its interval.
  config.vsync = false;
  config.audio = false;
  // Can come back null where no OpenGL window can be opened; both benchmarks check for that and
  // skip.
  return engine::createSdlBackend(config);
}

// Called once after the timed loop. The rate counter is divided by the measured time, which is
// wall time here because the benchmarks ask for real time; the others are reported as the
// backend's statistics stand at that moment.
void reportFrameStats(benchmark::State& state, const engine::SdlBackend& backend) {
  const engine::SdlFrameStats& s = backend.stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = s.sceneDrawCalls;
  state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
  state.counters["meshMaterialPairs"] = s.meshMaterialPairs;
  state.counters["uiDrawCalls"] = s.uiDrawCalls;
  state.counters["instances"] = s.instances;
  state.counters["particles"] = s.particles;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["shadowTriangles"] = static_cast<double>(s.shadowTriangles);
}

// The backend is declared before the world, so the world and its objects are destroyed first,
// while the window still exists.
void BM_RenderBattlefieldFrame(benchmark::State& state) {
  std::unique_ptr<engine::SdlBackend> backend = openWindow();
  if (!backend) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  engine::World world;
  Battlefield field = buildBattlefield();
  float t = 0.0f;
  const auto step = [&] {
    t += 1.0f / 60.0f;
    // Enemies walk, so their instances change every frame as in a battle.
    for (std::size_t i = 0; i < field.enemies.size(); ++i) {
      // Enemies are spread along one closed curve by their phase: 400 steps of 0.0157 come to
      // about 6.28, one full turn. The curve stays within x -13 to 13 and z 1 to 15, over the
      // blocks.
      const float a = t * 0.3f + static_cast<float>(i) * 0.0157f;
      field.enemies[i]->transform()->setPosition({std::sin(a * 3.0f) * 13.0f, 0.85f, 8.0f + std::cos(a * 2.0f) * 7.0f});
    }
    backend->pollEvents(world.input());
    world.frame(1.0 / 60.0);
    backend->present(world);
  };
  // Untimed frames first, so that one-time work of the first draws does not count.
  for (int i = 0; i < 5; ++i) step();
  for (auto _ : state) step();
  reportFrameStats(state, *backend);
}
// Real time, because a software renderer works on other threads too and this thread's CPU time
// would miss the waiting.
BENCHMARK(BM_RenderBattlefieldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU time of this thread and of the whole process, in milliseconds.
struct CpuClocks {
  // Both values are running totals, so they mean something only as the difference of two readings.
  // The process total includes this thread's share.
  double thread = 0.0;
  double process = 0.0;
  static CpuClocks now() {
    const auto ms = [](clockid_t clock) {
      timespec t{};
      clock_gettime(clock, &t);
      // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2000 +
      // 500 = 2500.
      return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    return {ms(CLOCK_THREAD_CPUTIME_ID), ms(CLOCK_PROCESS_CPUTIME_ID)};
  }
};

// The real battle scene drawn as the game's loop draws it; range(0) towers, range(1) enemies.
void BM_RenderBattle(benchmark::State& state) {
  std::unique_ptr<engine::SdlBackend> backend = openWindow();
  if (!backend) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  // The preferences have to be in place before the scene loads. Towers and enemies come after the
  // battle is open, since both are laid out along the route that the loaded scene provides.
  benchsupport::prepareBattleSettings();
  engine::World world;
  benchsupport::openBattle(world, 7);
  benchsupport::placeTowersBesidePath(static_cast<int>(state.range(0)));
  benchsupport::walkEnemies(static_cast<int>(state.range(1)));
  const auto step = [&] {
    backend->pollEvents(world.input());
    world.frame(1.0 / 60.0);
    backend->present(world);
  };
  // One second of game time passes untimed, so the new towers and enemies have settled into their
  // work.
  for (int i = 0; i < 60; ++i) step();
  // BENCH_SCREENSHOT=DIR keeps the frame each battle's measuring starts from, to look at: the
  // same frame of the same seeded battle in every build.
  if (const char* dir = std::getenv("BENCH_SCREENSHOT")) {
    // Taken before the counters and clocks are read, so writing the picture does not add to the
    // figures.
    backend->screenshot(engine::cat(dir, "/battle-", state.range(0), "-", state.range(1), ".png"));
  }
  // The starting count and clocks are read right before the loop, after all set-up, so their
  // differences cover the measured frames and little else.
  const std::uint64_t before = benchsupport::allocationCount();
  const CpuClocks start = CpuClocks::now();
  for (auto _ : state) step();
  const CpuClocks end = CpuClocks::now();
  // The software renderer shades on threads of its own: the frame waits for the slower side.
  const double frames = static_cast<double>(state.iterations());
  // CPU time per frame, not wall time, so a wait for other threads hardly shows here. With 30 ms
  // for the process and 12 ms for this thread, 18 ms go to the others; that is a sum over threads
  // and can exceed the frame's own length.
  state.counters["mainThreadMs"] = (end.thread - start.thread) / frames;
  state.counters["otherThreadsMs"] = ((end.process - start.process) - (end.thread - start.thread)) / frames;
  state.counters["allocsPerFrame"] =
      static_cast<double>(benchsupport::allocationCount() - before) / static_cast<double>(state.iterations());
  reportFrameStats(state, *backend);
}
// The two cases are the idle and the late battle: three towers with no enemies, and 80 towers
// against 400.
BENCHMARK(BM_RenderBattle)
    ->ArgNames({"towers", "enemies"})
    ->Args({3, 0})
    ->Args({80, 400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
