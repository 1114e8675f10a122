/*
 * Fixes the exact output of the seeded generator and checks the properties callers rely on:
 * repeatable sequences, an exclusive integer maximum, inclusive float bounds and an even spread.
 * Most tests build a generator from a constant seed, so their results are the same in every run,
 * the statistical ones included.
 */
#include "engine/random.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

using testing::ElementsAreArray;

namespace {

std::vector<std::uint32_t> Draws(std::int32_t seed, int n) {
  engine::Random r(seed);
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
  return out;
}

}  // namespace

// Pinned outputs: levels are generated from these numbers, so any change of the algorithm or
// its mappings changes every level and must fail here.
TEST(Random, SeedsGiveTheirPinnedSequences) {
  struct Case {
    std::int32_t seed;
    std::array<std::uint32_t, 4> raw;
    std::array<std::int32_t, 6> range0to100;
    // Made from the same draws as range0to100, so each entry is that one minus 50: 87 becomes 37
    // and 36 becomes -14.
    std::array<std::int32_t, 6> rangeMinus50to50;
    std::array<float, 3> values;
  };
  const Case cases[] = {
      {0,
       {3737715805u, 2584255861u, 2876756834u, 3286328325u},
       {87, 60, 66, 76, 36, 37},
       {37, 10, 16, 26, -14, -13},
       {0.870254815f, 0.601693988f, 0.669797182f}},
      {1,
       {1695105466u, 1423115009u, 634581793u, 1068227753u},
       {39, 33, 14, 24, 16, 97},
       {-11, -17, -36, -26, -34, 47},
       {0.394672483f, 0.331344813f, 0.147750095f}},
      {-1794967296,
       {4079722789u, 1527549372u, 2245333866u, 3511087141u},
       {94, 35, 52, 81, 65, 16},
       {44, -15, 2, 31, 15, -34},
       {0.949884534f, 0.35566029f, 0.522782564f}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(Draws(c.seed, 4), ElementsAreArray(c.raw)) << c.seed;
    // One generator per mapping, since each call consumes a draw and sharing one would shift the
    // sequences against the pinned values.
    engine::Random a(c.seed), b(c.seed), v(c.seed);
    for (std::size_t i = 0; i < c.range0to100.size(); ++i) {
      EXPECT_EQ(a.Range(0, 100), c.range0to100[i]) << c.seed << " #" << i;
      EXPECT_EQ(b.Range(-50, 50), c.rangeMinus50to50[i]) << c.seed << " #" << i;
    }
    // Compared exactly, not with a tolerance, because a change in the last bit counts as a change
    // too.
    for (float expected : c.values) EXPECT_EQ(v.value(), expected) << c.seed;
  }
}

TEST(Random, SameSeedGivesTheSameSequenceAndInitStateStartsItAgain) {
  for (std::int32_t seed : {0, 7, -1, INT_MAX, INT_MIN}) {
    engine::Random r(seed);
    const auto first = Draws(seed, 50);
    // Moves the state away from the start, so the sequence can match only if InitState really
    // resets it.
    for (int i = 0; i < 20; ++i) (void)r.NextUInt();
    r.InitState(seed);
    std::vector<std::uint32_t> again;
    for (int i = 0; i < 50; ++i) again.push_back(r.NextUInt());
    EXPECT_EQ(again, first) << seed;
  }
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
  EXPECT_NE(Draws(0, 8), Draws(1, 8));
  EXPECT_NE(Draws(1, 8), Draws(2, 8));
  EXPECT_NE(Draws(-1, 8), Draws(1, 8));
}

TEST(Random, IntegerRangeExcludesItsMaximumAndReachesEveryOtherValue) {
  struct Case {
    std::int32_t min, max;
  };
  for (const Case c : {Case{0, 3}, Case{-5, 5}, Case{10, 11}, Case{-3, -1}}) {
    engine::Random r(42);
    std::vector<int> hits(static_cast<std::size_t>(c.max - c.min), 0);
    for (int i = 0; i < 20000; ++i) {
      const std::int32_t v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      // Shifts the value to an index from 0: for -5..5, the draw -5 counts in slot 0 and 4 in slot
      // 9.
      ++hits[static_cast<std::size_t>(v - c.min)];
    }
    for (std::size_t k = 0; k < hits.size(); ++k) {
      // Every value close to its fair share: catches a mapping that favours or skips values.
      const double share = static_cast<double>(hits[k]) / 20000.0;
      // For 0..3 there are three values, each expected near 0.333, so shares from about 0.313 to
      // 0.353 pass.
      EXPECT_NEAR(share, 1.0 / static_cast<double>(hits.size()), 0.02) << c.min << ".." << c.max << " value " << k;
    }
  }
}

TEST(Random, EmptyOrReversedIntegerRangeGivesItsMinimum) {
  engine::Random r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  // Reversed bounds are not swapped: the first argument is returned, as for an empty range.
  EXPECT_EQ(r.Range(7, 3), 7);
}

TEST(Random, WidestIntegerRangeStaysInBounds) {
  engine::Random r(9);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width here is 4294967295, which overflows a signed 32-bit subtraction, so this fails for
    // a mapping that computes it that way.
    const std::int32_t v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(Random, FloatRangeStaysWithinItsInclusiveBounds) {
  engine::Random r(5);
  // Both start far outside the range, so the first draw replaces them.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Range(-2.5f, 4.0f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 4.0f);
    low = std::min(low, v);
    high = std::max(high, v);
    const float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // Staying in bounds is not enough: the draws must also come within 0.1 of both ends.
  EXPECT_LT(low, -2.4f);
  EXPECT_GT(high, 3.9f);
}

TEST(Random, FloatRangeAtTheTopDrawGivesExactlyItsMaximum) {
  // This seed's first draw is the largest one: value() is exactly 1. Rounding of
  // min + (max - min) would land one step above these bounds.
  constexpr std::int32_t kTopSeed = 19333426;
  EXPECT_EQ(engine::Random(kTopSeed).value(), 1.0f);
  const float min = 0.219501585f, max = 0.998001993f;
  EXPECT_EQ(engine::Random(kTopSeed).Range(min, max), max);
  EXPECT_EQ(engine::Random(kTopSeed).Range(-1.0f, 1.0f), 1.0f);
}

TEST(Random, SharedGeneratorIsOneObject) {
  EXPECT_EQ(&engine::Random::Shared(), &engine::Random::Shared());
  // The shared state may have been advanced by other code, so it is seeded before its output is
  // compared with the first pinned draw of seed 1.
  engine::Random::Shared().InitState(1);
  EXPECT_EQ(engine::Random::Shared().NextUInt(), 1695105466u);
}
