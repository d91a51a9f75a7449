// The model view laid out without a renderer: the picture follows the view's size on the
// screen, the camera's view follows the picture, and a hidden view frees its camera.
#include <gtest/gtest.h>

#include "engine/core/gameObject.h"
#include "engine/render/camera.h"
#include "engine/render/renderScene.h"
#include "engine/ui/modelView.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "support/worldFixture.h"

namespace {

using engine::Vec2;
namespace ui = engine::ui;

class ModelViewTest : public testsupport::WorldTest {
 protected:
  void build(Vec2 size) {
    engine::GameObject* canvas = ui::createCanvas("Canvas");
    engine::GameObject* go = ui::createRect("View", canvas->transform());
    view = go->addComponent<ui::ModelView>();
    ui::rectOf(go)->place({0.5f, 0.5f}, size);
    camera = engine::GameObject::create("Stage Camera")->addComponent<engine::Camera>();
    view->setCamera(camera);
  }
  Vec2 picture() const { return {static_cast<float>(view->texture()->width), static_cast<float>(view->texture()->height)}; }

  ui::ModelView* view = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(ModelViewTest, ThePictureFollowsTheViewOnTheScreenAndTheCameraFollowsThePicture) {
  struct Case {
    Vec2 screen;
    Vec2 size;
    Vec2 pixels;
  };
  const Case cases[] = {
      {{1280.0f, 720.0f}, {320.0f, 160.0f}, {320.0f, 160.0f}},
      // Twice the reference screen: twice the pixels, the same aspect.
      {{2560.0f, 1440.0f}, {320.0f, 160.0f}, {640.0f, 320.0f}},
      // A huge view asks for no more than the largest side, on either axis.
      {{2560.0f, 1440.0f}, {1200.0f, 100.0f}, {2048.0f, 200.0f}},
      // Squashed to nothing: an empty picture, which nothing draws into.
      {{1280.0f, 720.0f}, {0.0f, 160.0f}, {0.0f, 160.0f}},
  };
  for (const Case& c : cases) {
    restartWorld();
    w().input().setScreenSize(c.screen);
    build(c.size);
    frames(2);
    SCOPED_TRACE(testing::Message() << c.screen.x << " screen, " << c.size.x << " x " << c.size.y);
    EXPECT_EQ(picture(), c.pixels);
    ASSERT_EQ(camera->targetTexture, view->texture());
    if (!view->texture()->empty()) {
      EXPECT_FLOAT_EQ(camera->aspect(), c.pixels.x / c.pixels.y);
    }
  }
}

TEST_F(ModelViewTest, AHiddenViewFreesItsCameraAndNeverCountsItAsTheMainOne) {
  build({200.0f, 200.0f});
  camera->gameObject()->setTag("MainCamera");
  frames(1);
  EXPECT_EQ(engine::RenderScene::current().mainCamera(), nullptr) << "a camera drawing into a picture";

  view->gameObject()->setActive(false);
  EXPECT_EQ(camera->targetTexture, nullptr);
  view->gameObject()->setActive(true);
  EXPECT_EQ(camera->targetTexture, view->texture());

  // Handed another camera, the view lets the first one go back to the screen.
  auto* other = engine::GameObject::create("Other")->addComponent<engine::Camera>();
  view->setCamera(other);
  EXPECT_EQ(camera->targetTexture, nullptr);
  EXPECT_EQ(other->targetTexture, view->texture());

  w().destroy(view->gameObject());
  frames(1);
  EXPECT_EQ(other->targetTexture, nullptr);
}

}  // namespace
