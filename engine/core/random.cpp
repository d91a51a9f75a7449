/*
 * Turns one process-wide stream of 64-bit words into integers, reals and points. All draws advance
 * the same state, so adding, removing or reordering one shifts the results that follow it for a
 * given seed. The rejection loops may take several words for one result.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: small, fast and identical on every platform.
struct Xoshiro {
  std::uint64_t s[4] = {0, 0, 0, 0};
  std::uint64_t seedValue = 0;

  static std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void seed(std::uint64_t value) {
    seedValue = value;
    std::uint64_t x = value;
    // The mixing is one-to-one and x differs at each step, so the four words differ. Even seed 0
    // therefore avoids the all-zero state, from which next() would return 0 forever.
    for (auto& word : s) word = splitmix(x);
  }
  std::uint64_t next() {
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
  // Unbiased draw in [0, bound) by Lemire's multiply-and-reject.
  std::uint64_t below(std::uint64_t bound) {
    // `bound` must stay below 2^32, which the spans of int ranges do.
    if (bound == 0) return 0;
    for (;;) {
      const std::uint64_t x = next() >> 32;
      const std::uint64_t m = x * bound;
      const std::uint32_t low = static_cast<std::uint32_t>(m);
      // The remainder is 2^32 mod bound; for bound 6 it is 4, so products whose low half is under
      // 4 are redrawn. Testing low >= bound first mostly avoids the division.
      if (low >= bound || low >= static_cast<std::uint32_t>(-static_cast<std::uint32_t>(bound)) % bound) {
        return m >> 32;
      }
    }
  }
};

Xoshiro& source() {
  static Xoshiro x = [] {
    Xoshiro r;
    r.seed(1);
    return r;
  }();
  return x;
}

}  // namespace

void Random::seed(std::uint64_t seed) { source().seed(seed); }
std::uint64_t Random::currentSeed() { return source().seedValue; }
std::uint64_t Random::next() { return source().next(); }

int Random::range(int a, int b) {
  if (a == b) return a;
  if (a < b) {
    // Widened before subtracting, since the span of two ints can exceed an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(source().below(span)));
  }
  // a > b: the values b + 1 .. a, both included.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(a) - b);
  // range(5, 2) has span 3 and gives 3, 4 or 5.
  return static_cast<int>(static_cast<std::int64_t>(b) + 1 + static_cast<std::int64_t>(source().below(span)));
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps, so that both 0 and 1 can come out.
  const std::uint64_t bits = source().next() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::range(float a, float b) {
  const float t = value();
  // Returns b itself, as a + (b - a) can round to a neighbour.
  if (t >= 1.0f) return b;
  return a + (b - a) * t;
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    glm::vec3 p = insideUnitSphere();
    const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Redraws points too near the centre to be divided by their length.
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace engine
