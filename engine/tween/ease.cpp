/*
 * Turns a tween's progress into eased progress with one closed formula per curve and no stored
 * state, so equal input gives equal output. The input is clamped before the switch, so the
 * formulas and the bounce helper can assume 0..1. The in-out curves other than the sine join two
 * half-height pieces that meet at t = 0.5, and the in and in-out bounces are outBounce mirrored or
 * halved.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the back curves: about 10 %.
constexpr float kBack = 1.70158f;

// Four arcs of the same parabola, each shifted to its own low point and raised so that it touches
// 1 where it meets the next. The first ends at t = 1/2.75, where 7.5625 / (2.75 * 2.75) is 1; the
// second starts there with 0.25 + 0.75, again 1, so there is no step.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::linear: return t;
    case Ease::inSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::outSine: return std::sin(t * kPi * 0.5f);
    case Ease::inOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::inQuad: return t * t;
    case Ease::outQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::inOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::inCubic: return t * t * t;
    case Ease::outCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::inOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::inQuart: return t * t * t * t;
    case Ease::outQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::inOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    // 2 to the power of -10 is still about 0.001, so 0 is returned outright to start exactly
    // there.
    case Ease::inExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::outExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::inOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::inBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::outBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::inOutBack: {
      // Each half is drawn at half height, which would halve the overshoot too, so the constant is
      // raised to about 2.59.
      constexpr float c = kBack * 1.525f;
      return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) * 0.5f
                      : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) * 0.5f;
    }
    case Ease::inElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::outElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::inOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      constexpr float c = 2.0f * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f + 1.0f;
    }
    case Ease::inBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::outBounce: return outBounce(t);
    case Ease::inOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + outBounce(2.0f * t - 1.0f)) * 0.5f;
  }
  // Reached only by a value outside the enum, which then behaves as linear.
  return t;
}

}  // namespace engine
