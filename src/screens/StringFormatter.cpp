/*
 * Splits seconds into minutes and seconds and writes them as fixed-width digits; 65 becomes "
 * 1:05".
 */
#include "screens/StringFormatter.h"

#include <algorithm>

std::string StringFormatter::FormatTime(int time) {
  if (time < 0) time = 0;
  return FormatTimeInner(time / 60, time % 60);
}

std::string StringFormatter::FormatTimeInner(int minutes, int seconds) {
  // Both parts are replaced, so 6000 seconds reads 99:59 and not 99:00.
  if (minutes > 99) {
    minutes = 99;
    seconds = 59;
  }
  minutes = std::max(minutes, 0);
  seconds = std::clamp(seconds, 0, 59);
  std::string s(5, ' ');
  s[0] = minutes >= -9 && minutes <= 9 ? ' ' : static_cast<char>('0' + minutes / 10);
  s[1] = static_cast<char>('0' + minutes % 10);
  s[2] = ':';
  s[3] = static_cast<char>('0' + seconds / 10);
  s[4] = static_cast<char>('0' + seconds % 10);
  return s;
}
