// The desktop backend: an SDL2 window with an OpenGL 3.3 context, the 3D picture and the
// interface drawn from the engine's render data and widgets, input events, sound and screenshots.
// Nothing of SDL or OpenGL shows in this header, so the application includes it freely.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/core/math.h"

namespace engine {

struct SdlBackendConfig {
  // The window's size in pixels; 0 takes the size remembered in the preferences (1280 x 720 the
  // first time), and only then is a new size remembered.
  int width = 0;
  int height = 0;
  bool visible = true;  // false: a hidden window (tests, benchmarks)
  bool vsync = true;
  bool audio = true;
  // The folder holding fonts/; empty: $BASTION_ASSETS_DIR, then the folders around the
  // executable, then the source tree.
  std::string assetsDir;
};

// What the last presented frame cost.
struct SdlFrameStats {
  int sceneDrawCalls = 0;   // the shadow map's included
  int shadowDrawCalls = 0;
  int uiDrawCalls = 0;
  int meshMaterialPairs = 0;  // distinct pairs drawn, sky, lines and particles included
  int instances = 0;
  int culled = 0;
  int particles = 0;
  long triangles = 0;  // the view's, sky, lines and particles included
  long shadowTriangles = 0;
};

// Lives for the process; one window at a time.
class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override;

  bool pollEvents(InputState& input) override;
  double frameDelta() override;
  void present(World& world) override;
  bool isHeadless() const override { return false; }
  bool screenshot(const std::string& path) override;

  const SdlFrameStats& stats() const;
  // The size of the picture in pixels (the window's, times the display's pixel density).
  Vec2 drawableSize() const;
  bool fullscreen() const;
  void setFullscreen(bool on);
  bool audioOpen() const;
  // Whether the interface font atlas holds a glyph for `codePoint`.
  bool hasGlyph(char32_t codePoint, bool bold = false) const;

  struct Impl;

 private:
  friend std::unique_ptr<SdlBackend> createSdlBackend(const SdlBackendConfig& config);
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Opens the window and its GL context; null (logged) when either cannot be had.
std::unique_ptr<SdlBackend> createSdlBackend(const SdlBackendConfig& config = {});

}  // namespace engine
