// Test fixture for the desktop backend: a fresh world with a hidden 640 x 360 window on SDL's
// offscreen driver, frames that are drawn, and screenshots read back as pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdlBackend.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "support/worldFixture.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine

namespace testsupport {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  // The pixel x from the left, y from the top, as 0..1 colours.
  engine::Vec3 at(int x, int y) const;
  // Pixels inside [x0, x1) x [y0, y1) (from the top) within `tolerance` of `color` per channel.
  int count(int x0, int y0, int x1, int y1, engine::Vec3 color, float tolerance) const;
  // Distinct colours in the picture, counted at 1/8 precision.
  int distinctColors() const;
};

class RenderTest : public WorldTest {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  void SetUp() override;
  void TearDown() override;

  engine::SdlBackend& backend() { return *backend_; }
  // Runs n frames and presents each, as the application's loop does.
  void drawFrames(int n = 1);
  // The last frame as written by --screenshot.
  Picture shoot();

  engine::Camera* camera(engine::Vec3 position, engine::Vec3 target, float fieldOfView = 60.0f);
  engine::Light* sun(engine::Vec3 eulerDegrees, float kelvin = 6570.0f, float intensity = 1.0f);
  engine::MeshRenderer* box(const std::string& name, engine::Vec3 position, engine::Color color,
                            engine::Vec3 size = engine::Vec3(1.0f));
  engine::MeshRenderer* box(const std::string& name, engine::Vec3 position,
                            std::shared_ptr<engine::Material> material, engine::Vec3 size = engine::Vec3(1.0f));

 private:
  std::unique_ptr<engine::SdlBackend> backend_;
  int shots_ = 0;
};

}  // namespace testsupport
