/*
 * Checks the shared random generator and the colour conversion built on hue, saturation and value.
 * Integer ranges leave out their upper bound while float ranges include it, and in both an empty
 * or reversed range gives the lower bound. Every test first resets static state, so its draws
 * start from the default seed unless it sets its own. Draws advance that one generator, so adding
 * or reordering them changes what later draws in the same test return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "platform/HsvTesting.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"

namespace sg {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::resetAll(); }
};

// The arguments of one call and the extremes it should produce. For a proper range expectedHighest
// is max - 1; for an empty or reversed one both extremes equal min.
struct IntRangeCase {
  int min;
  int max;
  int expectedLowest;
  int expectedHighest;
};

class RandomIntRangeTest : public RandomTest, public ::testing::WithParamInterface<IntRangeCase> {};

// Over many draws every value of a small range comes out and nothing outside it does.
TEST_P(RandomIntRangeTest, StaysWithinAndCoversTheRange) {
  const IntRangeCase& c = GetParam();
  Random::seed(7);
  std::set<int> seen;
  // With at most ten values in a range, 2000 draws leave practically no chance of missing one, and
  // the fixed seed makes the result repeatable.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::range(c.min, c.max));
  EXPECT_EQ(*seen.begin(), c.expectedLowest);
  EXPECT_EQ(*seen.rbegin(), c.expectedHighest);
  // The set is sorted and free of duplicates, so correct ends plus the right count prove there are
  // no gaps: for -3 to 3 that is 2 - (-3) + 1 = 6 values.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.expectedHighest - c.expectedLowest + 1));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{2, 3, 2, 2},    // one value
                                           IntRangeCase{-3, 3, -3, 2},  // max excluded
                                           IntRangeCase{0, 10, 0, 9},   //
                                           IntRangeCase{5, 5, 5, 5},    // empty: min
                                           IntRangeCase{9, 4, 9, 9},    // reversed: min
                                           IntRangeCase{INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1}));

TEST_F(RandomTest, FullIntRangeHasNoOverflow) {
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 2^32 - 1, which does not fit in an int, so computing max - min in
    // int would overflow. Seeing both signs shows that the draws are not stuck in one half.
    const int x = Random::range(INT_MIN, INT_MAX);
    EXPECT_LT(x, INT_MAX);
    negative = negative || x < 0;
    positive = positive || x > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

struct FloatBounds {
  float min;
  float max;
};

class RandomFloatRangeTest : public RandomTest, public ::testing::WithParamInterface<FloatBounds> {};

// Both bounds are reachable, exactly. With this seed both come out within about two million draws; the
// cap only stops a broken generator from looping for ever.
TEST_P(RandomFloatRangeTest, BothBoundsComeOutExactly) {
  const FloatBounds& b = GetParam();
  Random::seed(13);
  bool sawMin = false;
  bool sawMax = false;
  for (long i = 0; i < 64'000'000 && !(sawMin && sawMax); ++i) {
    const float x = Random::range(b.min, b.max);
    // The fatal form ends the test at the first bad value, where a non-fatal one could report
    // millions of failures.
    ASSERT_GE(x, b.min);
    ASSERT_LE(x, b.max);
    sawMin = sawMin || x == b.min;
    // Exact comparison is intended. From -1e30 to 3 the width rounds to 1e30, so the plain formula
    // ends at 0 instead of 3, an error a tolerance scaled to the range would hide.
    sawMax = sawMax || x == b.max;
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMax);
}

// In float arithmetic min + (max - min) * 1 misses max for the last two: max must still come out.
INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRangeTest,
                         ::testing::Values(FloatBounds{0.f, 1.f}, FloatBounds{-7.3f, 2.1f},
                                           FloatBounds{-1e30f, 3.f}));

TEST_F(RandomTest, FloatRangeSpreadsOverTheRangeAndValueStaysInUnitRange) {
  // The extremes start at the opposite ends, so the first draw replaces both or equals them.
  float lowest = 1.f;
  float highest = 0.f;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST_F(RandomTest, EmptyOrReversedFloatRangeReturnsMin) {
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
  // Reversed bounds are not swapped: the first argument comes back as it is.
  EXPECT_EQ(Random::range(3.f, -3.f), 3.f);
}

// Continues from wherever the generator stands, so two calls in a row give different stretches of
// the same sequence.
std::vector<int> draws(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::range(0, 1'000'000));
  return out;
}

TEST_F(RandomTest, SameSeedGivesSameSequence) {
  Random::seed(12345);
  const std::vector<int> first = draws(50);
  Random::seed(12345);
  EXPECT_EQ(draws(50), first);
  Random::seed(12346);
  EXPECT_NE(draws(50), first);
}

TEST_F(RandomTest, ResetAllReturnsToTheDefaultSeed) {
  // Relies on SetUp having just reset the generator with nothing drawn since.
  const std::vector<int> fromReset = draws(20);
  Random::seed(99);
  // The results are dropped on purpose; the draws only move the generator on, so the reset has to
  // undo both a seed and a position.
  draws(3);
  StaticState::resetAll();
  EXPECT_EQ(draws(20), fromReset);
  // Seed 0 and the default state give the same sequence.
  Random::seed(0);
  EXPECT_EQ(draws(20), fromReset);
}

// Hue is a fraction of a full turn, not degrees: 1/12 is 30 degrees, halfway from red to yellow,
// hence green 0.5.
struct HsvCase {
  float h, s, v;
  glm::vec3 rgb;
};

class HsvToRgbTest : public RandomTest, public ::testing::WithParamInterface<HsvCase> {};

TEST_P(HsvToRgbTest, KnownColours) {
  const HsvCase& c = GetParam();
  const glm::vec3 rgb = hsvToRgb(c.h, c.s, c.v);
  EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5f);
  EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5f);
  EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5f);
}

// Hue wraps in both directions: 1.5 becomes 0.5 (cyan) and -1/3 becomes 2/3 (blue). Wrapping -1e-9
// gives exactly 1 in float, which must still count as red. For pale red the lower channels are v *
// (1 - s) = 0.8 * 0.5 = 0.4.
INSTANTIATE_TEST_SUITE_P(Colours, HsvToRgbTest,
                         ::testing::Values(HsvCase{0.f, 1.f, 1.f, {1, 0, 0}},             // red
                                           HsvCase{1.f / 12, 1.f, 1.f, {1, 0.5f, 0}},     // orange
                                           HsvCase{1.f / 6, 1.f, 1.f, {1, 1, 0}},         // yellow
                                           HsvCase{1.f / 3, 1.f, 1.f, {0, 1, 0}},         // green
                                           HsvCase{0.5f, 1.f, 1.f, {0, 1, 1}},            // cyan
                                           HsvCase{2.f / 3, 1.f, 1.f, {0, 0, 1}},         // blue
                                           HsvCase{5.f / 6, 1.f, 1.f, {1, 0, 1}},         // magenta
                                           HsvCase{11.f / 12, 1.f, 1.f, {1, 0, 0.5f}},    // rose
                                           HsvCase{1.f, 1.f, 1.f, {1, 0, 0}},             // hue wraps
                                           HsvCase{1.5f, 1.f, 1.f, {0, 1, 1}},            //
                                           HsvCase{-1.f / 3, 1.f, 1.f, {0, 0, 1}},        //
                                           HsvCase{-1e-9f, 1.f, 1.f, {1, 0, 0}},          // rounds to hue 1
                                           HsvCase{0.3f, 0.f, 1.f, {1, 1, 1}},            // white
                                           HsvCase{0.3f, 0.f, 0.5f, {0.5f, 0.5f, 0.5f}},  // grey
                                           HsvCase{0.7f, 1.f, 0.f, {0, 0, 0}},            // black
                                           HsvCase{0.f, 0.5f, 0.8f, {0.8f, 0.4f, 0.4f}},  // pale red
                                           HsvCase{0.f, 2.f, -1.f, {0, 0, 0}}));  // out of range clamps

TEST_F(RandomTest, ColorHsvStaysWithinItsBounds) {
  for (int i = 0; i < 500; ++i) {
    // Bounds come in pairs for hue, saturation and value. Saturation and value stay well above
    // zero, because grey has no hue and black neither hue nor saturation to recover when
    // converting back.
    const glm::vec4 c = Random::colorHSV(0.2f, 0.4f, 0.5f, 0.9f, 0.3f, 0.6f);
    EXPECT_EQ(c.a, 1.f);
    const glm::vec3 hsv = testing::rgbToHsv(c);
    // The round trip through RGB adds rounding error, which the 1e-5 margins below absorb.
    EXPECT_GE(hsv.x, 0.2f - 1e-5f);
    EXPECT_LE(hsv.x, 0.4f + 1e-5f);
    EXPECT_GE(hsv.y, 0.5f - 1e-5f);
    EXPECT_LE(hsv.y, 0.9f + 1e-5f);
    EXPECT_GE(hsv.z, 0.3f - 1e-5f);
    EXPECT_LE(hsv.z, 0.6f + 1e-5f);
  }
}

TEST_F(RandomTest, ColorHsvWithFixedBoundsGivesThatColour) {
  // Equal bounds leave nothing to chance, so hue 0.5 must give opaque cyan exactly, without a
  // tolerance.
  EXPECT_EQ(Random::colorHSV(0.5f, 0.5f, 1.f, 1.f, 1.f, 1.f), glm::vec4(0, 1, 1, 1));
}

}  // namespace
}  // namespace sg
