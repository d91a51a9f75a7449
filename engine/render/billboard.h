// Keeps an object (a health bar, a damage number) turned as the camera is, so it always shows
// its face to the player.
#pragma once

#include "engine/core/component.h"

namespace engine {

// Each frame, after every LateUpdate, takes the rotation of the object named "Main Camera"
// (of the main camera when there is no such object).
class Billboard final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int renderSlot_ = -1;  // place in the render scene's list
};

}  // namespace engine
