/*
 * Builds a time-stamped name from a file name and tries numbered variants until one is not in use;
 * it creates nothing itself.
 */
#include "persistence/UnreadableCopy.h"

#include <ctime>

#include "engine/DataFolder.h"

namespace Quillfen::VestralBlock::Persistence {

std::string UnreadableCopy::FreeName(std::string_view fileName) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = std::string(fileName) + ".unreadable-" + stamp;
  std::string name = base;
  // The unnumbered name counts as the first, so with it and "-2" both taken the result ends in
  // "-3".
  for (int n = 2; engine::DataFolder::Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace Quillfen::VestralBlock::Persistence
