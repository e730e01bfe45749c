/*
 * Pins the clock text to five characters, with one-digit minutes padded by a space and values out
 * of range held to the nearest end.
 */
#include <gtest/gtest.h>

#include "screens/StringFormatter.h"

TEST(StringFormatterTest, FormatTimeGivesFiveCharacters) {
  const std::pair<int, const char*> cases[] = {
      {0, " 0:00"}, {59, " 0:59"}, {65, " 1:05"}, {600, "10:00"}, {754, "12:34"}, {5999, "99:59"},
      // Beyond what five characters hold: the largest time shown, never stray characters.
      {6000, "99:59"}, {123456, "99:59"}, {-5, " 0:00"},
  };
  for (const auto& [seconds, text] : cases) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(StringFormatter::FormatTime(seconds), text);
  }
}

TEST(StringFormatterTest, FormatTimeInnerTakesMinutesAndSeconds) {
  EXPECT_EQ(StringFormatter::FormatTimeInner(9, 9), " 9:09");
  EXPECT_EQ(StringFormatter::FormatTimeInner(10, 0), "10:00");
  // Each part is limited by itself: -3 minutes become 0 and 75 seconds become 59, with nothing
  // carried into the minutes.
  EXPECT_EQ(StringFormatter::FormatTimeInner(-3, 75), " 0:59");
}
