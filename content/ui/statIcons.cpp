#include "content/ui/statIcons.h"

#include <cmath>
#include <functional>
#include <memory>

namespace content::icons {
namespace {

constexpr int kSize = 32;

// A white picture whose coverage at each point (-1..1 both ways, y up) is `shape`; the image
// tints it.
engine::ui::SpriteRef paint(const char* name, const std::function<bool(float, float)>& shape) {
  auto s = std::make_shared<engine::ui::Sprite>();
  s->name = name;
  s->width = s->height = kSize;
  s->rgba.resize(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Four samples a pixel smooth the edges.
      int hits = 0;
      for (int sy = 0; sy < 2; ++sy) {
        for (int sx = 0; sx < 2; ++sx) {
          const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sx)) / kSize * 2.0f - 1.0f;
          const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sy)) / kSize * 2.0f - 1.0f;
          hits += shape(u, v) ? 1 : 0;
        }
      }
      std::uint8_t* p = &s->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(hits * 255 / 4);
    }
  }
  return s;
}

float radius(float u, float v) { return std::sqrt(u * u + v * v); }

}  // namespace

const StatIcons& statIcons() {
  static const StatIcons kIcons = [] {
    StatIcons i;
    // A four-pointed burst: what a hit does.
    i.damage = paint("Damage Icon", [](float u, float v) {
      const float a = std::fabs(u), b = std::fabs(v);
      return a * b < 0.06f && a + b < 0.95f;
    });
    // A clock: seconds per shot.
    i.speed = paint("Speed Icon", [](float u, float v) {
      const float r = radius(u, v);
      const bool hands = (std::fabs(u) < 0.09f && v > -0.05f && v < 0.55f) || (std::fabs(v) < 0.09f && u > -0.05f && u < 0.4f);
      return (r > 0.72f && r < 0.92f) || hands;
    });
    // Rings around a point: the reach.
    i.range = paint("Range Icon", [](float u, float v) {
      const float r = radius(u, v);
      return r < 0.18f || (r > 0.42f && r < 0.56f) || (r > 0.78f && r < 0.92f);
    });
    // An hourglass: how long it lasts.
    i.duration = paint("Duration Icon", [](float u, float v) {
      const bool frame = std::fabs(v) > 0.78f && std::fabs(u) < 0.7f;
      return frame || (std::fabs(v) <= 0.78f && std::fabs(u) < std::fabs(v) * 0.75f + 0.06f);
    });
    // A ring filling up: how long it loads.
    i.loadTime = paint("Load Time Icon", [](float u, float v) {
      const float r = radius(u, v);
      return (r > 0.7f && r < 0.92f) || (r < 0.55f && u > 0.0f && v > 0.0f);
    });
    // A die's five: the chance.
    i.chance = paint("Chance Icon", [](float u, float v) {
      auto dot = [&](float x, float y) { return radius(u - x, v - y) < 0.2f; };
      return dot(0, 0) || dot(-0.55f, -0.55f) || dot(0.55f, 0.55f) || dot(-0.55f, 0.55f) || dot(0.55f, -0.55f);
    });
    // A snow crystal: the slowing.
    i.slowRatio = paint("Slow Ratio Icon", [](float u, float v) {
      const float r = radius(u, v);
      if (r > 0.92f) return false;
      const float a = std::atan2(v, u);
      const float arm = std::fabs(std::sin(3.0f * a)) * r;
      return arm < 0.08f || r < 0.2f;
    });
    return i;
  }();
  return kIcons;
}

}  // namespace content::icons
