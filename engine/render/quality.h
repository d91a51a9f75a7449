// The graphics quality level the renderer draws at: 0 low (no shadows), 1 medium, 2 high.
#pragma once

namespace engine {

class Quality {
 public:
  static constexpr int kLow = 0;
  static constexpr int kHigh = 2;
  static int level();
  // Clamped to 0..2.
  static void setLevel(int level);
  static bool shadows() { return level() > kLow; }
};

}  // namespace engine
