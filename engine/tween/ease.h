// Easing curves: how a tween's progress (0 to 1 in time) becomes progress in value.
#pragma once

namespace engine {

enum class Ease {
  linear,
  inSine, outSine, inOutSine,
  inQuad, outQuad, inOutQuad,
  inCubic, outCubic, inOutCubic,
  inQuart, outQuart, inOutQuart,
  inExpo, outExpo, inOutExpo,
  inBack, outBack, inOutBack,        // overshoot: below 0 or above 1 on the way
  inElastic, outElastic, inOutElastic,
  inBounce, outBounce, inOutBounce,
};

// Every curve gives 0 at 0 and 1 at 1; t outside 0..1 is clamped.
float evaluateEase(Ease ease, float t);

}  // namespace engine
