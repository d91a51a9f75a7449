// The desktop backend as the player meets it: a known scene's screenshot (sky, block, label), the
// remembered window, the fullscreen keys and the --screenshot flag of the real executable.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/render/renderScene.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "sdl/renderFixture.h"

using engine::Vec3;

namespace {

namespace ui = engine::ui;

class SdlBackendTest : public testsupport::RenderTest {};

// The text doubles as the object's name, and pure yellow is the colour the ink counts below look
// for. The position is the rectangle's bottom left corner in canvas units.
ui::Text* label(engine::GameObject* canvas, const char* text, engine::Vec2 position) {
  ui::Text* t = ui::createText(text, canvas->transform(), text, 40.0f, ui::TextAnchor::middleLeft, {1, 1, 0, 1});
  ui::rectOf(t->gameObject())->place({0.0f, 0.0f}, {600.0f, 60.0f}, position);
  return t;
}

TEST_F(SdlBackendTest, KnownSceneShowsItsSkyBlockAndLabel) {
  auto& settings = engine::RenderScene::current().settings();
  settings.skybox = engine::Material::create("Sky", {0.1f, 0.25f, 0.85f, 1.0f});
  // The ground colour is far from the blue of the sky, so a picture drawn upside down would fail
  // the check near the top edge.
  settings.skybox->setColor("_GroundColor", {0.85f, 0.75f, 0.55f, 1.0f});
  // Looking 30 degrees up: the top of the picture sees the sky 60 degrees high, near its zenith.
  const Vec3 forward{0.0f, 0.5f, 0.866f};
  // The target lies along the unit direction whose height is sin 30 = 0.5 and whose depth is cos
  // 30 = 0.866.
  camera(Vec3(0.0f), forward * 10.0f);
  sun({-30.0f, 0.0f, 0.0f});
  // The block sits on the line of sight, 6 units out and short of the target, so it covers the
  // middle pixel. Its turn of -30 degrees matches the view's pitch and squares it to the camera.
  engine::MeshRenderer* block = box("Block", forward * 6.0f, engine::Color{0.9f, 0.1f, 0.1f, 1.0f}, Vec3(1.5f));
  block->transform()->setEulerAngles({-30.0f, 0.0f, 0.0f});
  engine::GameObject* canvas = ui::createCanvas("HUD");
  // At 640 x 360 the canvas draws at half scale: these sit at pixels 10..310 and 60..360 across,
  // 280..310 and 320..350 down.
  label(canvas, "Русский kreditů", {20.0f, 20.0f});
  // One question mark stands for each letter outside ASCII, seven in the Russian word and one for
  // the ů, so a font without them would draw both labels alike.
  label(canvas, "??????? kredit?", {20.0f, 100.0f});
  drawFrames(3);

  const testsupport::Picture p = shoot();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  EXPECT_GT(p.distinctColors(), 20) << "the picture is blank";

  // Picture rows count from the top, so row 2 is just under the upper edge.
  const Vec3 top = p.at(kWidth / 2, 2);
  EXPECT_LT(glm::distance(top, Vec3(0.1f, 0.25f, 0.85f)), 0.15f) << top.x << " " << top.y << " " << top.z;
  const Vec3 centre = p.at(kWidth / 2, kHeight / 2);
  // The block's own colour is 0.9, 0.1, 0.1. Bounds instead of an exact match leave room for
  // shading while still telling red from the sky and the ground.
  EXPECT_GT(centre.x, 0.6f);
  EXPECT_LT(centre.y, 0.35f);
  EXPECT_LT(centre.z, 0.35f);

  const Vec3 yellow{1.0f, 1.0f, 0.0f};
  const int ink = p.count(10, 320, 310, 350, yellow, 0.3f);
  EXPECT_GT(ink, 60) << "the label's letters are drawn where it stands";
  // The same 300 x 30 area moved 320 pixels to the right, past the end of the label's rectangle.
  EXPECT_EQ(p.count(330, 320, 630, 350, yellow, 0.3f), 0) << "and nowhere beside it";
  // Missing letters would be drawn as question marks: the same pixels as the second label.
  int differing = 0;
  // The labels stand 80 canvas units apart, 40 pixels at half scale, so row 320 + y of the first
  // meets row 280 + y of the second at the same x. The 0.3 threshold passes over slight changes in
  // the backdrop.
  for (int y = 0; y < 30; ++y) {
    for (int x = 10; x < 310; ++x) differing += glm::distance(p.at(x, 320 + y), p.at(x, 280 + y)) > 0.3f;
  }
  EXPECT_GT(differing, 40) << "the Cyrillic and Czech letters are drawn, not replaced";
}

// No frame is drawn before the call, so the refusal has to show three ways: the result, the log
// and the absence of a file.
TEST_F(SdlBackendTest, ScreenshotNeedsAPresentedFrame) {
  EXPECT_FALSE(backend().screenshot(dataDir() + "/none.png"));
  EXPECT_TRUE(engine::Log::contains("No frame has been presented"));
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/none.png"));
}

TEST_F(SdlBackendTest, FullscreenKeysBelongToTheWindow) {
  drawFrames(1);
  // The event goes through SDL's own queue, so it takes the same way in as a real key press and is
  // seen only once the next frame runs.
  const auto press = [](SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  press(SDLK_F11, KMOD_NONE);
  drawFrames(1);
  EXPECT_TRUE(backend().fullscreen());
  EXPECT_FALSE(w().input().getKeyDown(engine::Key::f11));
  // F11 switched fullscreen on and Alt+Enter switches it off again. Both presses must stop at the
  // window, so the game's input reports neither.
  press(SDLK_RETURN, KMOD_LALT);
  drawFrames(1);
  EXPECT_FALSE(backend().fullscreen());
  EXPECT_FALSE(w().input().getKeyDown(engine::Key::ret)) << "Alt+Enter must not start a wave";
  // The same key without Alt does reach the game, so it is the modifier that makes the press the
  // window's.
  press(SDLK_RETURN, KMOD_NONE);
  drawFrames(1);
  EXPECT_TRUE(w().input().getKeyDown(engine::Key::ret));
}

// The remembered window: a plain world, and a backend that reads and writes the preferences.
class RememberedWindow : public testsupport::WorldTest {
 protected:
  // A window of no given size, after its first look at the preferences.
  std::unique_ptr<engine::SdlBackend> open() {
    engine::SdlBackendConfig config;
    config.visible = false;
    config.audio = false;
    auto backend = engine::createSdlBackend(config);
    // Creation can fail and give null, which is passed on for the tests to assert on.
    if (backend) backend->pollEvents(w().input());
    return backend;
  }
};

TEST_F(RememberedWindow, OpensAtTheRememberedSizeOrFallsBackFromNonsense) {
  struct Case {
    int width, height;
    engine::Vec2 expected;
    bool warned;
  };
  // One bad number discards the pair: with -3 x 500 the height becomes 720 as well, not the usable
  // 500.
  const Case cases[] = {
      {800, 500, {800, 500}, false},
      {-3, 500, {1280, 720}, true},
      {99999, 720, {1280, 720}, true},
  };
  for (const Case& c : cases) {
    // The log is cleared for each case, or the warning of an earlier one would still be found. The
    // preferences must be set before open(), which is when they are read.
    engine::Log::clear();
    engine::Prefs::setInt("windowWidth", c.width);
    engine::Prefs::setInt("windowHeight", c.height);
    auto backend = open();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->drawableSize(), c.expected) << c.width << " x " << c.height;
    EXPECT_EQ(w().input().screenSize(), c.expected);
    EXPECT_EQ(engine::Log::contains("is not usable"), c.warned);
  }
}

TEST_F(RememberedWindow, ANewSizeAndFullscreenAreRemembered) {
  auto backend = open();
  ASSERT_NE(backend, nullptr);
  // The window is reached through the GL context that the new backend left current.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 900, 600);
  // The resize reaches the preferences and the input's screen size through this poll, whereas
  // setFullscreen below stores its flag without one.
  backend->pollEvents(w().input());
  EXPECT_EQ(engine::Prefs::getInt("windowWidth"), 900);
  EXPECT_EQ(engine::Prefs::getInt("windowHeight"), 600);
  EXPECT_EQ(w().input().screenSize(), engine::Vec2(900, 600));
  backend->setFullscreen(true);
  EXPECT_EQ(engine::Prefs::getInt("windowFullscreen"), 1);
}

TEST(BastionWindowCli, ScreenshotFlagWritesTheLastFrame) {
  // The process id in the name keeps test runs at the same time apart, and clearing the directory
  // first drops anything an earlier process with that id left.
  const auto dir = std::filesystem::temp_directory_path() / ("bastion-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "menu.png").string();
  // The driver's own allocations at exit are not this program's to answer for.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(BASTION_BINARY) + " --data-dir " +
                          (dir / "data").string() + " --seconds 0.3 --screenshot " + png + " 2>" +
                          (dir / "stderr.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int w = 0, h = 0, n = 0;
  ASSERT_TRUE(stbi_info(png.c_str(), &w, &h, &n)) << "no PNG at " << png;
  // The data directory is new, so no remembered window applies and the picture has the default
  // size.
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // A failed ASSERT returns before this line, which leaves stderr.txt in place to be read.
  std::filesystem::remove_all(dir);
}

}  // namespace
