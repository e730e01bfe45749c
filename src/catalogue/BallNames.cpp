/*
 * Holds the ball names and builds a matching list of descriptions at first use, which lookups then
 * read by clamped level.
 */
#include "catalogue/BallNames.h"

#include <algorithm>

const std::array<std::string, 12> BallNames::All = {
    "Plastic Ball", "Rubber Ball", "Copper Ball",   "Brass Ball",  "Iron Ball",       "Steel Ball",
    "Silver Ball",  "Gold Ball",   "Titanium Ball", "Mithril Ball", "Adamantium Ball", "Unobtainium Ball",
};

std::vector<std::string> BallNames::GenerateDescriptions() {
  std::vector<std::string> out;
  out.reserve(All.size());
  out.push_back("Score x1, Speed normal");
  // Index 1 gives "Score x2, Speed +1" and index 11 gives "Score x12, Speed +11"; index 0 is
  // worded separately above.
  for (size_t k = 1; k < All.size(); ++k)
    out.push_back("Score x" + std::to_string(k + 1) + ", Speed +" + std::to_string(k));
  return out;
}

const std::vector<std::string>& BallNames::AllDescriptions() {
  static const std::vector<std::string> descriptions = GenerateDescriptions();
  return descriptions;
}

const std::string& BallNames::GetDescription(int ballLevel) {
  const auto& all = AllDescriptions();
  int last = static_cast<int>(all.size()) - 1;
  // Level -3 reads entry 0 and level 15 reads entry 11.
  return all[static_cast<size_t>(std::clamp(ballLevel, 0, last))];
}
