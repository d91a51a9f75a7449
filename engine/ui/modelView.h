// An interface image that shows what a camera of its own sees: the camera draws into a picture
// the size this image takes on the screen, and the image shows that picture. Without a
// renderer (headless) the picture is sized and never drawn.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/render/renderTexture.h"
#include "engine/ui/graphic.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class ModelView : public Image {
 public:
  // The largest side of the picture, in pixels: a huge window must not ask for a huge texture.
  static constexpr int kMaxSide = 2048;

  ModelView();

  // The camera that draws into this view; the previous one goes back to the screen.
  void setCamera(Camera* camera);
  Camera* camera() const { return camera_.get(); }
  const std::shared_ptr<RenderTexture>& texture() const { return texture_; }

  // Follows the image's size on the screen; the camera's view follows the picture.
  void fit();

  void LateUpdate() override { fit(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void dumpFields(Json& out) const override;

 private:
  Ref<Camera> camera_;
  std::shared_ptr<RenderTexture> texture_;
};

}  // namespace engine::ui
