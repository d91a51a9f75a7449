// The model view drawn: a camera of its own draws its layer into the picture the interface
// shows, and the screen's camera leaves that layer out.
#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/modelView.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "sdl/renderFixture.h"

namespace {

using engine::Vec3;

constexpr int kStageLayer = 18;

class ModelViewDrawTest : public testsupport::RenderTest {};

TEST_F(ModelViewDrawTest, TheViewShowsItsStageAndTheScreenLeavesTheStageOut) {
  sun({0.0f, 0.0f, 0.0f});
  engine::Camera* screen = camera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
  screen->cullingMask = ~(engine::LayerMask{1} << kStageLayer);
  screen->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  // A stage box right in front of the screen's camera: were the layer not left out, it would
  // fill the middle of the screen.
  box("Stage Box", {0.0f, 0.0f, 0.0f}, engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, Vec3(2.0f))->gameObject()->setLayer(kStageLayer);
  engine::Camera* stage = camera({0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
  stage->gameObject()->setTag("Untagged");
  stage->cullingMask = engine::LayerMask{1} << kStageLayer;
  stage->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};

  engine::GameObject* canvas = engine::ui::createCanvas("Canvas");
  engine::GameObject* viewObject = engine::ui::createRect("View", canvas->transform());
  engine::ui::rectOf(viewObject)->place({0.0f, 0.0f}, {320.0f, 320.0f}, {40.0f, 200.0f});
  auto* view = viewObject->addComponent<engine::ui::ModelView>();
  view->setCamera(stage);
  drawFrames(3);
  testsupport::Picture p = shoot();

  // The window is half the reference size: the view covers x 20..180, y 100..260 from the bottom.
  const int y0 = kHeight - 260, y1 = kHeight - 100;
  EXPECT_GT(p.count(20, y0, 180, y1, {0.0f, 0.0f, 1.0f}, 0.1f), 100) << "the stage camera's background";
  EXPECT_GT(p.count(60, y0 + 40, 140, y1 - 40, {1.0f, 0.0f, 0.0f}, 0.45f), 1000) << "the stage's box";
  EXPECT_EQ(p.count(200, 0, kWidth, kHeight, {1.0f, 0.0f, 0.0f}, 0.45f), 0) << "the screen's camera drew the stage";

  // Hidden, the view shows nothing and its camera draws no more.
  viewObject->setActive(false);
  drawFrames(1);
  p = shoot();
  EXPECT_EQ(p.count(20, y0, 180, y1, {0.0f, 0.0f, 1.0f}, 0.1f), 0);
  EXPECT_EQ(stage->targetTexture, nullptr);
}

}  // namespace
