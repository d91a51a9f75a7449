/*
 * Gives a test a world with a hidden SDL window behind it, and turns what that window shows into
 * pixels to measure. SetUp makes the world and then the backend; TearDown ends the world while the
 * backend still exists. In between, a test fills the scene with the camera, sun and box helpers,
 * calls drawFrames and then shoot, which goes through a PNG file on disk. Picture holds the
 * decoded bytes, three to a pixel.
 */
#include "sdl/renderFixture.h"

#include <dlfcn.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace testsupport {
namespace {

// Mesa's drivers are unloaded when SDL shuts video down, before the leak checker runs at exit;
// the checker then takes what they still held for leaks of ours. Kept loaded, their memory
// stays reachable and the check looks at this program's allocations alone.
const bool kDriversPinned = [] {
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    // RTLD_NODELETE keeps a library mapped after its last dlclose. The result is not checked, so a
    // name this machine lacks is passed over.
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
  return true;
}();

}  // namespace

engine::Vec3 Picture::at(int x, int y) const {
  // A point outside reads the nearest edge pixel: x = 700 in a 640 wide picture gives column 639.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return engine::Vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

int Picture::count(int x0, int y0, int x1, int y1, engine::Vec3 color, float tolerance) const {
  int n = 0;
  // The area is clipped before at could clamp it, so no edge pixel is counted twice.
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      const engine::Vec3 d = glm::abs(at(x, y) - color);
      if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) ++n;
    }
  }
  return n;
}

int Picture::distinctColors() const {
  std::set<int> seen;
  // The top three bits of each channel form a number from 0 to 511: (200, 100, 30) gives 6, 3 and
  // 0, so 6 * 64 + 3 * 8 + 0 = 408.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) seen.insert((rgb[i] >> 5) << 6 | (rgb[i + 1] >> 5) << 3 | rgb[i + 2] >> 5);
  return static_cast<int>(seen.size());
}

void RenderTest::SetUp() {
  WorldTest::SetUp();
  (void)kDriversPinned;
  engine::SdlBackendConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.visible = false;
  config.vsync = false;
  config.audio = false;
  backend_ = engine::createSdlBackend(config);
  // No silent skip: a machine that cannot give the offscreen driver a GL context fails here.
  ASSERT_NE(backend_, nullptr) << "no OpenGL 3.3 context under SDL_VIDEODRIVER=offscreen; log: "
                               << (engine::Log::lines().empty() ? "" : engine::Log::lines().back().text);
}

void RenderTest::TearDown() {
  WorldTest::TearDown();
  backend_.reset();
}

void RenderTest::drawFrames(int n) {
  for (int i = 0; i < n; ++i) {
    // Input comes first, so the frame already sees this turn's events. The step is fixed: 60
    // frames are one second to the world, however long drawing takes.
    backend_->pollEvents(w().input());
    w().frame(1.0 / 60.0);
    backend_->present(w());
  }
}

Picture RenderTest::shoot() {
  const std::string path = dataDir() + "/shot" + std::to_string(shots_++) + ".png";
  Picture p;
  if (!backend_->screenshot(path)) {
    // The failure is recorded without ending the test, which goes on with a 0 x 0 picture.
    ADD_FAILURE() << "screenshot failed";
    return p;
  }
  int channels = 0;
  // The 3 asks for RGB whatever the file holds; channels only receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) {
    ADD_FAILURE() << "the screenshot is no PNG: " << path;
    return p;
  }
  p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

engine::Camera* RenderTest::camera(engine::Vec3 position, engine::Vec3 target, float fieldOfView) {
  engine::GameObject* go = engine::GameObject::create("Main Camera");
  go->setTag("MainCamera");
  auto* c = go->addComponent<engine::Camera>();
  c->fieldOfView = fieldOfView;
  go->transform()->setPosition(position);
  go->transform()->lookAt(target);
  return c;
}

engine::Light* RenderTest::sun(engine::Vec3 eulerDegrees, float kelvin, float intensity) {
  engine::GameObject* go = engine::GameObject::create("Sun");
  auto* l = go->addComponent<engine::Light>();
  l->colorTemperature = kelvin;
  l->intensity = intensity;
  go->transform()->setEulerAngles(eulerDegrees);
  return l;
}

engine::MeshRenderer* RenderTest::box(const std::string& name, engine::Vec3 position, engine::Color color,
                                      engine::Vec3 size) {
  return box(name, position, engine::Material::create(name, color), size);
}

engine::MeshRenderer* RenderTest::box(const std::string& name, engine::Vec3 position,
                                      std::shared_ptr<engine::Material> material, engine::Vec3 size) {
  engine::GameObject* go = engine::GameObject::create(name);
  // The size goes into the mesh, so the transform's scale stays free for the test.
  go->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::box(size));
  auto* r = go->addComponent<engine::MeshRenderer>();
  r->setSharedMaterial(std::move(material));
  go->transform()->setPosition(position);
  return r;
}

}  // namespace testsupport
