/*
 * Checks the engine's random draws by sampling them in bulk and comparing the results with the
 * allowed values. The generator is shared static state, so each test seeds it first, and its draws
 * then repeat from run to run. Whole-number draws leave out the second bound unless both are
 * equal, while real draws may return either bound.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/random.h"

using engine::Random;

TEST(Random, IntegerDrawBounds) {
  struct Case {
    int a, b;
    std::set<int> outcomes;  // every value that may come out, and all of them do
  };
  const Case cases[] = {
      {0, 4, {0, 1, 2, 3}},        // first bound included, second excluded
      {5, 5, {5}},                 // equal bounds give the bound
      {4, 0, {1, 2, 3, 4}},        // larger first bound: from it down to one above the second
      {-2, 1, {-2, -1, 0}},
      {0, 1, {0}},
      {3, 2, {3}},
      {0, 3, {0, 1, 2}},           // "0°, 90° or 180°; never 270°"
  };
  Random::seed(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    // With four outcomes, the chance that one given value stays away for 2000 draws is 0.75 to the
    // power 2000, which is negligible.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(c.a, c.b));
    EXPECT_EQ(seen, c.outcomes) << "range(" << c.a << ", " << c.b << ")";
  }
}

TEST(Random, IntegerDrawIsRoughlyUniform) {
  Random::seed(99);
  std::map<int, int> counts;
  for (int i = 0; i < 40000; ++i) ++counts[Random::range(0, 4)];
  // A value that was never drawn has no entry here, but the other three would then average 13333,
  // far outside the 500 allowed.
  for (const auto& [value, n] : counts) EXPECT_NEAR(n, 10000, 500) << value;
}

TEST(Random, ExtremeBoundsDoNotOverflow) {
  Random::seed(1);
  for (int i = 0; i < 100; ++i) {
    // The span between these bounds is 4294967295, more than an int can hold.
    const int v = Random::range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
    const int u = Random::range(INT32_MAX, INT32_MIN);
    EXPECT_GT(u, INT32_MIN);
  }
}

TEST(Random, RealDrawStaysWithinBothBounds) {
  Random::seed(3);
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::range(-0.1f, 0.1f);
    EXPECT_GE(v, -0.1f);
    EXPECT_LE(v, 0.1f);
    const float u = Random::value();
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
  }
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
  const float reversed = Random::range(3.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 3.0f);
}

TEST(Random, SameSeedSameSequence) {
  Random::seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
  Random::seed(42);
  std::vector<int> b;
  for (int i = 0; i < 20; ++i) b.push_back(Random::range(0, 1000));
  EXPECT_EQ(a, b);
  Random::seed(43);
  std::vector<int> c;
  for (int i = 0; i < 20; ++i) c.push_back(Random::range(0, 1000));
  EXPECT_NE(a, c);
}
