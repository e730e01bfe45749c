/*
 * Checks the value conversions, angle helpers, pulse and name lookup of ObjectUtility, and the
 * random cube of RandomUtility, each against fixed inputs. The conversions share one rule: a value
 * already of the result type is returned as it is, anything else is judged by its text, and text
 * that does not fit gives zero or false. The tests need no order among themselves, since the only
 * shared state is the random generator, which its one user seeds first.
 */
#include "play/ObjectUtility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "play/RandomUtility.h"

namespace {

TEST(ObjectUtility, IntegerConversionsParseDecimalTextOrGiveZero) {
  struct Case {
    const char* text;
    int expected;
  };
  // Blanks around the number and one leading sign are accepted, but the rest must be digits to the
  // end, so "12abc" gives 0 and not 12. Both limits parse, while one past the upper limit gives 0
  // instead of wrapping or clamping. The lower limit is written as -2147483647 - 1 because
  // 2147483648 alone does not fit an int.
  const Case cases[] = {{"12", 12},   {"1.5", 0},   {"", 0},      {"-7", -7},   {"+3", 3},         {" 42 ", 42},
                        {"abc", 0},   {"12abc", 0}, {"1e3", 0},   {"--1", 0},   {"2147483647", 2147483647},
                        {"2147483648", 0},          {"-2147483648", -2147483647 - 1}, {"-", 0}, {"0x10", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ObjectUtility::ToInt(std::string(c.text)), c.expected);
  }
}

TEST(ObjectUtility, ValuesOfTheResultTypePassThroughAndOthersGoThroughText) {
  EXPECT_EQ(ObjectUtility::ToInt(123456), 123456);
  EXPECT_EQ(ObjectUtility::ToInt(1.5f), 0);  // "1.5" is not an integer text
  EXPECT_EQ(ObjectUtility::ToInt(2.0), 2);   // "2"
  EXPECT_EQ(ObjectUtility::ToFloat(std::string("1.5")), 1.5f);
  EXPECT_EQ(ObjectUtility::ToFloat(std::string("-.25")), -0.25f);
  EXPECT_EQ(ObjectUtility::ToFloat(std::string("3")), 3.0f);
  // NaN equals nothing, itself included, so this comparison passes only if the text is turned down
  // and 0 comes back.
  EXPECT_EQ(ObjectUtility::ToFloat(std::string("nan")), 0.0f);
  EXPECT_EQ(ObjectUtility::ToFloat(std::string("1.5x")), 0.0f);
  // Unlike the integer conversions, a float text that is too large gives infinity, not 0.
  EXPECT_EQ(ObjectUtility::ToFloat(std::string("1e400")), INFINITY);
  EXPECT_EQ(ObjectUtility::ToFloat(std::string("1e-400")), 0.0f);
  EXPECT_EQ(ObjectUtility::ToFloat(7), 7.0f);
  EXPECT_TRUE(ObjectUtility::ToBoolean(std::string("True")));
  EXPECT_TRUE(ObjectUtility::ToBoolean(std::string(" false ")) == false);
  EXPECT_FALSE(ObjectUtility::ToBoolean(std::string("yes")));
  EXPECT_TRUE(ObjectUtility::ToBoolean(true));
}

TEST(ObjectUtility, NarrowAndWideTypesKeepToTheirRanges) {
  EXPECT_EQ(ObjectUtility::ToByte(std::string("255")), 255);
  EXPECT_EQ(ObjectUtility::ToByte(std::string("256")), 0);
  EXPECT_EQ(ObjectUtility::ToByte(std::string("-1")), 0);
  EXPECT_EQ(ObjectUtility::ToByte(300), 0);  // not a byte, and "300" does not fit one
  EXPECT_EQ(ObjectUtility::ToShort(std::string("-32768")), -32768);
  EXPECT_EQ(ObjectUtility::ToShort(std::string("32768")), 0);
  EXPECT_EQ(ObjectUtility::ToUShort(std::string("65535")), 65535);
  EXPECT_EQ(ObjectUtility::ToUInt(std::string("4294967295")), 4294967295u);
  // The text "-1" has no unsigned value, so the result is 0 and not the wrapped 4294967295.
  EXPECT_EQ(ObjectUtility::ToUInt(-1), 0u);
  EXPECT_EQ(ObjectUtility::ToLong(int32_t{-5}), -5);
  // This value is above the signed 32-bit maximum; a detour through int32_t would give -294967296.
  EXPECT_EQ(ObjectUtility::ToLong(uint32_t{4000000000u}), 4000000000LL);
  EXPECT_EQ(ObjectUtility::ToLong(std::string("-9223372036854775808")), INT64_MIN);
  EXPECT_EQ(ObjectUtility::ToULong(uint32_t{7}), 7u);
  EXPECT_EQ(ObjectUtility::ToULong(std::string("18446744073709551615")), UINT64_MAX);
  EXPECT_EQ(ObjectUtility::ToULong(std::string("18446744073709551616")), 0u);
}

TEST(ObjectUtility, AnglesAndDifferences) {
  EXPECT_FLOAT_EQ(ObjectUtility::ToAngle({-1, 0}), 180.0f);
  EXPECT_FLOAT_EQ(ObjectUtility::ToAngle({0, -1}), -90.0f);
  EXPECT_FLOAT_EQ(ObjectUtility::ToAngle({0, 1}), 90.0f);
  // The first angle minus the second, brought into a half turn either way: 10 - 350 = -340, plus
  // 360 is 20. An exact half turn comes out as -180 here, whereas NormalizeAngle below turns -540
  // into +180.
  EXPECT_NEAR(ObjectUtility::GetAngleDifference(10, 350), 20.0f, 1e-3f);
  EXPECT_NEAR(ObjectUtility::GetAngleDifference(350, 10), -20.0f, 1e-3f);
  EXPECT_NEAR(ObjectUtility::GetAngleDifference(180, 0), -180.0f, 1e-3f);
  EXPECT_NEAR(ObjectUtility::NormalizeAngle(270), -90.0f, 1e-3f);
  EXPECT_NEAR(ObjectUtility::NormalizeAngle(-540), 180.0f, 1e-3f);
  // These two lines bracket the tolerance near 1: a gap of 0.000005 counts as equal, one of
  // 0.00002 does not.
  EXPECT_TRUE(ObjectUtility::Approximately(1.0f, 1.000005f));
  EXPECT_FALSE(ObjectUtility::Approximately(1.0f, 1.00002f));
}

TEST(ObjectUtility, PulseSwingsBetweenItsEnds) {
  // The arguments are cycles per second, low end, high end and time. The values follow a sine
  // around the middle: a quarter of a cycle is the top, three quarters the bottom. At 2 cycles per
  // second, 0.125 s is already a quarter cycle, hence 6.
  EXPECT_NEAR(ObjectUtility::Pulse(1, 0, 10, 0.25f), 10.0f, 1e-4f);
  EXPECT_NEAR(ObjectUtility::Pulse(1, 0, 10, 0.75f), 0.0f, 1e-4f);
  EXPECT_NEAR(ObjectUtility::Pulse(2, 4, 6, 0.0f), 5.0f, 1e-4f);
  EXPECT_NEAR(ObjectUtility::Pulse(2, 4, 6, 0.125f), 6.0f, 1e-4f);
}

TEST(ObjectUtility, GetByNameReturnsTheFirstOfThatExactName) {
  auto a = engine::Texture::Create(1, 1, "coin");
  auto b = engine::Texture::Create(1, 1, "coin");
  auto c = engine::Texture::Create(1, 1, "Coin");
  // The differently cased name and the null entry come before the match, so the lookup must
  // compare case and step over null to reach a.
  std::vector<std::shared_ptr<engine::Texture>> pics = {c, nullptr, a, b};
  EXPECT_EQ(ObjectUtility::GetByName(pics, "coin"), a);
  EXPECT_EQ(ObjectUtility::GetByName(pics, "Coin"), c);
  EXPECT_EQ(ObjectUtility::GetByName(pics, "coi"), nullptr);
}

TEST(RandomUtility, InsideUnitCubeCoversEveryAxisWithinOne) {
  engine::Random::InitState(7);
  // Each bound starts at the opposite end, so the samples pull it outwards.
  engine::Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
  for (int i = 0; i < 2000; ++i) {
    const engine::Vec3 v = RandomUtility::insideUnitCube();
    ASSERT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= -1 && v.y <= 1 && v.z >= -1 && v.z <= 1);
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  // If the draws are even, about 2.5% of them, some 50 of 2000, fall beyond 0.95 on each side of
  // an axis.
  EXPECT_LT(lo.x, -0.95f); EXPECT_LT(lo.y, -0.95f); EXPECT_LT(lo.z, -0.95f);
  EXPECT_GT(hi.x, 0.95f);  EXPECT_GT(hi.y, 0.95f);  EXPECT_GT(hi.z, 0.95f);
}

}  // namespace
