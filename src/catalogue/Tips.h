#pragma once
// The gameplay tips the level map shows, one at random per visit.
#include <array>
#include <string>

class Tips {
 public:
  static const std::array<std::string, 24> AllTips;
  // "Tip: " and a tip drawn uniformly from the shared random generator.
  static std::string GetRandomTip();
};
