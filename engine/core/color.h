// Colours: Vec4s of red, green, blue and alpha (x, y, z, w), each normally 0..1, the same type
// the interface widgets use, so a colour passes between materials, widgets and tweens as it is.
#pragma once

#include "engine/core/math.h"

namespace engine {

using Color = Vec4;

inline const Color kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline const Color kColorClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
