/*
 * Checks that the engine's random generator is repeatable, keeps to its ranges and stays inside
 * its shapes. The generator's state is shared by its static calls, so each test seeds or sets it
 * before drawing, and the order of the draws decides the result.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

std::vector<uint32_t> Draw(int n) {
  std::vector<uint32_t> v;
  for (int i = 0; i < n; ++i) v.push_back(Random::NextUInt());
  return v;
}

TEST(Random, SeedGivesTheSameSequenceAndStateRestoreResumesIt) {
  Random::InitState(42);
  auto a = Draw(50);
  Random::InitState(42);
  EXPECT_EQ(Draw(50), a);
  Random::InitState(43);
  EXPECT_NE(Draw(50), a);

  // A layout draws from its own seed, then hands the game's sequence back untouched.
  Random::InitState(42);
  Draw(10);
  Random::State saved = Random::state();
  Random::InitState(999);
  Draw(7);
  Random::SetState(saved);
  // The state was saved after 10 draws, so the 40 that follow must equal a[10] to a[49]; the 7
  // draws from seed 999 leave no trace.
  EXPECT_EQ(Draw(40), std::vector<uint32_t>(a.begin() + 10, a.end()));
}

TEST(Random, AllZeroStateIsRepairedInsteadOfStickingAtZero) {
  Random::SetState({});
  auto v = Draw(4);
  EXPECT_NE(v, std::vector<uint32_t>(4, 0u));
  Random::InitState(0);
  EXPECT_NE(Draw(4), std::vector<uint32_t>(4, 0u));
}

TEST(Random, RangesKeepTheirEnds) {
  Random::InitState(5);
  const std::pair<float, float> floats[] = {{0, 1}, {-1, 1}, {0.1f, 0.7f}, {-3.3f, -3.2f}, {100, 1000}, {2, 2}};
  for (auto [lo, hi] : floats)
    for (int i = 0; i < 20000; ++i) {
      float f = Random::Range(lo, hi);
      ASSERT_GE(f, lo);
      ASSERT_LE(f, hi);
    }
  // Both ends of the float range are reachable: value() covers [0, 1].
  bool sawZero = false, sawOne = false;
  Random::InitState(1);
  for (int i = 0; i < 40'000'000 && !(sawZero && sawOne); ++i) {
    float v = Random::value();
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero && sawOne);

  std::vector<int> counts(5, 0);
  for (int i = 0; i < 50000; ++i) {
    int r = Random::Range(3, 8);
    ASSERT_GE(r, 3);
    ASSERT_LT(r, 8) << "the top of an integer range is excluded";
    ++counts[r - 3];
  }
  // 50000 draws over 5 values give 10000 each. The standard deviation is about 89, so 600 leaves
  // room for chance but catches a lopsided range.
  for (int c : counts) EXPECT_NEAR(c, 10000, 600);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // With the bounds reversed the first one comes back, as it does for an empty range.
  EXPECT_EQ(Random::Range(9, 2), 9);
  // The width here is 4294967295, more than an int holds, so a signed subtraction would overflow.
  int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, PointsStayInsideTheirShapes) {
  Random::InitState(11);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_LE(Random::insideUnitCircle().Length(), 1.0001f);
    ASSERT_LE(Random::insideUnitSphere().Length(), 1.0001f);
    ASSERT_NEAR(Random::onUnitSphere().Length(), 1.0f, 1e-4f);
    Vec3 c = Random::insideUnitCube();
    ASSERT_TRUE(std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1 && std::fabs(c.z) <= 1);
  }
}

}  // namespace
}  // namespace engine
