// No window and no sound: fixed 1/60 s frames as fast as the CPU runs them.
#pragma once

#include "engine/backend/backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  bool pollEvents(InputState& input) override;
  double frameDelta() override { return frameSeconds_; }
  bool isHeadless() const override { return true; }

 private:
  double frameSeconds_;
};

}  // namespace engine
