/*
 * Builds smooth noise from an integer hash: valueNoise blends hash01 at the four corners of a grid
 * cell, then repeats this at double the frequency and half the weight. Neither function keeps
 * state.
 */
#include "content/ui/paint.h"

#include <cmath>
#include <cstdint>

namespace content::paint {

float hash01(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / 16777215.0f;
}

float valueNoise(float x, float y) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  for (int octave = 0; octave < 4; ++octave) {
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi);
    const float fy = y - static_cast<float>(yi);
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = hash01(xi, yi + 1) + (hash01(xi + 1, yi + 1) - hash01(xi, yi + 1)) * sx;
    const float bottom = hash01(xi, yi) + (hash01(xi + 1, yi) - hash01(xi, yi)) * sx;
    sum += amplitude * (bottom + (top - bottom) * sy);
    amplitude *= 0.5f;
    x = x * 2.0f + 17.0f;
    y = y * 2.0f + 31.0f;
  }
  // The four weights, 0.5 + 0.25 + 0.125 + 0.0625, add up to 0.9375, so this division stretches
  // the sum back to 0..1.
  return sum / 0.9375f;
}

}  // namespace content::paint
