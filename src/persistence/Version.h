#pragma once
// The version texts the title screen shows.
#include <string_view>

class Version {
 public:
  static constexpr std::string_view versionString = "Ver. 1.2.8.107";
  static constexpr std::string_view versionName = "November 14 2021";
};
