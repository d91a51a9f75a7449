/*
 * Lends a camera a shared texture to draw into and keeps that texture at the image's size on the
 * screen. The camera holds the texture only while the view is enabled: setCamera and OnEnable hand
 * it over, OnDisable takes it back.
 */
#include "engine/ui/modelView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/render/camera.h"

namespace engine::ui {

ModelView::ModelView() : texture_(std::make_shared<RenderTexture>()) {}

void ModelView::setCamera(Camera* camera) {
  if (camera_ && camera_.get() != camera) camera_->targetTexture.reset();
  camera_ = camera;
  if (camera) camera->targetTexture = isActiveAndEnabled() ? texture_ : nullptr;
  fit();
}

void ModelView::fit() {
  const auto* rect = gameObject()->getComponent<RectTransform>();
  if (!rect) return;
  const Vec2 size = rect->screenRect().size();
  // Rounds to whole pixels and caps each side: 300.6 becomes 301 and 3000 becomes 2048.
  texture_->width = std::clamp(static_cast<int>(std::lround(size.x)), 0, kMaxSide);
  texture_->height = std::clamp(static_cast<int>(std::lround(size.y)), 0, kMaxSide);
}

// A hidden view takes its camera off the picture, so the renderer skips it.
void ModelView::OnEnable() {
  if (camera_) camera_->targetTexture = texture_;
  fit();
}

void ModelView::OnDisable() {
  // The comparison leaves alone a target that other code has since given the camera.
  if (camera_ && camera_->targetTexture == texture_) camera_->targetTexture.reset();
}

void ModelView::OnDestroy() { OnDisable(); }

void ModelView::dumpFields(Json& out) const {
  out["camera"] = camera_ ? camera_->gameObject()->name() : "";
  out["width"] = texture_->width;
  out["height"] = texture_->height;
}

}  // namespace engine::ui
