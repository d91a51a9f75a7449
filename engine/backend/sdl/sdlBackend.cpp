// Sections: the window and its context · events · frames · screenshots.
#include "engine/backend/sdl/sdlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audioSystem.h"
#include "engine/backend/sdl/assetsPath.h"
#include "engine/backend/sdl/audioDevice.h"
#include "engine/backend/sdl/glUtil.h"
#include "engine/backend/sdl/sceneRenderer.h"
#include "engine/backend/sdl/sdlInput.h"
#include "engine/backend/sdl/uiRenderer.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/render/renderScene.h"
#include "engine/ui/uiSystem.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// Preference keys of the remembered window.
constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr const char* kFullscreenKey = "windowFullscreen";

}  // namespace

// --- the window and its context ----------------------------------------------------------------

struct SdlBackend::Impl {
  // A copy of the caller's settings. pollEvents still needs `visible` from it long after
  // createSdlBackend has returned.
  SdlBackendConfig config;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool videoStarted = false;
  std::unique_ptr<sdl::SceneRenderer> scene;
  std::unique_ptr<sdl::UiRenderer> ui;
  std::unique_ptr<sdl::AudioDevice> audio;
  sdl::SdlInput input;
  // The performance counter at the last frameDelta call; 0 means no frame has been timed yet.
  Uint64 lastTick = 0;
  // Seconds between the last two frameDelta calls, which present hands to the interface. It starts
  // at a sixtieth because the first frame has nothing to be measured against.
  double lastDelta = 1.0 / 60.0;
  bool shown = false;
  bool fullscreen = false;
  // True when the configuration gave no full size. Only then are size and fullscreen read from the
  // preferences and written back, so a run with an explicit size leaves the player's settings
  // alone.
  bool rememberWindow = false;
  bool glErrorLogged = false;
  // Not owned. screenshot compares it with World::current() before drawing it.
  World* lastWorld = nullptr;
  SdlFrameStats stats;

  ~Impl() {
    // GL objects go while their context is still current.
    if (gl) SDL_GL_MakeCurrent(window, gl);
    // The interface renderer goes before the scene renderer, because its texture lookup holds a
    // raw pointer to the scene renderer.
    ui.reset();
    scene.reset();
    audio.reset();
    // Undone in the reverse order of creation. Each step is guarded because createSdlBackend can
    // give up halfway and destroy an Impl that has only some of these.
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void applyRememberedWindow();
  void setFullscreen(bool on);
  void drawFrame(World& world, float dt);
  // The picture's size in pixels, at least 1 x 1, so the viewport and the screenshot buffers are
  // never empty.
  Vec2 drawable() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
  }
};

// Builds an Impl step by step: video, window, context, version check, renderers, sound. Every
// early return drops the Impl, whose destructor undoes the steps already taken, so a failure needs
// no clean-up of its own.
std::unique_ptr<SdlBackend> createSdlBackend(const SdlBackendConfig& config) {
  auto impl = std::make_unique<SdlBackend::Impl>();
  impl->config = config;
  // One missing dimension is enough: 1920 x 0 ignores the 1920 and opens at the remembered size.
  impl->rememberWindow = config.width <= 0 || config.height <= 0;
  // Mesa's software rasteriser (no GPU) starts a thread per core; past eight they mostly wait on
  // one another, and on a busy machine they slow the frame down. Unless the player chose.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // The final 0 keeps a value that is already set. With 4 cores this writes "4", with 32 it writes
  // "8". An unknown core count is reported as 0 and raised to 1 above. It has to come before the
  // context, since the rasteriser reads it when it starts.
  setenv("LP_NUM_THREADS", std::to_string(std::min(cores, 8u)).c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logError(cat("No video (", SDL_GetError(), ")"));
    return nullptr;
  }
  impl->videoStarted = true;

  // These attributes affect only windows and contexts created afterwards, so they must stay ahead
  // of SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  const int w = impl->rememberWindow ? kDefaultWidth : config.width;
  const int h = impl->rememberWindow ? kDefaultHeight : config.height;
  // Hidden until the first frame: the remembered size is applied once the preferences are read.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  impl->window = SDL_CreateWindow("Planetary Bastion", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (impl->window) impl->gl = SDL_GL_CreateContext(impl->window);
  if (!impl->window || !impl->gl) {
    logError(cat("No OpenGL 3.3 window (", SDL_GetError(), ")"));
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->gl);
  // epoxy packs the version as major times ten plus minor: 3.3 is 33, and 4.6 is 46, which the
  // message splits back with / 10 and % 10. The query needs a current context, hence its place
  // after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    logError(cat("OpenGL 3.3 is needed; the driver offers ", epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10));
    return nullptr;
  }
  // Adaptive sync where offered, else plain vsync.
  if (config.vsync) {
    // An interval of -1 asks for adaptive sync; a result other than 0 means the driver refused it.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  log(cat("Window: ", SDL_GetCurrentVideoDriver(), ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
          ", OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION))));

  impl->scene = std::make_unique<sdl::SceneRenderer>();
  const std::string assets = sdl::findAssetsDir(config.assetsDir);
  impl->ui = std::make_unique<sdl::UiRenderer>(sdl::fontsDirIn(assets));
  // The capture is the scene renderer's address, not the Impl's. It stays valid when the Impl's
  // unique_ptr is moved below, as long as `scene` is never replaced while `ui` lives.
  impl->ui->setTargetTextures([scene = impl->scene.get()](const RenderTexture* t) { return scene->textureOf(t); });
  if (!impl->scene->valid() || !impl->ui->valid()) {
    logError("The renderer's shaders do not build on this driver");
    return nullptr;
  }
  // Stays null when sound is not wanted, so each use of `audio` has to check for that.
  if (config.audio) impl->audio = std::make_unique<sdl::AudioDevice>(true);
  // The constructor is private and open only to this friend function, which std::make_unique is
  // not; hence the plain new.
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

void SdlBackend::Impl::applyRememberedWindow() {
  int w = Prefs::getInt(kWidthKey, kDefaultWidth);
  int h = Prefs::getInt(kHeightKey, kDefaultHeight);
  // Both dimensions are replaced when either is out of range: 300 x 800 opens at 1280 x 720, not
  // at 1280 x 800.
  if (w < 320 || h < 240 || w > 16384 || h > 16384) {
    logWarning(cat("The remembered window size ", w, " x ", h, " is not usable; opening at ", kDefaultWidth, " x ",
                   kDefaultHeight));
    w = kDefaultWidth;
    h = kDefaultHeight;
  }
  // The offscreen driver's display is make-believe; a real one bounds the window.
  SDL_Rect usable;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool realDisplay = driver && std::string(driver) != "offscreen";
  // `usable` is filled in only when the call returns 0, so the order of these conditions matters.
  // A failed display lookup gives -1, which falls back to display 0. A remembered 2560 x 1440 on a
  // desktop with 1920 x 1040 usable becomes 1920 x 1040.
  if (realDisplay && SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) == 0 && usable.w > 0) {
    w = std::min(w, usable.w);
    h = std::min(h, usable.h);
  }
  SDL_SetWindowSize(window, w, h);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  // Comes after the windowed size is set, so leaving fullscreen has a sensible size to return to.
  if (Prefs::getInt(kFullscreenKey, 0) == 1) setFullscreen(true);
}

// The flag and the preference change only once SDL has agreed, so a refused switch leaves both
// telling the old state. The desktop variant keeps the display's own resolution.
void SdlBackend::Impl::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    logWarning(cat("Fullscreen is not available (", SDL_GetError(), ")"));
    return;
  }
  fullscreen = on;
  if (rememberWindow) Prefs::setInt(kFullscreenKey, on ? 1 : 0);
}

// --- events ------------------------------------------------------------------------------------

bool SdlBackend::pollEvents(InputState& input) {
  Impl& m = *impl_;
  // One-time set-up on the first call. A backend configured as not visible goes through all of it
  // too and merely skips the showing.
  if (!m.shown) {
    m.shown = true;
    if (m.rememberWindow) m.applyRememberedWindow();
    // The phone build reads fingers: the mouse stands in for one, as it would on a phone.
    const bool phone = Platform::isAndroid();
    m.input.setTouchAsFingers(phone);
    // In phone mode SdlInput drops mouse events, so SDL has to turn the mouse into touch events or
    // it would do nothing at all.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, phone ? "1" : "0");
    input.setMousePresent(!phone);
    if (m.config.visible) SDL_ShowWindow(m.window);
  }
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Closing only clears `open`; the loop still drains the queue, so input that arrived with the
    // close is not left behind.
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: open = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Platform::setFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Platform::setFocused(false);
          // The key-up events that follow go to another window, so whatever is held must be let go
          // here.
          m.input.releaseAll(input);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Only a plain window's size is worth remembering. Saving the maximised or fullscreen
          // size would lose the size the player chose for the window.
          if (m.rememberWindow && !m.fullscreen && !(SDL_GetWindowFlags(m.window) & SDL_WINDOW_MAXIMIZED)) {
            Prefs::setInt(kWidthKey, e.window.data1);
            Prefs::setInt(kHeightKey, e.window.data2);
          }
          break;
        default: break;
      }
      continue;
    }
    // Auto-repeat is left out, otherwise holding F11 would flip the window back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      // F11 and Alt+Enter belong to the window, not to the game (Return starts a wave).
      const SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
        m.setFullscreen(!m.fullscreen);
        // The game never sees this press. The matching release does reach SdlInput, which ignores
        // it because no press was recorded for that key.
        continue;
      }
    }
    m.input.handle(e, input);
  }
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m.window, &ww, &wh);
  const Vec2 d = m.drawable();
  // On a high-density display a 1280 wide window may have a 2560 wide drawable, giving a scale of
  // 2. Mouse events come in window units and are multiplied by it.
  m.input.setView(d.x / static_cast<float>(std::max(1, ww)), d.y / static_cast<float>(std::max(1, wh)),
                  static_cast<int>(d.x), static_cast<int>(d.y));
  input.setScreenSize(d);
  return open;
}

// Seconds since the previous call. The result is also kept for present, so this is called once a
// frame, before it; a second call would leave present with only the sliver of time between the
// two.
double SdlBackend::frameDelta() {
  Impl& m = *impl_;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (m.lastTick != 0) {
    // With a counter running at 10,000,000 ticks a second, 166,667 ticks give about 0.0167 s.
    m.lastDelta = static_cast<double>(now - m.lastTick) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  m.lastTick = now;
  return m.lastDelta;
}

// --- frames ------------------------------------------------------------------------------------

void SdlBackend::Impl::drawFrame(World& world, float dt) {
  const Vec2 size = drawable();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (RenderScene* rs = world.findSystem<RenderScene>()) {
    scene->draw(*rs, w, h);
  } else {
    // Without a RenderScene nothing else covers the old buffer, so it is cleared to the default
    // sky colour before the interface goes on top.
    const Color sky = RenderSettings{}.skyColor;
    glViewport(0, 0, w, h);
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (ui::UiSystem* uiSystem = world.findSystem<ui::UiSystem>()) ui->draw(*uiSystem, w, h, dt);
  const sdl::SceneStats& s = scene->stats();
  // Filled by position: the order must match the fields of SdlFrameStats, and a field added there
  // needs its value at the same place here.
  stats = {s.drawCalls, s.shadowDrawCalls, ui->drawCalls(), s.meshMaterialPairs, s.instances, s.culled, s.particles,
           s.triangles, s.shadowTriangles};
  // After the first error is logged the check is skipped, so an error that recurs each frame does
  // not flood the log.
  if (!glErrorLogged) {
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
      logError(cat("OpenGL reported error 0x", std::hex, err, " while drawing a frame"));
      glErrorLogged = true;
    }
  }
}

void SdlBackend::present(World& world) {
  Impl& m = *impl_;
  SDL_GL_MakeCurrent(m.window, m.gl);
  m.drawFrame(world, static_cast<float>(m.lastDelta));
  if (m.audio) m.audio->update(world.findSystem<AudioSystem>());
  SDL_GL_SwapWindow(m.window);
  m.lastWorld = &world;
}

const SdlFrameStats& SdlBackend::stats() const { return impl_->stats; }
Vec2 SdlBackend::drawableSize() const { return impl_->drawable(); }
bool SdlBackend::fullscreen() const { return impl_->fullscreen; }
void SdlBackend::setFullscreen(bool on) { impl_->setFullscreen(on); }
// False both when sound was not asked for and when the device did not open.
bool SdlBackend::audioOpen() const { return impl_->audio && impl_->audio->isOpen(); }
bool SdlBackend::hasGlyph(char32_t codePoint, bool bold) const { return impl_->ui->fonts().hasGlyph(codePoint, bold); }

// --- screenshots -------------------------------------------------------------------------------

bool SdlBackend::screenshot(const std::string& path) {
  Impl& m = *impl_;
  // The back buffer is gone after a swap: the last presented world is drawn once more, unchanged
  // since no frame ran in between, and read before it is shown.
  if (!m.lastWorld || m.lastWorld != World::current()) {
    // Also reached when the presented world is no longer the current one; that pointer may be
    // dangling and must not be drawn.
    logError("No frame has been presented to take a screenshot of");
    return false;
  }
  SDL_GL_MakeCurrent(m.window, m.gl);
  // A step of 0 seconds, so the extra drawing gives the interface no elapsed time. It does
  // overwrite the frame statistics.
  m.drawFrame(*m.lastWorld, 0.0f);
  const Vec2 size = m.drawable();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  glReadBuffer(GL_BACK);
  const std::vector<std::uint8_t> rgba = sdl::readPixelsTopDown(w, h);
  // The alpha channel is dropped, 4 bytes a pixel becoming 3: pixel 2 is read from byte 8 and
  // written to byte 6. The cast comes first so that the product is computed in std::size_t.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  // The last argument is the row stride; rows are packed without padding, so 1280 pixels take 3840
  // bytes.
  if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) {
    logError(cat("The screenshot '", path, "' cannot be written"));
    return false;
  }
  log(cat("Screenshot written: ", path, " (", w, " x ", h, ")"));
  return true;
}

}  // namespace engine
