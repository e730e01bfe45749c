#pragma once
// Times as the game shows them: five characters, " 1:05", "12:34".
#include <string>

class StringFormatter {
 public:
  // Seconds to "mm:ss" with a space for a leading zero of the minutes.
  static std::string FormatTime(int time);
  // Five characters: minutes' tens (a space below 10), minutes' units, ':', seconds' tens,
  // seconds' units. Values the display cannot show are held to 0..99 minutes and 0..59
  // seconds, so a bad stored time never prints stray characters.
  static std::string FormatTimeInner(int minutes, int seconds);
};
