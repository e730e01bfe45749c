#pragma once
// The names of the twelve balls the ball level selects, and what each does to score and speed.
#include <array>
#include <string>
#include <vector>

class BallNames {
 public:
  static const std::array<std::string, 12> All;  // ball level 0 to 11
  // One description per ball, built at first use.
  static const std::vector<std::string>& AllDescriptions();
  static std::vector<std::string> GenerateDescriptions();
  // The description of a ball level; a level beyond the last ball gives the last ball's.
  static const std::string& GetDescription(int ballLevel);
};
